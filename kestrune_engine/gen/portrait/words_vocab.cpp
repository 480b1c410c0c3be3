/*
 * Answers three questions about a single token of a description: whether the reader drops it,
 * which colour it names and whether it belongs to a given class of nouns. A colour word leads
 * through colourOfWord to a table row with the names that colour takes on hair, eyes, skin and
 * cloth, and inWordClass helps tell which of those a nearby noun asks for. The lists are fixed and
 * scanned from the front with exact comparison, so tokens have to arrive in lower case and without
 * punctuation. The questions are independent of each other, so one token can be a stop word and
 * still have a meaning in another list.
 */
#include "kestrune_engine/gen/portrait/words_vocab.hpp"

#include <algorithm>
#include <array>

namespace kestrune {
namespace {

// Some entries also stand in other lists: "dark" is a colour, "hair" and "clad" are nouns, and
// "light" is an accent noun. A caller that drops stop words before asking about colours and nouns
// would lose those meanings. The array length has to match the entries: one too many does not
// compile, while one too few leaves an empty view at the end, which would make an empty token a
// stop word.
constexpr std::array<std::string_view, 140> kStopWords = {
    "a", "an", "the", "with", "and", "in", "on", "at", "of", "wearing", "wears", "holding", "holds",
    "carrying", "carries", "who", "that", "has", "have", "is", "are", "was", "their", "they", "them", "its",
    "it", "by", "from", "to", "for", "some", "very", "quite", "rather", "bit", "slightly", "somewhat",
    "looking", "looks", "look", "standing", "stands", "sitting", "sits", "person", "people", "figure",
    "someone", "one", "two", "pair", "like", "face", "faced", "hand", "hands", "his", "her", "into", "over",
    "under", "behind", "front", "near", "beside", "background", "portrait", "picture", "image", "drawing",
    "kind", "sort", "type", "big", "large", "tall", "short", "thin", "fat", "stout", "slim", "skinny",
    "heavy", "broad", "lean", "muscular", "strong", "beautiful", "handsome", "pretty", "ugly", "plain",
    "neat", "long", "new", "worn", "fine", "fancy", "simple", "colored", "coloured", "light", "bright",
    "pale", "deep", "hair", "haired", "eyes", "eyed", "skin", "skinned", "clothes", "clothing", "dressed",
    "clad", "garb", "outfit", "also", "but", "or", "as", "just", "always", "often", "usually", "all",
    "dark", "off", "up", "down", "out", "any", "my", "our", "your", "this", "these", "those", "be",
};

// Colour name, its words, then its names in the hair, eye, skin and cloth tables.
const std::vector<ColourWord>& colourTable() {
    // Built on the first call and kept until the program ends, so pointers and spans into it stay
    // valid. No word stands in two rows, so the order of the rows does not change which colour a
    // word finds. The name of a row is not automatically one of its words: "sky" is reached by
    // "azure" alone. As an example, "ginger" finds the copper row, which gives copper hair, amber
    // eyes, no skin colour and rust cloth.
    static const std::vector<ColourWord> table = {
        {"red", {"red"}, "red", "red", "ruddy", "red"},
        {"crimson", {"scarlet", "crimson"}, "red", "red", "ruddy", "crimson"},
        {"wine", {"wine", "maroon", "burgundy"}, "red", "red", std::nullopt, "wine"},
        {"orange", {"orange"}, std::nullopt, std::nullopt, std::nullopt, "orange"},
        {"rust", {"rust", "rusty"}, "red", std::nullopt, std::nullopt, "rust"},
        {"yellow", {"yellow"}, "blond", "amber", std::nullopt, "yellow"},
        {"gold", {"golden", "gold"}, "blond", "amber", "tan", "gold"},
        {"ochre", {"ochre", "mustard"}, "blond", std::nullopt, std::nullopt, "ochre"},
        {"khaki", {"khaki"}, "blond", std::nullopt, "tan", "khaki"},
        {"tan", {"beige", "tan"}, "blond", std::nullopt, "tan", "tan"},
        {"brown", {"brown", "hazel"}, "brown", "brown", "brown", "brown"},
        {"cream", {"cream", "ivory"}, "blond", std::nullopt, "pale", "cream"},
        {"white", {"white", "platinum", "snowy"}, "white", "grey", "pale", "white"},
        {"grey", {"grey", "gray"}, "grey", "grey", "grey", "grey"},
        {"silver", {"silver", "silvery"}, "silver", "grey", "grey", "silver"},
        {"steel", {"steel"}, "grey", "grey", "grey", "steel"},
        {"black", {"black", "jet", "raven"}, "black", "dark", "dark", "black"},
        {"navy", {"navy"}, "blue", "blue", std::nullopt, "navy"},
        {"midnight", {"midnight"}, "blue", std::nullopt, std::nullopt, "midnight"},
        {"blue", {"blue"}, "blue", "blue", "blue", "blue"},
        {"sky", {"azure"}, "blue", "blue", std::nullopt, "sky"},
        {"teal", {"teal", "turquoise"}, "blue", "blue", std::nullopt, "teal"},
        {"cyan", {"cyan"}, "cyan", "blue", std::nullopt, "cyan"},
        {"green", {"green", "emerald"}, "green", "green", "green", "green"},
        {"olive", {"olive"}, "green", "green", "olive", "olive"},
        {"moss", {"moss"}, "green", "green", std::nullopt, "moss"},
        {"purple", {"purple"}, "purple", "violet", "lilac", "purple"},
        {"violet", {"violet", "lilac"}, "purple", "violet", "lilac", "violet"},
        {"plum", {"plum"}, "purple", "violet", "lilac", "plum"},
        {"pink", {"pink"}, "pink", std::nullopt, std::nullopt, "pink"},
        {"magenta", {"magenta"}, "purple", "violet", std::nullopt, "magenta"},
        {"dark", {"dark"}, "dark", "dark", "dark", "black"},
        {"chestnut", {"chestnut"}, "chestnut", std::nullopt, std::nullopt, "brown"},
        {"auburn", {"auburn"}, "auburn", std::nullopt, std::nullopt, "brown"},
        {"copper", {"ginger", "copper"}, "copper", "amber", std::nullopt, "rust"},
        {"blond", {"blond", "blonde"}, "blond", std::nullopt, std::nullopt, "yellow"},
        {"flaxen", {"fair", "flaxen"}, "flaxen", std::nullopt, std::nullopt, "yellow"},
        {"amber", {"amber"}, "copper", "amber", std::nullopt, "rust"},
    };
    return table;
}

// Forms such as "haired" are listed beside "hair" because nothing here strips endings.
constexpr std::array<std::string_view, 10> kHairNouns = {
    "hair", "haired", "locks", "mane", "curls", "braids", "plaits", "ponytail", "bun", "pigtails",
};

constexpr std::array<std::string_view, 7> kBeardNouns = {
    "beard", "bearded", "mustache", "moustache", "whiskers", "stubble", "goatee",
};

constexpr std::array<std::string_view, 3> kEyeNouns = {
    "eyes", "eyed", "eye",
};

constexpr std::array<std::string_view, 3> kSkinNouns = {
    "skin", "skinned", "complexion",
};

// Spelling variants need their own entries, as with "bandana" and "bandanna". "hood" belongs here,
// while "hoodie" is a garment.
constexpr std::array<std::string_view, 23> kHeadwearNouns = {
    "hat", "hood", "scarf", "headscarf", "veil", "turban", "helm", "helmet", "cap", "circlet", "crown",
    "kerchief", "tricorn", "stetson", "fedora", "bowler", "beret", "bandana", "bandanna", "beanie",
    "goggles", "headset", "tophat",
};

constexpr std::array<std::string_view, 10> kAccentNouns = {
    "glow", "glowing", "magic", "light", "visor", "gem", "jewel", "crystal", "aura", "badge",
};

// Singular and plural match only where both are listed: "robe" and "robes" do, but "coats" finds
// nothing. "dressed" and "clad" count as garments, so a colour can bind to them when no piece of
// clothing is named.
constexpr std::array<std::string_view, 44> kGarmentNouns = {
    "coat", "robe", "robes", "dress", "gown", "tunic", "shirt", "blouse", "cloak", "cape", "jacket", "vest",
    "waistcoat", "suit", "uniform", "jumpsuit", "overalls", "hoodie", "duster", "trench", "tabard",
    "surcoat", "apron", "shawl", "clothes", "clothing", "garb", "outfit", "leathers", "leather", "furs",
    "frock", "rags", "armour", "armor", "plate", "sweatshirt", "tuxedo", "habit", "cassock", "vestments",
    "dressed", "clad", "jerkin",
};

constexpr std::array<std::string_view, 5> kTrimWords = {
    "trim", "trimmed", "tie", "sash", "collar",
};

// These are row names of the colour table, not words of the text. The list is kept apart from the
// table's empty columns: chestnut is in it although its row has a cloth name, brown.
constexpr std::array<std::string_view, 5> kHairOnlyColours = {"blond", "flaxen", "auburn", "chestnut", "copper"};

// The length is a template parameter so that lists of different sizes share one search.
template <std::size_t N>
bool holds(const std::array<std::string_view, N>& words, std::string_view token) {
    return std::find(words.begin(), words.end(), token) != words.end();
}

} // namespace

// The span views an array with static storage, so callers may keep it.
std::span<const std::string_view> readerStopWords() { return kStopWords; }

bool isStopWord(std::string_view token) { return holds(kStopWords, token); }

std::span<const ColourWord> readerColours() { return colourTable(); }

// Returns the address of the row itself, not a copy, so the result may be kept and two words of
// one colour, such as "grey" and "gray", give the same pointer.
const ColourWord* colourOfWord(std::string_view token) {
    for (const ColourWord& colour : colourTable()) {
        if (std::find(colour.words.begin(), colour.words.end(), token) != colour.words.end()) return &colour;
    }
    return nullptr;
}

// Expects ColourWord::name, so a word has to go through colourOfWord first: "blonde" is not found
// here, but its row name "blond" is.
bool isHairOnlyColour(std::string_view colourName) { return holds(kHairOnlyColours, colourName); }

// No token stands in two of these classes, so at most one class answers true for it. A word added
// to a second list would make the result depend on the order in which the caller tests the
// classes.
bool inWordClass(WordClass wordClass, std::string_view token) {
    switch (wordClass) {
    case WordClass::hairNoun: return holds(kHairNouns, token);
    case WordClass::beardNoun: return holds(kBeardNouns, token);
    case WordClass::eyeNoun: return holds(kEyeNouns, token);
    case WordClass::skinNoun: return holds(kSkinNouns, token);
    case WordClass::headwearNoun: return holds(kHeadwearNouns, token);
    case WordClass::accentNoun: return holds(kAccentNouns, token);
    case WordClass::garmentNoun: return holds(kGarmentNouns, token);
    case WordClass::trimWord: return holds(kTrimWords, token);
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new class has no case here.
    return false;
}

} // namespace kestrune
