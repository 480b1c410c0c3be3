/*
 * Gathers what the portrait dialog opens with and saves its result in two stages. NPCs come from
 * the map files, used picture ids from the asset paths, and earlier answers from the runs in
 * generator.json. preparePortrait works on a const session and computes the picture bytes and the
 * new record together; savePortrait then writes exactly those. The prepared record replaces
 * generator.json as a whole, so the record must not change between the two calls.
 */
#include "kestrune_editor/ui/portrait_save_steps.hpp"

#include <algorithm>
#include <stdexcept>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/portrait/portrait_drawing.hpp"
#include "kestrune_engine/gen/portrait/portrait_gen.hpp"
#include "kestrune_engine/gen/portrait/portrait_save.hpp"

namespace kestrune {

namespace {

bool isIdChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// The id of a path <prefix><id><suffix> whose id is one or more of a-z, 0-9
// and "_"; none for any other path.
std::optional<std::string> idBetween(std::string_view path, std::string_view prefix, std::string_view suffix) {
    // The size test asks for at least one id character and keeps the subtraction below from
    // wrapping. "maps/.json" has 10 characters against 5 + 5, so it is refused; "maps/cave.json"
    // has 14, which leaves the 4 characters "cave".
    if (path.size() <= prefix.size() + suffix.size() || !path.starts_with(prefix) || !path.ends_with(suffix)) {
        return std::nullopt;
    }
    const std::string_view id = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    // "/" is no id character, so a file in a subfolder, such as maps/old/cave.json, is refused
    // here too.
    if (!std::all_of(id.begin(), id.end(), isIdChar)) return std::nullopt;
    return std::string(id);
}

// The text of an NPC field when it is a string that is not blank.
std::optional<std::string> filledText(const Json& npc, std::string_view key) {
    const auto found = npc.find(key);
    if (found == npc.end() || !found->is_string()) return std::nullopt;
    const std::string& text = found->get_ref<const std::string&>();
    // Trimming only decides whether the text is blank; the text is returned with its outer blanks.
    if (trimBlanks(text).empty()) return std::nullopt;
    return text;
}

// The caller must have checked that npc is an object with a string "id": on a const value,
// operator[] needs the key to exist.
PortraitNpc npcOf(const std::string& mapId, const Json& npc) {
    PortraitNpc entry;
    entry.id = npc["id"].get<std::string>();
    // The map id keeps NPCs with the same id apart: "smith" on maps cave and town gives
    // "cave/smith" and "town/smith".
    entry.key = mapId + "/" + entry.id;
    const auto name = npc.find("name");
    entry.label = name != npc.end() && !name->is_null() ? textOf(*name) : entry.id;
    // The look comes before the job whatever their order in the file. With "tall" and "baker" the
    // description is "tall baker"; when one is missing or blank, the other stands alone with no
    // stray space.
    for (const char* key : {"look", "job"}) {
        if (const auto text = filledText(npc, key)) {
            if (!entry.description.empty()) entry.description += ' ';
            entry.description += *text;
        }
    }
    return entry;
}

// The first picture id of the series portrait, portrait_2, portrait_3, ...
// that no file of the module has.
std::string freeId(const EditorSession& session) {
    const auto& assets = session.document().assets();
    if (!assets.contains(portraitPicturePath("portrait"))) return "portrait";
    // Gaps are filled: with portrait and portrait_3 taken, the answer is portrait_2. The loop ends
    // because the module has finitely many assets.
    for (int n = 2;; ++n) {
        std::string id = "portrait_" + std::to_string(n);
        if (!assets.contains(portraitPicturePath(id))) return id;
    }
}

bool isThemeKey(const std::string& theme) {
    const auto themes = portraitThemes();
    return std::find(themes.begin(), themes.end(), theme) != themes.end();
}

const Json& generatorJson(const EditorSession& session) {
    // Static, because the function returns a reference, which must outlive the call. A null value
    // stands in when the document gives no generator.json; otherwise the reference points into the
    // document and must not be kept across edits.
    static const Json absent;
    const Json* record = session.document().file("generator.json");
    return record != nullptr ? *record : absent;
}

} // namespace

std::vector<PortraitNpc> portraitNpcs(const EditorSession& session) {
    const ModuleDocument& doc = session.document();
    std::vector<std::string> paths = doc.filePaths();
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) { return utf16Less(a, b); });
    std::vector<PortraitNpc> npcs;
    for (const std::string& path : paths) {
        const auto mapId = idBetween(path, "maps/", ".json");
        if (!mapId) continue;
        const Json* map = doc.file(path);
        if (map == nullptr || !map->is_object()) continue;
        const auto list = map->find("npcs");
        if (list == map->end() || !list->is_array()) continue;
        for (const Json& npc : *list) {
            if (!npc.is_object()) continue;
            const auto id = npc.find("id");
            // This check is what npcOf relies on when it reads the id without testing it.
            if (id == npc.end() || !id->is_string()) continue;
            npcs.push_back(npcOf(*mapId, npc));
        }
    }
    return npcs;
}

