/*
 * Makes English wording for tiles in two independent steps. The first turns an id into words, from
 * a fixed table or else by rules on the id's parts. The second puts an article before a name by
 * looking at its last main word and checking it against the word lists. The helpers walk UTF-8 by
 * whole code points, so a multi-byte character is not split when a name is trimmed or searched.
 */
#include "kestrune_engine/data/tile_names.hpp"

#include <algorithm>
#include <array>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

// Matched on the whole id before the general rules in describe, for results those rules would not
// give: "rail_ew" would become "rail" and "door_open" would become "door open". The array size
// must follow the number of entries, since too small a list leaves blank pairs at the end and a
// blank key matches an empty id.
constexpr std::array<std::pair<std::string_view, std::string_view>, 90> kLooks{{
    {"black", ""},
    {"blank", ""},
    {"carpet", ""},
    {"carpet_red", ""},
    {"rug", ""},
    {"deck", ""},
    {"tile_floor", ""},
    {"secret_door", "wall"},
    {"door_open", "open door"},
    {"ladder_up", "ladder leading up"},
    {"ladder_down", "ladder leading down"},
    {"dungeon_entrance", "dungeon entrance"},
    {"field_fire", "fire field"},
    {"field_poison", "poison field"},
    {"field_sleep", "sleep field"},
    {"field_energy", "energy field"},
    {"wall_wood", "wooden wall"},
    {"deep_water", "deep water"},
    {"shallow_water", "shallows"},
    {"counter", "counter"},
    {"atm", "cash machine"},
    {"bar_front", "bar"},
    {"bar_shelf", "shelf of bottles"},
    {"capsule_bed", "sleeping capsule"},
    {"car_black", "black car"},
    {"car_blue", "blue car"},
    {"car_red", "red car"},
    {"car_wreck", "wrecked car"},
    {"car_wreck_blue", "wrecked car"},
    {"casino_table", "gaming table"},
    {"clinic_front", "clinic"},
    {"coal_pile", "coal heap"},
    {"container_blue", "cargo container"},
    {"container_red", "cargo container"},
    {"container", "cargo container"},
    {"deck_hatch", "hatch"},
    {"dish", "satellite dish"},
    {"fort_wall", "fort wall"},
    {"gear_pile", "pile of gears"},
    {"gear_wall", "gearwork wall"},
    {"gold_pile", "pile of gold"},
    {"gold_vein", "gold vein"},
    {"hold_gate", "hold grating"},
    {"hotel_front", "hotel"},
    {"hover_car", "hover car"},
    {"hover_car_red", "hover car"},
    {"hover_car_white", "hover car"},
    {"lab_bench", "lab bench"},
    {"maglev_ew", "maglev track"},
    {"maglev_ns", "maglev track"},
    {"mine_rails", "ore rails"},
    {"neon_sign_cyan", "neon sign"},
    {"neon_sign_green", "neon sign"},
    {"neon_sign_pink", "neon sign"},
    {"neon_puddle", "glowing puddle"},
    {"net", "fishing net"},
    {"noodle_stall", "noodle stall"},
    {"oil_drum", "oil drum"},
    {"palm_tree", "palm tree"},
    {"palm", "palm tree"},
    {"park_tree", "tree"},
    {"parking", "parking lot"},
    {"pawn_front", "pawn shop"},
    {"pine_snow", "snowy pines"},
    {"pipe_ew", "pipes"},
    {"pipe_ns", "pipes"},
    {"rail_ew", "rails"},
    {"rail_ns", "rails"},
    {"road_ew", "road"},
    {"road_ns", "road"},
    {"rum_cask", "rum cask"},
    {"salt_flat", "salt flat"},
    {"server_rack", "server rack"},
    {"sheriff_office", "sheriff's office"},
    {"shop_front", "shop"},
    {"synth_tree", "synthetic tree"},
    {"tavern_front", "tavern"},
    {"tower_lit", "lit tower"},
    {"toxic_pool", "toxic pool"},
    {"treasure_x", "an X marked in the sand"},
    {"vent", "vent"},
    {"wanted_poster", "wanted poster"},
    {"longhorns", "longhorn cattle"},
    {"bunk", "bunk bed"},
    {"crates", "stacked crates"},
    {"cobbles", "cobblestones"},
    {"highland", "highlands"},
    {"pinewood", "pine woods"},
    {"shortgrass", "short grass"},
    {"trestle", "trestle bridge"},
}};

