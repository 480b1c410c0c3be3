#pragma once

#include <string>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/wizard.hpp"

namespace kestrune {

class EditorSession;

// The wizards' view of an open module: the session's document and reference
// index, read at the moment of each call. Made afresh for every run.
class SessionWizardContext final : public WizardContext {
public:
    explicit SessionWizardContext(const EditorSession& session) : session_(&session) {}

    const Json* get(const JsonPath& path) const override;
    std::vector<std::string> files() const override;
    // The files of the document's parse errors.
    std::vector<std::string> unreadable() const override;
    std::vector<std::string> ids(RefKind kind) const override;

private:
    const EditorSession* session_;
};

// Applies a result as one undo step labelled with its title: deletes of
// values that exist, appends, and sets of values that differ, in order.
// Nothing to change: no step and no notification. A result that would write
// a file the document refuses to change is refused before any edit, with
// the document's words ("<path> could not be read: fix or remove it
// first" for a file that did not parse, since a whole-file write would
// replace the author's file on the next save). An edit the document
// refuses otherwise ends the step there: the edits before it stay, and the
// failure passes on. Gives the result back.
const WizardResult& applyWizardResult(EditorSession& session, const WizardResult& result);

// Builds the wizard's result over the session, without a dialog and without
// a check, applies it and gives the path to show.
JsonPath applyWizard(EditorSession& session, const Wizard& wizard, const Json& values);

} // namespace kestrune
