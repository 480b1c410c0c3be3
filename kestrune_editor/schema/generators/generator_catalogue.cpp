/*
 * Gathers the generators into one list and gives them a common way to read answers, copy the
 * module and hand back results. Answers arrive as a Json object and are read through small
 * functions that fall back to a default instead of failing on a missing or wrong-typed value. A
 * run then works on the copy from baseFiles, and wizardResultOf turns its outcome into edits of
 * the document. What earlier runs made is known from the record in generator.json, which decides
 * whether a file counts as the author's and what a new run may clear away.
 */
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"

#include <algorithm>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/names_browser.hpp"
#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"

namespace kestrune {

const std::vector<const Wizard*>& allGenerators() {
    static const std::vector<const Wizard*> generators = {&adventureGenerator(), &finishGenerator(),
                                                          &worldGenerator(),     &townGenerator(),
                                                          &dungeonGenerator(),   &folkGenerator()};
    return generators;
}

const Wizard* generatorForTool(std::string_view tool) {
    if (tool == "adventure") return &adventureGenerator();
    if (tool == "world") return &worldGenerator();
    if (tool == "town") return &townGenerator();
    if (tool == "dungeon") return &dungeonGenerator();
    // A "finish" run ends up here although its wizard is in allGenerators; finishStart takes up
    // its recorded answers instead.
    return nullptr;
}

Json regeneratePreset(const GenRun& run) {
    Json preset = run.params.is_object() ? run.params : Json::object();
    // The record keeps the consent as it was given; only its use is one-time.
    if (const Wizard* generator = generatorForTool(run.tool)) {
        // The one-time marks are looked up in the form as it is now, not in the record, so marking
        // a field later also affects runs recorded before.
        for (const FieldSpec& field : generator->fields) {
            if (field.oneTime) preset.erase(field.key);
        }
    }
    // runParams leaves the seed out of the recorded answers, so it has to be put back from the run
    // itself. Written last, it also replaces any "seed" the answers might hold.
    preset["seed"] = run.seed;
    return preset;
}

FieldSpec namesField() {
    return FieldSpec{
        .key = "names",
        .kind = FieldKind::choice,
        .label = "Setting",
        .help = "Names and townsfolk talk in this style (default: the module theme).",
        .options = NamesBrowser::styles(),
    };
}

FieldSpec seedField() {
    return FieldSpec{
        .key = "seed",
        .kind = FieldKind::integer,
        .label = "Seed",
        .help = "Same seed + same settings = same result. 🎲 picks a new one.",
        .min = 1,
        .max = 999999,
    };
}

// The pointer leads into `values` and is good only while that object lives unchanged.
const Json* answerAt(const Json& values, const std::string& key) {
    if (!values.is_object()) return nullptr;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

// The fallback stands in for a missing or wrong-typed value, not for a blank one: "  " is a text
// and comes back as "", whatever the fallback is.
std::string answerText(const Json& values, const std::string& key, const std::string& fallback) {
    const Json* value = answerAt(values, key);
    if (value == nullptr || !value->is_string()) return fallback;
    return trimText(value->get<std::string>());
}

bool answerBool(const Json& values, const std::string& key, bool fallback) {
    const Json* value = answerAt(values, key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

int64_t answerInt(const Json& values, const std::string& key, int64_t fallback) {
    const Json* value = answerAt(values, key);
    return value != nullptr && isWholeNumber(*value) ? wholeNumber(*value) : fallback;
}

int64_t answerCount(const std::vector<FieldSpec>& form, const Json& values, const std::string& key,
                    int64_t fallback) {
    // The fallback passes through the same limits as an answer. With a range of 1 to 5, 900
    // becomes 5 and -3 becomes 1; a key the form does not have is returned without limits.
    int64_t count = answerInt(values, key, fallback);
    const auto field = std::find_if(form.begin(), form.end(), [&key](const FieldSpec& f) { return f.key == key; });
    if (field == form.end()) return count;
    if (field->min) count = std::max(count, *field->min);
    if (field->max) count = std::min(count, *field->max);
    return count;
}

// Takes the texts as they are stored, without the trimming answerText does, and skips items that
// are not texts.
std::vector<std::string> answerTexts(const Json* value) {
    std::vector<std::string> texts;
    if (value == nullptr || !value->is_array()) return texts;
    for (const Json& item : *value) {
        if (item.is_string() && !item.get<std::string>().empty()) texts.push_back(item.get<std::string>());
    }
    return texts;
}

Json runParams(const Json& values) {
    Json params = Json::object();
    if (!values.is_object()) return params;
    // Only the top level is filtered; a null inside a list or a nested object is recorded as it
    // stands.
    for (const auto& [key, value] : values.items()) {
        if (key != "seed" && !value.is_null()) params[key] = value;
    }
    return params;
}

std::shared_ptr<const GenFiles> baseFiles(const WizardContext& context) {
    auto files = std::make_shared<GenFiles>();
    for (const std::string& path : context.files()) {
        if (const Json* value = context.get(JsonPath(path))) files->emplace(path, *value);
    }
    // Unparsed paths are added after the parsed ones, and emplace leaves an existing entry alone,
    // so a null can never replace content that was read.
    for (const std::string& path : context.unreadable()) files->emplace(path, Json());
    return files;
}

std::string defaultStyle(const WizardContext& context) {
    return NamesBrowser::startingStyle(context.get(JsonPath("module.json")));
}

Json generatorStart(const WizardContext& context) {
    return Json{{"names", defaultStyle(context)}, {"seed", randomSeed()}};
}

WizardResult wizardResultOf(const GenResult& result) {
    WizardResult converted;
    for (const auto& [path, value] : result.files) {
        converted.edits.push_back(value ? WizardEdit::set(JsonPath(path), *value) : WizardEdit::deletion(JsonPath(path)));
    }
    converted.show = JsonPath(result.show.value_or("module.json"));
    const std::string seed = std::to_string(result.seed);
    // A result titled "Finish adventure" with seed 7 and the note "Added a town." gets the title
    // "Finish adventure (seed 7)" and the notes "Finish adventure: seed 7. Added a town."
    converted.title = result.title + " (seed " + seed + ")";
    converted.notes = result.title + ": seed " + seed + ".";
    for (const std::string& note : result.notes) converted.notes += " " + note;
    return converted;
}

std::optional<std::string> authoredReason(const WizardContext& context, const std::string& path) {
    if (context.get(JsonPath(path)) == nullptr) return std::nullopt;
    const Json* recorded = context.get(JsonPath("generator.json"));
    // Without a generator.json the record is empty, so every file that exists counts as made by
    // hand.
    const GenRecord record = GenRecord::fromJsonOrEmpty(recorded != nullptr ? *recorded : Json());
    const auto found = record.find(path);
    if (!found) return path + " was made by hand";
    // The lookup reads the document as it is now, which is what the record is compared with to
    // tell an edited file from an unchanged one.
    const FileLookup files = [&context](const std::string& file) { return context.get(JsonPath(file)); };
    if (GenRecord::edited(*found->item, files)) return path + " was edited since it was generated";
    return std::nullopt;
}

std::optional<std::string> unreadableReason(const WizardContext& context) {
    const std::vector<std::string> unreadable = context.unreadable();
    if (unreadable.empty()) return std::nullopt;
    // Names the first file only; once that one is repaired, the next check names the next.
    return ModuleDocument::unreadableRefusal(unreadable.front());
}

void forgetOldRun(GenWork& work, const std::string& path) {
    const auto recorded = work.files().find("generator.json");
    if (recorded == work.files().end()) return;
    // The record is parsed into an object of its own before anything is removed, so changes
    // removeRun makes to the run's files do not alter the record being read. Without a record, or
    // without a run for the path, nothing is removed.
    const GenRecord record = GenRecord::fromJsonOrEmpty(recorded->second);
    if (const GenRun* run = record.runFor(path)) work.removeRun(*run, {path});
}

} // namespace kestrune