// Compared with one lower-case word from lastWord, which splits at white space and hyphens. An
// entry with a capital, a space or a hyphen would therefore never match.
constexpr std::array<std::string_view, 126> kMassNouns{
    "air", "ash", "asphalt", "basalt", "bilge", "blood", "brass", "brick", "brine", "brush",
    "brushwood", "bushland", "clapboard", "clinker", "concrete", "coral", "crust", "current",
    "darkness", "debris", "dirt", "dust", "earth", "ether", "farmland", "ferrocrete", "fire",
    "flame", "flames", "fog", "frost", "fungus", "glass", "gold", "grass", "grassland", "gravel",
    "ground", "haze", "heath", "heather", "ice", "iron", "jungle", "kelp", "lava", "lightning",
    "machinery", "magma", "marble", "meltwater", "metal", "mist", "moss", "mud", "nothing", "ocean",
    "oil", "ooze", "outback", "panelling", "paneling", "parquet", "pasture", "pavement", "paving",
    "pitch", "plating", "powder", "rainforest", "resin", "rock", "rubble", "runoff", "rust",
    "sagebrush", "salt", "sand", "savanna", "scree", "scrub", "scrubland", "sea", "sewage",
    "shortgrass", "sky", "slag", "sleet", "sludge", "slime", "smoke", "snow", "space", "static",
    "steam", "steel", "steppe", "stone", "swamp", "taiga", "tallgrass", "terracotta", "timber",
    "trash", "tundra", "undergrowth", "upland", "vegetation", "waste", "wasteland", "water",
    "webbing", "wire", "wreckage", "dockside", "gas", "woodland", "wilderness", "clover", "glow",
    "cattle", "fuel", "obsidian", "bloomwood", "livestock", "foliage",
};

// Compared with the whole lower-case name, not just its last word: "standing stone" gets "a",
// while "old standing stone" is still treated as the mass noun "stone".
constexpr std::array<std::string_view, 4> kMassExceptions{"standing stone", "balanced rock", "skull rock",
                                                          "live wire"};

// Without this list the plural test in withArticle would take "lens", "canvas" or "atlas" for
// plurals and leave out the article.
constexpr std::array<std::string_view, 8> kSingularS{"lens",  "bus",   "canvas",  "atlas",
                                                     "chassis", "oasis", "trellis", "cactus"};

