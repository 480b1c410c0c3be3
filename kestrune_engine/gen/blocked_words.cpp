#include "kestrune_engine/gen/blocked_words.hpp"

#include <array>

namespace kestrune {

namespace {

// Generated names end up in module texts that players read. These words
// must never be part of one: the product's own name, words of the editor's
// interface and files, and placeholder words that would make a generated
// name look unfinished ("Untitled Keep", "Test Tower"). The pack words are
// chosen so that none of them is caught here.
constexpr std::array<std::string_view, 73> kBlockedWords = {
    // The product and its interface.
    "kestrune", "editor", "module", "modules", "json", "png", "zip", "undo", "redo", "playtest", "tileset",
    "sprite", "sprites", "validator", "generator", "dropdown", "checkbox", "toolbar", "clipboard", "filename",
    "savegame", "autosave", "npc", "npcs",
    // Placeholders and programmers' filler words.
    "untitled", "unknown", "unnamed", "noname", "placeholder", "todo", "tbd", "tba", "fixme", "lorem", "ipsum",
    "dolor", "dummy", "sample", "example", "test", "testing", "foo", "baz", "qux", "foobar", "null", "nil",
    "undefined", "nan", "none", "error", "errors", "warning", "debug", "default", "temp", "tmp", "asdf", "qwerty",
    "changeme", "rename", "stub", "mock", "demo", "draft", "wip", "misc", "anonymous", "nobody", "whatever",
    // Placeholder phrases, matched anywhere in a name.
    "lorem ipsum", "to be named", "name here",
};

// Offensive words of English. A stem blocks every word that begins with
// it, so a few harmless words beginning with one are blocked too; the pack
// words avoid them.
constexpr std::array<std::string_view, 19> kOffensiveStems = {
    "fuck", "shit", "cunt", "bitch", "bastard", "whore", "slut", "wank", "piss", "cock",
    "dick", "twat", "prick", "bollock", "nigg", "fagg", "retard", "dildo", "jizz",
};

// Too short to be stems: they would block ordinary words that begin with
// them (assay, titan, cumulus, fagot), so they block only as whole words.
constexpr std::array<OffensiveWord, 4> kOffensiveWords = {{
    {"ass", false},
    {"fag", false},
    {"cum", false},
    {"tit", true},
}};

} // namespace

std::span<const std::string_view> blockedWords() { return kBlockedWords; }
std::span<const std::string_view> offensiveStems() { return kOffensiveStems; }
std::span<const OffensiveWord> offensiveWords() { return kOffensiveWords; }

} // namespace kestrune
