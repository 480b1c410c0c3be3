#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/terms.hpp"

namespace kestrune {

// A party member the game starts with.
struct StartMember {
    std::string name;
    std::string classId;
    // "male", "female" or "other".
    std::string sex = "male";
};

// One answer of a creation question: a point for its class and stat bonuses.
struct CreationQuestionOption {
    std::optional<std::string> classId;
    std::vector<std::pair<std::string, int64_t>> stats;
};

struct CreationQuestion {
    std::vector<CreationQuestionOption> options;
};

// How the player makes a character.
struct CreationSpec {
    // "pick" or "questionnaire".
    std::string mode = "pick";
    std::vector<CreationQuestion> questions;
    // Classes offered in pick mode; all classes when empty.
    std::vector<std::string> classes;

    static CreationSpec fromJson(const JsonNode& node);
};

// The map behind the title.
struct TitleScreenSpec {
    std::optional<std::string> map;
    std::optional<Position> at;

    static TitleScreenSpec fromJson(const JsonNode& node);
};

// One way the game can end.
struct EndingSpec {
    // One paragraph per entry.
    std::vector<std::string> text;
    std::optional<std::string> music;
    // Played before the end screen.
    std::optional<std::string> cutscene;

    static EndingSpec fromJson(const JsonNode& node);
};

// The module's settings of module.json.
struct ModuleInfo {
    std::string id;
    std::string title;
    std::string version = "1";
    // The cut-scene played when a game begins.
    std::optional<std::string> intro;
    std::optional<std::string> minEngineVersion;
    // The map the game starts on, and the cell on it.
    std::string startMap;
    Position start;
    std::vector<std::string> maps;
    std::vector<std::string> dungeons;
    int64_t gold = 0;
    int64_t food = 0;
    // Item id to count.
    std::vector<std::pair<std::string, int64_t>> items;
    std::vector<StartMember> members;
    CreationSpec creation;
    // People's speech shown in capitals.
    bool npcUppercase = false;
    // Music slot to track id.
    std::vector<std::pair<std::string, std::string>> music;
    std::optional<TitleScreenSpec> titleScreen;
    // Ending name to ending.
    std::vector<std::pair<std::string, EndingSpec>> endings;
    // Art theme id.
    std::optional<std::string> theme;
    // Built-in font id.
    std::optional<std::string> font;
    Terms terms;

    // Reads module.json; problems go to the cursor's report.
    static ModuleInfo fromJson(const JsonNode& root);

    // What a theme id looks like: lower-case ASCII letters, digits and "_".
    // Module data is matched with `isThemeId`, never with the expression:
    // the standard matcher recurses once per character, so a long enough id
    // would overflow the stack.
    static const std::regex& themePattern();
    // Whether the text has the form of `themePattern`, checked by hand.
    static bool isThemeId(std::string_view id);
};

// What a picture id looks like: lower-case ASCII letters, digits and "_".
// Match module data with `isPictureId` (see `ModuleInfo::themePattern`).
const std::regex& pictureIdPattern();
// Whether the text has the form of `pictureIdPattern`, checked by hand.
bool isPictureId(std::string_view id);

} // namespace kestrune
