/*
 * Reads module.json into a ModuleInfo, with nested readers for the starting members, character
 * creation, title screen, endings and terms. ModuleInfo::fromJson drives them from the root
 * cursor; each takes the cursor of its own part and returns a filled record by value. Several keys
 * are read without storing the result, since the records have no field for them. The id checks at
 * the end stand apart from the reading and share one hand-written test.
 */
#include "kestrune_engine/data/module_info.hpp"

#include "kestrune_engine/data/choice_read.hpp"

namespace kestrune {

namespace {

// Passed to allowKeys for the root object, so a key newly read by ModuleInfo::fromJson needs an
// entry here as well.
constexpr std::string_view kAllowedKeys[] = {
    "id",          "title",   "version", "author", "description", "start", "maps",
    "dungeons",    "party",   "creation", "text",  "idlePassSeconds", "music", "files",
    "titleScreen", "endings", "theme",   "font",   "terms",       "minEngineVersion", "intro"};

StartMember readMember(const JsonNode& node) {
    StartMember member;
    member.name = node.str("name");
    member.classId = node.str("class");
    member.sex = readChoice(node, "sex", "male", {"male", "female", "other"});
    return member;
}

CreationQuestionOption readOption(const JsonNode& node) {
    CreationQuestionOption option;
    // The text is read but not kept; only the class and the stat bonuses go into the record.
    node.str("text");
    option.classId = node.optStr("class");
    option.stats = node["stats"].intMap();
    return option;
}

CreationQuestion readQuestion(const JsonNode& node) {
    CreationQuestion question;
    node.str("text");
    for (const JsonNode& item : node["options"].items(true)) question.options.push_back(readOption(item));
    return question;
}

// The module's term overrides: every string under any key. Other values are
// reported and left out, so the built-in text answers for them.
Terms readTerms(const JsonNode& node) {
    std::vector<std::pair<std::string, std::string>> overrides;
    for (const auto& [key, value] : node.entries()) {
        // present() is tested first so that value() is not dereferenced when there is nothing
        // behind it.
        if (value.present() && value.value()->is_string()) {
            overrides.emplace_back(key, value.value()->get<std::string>());
        } else {
            value.error("term must be a string");
        }
    }
    return Terms(std::move(overrides));
}

} // namespace

CreationSpec CreationSpec::fromJson(const JsonNode& node) {
    node.allowKeys({"mode", "intro", "questions", "classes", "askSex", "nameLength"});
    CreationSpec result;
    result.mode = readChoice(node, "mode", "pick", {"questionnaire", "pick"});
    node.strList("intro");
    // Questions are read whatever the mode is, so a spec in pick mode can carry them too.
    for (const JsonNode& item : node["questions"].items()) result.questions.push_back(readQuestion(item));
    result.classes = node.strList("classes");
    node.boolean("askSex", true);
    node.integer("nameLength", 9, 1, 9);
    return result;
}

TitleScreenSpec TitleScreenSpec::fromJson(const JsonNode& node) {
    node.allowKeys({"map", "x", "y", "byline"});
    TitleScreenSpec result;
    result.map = node.optStr("map");
    // Either coordinate asks for a position, so the other one is reported
    // when it is missing.
    if (node["x"].present() || node["y"].present()) result.at = readPosition(node);
    node.optStr("byline");
    return result;
}

EndingSpec EndingSpec::fromJson(const JsonNode& node) {
    node.allowKeys({"title", "text", "music", "cutscene"});
    EndingSpec result;
    node.str("title", "");
    result.text = node.strList("text");
    result.music = node.optStr("music");
    result.cutscene = node.optStr("cutscene");
    return result;
}

ModuleInfo ModuleInfo::fromJson(const JsonNode& root) {
    root.allowKeys(kAllowedKeys);
    ModuleInfo info;
    info.id = root.str("id");
    info.title = root.str("title");
    info.version = root.str("version", "1");
    info.minEngineVersion = root.optStr("minEngineVersion");
    root.str("author", "");
    root.str("description", "");

    const JsonNode start = root["start"];
    info.startMap = start.str("map");
    info.start = readPosition(start);
    info.maps = root.strList("maps", true);
    info.dungeons = root.strList("dungeons");

    const JsonNode party = root["party"];
    info.gold = party.integer("gold", 0, 0);
    info.food = party.integer("food", 0, 0);
    info.items = party["items"].intMap();
    for (const JsonNode& item : party["members"].items()) info.members.push_back(readMember(item));

    // Read even when the key is absent, so CreationSpec::fromJson has to work on a cursor without
    // a value; titleScreen below is read only when present and otherwise stays empty.
    info.creation = CreationSpec::fromJson(root["creation"]);
    info.npcUppercase = root["text"].boolean("npcUppercase", false);
    root.integer("idlePassSeconds", 4, 0);

    for (const auto& [slot, value] : root["music"].entries()) {
        // A slot that holds no track name plays nothing; the format does not
        // call that a problem.
        const bool isText = value.present() && value.value()->is_string();
        // The slot is kept even without a track, unlike a bad term, which readTerms leaves out: a
        // number under a slot gives that slot paired with an empty name.
        info.music.emplace_back(slot, isText ? value.value()->get<std::string>() : std::string());
    }
    if (root["titleScreen"].present()) info.titleScreen = TitleScreenSpec::fromJson(root["titleScreen"]);
    for (const auto& [name, value] : root["endings"].entries()) {
        info.endings.emplace_back(name, EndingSpec::fromJson(value));
    }
    info.theme = root.optStr("theme");
    info.font = root.optStr("font");
    info.terms = readTerms(root["terms"]);
    info.intro = root.optStr("intro");
    return info;
}

const std::regex& ModuleInfo::themePattern() {
    // Built on the first call and shared afterwards; as a function-local static it is initialized
    // once even when threads race for it, and callers may hold on to the reference.
    static const std::regex pattern("^[a-z0-9_]+$");
    return pattern;
}

const std::regex& pictureIdPattern() {
    static const std::regex pattern("^[a-z0-9_]+$");
    return pattern;
}

namespace {

// ^[a-z0-9_]+$, the form of theme and picture ids.
bool isLowerId(std::string_view id) {
    // The loop alone would accept an empty text, while the + in the pattern asks for at least one
    // character.
    if (id.empty()) return false;
    for (const char c : id) {
        // Plain range comparisons do not depend on the locale: "dark_2" passes, "Dark" fails at
        // its first character, and the bytes of non-ASCII UTF-8 characters fall outside the
        // ranges.
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

} // namespace

bool ModuleInfo::isThemeId(std::string_view id) { return isLowerId(id); }

bool isPictureId(std::string_view id) { return isLowerId(id); }

} // namespace kestrune
