/*
 * Holds the fixed vocabulary of portraits: the names of the enum members, the four colour tables
 * and the role names. An enum's name table is indexed by the enumerator's value, so nameOf is an
 * array access and memberNamed a linear search whose position is cast back to the enum. The same
 * tables serve both directions, which keeps writing and reading in step. Colours and roles have no
 * enum and are looked up by text alone. The data is constant and lives as long as the program, so
 * the returned views and spans stay valid.
 */
#include "kestrune_engine/gen/portrait/portrait_vocab.hpp"

#include <algorithm>
#include <array>

namespace kestrune {
namespace {

// The order here must be that of the enumerators of Bg, and likewise for the other name tables
// below: swapping two entries compiles but gives both members the wrong name. The array size
// catches a surplus name at compile time, while a missing one leaves an empty entry at the end.
// The names are also what spec JSON contains, so renaming one makes existing specs read that field
// as unset.
constexpr std::array<std::string_view, kBgCount> kBgNames = {
    "harbor",      "dusk",        "inn",        "shop",      "forge",     "temple",    "seaTemple",
    "street",      "nightStreet", "alley",      "library",   "study",     "manor",     "castle",
    "stable",      "farm",        "forest",     "moonwell",  "marsh",     "dwarfHall", "mine",
    "lavaHall",    "mushroom",    "snow",       "longhouse", "desert",    "tent",      "lighthouse",
    "cave",        "camp",        "cellar",     "beach",     "nightwood", "hills",     "road",
    "crypt",       "sea",         "web",        "sunken",    "barrow",    "cliffs",    "briar",
    "ruin",        "storm",       "snowfield",  "ice",       "dunes",     "tomb",      "glassCity",
    "deep",        "rot",         "maw",        "lava",      "bog",       "bridge",    "lab",
    "station",     "office",      "cityNight",  "lounge",    "wasteland", "bunker",    "saloon",
    "mesa",        "neonStreet",  "serverRoom", "shipDeck",  "cabin",     "graveyard", "parlor",
    "foggyStreet", "workshop",    "airship",    "factory",
};

constexpr std::array<std::string_view, kRaceCount> kRaceNames = {
    "human",
    "dwarf",
    "elf",
    "gnome",
};

constexpr std::array<std::string_view, kAgeCount> kAgeNames = {
    "child",
    "young",
    "adult",
    "old",
};

// A name only has to be unique within its own table. "long" is entry 3 here and entry 4 among the
// beards, and the enum type asked for decides which table is searched.
constexpr std::array<std::string_view, kHairCount> kHairNames = {
    "bald", "cropped", "short", "long", "bun", "knot", "braids", "ponytail", "wild", "curly", "receding",
};

// "none" is a real member meaning a chosen absence; it is not the same as an unset field, which
// the resolver fills.
constexpr std::array<std::string_view, kBeardCount> kBeardNames = {
    "none", "stubble", "short", "full", "long", "braided", "mustache", "foam",
};

// As with the beards, "none" at position 0 is a definite choice of no headwear.
constexpr std::array<std::string_view, kHatCount> kHatNames = {
    "none",      "hood",      "scarf",   "veil",      "furHood",   "coif",    "turban", "helm",
    "minerHelm", "cap",       "circlet", "crown",     "kerchief",  "tricorn", "straw",  "wreath",
    "horned",    "greatHelm", "cowboy",  "fedora",    "topHat",    "bowler",  "beret",  "goggles",
    "headset",   "bandana",   "beanie",  "peakedCap", "spaceHelm",
};

constexpr std::array<std::string_view, kOutCount> kOutNames = {
    "tunic",   "robe",   "apron",  "shawl",    "coat",      "mail",      "plate",   "fur",      "leather",
    "surcoat", "dress",  "vest",   "rags",     "scales",    "suit",      "uniform", "jumpsuit", "labCoat",
    "duster",  "trench", "hoodie", "tactical", "waistcoat", "frockCoat", "sailor",
};

constexpr std::array<std::string_view, kExCount> kExNames = {
    "calm", "smile", "grin", "laugh", "stern", "sad", "sleepy", "nervous", "wise", "snarl", "sing", "tired",
};

constexpr std::array<std::string_view, kPropCount> kPropNames = {
    "staff",     "runeStaff", "livingStaff", "lanternStaff", "driftStaff", "spyglass", "hammer",  "sword",
    "woodSword", "axe",       "blackAxe",    "spear",        "bow",        "bowTeeth", "lute",    "harp",
    "scrolls",   "book",      "ladle",       "cleaver",      "crossbow",   "lantern",  "hoe",     "mug",
    "tankard",   "roots",     "eels",        "parrot",       "owl",        "hawk",     "pencil",  "nails",
    "comb",      "thread",    "net",         "spices",       "gem",        "sling",    "horn",    "ledger",
    "leaves",    "herbs",     "jar",         "dates",        "pick",       "fish",     "candle",  "bread",
    "keys",      "purse",     "dagger",      "cutlass",      "pipe",       "pearl",    "wheat",   "shield",
    "quill",     "magic",     "ropeBound",   "tongs",        "cup",        "bucket",   "club",    "claws",
    "wings",     "cobraHood", "pistol",      "revolver",     "rifle",      "blaster",  "datapad", "cigarette",
    "cigar",     "wrench",    "briefcase",   "pocketWatch",  "bottle",     "amulet",   "stake",   "syringe",
    "cards",     "camera",
};

constexpr std::array<std::string_view, kMkCount> kMkNames = {
    "freckles",  "scar",       "soot",       "eyepatch", "bandageEye", "tattoo",   "blind",
    "blindfold", "specs",      "chainSpecs", "loupe",    "singed",     "frost",    "earring",
    "flour",     "spores",     "mud",        "salt",     "glowEyes",   "warpaint", "rosy",
    "sweat",     "foamy",      "tusks",      "mask",     "wraps",      "cyberEye", "implants",
    "visor",     "sunglasses", "monocle",    "gasMask",  "stitches",   "badge",
};

// The outer braces are for std::array and the inner pair for the array inside it; with a single
// pair the first {name, rgb} entry would be taken for that whole inner array. Entry order is the
// order the dialog offers, so it is visible to the user, but no code here depends on positions.
constexpr std::array<PortraitColour, 13> kSkinColours = {{
    {"pale", 0xF0D4BC},
    {"fair", 0xE8B898},
    {"rosy", 0xE8A888},
    {"ruddy", 0xD89474},
    {"tan", 0xC8946A},
    {"olive", 0xB08058},
    {"brown", 0x8A5A3A},
    {"dark", 0x5E3E2A},
    {"elfin", 0xF0DCC8},
    {"lilac", 0xD8C4D8},
    {"grey", 0x9A9A90},
    {"green", 0x7A9A5A},
    {"blue", 0x7A90C0},
}};

// Names repeat across the colour tables with other values: "grey" is 0x9A9A90 for skin, 0x9A9A98
// for hair, 0x6A6A70 for cloth and 0x6A7078 for eyes. A colour name therefore means something only
// together with its table.
constexpr std::array<PortraitColour, 17> kHairColours = {{
    {"black", 0x1E1814},
    {"dark", 0x3A2A20},
    {"brown", 0x5A3A20},
    {"chestnut", 0x7A4020},
    {"auburn", 0x9A3A18},
    {"red", 0xB04418},
    {"copper", 0xC0602A},
    {"blond", 0xD8B060},
    {"flaxen", 0xE8D8A0},
    {"grey", 0x9A9A98},
    {"white", 0xE8E8E4},
    {"silver", 0xC8D0D8},
    {"blue", 0x2A3A6A},
    {"pink", 0xE060B0},
    {"green", 0x40B070},
    {"purple", 0x8A50C0},
    {"cyan", 0x40C8E0},
}};

// Because this table also serves trim, headwear and accents, changing a value here recolours all
// of those uses, and removing a name makes fromJson drop it from four different fields.
constexpr std::array<PortraitColour, 34> kClothColours = {{
    {"red", 0x8A2420},   {"crimson", 0xA01828}, {"wine", 0x6A2038},   {"orange", 0xC06020},
    {"rust", 0x8A3A22},  {"yellow", 0xC8A830},  {"gold", 0xC8A040},   {"ochre", 0xB08030},
    {"khaki", 0xA89860}, {"tan", 0x9A7A50},     {"brown", 0x6A4A2E},  {"leather", 0x7A5030},
    {"cream", 0xE0D4B0}, {"white", 0xE8E4DC},   {"grey", 0x6A6A70},   {"silver", 0xB8C0C8},
    {"steel", 0x8A8A98}, {"black", 0x24202A},   {"navy", 0x2A3458},   {"midnight", 0x1E2448},
    {"blue", 0x2A4A8A},  {"sky", 0x6A9AD0},     {"sea", 0x3A6A8A},    {"teal", 0x2A6A70},
    {"cyan", 0x30B0C8},  {"green", 0x3A6A3A},   {"forest", 0x3A5A2A}, {"moss", 0x5A6A30},
    {"olive", 0x6A6A30}, {"purple", 0x4A2A6A},  {"violet", 0x7A4AA8}, {"plum", 0x5A2A4A},
    {"pink", 0xD07898},  {"magenta", 0xC03090},
}};

// The size is written out, so adding a colour to this or another colour table means raising the
// number as well.
constexpr std::array<PortraitColour, 8> kEyeColours = {{
    {"dark", 0x1E140E},
    {"brown", 0x5A3A20},
    {"blue", 0x2A5A9A},
    {"green", 0x3A7A4A},
    {"grey", 0x6A7078},
    {"amber", 0xC89830},
    {"red", 0xB02020},
    {"violet", 0x6A3A9A},
}};

// Roles stay text and are not tied to an enum by position. Some words, such as "sailor" and
// "cowboy", also name an outfit or a hat; the tables are searched separately, so they do not
// clash.
constexpr std::array<std::string_view, 50> kRoleNames = {
    "smith",
    "guard",
    "soldier",
    "knight",
    "king",
    "queen",
    "noble",
    "priest",
    "wizard",
    "witch",
    "healer",
    "doctor",
    "scientist",
    "scholar",
    "merchant",
    "innkeeper",
    "bartender",
    "cook",
    "baker",
    "farmer",
    "fisher",
    "sailor",
    "pirate",
    "captain",
    "thief",
    "hunter",
    "miner",
    "bard",
    "beggar",
    "child",
    "sheriff",
    "outlaw",
    "cowboy",
    "gambler",
    "detective",
    "spy",
    "agent",
    "police",
    "reporter",
    "hacker",
    "mercenary",
    "pilot",
    "engineer",
    "inventor",
    "scavenger",
    "raider",
    "hunter_of_monsters",
    "gravedigger",
    "butler",
    "maid",
};

// The position found becomes the enum value: "elf" is at index 2 of the race names and gives
// static_cast<Race>(2). This holds only while the enumerators count up from 0 without gaps. The
// comparison is exact, and of two equal names the first would win.
template <class E, std::size_t N>
std::optional<E> findMember(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    // Without this test the end position would be cast to a value past the last member.
    if (it == names.end()) return std::nullopt;
    return static_cast<E>(it - names.begin());
}

// The inverse of findMember. at() throws std::out_of_range for a value outside the table, such as
// one cast from a bad number, instead of reading past the end.
template <class E, std::size_t N>
std::string_view nameIn(const std::array<std::string_view, N>& names, E value) {
    return names.at(static_cast<std::size_t>(value));
}

} // namespace

// One overload per enum ties the type to its table, so generic code such as writeMember can call
// nameOf without knowing which enum it has.
std::string_view nameOf(Bg value) { return nameIn(kBgNames, value); }
std::string_view nameOf(Race value) { return nameIn(kRaceNames, value); }
std::string_view nameOf(Age value) { return nameIn(kAgeNames, value); }
std::string_view nameOf(Hair value) { return nameIn(kHairNames, value); }
std::string_view nameOf(Beard value) { return nameIn(kBeardNames, value); }
std::string_view nameOf(Hat value) { return nameIn(kHatNames, value); }
std::string_view nameOf(Out value) { return nameIn(kOutNames, value); }
std::string_view nameOf(Ex value) { return nameIn(kExNames, value); }
std::string_view nameOf(Prop value) { return nameIn(kPropNames, value); }
std::string_view nameOf(Mk value) { return nameIn(kMkNames, value); }

// The header declares the template without a body, so each enum needs its own specialisation here,
// and asking for another type fails at link time. A new enum takes a name table, a nameOf overload
// and a specialisation declared in the header and defined here.
template <>
std::optional<Bg> memberNamed<Bg>(std::string_view name) {
    return findMember<Bg>(kBgNames, name);
}

template <>
std::optional<Race> memberNamed<Race>(std::string_view name) {
    return findMember<Race>(kRaceNames, name);
}

template <>
std::optional<Age> memberNamed<Age>(std::string_view name) {
    return findMember<Age>(kAgeNames, name);
}

template <>
std::optional<Hair> memberNamed<Hair>(std::string_view name) {
    return findMember<Hair>(kHairNames, name);
}

template <>
std::optional<Beard> memberNamed<Beard>(std::string_view name) {
    return findMember<Beard>(kBeardNames, name);
}

template <>
std::optional<Hat> memberNamed<Hat>(std::string_view name) {
    return findMember<Hat>(kHatNames, name);
}

template <>
std::optional<Out> memberNamed<Out>(std::string_view name) {
    return findMember<Out>(kOutNames, name);
}

template <>
std::optional<Ex> memberNamed<Ex>(std::string_view name) {
    return findMember<Ex>(kExNames, name);
}

template <>
std::optional<Prop> memberNamed<Prop>(std::string_view name) {
    return findMember<Prop>(kPropNames, name);
}

template <>
std::optional<Mk> memberNamed<Mk>(std::string_view name) {
    return findMember<Mk>(kMkNames, name);
}

// The spans view the arrays above without copying them.
std::span<const PortraitColour> skinColours() { return kSkinColours; }
std::span<const PortraitColour> hairColours() { return kHairColours; }
std::span<const PortraitColour> clothColours() { return kClothColours; }
std::span<const PortraitColour> eyeColours() { return kEyeColours; }

// Exact match from the front of the given table. "lilac" gives 0xD8C4D8 with the skin table but
// none with the cloth table. The result is optional so that a missing name cannot be confused with
// black, 0x000000.
std::optional<uint32_t> colourIn(std::span<const PortraitColour> table, std::string_view name) {
    for (const PortraitColour& colour : table) {
        if (colour.name == name) return colour.rgb;
    }
    return std::nullopt;
}

std::span<const std::string_view> portraitRoleNames() { return kRoleNames; }

// The whole name must match, so "hunter" and "hunter_of_monsters" are separate roles and "Hunter"
// is none.
bool isPortraitRole(std::string_view name) {
    return std::find(kRoleNames.begin(), kRoleNames.end(), name) != kRoleNames.end();
}

} // namespace kestrune
