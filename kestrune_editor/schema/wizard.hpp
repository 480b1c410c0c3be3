#pragma once

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// One document edit of a wizard's result. An edit with neither flag sets the
// path to the value; a null value then removes the key (or the file).
struct WizardEdit {
    // Adds the value at the end of the list at the path.
    bool append = false;
    // Removes whatever is at the path; wins over `append`.
    bool remove = false;
    // No keys: the whole file.
    JsonPath path{"module.json"};
    Json value = nullptr;

    static WizardEdit set(JsonPath path, Json value);
    static WizardEdit appendTo(JsonPath list, Json value);
    static WizardEdit deletion(JsonPath path);
};

// What a wizard makes: edits applied in order as one undo step labelled
// `title`, the place the editor opens afterwards, and a message for the user
// (may be empty).
struct WizardResult {
    std::vector<WizardEdit> edits;
    JsonPath show{"module.json"};
    std::string title;
    std::string notes;
};

// The read-only view of the open module that a wizard gets. Wizards never
// change the module through it. Values handed out are the document's own:
// they stay valid only until the document changes.
class WizardContext {
public:
    virtual ~WizardContext() = default;

    // The value at the path; null when there is none.
    virtual const Json* get(const JsonPath& path) const = 0;
    // The paths of the module's parsed JSON files, in the document's order;
    // files that did not parse are not among them.
    virtual std::vector<std::string> files() const = 0;
    // The sorted paths of the module's files that did not parse. The module
    // keeps them only on disk, so a wizard that would write one is refused.
    virtual std::vector<std::string> unreadable() const = 0;
    // The sorted ids a picker offers for the kind.
    virtual std::vector<std::string> ids(RefKind kind) const = 0;
};

// A guided form that reads the open module, checks the answers and returns
// edits. Answers ("values") are a JSON object from field key to value; a
// missing key and a key holding null mean the same. Records are made once
// and shared; they hold no state.
struct Wizard {
    using Report = std::function<std::string(const WizardContext&)>;
    using InitialValues = std::function<Json(const WizardContext& context, const Json& preset)>;
    using ExtraCheck = std::function<std::optional<std::string>(const WizardContext&, const Json& values)>;
    using Build = std::function<WizardResult(const WizardContext&, const Json& values)>;
    // The work of a long run, ready to go: it owns everything it reads, so it
    // may run on another thread while the document stays untouched.
    using Job = std::function<WizardResult()>;
    // Reads what the run needs from the context at once, on the calling
    // thread, and gives back the job that makes the result.
    using RunAsync = std::function<Job(const WizardContext&, const Json& values)>;
    // Narrows the ids that a reference field of the form offers (given the
    // context's ids of its kind, in their order) to those that can work in
    // it.
    using Offers =
        std::function<std::vector<std::string>(const WizardContext&, const FieldSpec& field, std::vector<std::string> ids)>;

    // Text shown above the fields when the dialog opens; none shows nothing.
    Report report{};
    // The dialog's title and the base of the undo label.
    std::string title{};
    // The confirm button: "Generate", "Finish" or "Create".
    std::string action{};
    std::string description{};
    std::vector<FieldSpec> fields{};
    // Values that replace the fields' defaults when the dialog opens.
    InitialValues initialValues{};
    // The wizard's own check, after the fields' checks: the first problem.
    ExtraCheck extraCheck{};
    Build build{};
    // Set only for the runs that are play-tested; used instead of `build`.
    RunAsync runAsync{};
    // None: every reference field offers all the context's ids of its kind.
    Offers offers{};

    // The values of a new dialog: field defaults, then the initial values,
    // then the preset, a later entry replacing an earlier one.
    Json initial(const WizardContext& context, const Json& preset) const;
    // The first problem of the answers, or none: the visible fields in order
    // (required, whole numbers and their range, choices among their options),
    // then `extraCheck`. An answer of another type than a text field's reads
    // as missing.
    std::optional<std::string> check(const WizardContext& context, const Json& values) const;
    // The ids a reference field's picker or chips offer: the context's ids
    // of the field's kind, narrowed by `offers`; none for a field without a
    // kind of reference.
    std::vector<std::string> offered(const WizardContext& context, const FieldSpec& field) const;
    // The result: the job of `runAsync` on a thread of its own, else `build`
    // at once. Failures come out of the future.
    std::future<WizardResult> run(const WizardContext& context, const Json& values) const;
};

} // namespace kestrune