// Words after which a name already counts or determines itself.
constexpr std::array<std::string_view, 15> kLeadWords{"a",   "an",   "the",   "some", "one",
                                                      "two", "three", "four", "five", "six",
                                                      "seven", "eight", "nine", "ten", "nothing"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Decodes the code point that starts at `at` in UTF-8 and its length in
// bytes, never reaching past the end of a truncated text.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t* length) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    const std::size_t left = text.size() - at;
    // A byte past the end counts as zero bits, so a cut-off sequence still gives a value.
    const auto cont = [&](std::size_t i) -> char32_t {
        return i < left ? static_cast<unsigned char>(text[at + i]) & 0x3F : 0;
    };
    char32_t c = 0;
    if (b0 < 0x80) {
        *length = 1;
        c = b0;
    } else if (b0 < 0xE0) {
        *length = 2;
        // For "é", bytes C3 A9, this is (0x03 << 6) | 0x29 = 0xE9.
        c = ((b0 & 0x1F) << 6) | cont(1);
    } else if (b0 < 0xF0) {
        *length = 3;
        c = ((b0 & 0x0F) << 12) | (cont(1) << 6) | cont(2);
    } else {
        *length = 4;
        c = ((b0 & 0x07) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
    }
    *length = std::min(*length, left);
    return c;
}

// The code point that ends at byte `end` (exclusive) and where it starts.
char32_t codePointBefore(std::string_view text, std::size_t end, std::size_t* start) {
    // Needs `end` above zero, or the subtraction wraps around. The loop then steps back over
    // continuation bytes (binary 10xxxxxx) to the byte that starts the character.
    std::size_t at = end - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    std::size_t length = 0;
    *start = at;
    return codePointAt(text, at, &length);
}

// Includes the no-break space U+00A0 and U+FEFF, so trim removes these from the ends of a name as
// well.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// Cuts whole code points from both ends and returns a view into the given text. For text of
// nothing but white space the first loop reaches the end, the second does not run, and the result
// is empty.
std::string_view trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        std::size_t length = 0;
        if (!isWhiteSpace(codePointAt(text, begin, &length))) break;
        begin += length;
    }
    while (end > begin) {
        std::size_t start = 0;
        if (!isWhiteSpace(codePointBefore(text, end, &start))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

// Letters, digits and "_" continue a word. Letters beyond Latin-1 are not
// told apart from other symbols here, so every such character counts as one.
bool isWordChar(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    // U+0080 to U+00BF is treated as controls and punctuation, which end a word.
    if (c < 0xC0) return false;
    // The multiplication sign U+00D7 and the division sign U+00F7 sit among the Latin-1 letters
    // but are not letters.
    if (c <= 0xFF) return c != 0xD7 && c != 0xF7;
    return !isWhiteSpace(c);
}

std::string_view before(std::string_view text, std::string_view separator) {
    const std::size_t at = text.find(separator);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

// A lead word counts only when it is the whole name or no word character follows. "theater" is no
// hit for "the", and "an x" fails for "a" because of the "n" but then hits "an", so the search
// must go on after a failed boundary.
bool startsWithLeadWord(std::string_view lower) {
    for (std::string_view word : kLeadWords) {
        if (!lower.starts_with(word)) continue;
        if (lower.size() == word.size()) return true;
        std::size_t length = 0;
        if (!isWordChar(codePointAt(lower, word.size(), &length))) return true;
    }
    return false;
}

// What follows the last run of white space or hyphens.
std::string_view lastWord(std::string_view head) {
    std::size_t end = head.size();
    while (end > 0) {
        std::size_t start = 0;
        const char32_t c = codePointBefore(head, end, &start);
        // `end` is the byte just after the separator here, so "short grass" gives "grass"; a head
        // that ends in a hyphen gives an empty word.
        if (isWhiteSpace(c) || c == '-') return head.substr(end);
        end = start;
    }
    return head;
}

// Chooses by the sound the first letters suggest. The two prefix lists must come before the vowel
// test: "hourglass" gets "an" despite its consonant, and "unicorn" gets "a" despite its vowel. A
// name that starts with a non-ASCII letter gets "a", since only a single byte is compared with the
// vowels.
std::string_view article(std::string_view lower) {
    for (std::string_view p : {"hour", "honest", "honor", "honour", "heir"}) {
        if (lower.starts_with(p)) return "an";
    }
    for (std::string_view p : {"uni", "use", "usu", "ure", "uto", "eu", "ewe", "one", "once", "u-"}) {
        if (lower.starts_with(p)) return "a";
    }
    if (!lower.empty() && std::string_view("aeiou").find(lower[0]) != std::string_view::npos) return "an";
    return "a";
}

} // namespace

// These four hand out views of constant tables, which stay valid for the whole run.
std::span<const std::pair<std::string_view, std::string_view>> TileNames::looks() { return kLooks; }
std::span<const std::string_view> TileNames::massNouns() { return kMassNouns; }
std::span<const std::string_view> TileNames::massExceptions() { return kMassExceptions; }
std::span<const std::string_view> TileNames::singularS() { return kSingularS; }

std::string TileNames::describe(std::string_view id) {
    // The table comes first and its empty texts are final answers, so a silent tile such as "rug"
    // does not fall through to the rules below.
    for (const auto& [tile, text] : kLooks) {
        if (tile == id) return std::string(text);
    }
    // "letter_a" gives "letter A". A character above U+FFFF takes two UTF-16 units, makes the
    // length 9 and falls through to the general rules.
    if (id.starts_with("letter_") && utf16Length(id) == 8) {
        // Seven ASCII units and one more: the rest of the bytes is one character.
        return "letter " + toUpperCase(id.substr(7));
    }
    // Plain floors are answered with an empty text, the same mark for "not worth mentioning" that
    // the table uses.
    if (id.starts_with("floor_") || id.ends_with("_floor")) return "";
    std::string_view words = id;
    // At most one of these endings is dropped, so "fence_ns" becomes "fence". An id that is
    // nothing but the ending keeps it, so that some word remains.
    for (std::string_view suffix : {"_ew", "_ns", "_x"}) {
        if (words.ends_with(suffix)) {
            if (words.size() > suffix.size()) words.remove_suffix(suffix.size());
            break;
        }
    }
    std::string spaced(words);
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    // Underscores at either end have become spaces by now and are removed here.
    return std::string(trim(spaced));
}

std::string TileNames::withArticle(std::string_view name, bool properNouns) {
    const std::string_view trimmed = trim(name);
    if (trimmed.empty()) return "";
    // The word lists are in lower case, so matching uses this copy while the returned text keeps
    // the caller's capitals. `head` and `word` below are views into it, so it has to live until
    // the end.
    const std::string lower = toLowerCase(trimmed);
    if (startsWithLeadWord(lower)) return std::string(trimmed);
    if (properNouns) {
        std::size_t length = 0;
        const char32_t first = codePointAt(trimmed, 0, &length);
        // A character that changes when lowered is a capital, so "Old Mill" is returned as it is;
        // a digit or small letter goes on to the noun tests.
        if (toLowerChar(first) != first) return std::string(trimmed);
    }
    // Cuts off what follows the main noun, because that noun decides about the article. "shelf of
    // bottles" is judged by "shelf" and gets "a"; judged by "bottles" it would pass for a plural.
    const std::string_view head = trim(before(before(before(lower, " ("), " of "), " and "));
    const std::string_view word = lastWord(head);
    if (contains(kMassNouns, word) && !contains(kMassExceptions, lower)) return std::string(trimmed);
    // Takes a final "s" as a plural unless the word is listed or ends in "ss", "us" or "is":
    // "stacked crates" stays bare, while "compass" gets "a".
    if (!contains(kSingularS, word) && utf16Length(word) > 2 && word.ends_with("s") && !word.ends_with("ss") &&
        !word.ends_with("us") && !word.ends_with("is")) {
        return std::string(trimmed);
    }
    // The article depends on the first word of the full name, not on the main noun: "open door"
    // becomes "an open door".
    return std::string(article(lower)) + " " + std::string(trimmed);
}

} // namespace kestrune