PortraitDialog portraitDialogFor(const EditorSession& session, const std::optional<PortraitAnswers>& start,
                                 std::vector<PortraitNpc> npcs, const std::optional<std::string>& theme) {
    PortraitDialog dialog;
    if (start) {
        // Given answers are taken whole: the theme argument is then ignored, and no id or seed is
        // made.
        dialog.start = *start;
    } else {
        dialog.start.id = freeId(session);
        dialog.start.seed = randomSeed();
        dialog.start.theme = theme && isThemeKey(*theme) ? *theme : "fantasy";
    }
    dialog.npcs = std::move(npcs);
    for (const std::string& path : session.document().assets()) {
        // Only ids that idBetween accepts are listed, so a path like pictures/Hero.png, with its
        // capital letter, adds nothing.
        if (auto id = idBetween(path, "pictures/", ".png")) dialog.pictureIds.insert(std::move(*id));
    }
    return dialog;
}

std::optional<PortraitAnswers> portraitStartFor(const EditorSession& session, const std::string& id) {
    const auto run = portraitRunFor(generatorJson(session), portraitPicturePath(id));
    if (!run) return std::nullopt;
    return PortraitAnswers::fromRun(*run);
}

PreparedPortrait preparePortrait(const EditorSession& session, const PortraitAnswers& answers) {
    PreparedPortrait portrait;
    portrait.answers = answers;
    // An error thrown while drawing or encoding reaches the caller unchanged; only a GenError from
    // the record step below gets the "not saved" text.
    portrait.bytes = portraitFileBytes(resolvePortrait(answers.spec, answers.theme, answers.seed));
    const std::string path = answers.path();
    const Json& record = generatorJson(session);
    std::optional<std::vector<uint8_t>> oldBytes;
    if (session.document().assets().contains(path)) {
        if (const auto bytes = session.document().store().readBytes(path)) {
            oldBytes.emplace(bytes->begin(), bytes->end());
        }
    }
    portrait.overwriteReason = portraitOverwriteReason(record, path, oldBytes);
    // The run is worked out before the picture is written: a record that
    // cannot take it must not leave a written picture behind that no run
    // knows of, under a message that says all went well.
    try {
        // The run is recorded from the same bytes that savePortrait later writes, so the record
        // and the picture must stay together in one PreparedPortrait.
        portrait.record = recordPortrait(record, answers, portrait.bytes, today());
    } catch (const GenError& error) {
        throw std::runtime_error("The portrait was not saved: generator.json cannot be read (" +
                                 std::string(error.what()) + ").");
    }
    return portrait;
}

std::string savePortrait(EditorSession& session, const PreparedPortrait& portrait) {
    const PortraitAnswers& answers = portrait.answers;
    // Built from a range rather than a C string, so the zero bytes inside a PNG are kept.
    const std::string bytes(portrait.bytes.begin(), portrait.bytes.end());
    // A 120×64 PNG raises no size warning.
    session.importArt("pictures", answers.id, {ImportedFile{answers.id + ".png", bytes}});
    // A group of one edit is recorded as that edit under its own label, so
    // the edit carries the step's label too.
    const std::string label = "Make portrait " + answers.id;
    session.group(label, [&] { session.set(JsonPath("generator.json"), portrait.record, std::nullopt, label); });
    return portraitSavedMessage(answers.path(), answers.seed);
}

} // namespace kestrune
