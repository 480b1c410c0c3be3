#include "kestrune_editor/ui/session_wizard_context.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "kestrune_editor/ui/editor_session.hpp"

namespace kestrune {

namespace {

// Whether applying the edit changes the document: the same tests the
// commands' callers make, so that a result with nothing new makes no step.
bool changes(const ModuleDocument& doc, const WizardEdit& edit) {
    if (edit.remove || edit.value.is_null()) return doc.exists(edit.path);
    if (edit.append || !doc.exists(edit.path)) return true;
    const Json* present = doc.get(edit.path);
    return present == nullptr || !jsonEquals(*present, edit.value);
}

// Asked of the whole result before any edit, so that a file the document
// refuses to change leaves no half-made step behind.
void refuseUnchangeableFiles(const ModuleDocument& doc, const WizardResult& result) {
    for (const WizardEdit& edit : result.edits) {
        if (edit.remove || edit.value.is_null()) continue;
        if (auto refusal = doc.changeRefusal(edit.path.file())) throw std::runtime_error(*refusal);
    }
}

} // namespace

const Json* SessionWizardContext::get(const JsonPath& path) const { return session_->document().get(path); }

std::vector<std::string> SessionWizardContext::files() const { return session_->document().filePaths(); }

std::vector<std::string> SessionWizardContext::unreadable() const {
    std::vector<std::string> paths;
    for (const auto& [path, message] : session_->document().parseErrors()) paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> SessionWizardContext::ids(RefKind kind) const { return session_->references().ids(kind); }

const WizardResult& applyWizardResult(EditorSession& session, const WizardResult& result) {
    const ModuleDocument& doc = session.document();
    refuseUnchangeableFiles(doc, result);
    bool anything = false;
    for (const WizardEdit& edit : result.edits) anything = anything || changes(doc, edit);
    if (!anything) return result;

    // The group is closed by hand rather than through the session's group,
    // which takes a failed body back whole: an edit refused half-way ends the
    // step with the edits before it kept, and listeners hear once.
    EditHistory& history = session.history();
    history.beginGroup(result.title);
    std::exception_ptr refused;
    for (const WizardEdit& edit : result.edits) {
        try {
            if (edit.remove) {
                if (doc.exists(edit.path)) session.remove(edit.path);
            } else if (edit.append) {
                session.insert(edit.path, edit.value, std::nullopt, result.title);
            } else {
                session.set(edit.path, edit.value);
            }
        } catch (...) {
            refused = std::current_exception();
            break;
        }
    }
    history.endGroup();
    if (refused) std::rethrow_exception(refused);
    return result;
}

JsonPath applyWizard(EditorSession& session, const Wizard& wizard, const Json& values) {
    const SessionWizardContext context(session);
    const WizardResult result = wizard.build(context, values);
    return applyWizardResult(session, result).show;
}

} // namespace kestrune
