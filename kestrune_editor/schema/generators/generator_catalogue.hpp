#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_editor/schema/wizard.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/gen_work.hpp"

namespace kestrune {

// The generators of the editor's Generate menu, in menu order. Each is a
// wizard whose build runs one of the engine's generators over a copy of
// the module's files and gives back whole-file edits, one undo step.
const std::vector<const Wizard*>& allGenerators();

// The generator that runs a recorded run again ("Regenerate…"); null for a
// tool that has none.
const Wizard* generatorForTool(std::string_view tool);

// The preset of "Regenerate…": the run's recorded answers and its seed,
// without the one-time answers of its generator's form (a tick that
// consented to replacing the author's work), so that the check asks again
// whenever the file was edited since.
Json regeneratePreset(const GenRun& run);

// --- What every generator shares.

// The "names" field (the setting style of names and talk) and the "seed"
// field, which is always a form's last.
FieldSpec namesField();
FieldSpec seedField();

// The answer under the key as it stands, null included; none without the key.
const Json* answerAt(const Json& values, const std::string& key);
// An answer read as a type; anything else (none, another type) gives the
// default. Texts come trimmed.
std::string answerText(const Json& values, const std::string& key, const std::string& fallback = "");
bool answerBool(const Json& values, const std::string& key, bool fallback = false);
int64_t answerInt(const Json& values, const std::string& key, int64_t fallback);
// The non-empty texts of a list answer, in order; none counts as empty.
std::vector<std::string> answerTexts(const Json* value);
// A count as a run takes it: the whole-number answer (else the fallback)
// held to the range of the form's field of that key, so that no answer the
// form would refuse, however large or small, reaches the generator's
// arithmetic.
int64_t answerCount(const std::vector<FieldSpec>& form, const Json& values, const std::string& key,
                    int64_t fallback);

// The answers a run records: the values without "seed" and without keys
// holding none.
Json runParams(const Json& values);

// A deep copy of every parsed file of the module, by path: the base of a
// run; a file that did not parse is in it as null, so that the run knows it
// is there (a map's or dungeon's id stays taken, the record keeps what it
// made). Taken on the calling thread; the run may then go anywhere with it.
std::shared_ptr<const GenFiles> baseFiles(const WizardContext& context);

// The module's theme when it is one of the nine settings, else "fantasy".
std::string defaultStyle(const WizardContext& context);

// The initial values every generator starts with: the default style under
// "names" and a fresh seed under "seed".
Json generatorStart(const WizardContext& context);

// A finished run as the wizard's result: one whole-file edit per file in
// run order (none deletes the file), the file to show (module.json when the
// run named none), the title "<title> (seed N)" and the notes
// "<title>: seed N." followed by the run's notes.
WizardResult wizardResultOf(const GenResult& result);

// Why the file may not simply be generated over: none when the module has
// no such file or its run made it and it is unchanged since; otherwise
// "<path> was made by hand" or "<path> was edited since it was generated".
std::optional<std::string> authoredReason(const WizardContext& context, const std::string& path);

// Why no run may begin: the document's refusal of the first file of the
// module that did not parse, "<path> could not be read: fix or remove it
// first"; otherwise none. Every run judges the whole module (what the files
// that stay name, the ids taken, the gaps, the record of runs), and could
// judge none of it right over a file it cannot read. Checked while the form
// is open, so that no answer is lost to a result that could not be applied.
std::optional<std::string> unreadableReason(const WizardContext& context);

// Takes away, in the run, what the newest run that showed `path` made and
// the author left alone, with what earlier runs that showed it kept, keeping
// `path` itself for the new run to write over. Reads the record from the run's own base files, so it may run
// wherever the run does.
void forgetOldRun(GenWork& work, const std::string& path);

} // namespace kestrune
