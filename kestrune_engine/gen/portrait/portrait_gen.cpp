/*
 * Resolves a portrait spec, a theme and a seed into a Look, in which every field has its final
 * value. A style pack supplies the pools to draw from and an optional role supplies hints.
 * resolvePortrait makes all random draws first, then settles field after field, in general from
 * the spec, else the role, else the draw. Sex, age and race come early because skin, hair, beard
 * and headwear depend on them. Colour names turn into RGB values last, and a name absent from its
 * colour table throws GenArgumentError.
 */
#include "kestrune_engine/gen/portrait/portrait_gen.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/portrait/portrait_vocab.hpp"

namespace kestrune {
namespace {

using B = Bg;
using O = Out;
using H = Hat;
using P = Prop;
using M = Mk;
using R = Race;

// Holds the same names as the style table, in the same order. A new style needs an entry in both:
// portraitPack silently falls back to the first pack for a name its table lacks.
constexpr std::array<std::string_view, 9> kThemes = {
    "fantasy", "scifi", "modern", "postapoc", "western", "cyberpunk", "pirate", "horror", "steampunk",
};

// The pools of each style. A repeated entry takes several places in its pool, such as the four
// H::none among the twelve fantasy hats. Reordering or resizing a pool can change the picture an
// existing seed gives. Each hats pool needs something besides H::none, because drawAll also picks
// from the pool without it, and each colour name has to exist in its colour table or resolving
// throws. The fantasy pack must stay first, as it is the fallback.
const std::vector<std::pair<std::string_view, PortraitPack>>& styleTable() {
    // Built on the first call and kept until the program ends, so references to its packs can be
    // handed out.
    static const std::vector<std::pair<std::string_view, PortraitPack>> table = {
        {"fantasy",
         {
             .settings = {B::harbor, B::inn,         B::shop,   B::forge,   B::temple,
                          B::street, B::nightStreet, B::alley,  B::library, B::study,
                          B::manor,  B::castle,      B::stable, B::farm,    B::forest,
                          B::marsh,  B::dwarfHall,   B::mine,   B::snow,    B::longhouse,
                          B::desert, B::tent,        B::cave,   B::camp,    B::road},
             .outfits = {O::tunic, O::tunic, O::robe, O::apron, O::shawl, O::coat, O::mail, O::fur,
                         O::leather, O::surcoat, O::dress, O::vest, O::rags},
             .hats = {H::none, H::none, H::none, H::none, H::hood, H::scarf, H::cap, H::helm, H::straw,
                      H::kerchief, H::circlet, H::turban},
             .props = {P::staff, P::sword, P::axe, P::spear, P::bow, P::book, P::lantern, P::mug, P::hammer,
                       P::lute, P::herbs, P::purse, P::keys, P::candle, P::magic, P::dagger, P::shield,
                       P::scrolls},
             .marks = {M::freckles, M::scar, M::eyepatch, M::earring, M::specs, M::tattoo, M::rosy, M::soot},
             .races = {R::human, R::human, R::human, R::human, R::human, R::dwarf, R::elf, R::gnome},
             .skins = {"pale", "fair", "rosy", "tan", "olive", "brown", "dark"},
             .hairColors = {"black", "dark", "brown", "chestnut", "auburn", "red", "blond", "flaxen"},
             .cloths = {"red", "wine", "brown", "tan", "green", "forest", "moss", "blue", "navy", "grey",
                        "ochre", "purple", "teal", "cream", "rust"},
             .trims = {"cream", "white", "gold", "brown", "black", "tan"},
         }},
        {"scifi",
         {
             .settings = {B::bridge, B::lab, B::station},
             .outfits = {O::jumpsuit, O::jumpsuit, O::uniform, O::labCoat, O::tactical, O::suit},
             .hats = {H::none, H::none, H::none, H::none, H::headset, H::headset, H::peakedCap, H::spaceHelm},
             .props = {P::blaster, P::datapad, P::datapad, P::wrench, P::syringe, P::cup},
             .marks = {M::implants, M::cyberEye, M::scar, M::visor, M::freckles},
             .races = {R::human},
             .skins = {"pale", "fair", "rosy", "tan", "olive", "brown", "dark", "grey", "blue"},
             .hairColors = {"black", "dark", "brown", "auburn", "red", "blond", "grey", "white", "cyan"},
             .cloths = {"navy", "blue", "grey", "black", "teal", "orange", "red", "white", "steel",
                        "midnight"},
             .trims = {"gold", "silver", "cyan", "red", "white", "yellow"},
         }},
        {"modern",
         {
             .settings = {B::office, B::office, B::cityNight, B::lounge},
             .outfits = {O::suit, O::suit, O::trench, O::uniform, O::labCoat, O::hoodie, O::coat, O::dress},
             .hats = {H::none, H::none, H::none, H::none, H::fedora, H::peakedCap, H::beret, H::beanie},
             .props = {P::pistol, P::briefcase, P::camera, P::cigarette, P::datapad, P::cards, P::cup,
                       P::bottle},
             .marks = {M::sunglasses, M::scar, M::earring, M::specs, M::freckles},
             .races = {R::human},
             .skins = {"pale", "fair", "rosy", "tan", "olive", "brown", "dark"},
             .hairColors = {"black", "dark", "brown", "chestnut", "auburn", "red", "blond", "grey"},
             .cloths = {"black", "grey", "navy", "midnight", "brown", "tan", "khaki", "wine", "white",
                        "blue"},
             .trims = {"red", "navy", "black", "silver", "gold", "wine"},
         }},
        {"postapoc",
         {
             .settings = {B::wasteland, B::wasteland, B::bunker, B::camp, B::cave},
             .outfits = {O::leather, O::rags, O::jumpsuit, O::tactical, O::duster, O::hoodie, O::fur},
             .hats = {H::none, H::none, H::none, H::none, H::goggles, H::bandana, H::beanie, H::hood,
                      H::helm},
             .props = {P::rifle, P::pistol, P::wrench, P::spear, P::club, P::syringe, P::bottle, P::dagger},
             .marks = {M::gasMask, M::scar, M::soot, M::mud, M::warpaint, M::eyepatch, M::stitches},
             .races = {R::human},
             .skins = {"pale", "fair", "rosy", "tan", "olive", "brown", "dark"},
             .hairColors = {"black", "dark", "brown", "chestnut", "auburn", "red", "blond", "flaxen"},
             .cloths = {"brown", "tan", "khaki", "olive", "rust", "grey", "leather", "moss", "black"},
             .trims = {"brown", "grey", "rust", "tan", "black", "yellow"},
         }},
        {"western",
         {
             .settings = {B::saloon, B::saloon, B::mesa, B::mesa, B::dunes, B::farm, B::stable, B::camp},
             .outfits = {O::duster, O::vest, O::waistcoat, O::coat, O::apron, O::dress, O::shawl, O::tunic},
             .hats = {H::cowboy, H::cowboy, H::cowboy, H::none, H::none, H::bowler, H::straw, H::kerchief},
             .props = {P::revolver, P::revolver, P::rifle, P::bottle, P::cards, P::cigar, P::lantern, P::hoe,
                       P::purse, P::pocketWatch},
             .marks = {M::badge, M::mask, M::scar, M::freckles, M::mud},
             .races = {R::human},
             .skins = {"pale", "fair", "rosy", "tan", "olive", "brown", "dark"},
             .hairColors = {"black", "dark", "brown", "chestnut", "auburn", "red", "blond", "flaxen"},
             .cloths = {"brown", "tan", "leather", "khaki", "rust", "wine", "grey", "black", "cream", "navy"},
             .trims = {"cream", "white", "red", "brown", "black", "blue"},
         }},
        {"cyberpunk",
         {
             .settings = {B::neonStreet, B::neonStreet, B::serverRoom, B::cityNight, B::lounge},
             .outfits = {O::hoodie, O::hoodie, O::tactical, O::jumpsuit, O::suit, O::leather, O::trench},
             .hats = {H::none, H::none, H::none, H::none, H::headset, H::beanie, H::hood},
             .props = {P::pistol, P::datapad, P::datapad, P::cigarette, P::syringe, P::blaster},
             .marks = {M::cyberEye, M::implants, M::visor, M::sunglasses, M::tattoo, M::glowEyes},
             .races = {R::human},
             .skins = {"pale", "fair", "rosy", "tan", "olive", "brown", "dark"},
             .hairColors = {"black", "dark", "brown", "blond", "red", "white", "pink", "green", "purple",
                            "cyan", "blue"},
             .cloths = {"black", "midnight", "grey", "purple", "magenta", "cyan", "teal", "red", "navy"},
             .trims = {"cyan", "magenta", "yellow", "pink", "silver", "black"},
         }},
        {"pirate",
         {
             .settings = {B::shipDeck, B::shipDeck, B::cabin, B::harbor, B::beach, B::inn, B::dusk},
             .outfits = {O::frockCoat, O::sailor, O::sailor, O::vest, O::coat, O::rags, O::apron, O::dress},
             .hats = {H::tricorn, H::tricorn, H::bandana, H::bandana, H::kerchief, H::none, H::none},
             .props = {P::cutlass, P::cutlass, P::pistol, P::spyglass, P::parrot, P::bottle, P::purse,
                       P::keys, P::dagger},
             .marks = {M::eyepatch, M::earring, M::scar, M::salt, M::tattoo},
             .races = {R::human},
             .skins = {"pale", "fair", "rosy", "tan", "olive", "brown", "dark"},
             .hairColors = {"black", "dark", "brown", "chestnut", "auburn", "red", "copper", "blond", "grey"},
             .cloths = {"red", "wine", "navy", "blue", "black", "brown", "sea", "tan", "crimson"},
             .trims = {"gold", "cream", "white", "red", "black"},
         }},
        {"horror",
         {
             .settings = {B::graveyard, B::parlor, B::foggyStreet, B::crypt, B::manor, B::library, B::study,
                          B::nightwood},
             .outfits = {O::frockCoat, O::suit, O::dress, O::robe, O::coat, O::shawl, O::waistcoat,
                         O::trench},
             .hats = {H::none, H::none, H::none, H::none, H::topHat, H::bowler, H::veil, H::hood},
             .props = {P::stake, P::lantern, P::book, P::candle, P::amulet, P::revolver, P::cup},
             .marks = {M::specs, M::monocle, M::scar, M::stitches, M::blind},
             .races = {R::human},
             .skins = {"pale", "pale", "fair", "rosy", "olive", "tan", "grey"},
             .hairColors = {"black", "black", "dark", "brown", "auburn", "red", "blond", "grey", "white"},
             .cloths = {"black", "black", "wine", "plum", "midnight", "grey", "brown", "crimson", "forest"},
             .trims = {"white", "silver", "gold", "crimson", "black"},
         }},
        {"steampunk",
         {
             .settings = {B::workshop, B::workshop, B::airship, B::factory, B::study, B::library},
             .outfits = {O::waistcoat, O::waistcoat, O::frockCoat, O::apron, O::coat, O::dress, O::uniform,
                         O::labCoat},
             .hats = {H::none, H::none, H::none, H::topHat, H::goggles, H::goggles, H::bowler, H::cap},
             .props = {P::wrench, P::pocketWatch, P::spyglass, P::pistol, P::book, P::tongs, P::gem},
             .marks = {M::monocle, M::soot, M::specs, M::chainSpecs, M::loupe},
             .races = {R::human},
             .skins = {"pale", "fair", "rosy", "tan", "olive", "brown", "dark"},
             .hairColors = {"black", "dark", "brown", "chestnut", "auburn", "red", "blond", "flaxen"},
             .cloths = {"brown", "wine", "green", "forest", "navy", "tan", "ochre", "grey", "plum", "black"},
             .trims = {"gold", "cream", "white", "brown", "black"},
         }},
    };
    return table;
}

// A role hint left unset.
constexpr std::nullopt_t kNo = std::nullopt;

// Per role: outfits, headwear, settings; props, marks, fem, age, expression.
const std::vector<std::pair<std::string_view, PortraitRole>>& roleTable() {
    // The values are positional: an empty brace pair means no hints for a list and kNo an unset
    // single hint. The order inside a list is a ranking, since fromRole takes the first hint the
    // style's pool holds. The smith gets the forge and a hammer in fantasy, but the workshop and
    // tongs in steampunk, whose pools lack the first choices.
    static const std::vector<std::pair<std::string_view, PortraitRole>> table = {
        // clang-format off
        {"smith", {{O::apron}, {}, {B::forge, B::workshop},
                  {P::hammer, P::tongs}, {M::soot}, kNo, kNo, kNo}},
        {"guard", {{O::surcoat, O::uniform, O::tactical}, {H::helm, H::peakedCap}, {B::castle, B::street, B::station, B::office},
                  {P::spear, P::rifle, P::pistol}, {}, kNo, kNo, Ex::stern}},
        {"soldier", {{O::mail, O::uniform, O::tactical}, {H::helm, H::peakedCap}, {},
                  {P::sword, P::rifle, P::blaster}, {}, kNo, kNo, Ex::stern}},
        {"knight", {{O::plate, O::surcoat}, {}, {B::castle},
                  {P::sword, P::shield}, {}, kNo, kNo, Ex::stern}},
        {"king", {{O::fur, O::robe}, {H::crown}, {B::castle, B::manor},
                  {}, {}, false, kNo, kNo}},
        {"queen", {{O::dress, O::robe}, {H::crown}, {B::castle, B::manor},
                  {}, {}, true, kNo, kNo}},
        {"noble", {{O::dress, O::frockCoat, O::waistcoat, O::coat}, {H::circlet, H::topHat}, {B::manor, B::parlor},
                  {P::cup}, {}, kNo, kNo, kNo}},
        {"priest", {{O::robe}, {}, {B::temple},
                  {P::book, P::candle, P::amulet}, {}, kNo, kNo, Ex::wise}},
        {"wizard", {{O::robe}, {}, {B::study, B::library},
                  {P::staff, P::magic, P::book}, {}, kNo, kNo, Ex::wise}},
        {"witch", {{O::shawl, O::robe}, {H::hood}, {B::marsh, B::nightwood},
                  {P::magic, P::herbs}, {}, true, kNo, kNo}},
        {"healer", {{O::robe, O::labCoat}, {}, {B::temple, B::lab},
                  {P::herbs, P::syringe}, {}, kNo, kNo, Ex::smile}},
        {"doctor", {{O::labCoat, O::suit, O::robe}, {}, {B::lab, B::office, B::study},
                  {P::syringe, P::herbs}, {M::specs}, kNo, kNo, kNo}},
        {"scientist", {{O::labCoat}, {}, {B::lab, B::study},
                  {P::datapad, P::book}, {M::specs}, kNo, kNo, kNo}},
        {"scholar", {{O::robe, O::waistcoat}, {}, {B::library, B::study},
                  {P::book, P::scrolls, P::quill}, {M::specs}, kNo, kNo, Ex::wise}},
        {"merchant", {{O::vest, O::waistcoat, O::suit}, {}, {B::shop, B::tent, B::office},
                  {P::purse, P::ledger}, {}, kNo, kNo, Ex::smile}},
        {"innkeeper", {{O::apron, O::vest}, {}, {B::inn, B::saloon, B::lounge},
                  {P::mug, P::tankard, P::keys, P::bottle}, {}, kNo, kNo, Ex::smile}},
        {"bartender", {{O::vest, O::waistcoat, O::apron}, {}, {B::saloon, B::lounge, B::inn},
                  {P::bottle, P::tankard}, {}, kNo, kNo, Ex::smile}},
        {"cook", {{O::apron}, {}, {B::inn},
                  {P::ladle, P::cleaver}, {M::flour}, kNo, kNo, kNo}},
        {"baker", {{O::apron}, {}, {B::shop},
                  {P::bread}, {M::flour}, kNo, kNo, kNo}},
        {"farmer", {{O::tunic, O::vest}, {H::straw, H::cowboy}, {B::farm},
                  {P::hoe, P::wheat}, {}, kNo, kNo, kNo}},
        {"fisher", {{O::tunic, O::sailor}, {H::cap}, {B::harbor, B::beach},
                  {P::fish, P::net}, {M::salt}, kNo, kNo, kNo}},
        {"sailor", {{O::sailor, O::coat}, {H::bandana, H::cap}, {B::shipDeck, B::harbor},
                  {P::spyglass}, {}, kNo, kNo, kNo}},
        {"pirate", {{O::frockCoat, O::vest, O::sailor}, {H::tricorn, H::bandana}, {B::shipDeck, B::cabin},
                  {P::cutlass, P::pistol, P::parrot}, {M::earring}, kNo, kNo, Ex::grin}},
        {"captain", {{O::frockCoat, O::uniform, O::coat}, {H::tricorn, H::peakedCap}, {B::cabin, B::bridge, B::shipDeck},
                  {P::spyglass, P::datapad}, {}, kNo, kNo, Ex::stern}},
        {"thief", {{O::leather, O::coat, O::hoodie}, {H::hood}, {B::alley, B::nightStreet, B::neonStreet},
                  {P::dagger, P::purse}, {}, kNo, kNo, Ex::grin}},
        {"hunter", {{O::leather, O::fur, O::duster}, {}, {B::forest, B::mesa, B::wasteland},
                  {P::bow, P::rifle}, {}, kNo, kNo, kNo}},
        {"miner", {{O::leather, O::jumpsuit}, {H::minerHelm}, {B::mine},
                  {P::pick}, {M::soot}, kNo, kNo, kNo}},
        {"bard", {{O::vest, O::tunic}, {H::cap}, {B::inn},
                  {P::lute, P::harp}, {}, kNo, kNo, Ex::sing}},
        {"beggar", {{O::rags}, {}, {B::street, B::alley},
                  {P::cup}, {}, kNo, kNo, Ex::tired}},
        {"child", {{}, {}, {},
                  {}, {}, kNo, Age::child, kNo}},
        {"sheriff", {{O::vest, O::duster}, {H::cowboy}, {B::saloon, B::mesa},
                  {P::revolver}, {M::badge}, kNo, kNo, Ex::stern}},
        {"outlaw", {{O::duster, O::vest}, {H::cowboy}, {B::mesa, B::saloon},
                  {P::revolver}, {M::mask}, kNo, kNo, Ex::snarl}},
        {"cowboy", {{O::vest, O::duster}, {H::cowboy}, {B::mesa, B::stable},
                  {P::revolver, P::rifle}, {}, kNo, kNo, kNo}},
        {"gambler", {{O::waistcoat, O::suit}, {H::bowler, H::fedora}, {B::saloon, B::lounge},
                  {P::cards}, {}, kNo, kNo, Ex::grin}},
        {"detective", {{O::trench}, {H::fedora, H::bowler}, {B::office, B::foggyStreet, B::cityNight},
                  {P::cigarette, P::camera}, {}, kNo, kNo, kNo}},
        {"spy", {{O::suit, O::trench}, {}, {B::cityNight, B::lounge, B::office},
                  {P::pistol, P::briefcase}, {M::sunglasses}, kNo, kNo, kNo}},
        {"agent", {{O::suit}, {}, {B::office},
                  {P::pistol, P::briefcase}, {M::sunglasses}, kNo, kNo, kNo}},
        {"police", {{O::uniform}, {H::peakedCap}, {B::cityNight, B::office},
                  {P::pistol}, {M::badge}, kNo, kNo, kNo}},
        {"reporter", {{O::trench, O::suit}, {H::fedora}, {B::cityNight, B::office},
                  {P::camera}, {}, kNo, kNo, kNo}},
        {"hacker", {{O::hoodie}, {H::headset, H::hood}, {B::serverRoom, B::neonStreet},
                  {P::datapad}, {M::implants}, kNo, kNo, kNo}},
        {"mercenary", {{O::tactical, O::leather, O::mail}, {}, {},
                  {P::rifle, P::pistol, P::sword}, {M::scar}, kNo, kNo, Ex::stern}},
        {"pilot", {{O::jumpsuit, O::leather}, {H::headset, H::goggles}, {B::bridge, B::airship},
                  {}, {}, kNo, kNo, kNo}},
        {"engineer", {{O::jumpsuit, O::apron}, {H::goggles}, {B::workshop, B::station, B::factory},
                  {P::wrench}, {M::soot}, kNo, kNo, kNo}},
        {"inventor", {{O::waistcoat, O::labCoat, O::apron}, {H::goggles}, {B::workshop, B::lab},
                  {P::wrench, P::pocketWatch}, {}, kNo, kNo, kNo}},
        {"scavenger", {{O::rags, O::leather}, {H::goggles, H::bandana}, {B::wasteland},
                  {P::wrench}, {M::gasMask}, kNo, kNo, kNo}},
        {"raider", {{O::leather, O::rags}, {}, {B::wasteland},
                  {P::club, P::rifle}, {M::warpaint}, kNo, kNo, Ex::snarl}},
        {"hunter_of_monsters", {{O::trench, O::frockCoat, O::leather}, {H::topHat, H::hood}, {B::graveyard, B::foggyStreet},
                  {P::stake, P::revolver}, {}, kNo, kNo, Ex::stern}},
        {"gravedigger", {{O::coat, O::rags}, {}, {B::graveyard},
                  {P::lantern}, {}, kNo, kNo, Ex::tired}},
        {"butler", {{O::suit, O::waistcoat}, {}, {B::parlor, B::manor},
                  {}, {}, false, kNo, Ex::calm}},
        {"maid", {{O::apron, O::dress}, {}, {B::parlor, B::manor},
                  {}, {}, true, kNo, kNo}},
        // clang-format on
    };
    return table;
}

// The resolver's fixed pools.
const std::vector<Age> kAgePool = {Age::adult, Age::adult, Age::adult, Age::adult, Age::young,
                                   Age::young, Age::old,   Age::old,   Age::child};
// Replaces the style's hair colours for the old; these names must exist in the hair colour table.
const std::vector<std::string_view> kOldHairColours = {"grey", "white", "silver"};
const std::vector<Beard> kBeardPool = {
    Beard::none, Beard::none, Beard::none,  Beard::stubble,  Beard::stubble,  Beard::short_, Beard::short_,
    Beard::full, Beard::full, Beard::long_, Beard::mustache, Beard::mustache, Beard::braided};
// snarl and sing come only from a choice or a role.
const std::vector<Ex> kExpressionPool = {Ex::calm,    Ex::calm,   Ex::smile, Ex::smile, Ex::grin,
                                         Ex::stern,   Ex::stern,  Ex::wise,  Ex::laugh, Ex::tired,
                                         Ex::nervous, Ex::sleepy, Ex::sad};
// Indexed by skinIdx, whose result runs from 0 to 3, so this list and the next need four entries
// each. Repeating a name gives it two of the four places.
const std::vector<std::string_view> kElfSkins = {"elfin", "elfin", "pale", "tan"};
const std::vector<std::string_view> kDwarfSkins = {"ruddy", "rosy", "ruddy", "tan"};

// Every hair style once, by casting 0 to kHairCount - 1. This relies on the enumerators being
// numbered without gaps from 0, and a new style changes what existing seeds draw.
std::vector<Hair> hairPool() {
    std::vector<Hair> pool;
    for (int i = 0; i < kHairCount; ++i) pool.push_back(static_cast<Hair>(i));
    return pool;
}

// The headwear colours; headwear without a palette takes the clothing colour.
std::span<const uint32_t> hatPalette(Hat hat) {
    // The arrays are static because the returned span only points at them; ordinary locals would
    // be gone once the function returns.
    static constexpr std::array<uint32_t, 3> metal = {0x8A8A98, 0x6A6A70, 0xA88850};
    static constexpr std::array<uint32_t, 1> minerHelm = {0x8A7A50};
    static constexpr std::array<uint32_t, 2> regal = {0xC8A040, 0xB8C0C8};
    static constexpr std::array<uint32_t, 1> straw = {0xD8B860};
    static constexpr std::array<uint32_t, 2> wreath = {0x4A8A3A, 0x6A9A5A};
    static constexpr std::array<uint32_t, 4> cowboy = {0x6A4A2A, 0x8A6A40, 0x3A2A20, 0xB89870};
    static constexpr std::array<uint32_t, 3> felt = {0x24202A, 0x3A3A40, 0x5A4A3A};
    static constexpr std::array<uint32_t, 3> goggles = {0x6AB0C8, 0x6AC890, 0xC8A050};
    static constexpr std::array<uint32_t, 2> headset = {0x2A2A30, 0x4A4A54};
    static constexpr std::array<uint32_t, 1> spaceHelm = {0xA8B0BC};
    static constexpr std::array<uint32_t, 3> peakedCap = {0x2A3458, 0x24202A, 0x3A4A2A};
    static constexpr std::array<uint32_t, 2> tricorn = {0x24202A, 0x3A2A20};
    switch (hat) {
    case Hat::helm:
    case Hat::horned:
    case Hat::greatHelm:
    case Hat::coif: return metal;
    case Hat::minerHelm: return minerHelm;
    case Hat::crown:
    case Hat::circlet: return regal;
    case Hat::straw: return straw;
    case Hat::wreath: return wreath;
    case Hat::cowboy: return cowboy;
    case Hat::fedora:
    case Hat::bowler:
    case Hat::topHat: return felt;
    case Hat::goggles: return goggles;
    case Hat::headset: return headset;
    case Hat::spaceHelm: return spaceHelm;
    case Hat::peakedCap: return peakedCap;
    case Hat::tricorn: return tricorn;
    // The empty span is the signal for hatColor to use the clothing colour.
    default: return {};
    }
}

uint32_t hatColor(Hat hat, int64_t index, uint32_t clothColour) {
    const std::span<const uint32_t> palette = hatPalette(hat);
    if (palette.empty()) return clothColour;
    // The index must not be negative, or the cast would make it huge. For a helm, index 500 picks
    // entry 500 % 3 = 2, the last of the three metals.
    return palette[static_cast<std::size_t>(index) % palette.size()];
}

// Swaps a daytime setting for its night counterpart. Settings without one, and those that are
// night scenes already, come back unchanged.
Bg nightOf(Bg setting, bool night) {
    if (!night) return setting;
    switch (setting) {
    case Bg::street: return Bg::nightStreet;
    case Bg::forest: return Bg::nightwood;
    // Two indoor settings share one night scene, just as the two waterfronts below share dusk.
    case Bg::office:
    case Bg::lounge: return Bg::cityNight;
    case Bg::harbor:
    case Bg::beach: return Bg::dusk;
    default: return setting;
    }
}

// The index of an elf's or dwarf's skin among their own four skins, taken
// from the drawn human skin so that the skin draw still decides it.
int skinIdx(std::string_view name) {
    uint32_t sum = 0;
    for (char16_t unit : toUtf16(name)) sum += unit;
    // Masking with 3 is a modulo by 4. The units of "pale" add up to 418, which gives 2: "pale"
    // for an elf and "ruddy" for a dwarf.
    return static_cast<int>(sum & 3u);
}

// The colour that an outfit takes when none is chosen.
std::optional<std::string_view> outfitColour(Out outfit) {
    // Takes the place of the drawn clothing colour, while a colour chosen in the spec still wins.
    if (outfit == Out::labCoat) return "white";
    if (outfit == Out::plate) return "silver";
    return std::nullopt;
}

// Looks a name up and throws when the table lacks it, so a misspelt colour is reported instead of
// replaced. The last parameter serves the message alone, as in: no cloth colour is named "x".
uint32_t colourOf(std::span<const PortraitColour> table, std::string_view name, const char* what) {
    if (const auto rgb = colourIn(table, name)) return *rgb;
    throw GenArgumentError("no " + std::string(what) + " colour is named \"" + std::string(name) + "\"");
}

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A role's hint for a field: the first hint the style's pool holds, else the
// hint that the role index chooses; none without hints.
template <class T>
std::optional<T> fromRole(const std::vector<T>* hints, const std::vector<T>& pool, int64_t roleIndex) {
    // Both a missing role and a role with an empty list give no value, which callers turn into the
    // draw with value_or.
    if (hints == nullptr || hints->empty()) return std::nullopt;
    // The order of the hints decides, not that of the pool. A guard's outfits are surcoat, uniform
    // and tactical: fantasy holds the first, scifi the second and postapoc the third.
    for (const T& hint : *hints) {
        if (contains(pool, hint)) return hint;
    }
    // Reached when the style has none of the hints; the role then wins over the style. A guard in
    // the western style with role index 500 gets entry 500 % 3 = 2, the tactical outfit.
    return (*hints)[static_cast<std::size_t>(roleIndex) % hints->size()];
}

// The bound is shifted as a 64-bit value because 1 << 32 does not fit in an int. Callers reduce
// the result again by the length of their own list.
int64_t rawMod1000(Rng& rng) { return rng.nextInt(int64_t{1} << 32) % 1000; }

// Every draw of a portrait, made in this order whatever the choices fix, so
// that fixing one field never shifts the draws of the others.
struct Draws {
    // drawAll assigns all of these fields, so the defaults never reach a portrait.
    bool fem = false;
    Age age = Age::adult;
    Race race = Race::human;
    // The colour names are views of string literals in the static tables, so they outlive this
    // struct.
    std::string_view skin;
    Hair hair = Hair::short_;
    std::string_view hairColor;
    // Drawn for everyone and used only when the resolved age is old, which may come from the spec
    // or a role and not from the draw.
    std::string_view oldHairColor;
    Beard beard = Beard::none;
    Hat hat = Hat::none;
    // The headwear for a spec that asks for some without naming it; never Hat::none.
    Hat wantedHat = Hat::none;
    Out outfit = Out::tunic;
    std::string_view cloth;
    std::string_view trim;
    // Chooses within the palette of whichever headwear is settled on later, so it is kept as a
    // plain number and reduced there.
    int64_t hatIndex = 0;
    Ex expression = Ex::calm;
    // Whether the drawn prop is used at all; it matters only when neither the spec nor the role
    // supplies props.
    bool hasProp = false;
    Prop prop = Prop::staff;
    bool hasMark = false;
    Mk mark = Mk::freckles;
    Bg setting = Bg::harbor;
    bool left = false;
    // One number shared by outfit, headwear, setting and prop whenever none of a role's hints
    // suits the style.
    int64_t roleIndex = 0;
};

// Makes the draws for one seed from the pools of the style. The order of the statements is part of
// the result: a draw inserted in the middle would move the random sequence for those after it and
// alter existing portraits, so a new one belongs at the end.
Draws drawAll(const PortraitPack& pack, int64_t seed) {
    static const std::vector<Hair> kHairPool = hairPool();
    // The style's headwear without the bare-headed entries, repeats included, so that a wanted hat
    // is always a real one.
    std::vector<Hat> wanted;
    for (Hat hat : pack.hats) {
        if (hat != Hat::none) wanted.push_back(hat);
    }
    // The generator depends on the seed and this label alone, so changing the label would change
    // the portraits.
    Rng rng = genRng(seed, "portrait");
    Draws d;
    d.fem = rng.chance(50);
    d.age = rng.pick(kAgePool);
    d.race = rng.pick(pack.races);
    d.skin = rng.pick(pack.skins);
    d.hair = rng.pick(kHairPool);
    d.hairColor = rng.pick(pack.hairColors);
    // Taken whatever age was drawn, because the final age is not known yet.
    d.oldHairColor = rng.pick(kOldHairColours);
    d.beard = rng.pick(kBeardPool);
    d.hat = rng.pick(pack.hats);
    d.wantedHat = rng.pick(wanted);
    d.outfit = rng.pick(pack.outfits);
    d.cloth = rng.pick(pack.cloths);
    d.trim = rng.pick(pack.trims);
    d.hatIndex = rawMod1000(rng);
    d.expression = rng.pick(kExpressionPool);
    d.hasProp = rng.chance(65);
    // Picked even when hasProp is false, so that the outcome of that chance does not shift the
    // draws that follow; the mark below works the same way.
    d.prop = rng.pick(pack.props);
    d.hasMark = rng.chance(30);
    d.mark = rng.pick(pack.marks);
    d.setting = rng.pick(pack.settings);
    d.left = rng.chance(25);
    d.roleIndex = rawMod1000(rng);
    return d;
}

} // namespace

// The returned span refers to the constant array above, so it stays valid for the whole run.
std::span<const std::string_view> portraitThemes() { return kThemes; }

// Finds the pack by name with a linear search over nine entries. The reference points into the
// static table and may be kept.
const PortraitPack& portraitPack(std::string_view theme) {
    const auto& table = styleTable();
    for (const auto& [name, pack] : table) {
        if (name == theme) return pack;
    }
    // An unknown theme gets the first pack, fantasy, rather than an error.
    return table.front().second;
}

// Returns null for an unknown name, which resolvePortrait treats just like a spec without a role.
// The pointer refers to the static table and must not be deleted.
const PortraitRole* portraitRole(std::string_view name) {
    for (const auto& [role, hints] : roleTable()) {
        if (role == name) return &hints;
    }
    return nullptr;
}

// Builds the look from the spec, the theme's pack and the seed, with no other source of chance, so
// equal arguments give equal looks. Choices in the spec are taken as they are, while drawn values
// are adjusted to fit the person: a drawn beard is removed from a woman, but a chosen one stays.
// The sections follow their dependencies, so moving one upwards may make it read a field that is
// not settled yet.
Look resolvePortrait(const PortraitSpec& spec, std::string_view theme, int64_t seed) {
    const PortraitPack& pack = portraitPack(theme);
    // All the draws happen here, before any choice is looked at.
    const Draws d = drawAll(pack, seed);
    const PortraitRole* role = spec.role ? portraitRole(*spec.role) : nullptr;
    // Takes a pointer to a member and returns the address of that list in the role, or null
    // without a role, which fromRole accepts.
    const auto hints = [role](auto member) { return role == nullptr ? nullptr : &(role->*member); };

    Look look;
    // The spec wins, then a role that fixes the sex, such as king or queen, then the draw.
    look.fem = spec.fem ? *spec.fem : role && role->fem ? *role->fem : d.fem;
    look.age = spec.age ? *spec.age : role && role->age ? *role->age : d.age;
    // Styles with a single race, such as scifi, give humans. The size test also covers an unknown
    // theme, which uses the fantasy pack and its eight race entries.
    if (spec.race) {
        look.race = *spec.race;
    } else if (theme == "fantasy" || pack.races.size() >= 2) {
        look.race = d.race;
    } else {
        look.race = Race::human;
    }
    // Taken from the resolved look rather than from the draws, so the rules below also hold for a
    // sex or age that came from the spec or a role.
    const bool man = !look.fem;
    const bool child = look.age == Age::child;

    // Only the name is settled here; the lookup waits until the end. A chosen skin applies to any
    // race.
    std::string skin;
    if (spec.skin) {
        skin = *spec.skin;
    } else if (look.race == Race::gnome) {
        // Gnomes have one skin, so the drawn skin has no effect on them.
        skin = "lilac";
    } else if (look.race == Race::elf) {
        // The drawn skin chooses among the elf skins instead of being used itself: a drawn "tan"
        // sums to 323, giving index 3, which is again "tan".
        skin = kElfSkins[static_cast<std::size_t>(skinIdx(d.skin))];
    } else if (look.race == Race::dwarf) {
        skin = kDwarfSkins[static_cast<std::size_t>(skinIdx(d.skin))];
    } else {
        skin = d.skin;
    }

    if (spec.hair) {
        // Taken as it is, so a bald woman or a child with receding hair is possible by choice.
        look.hair = *spec.hair;
    } else {
        look.hair = d.hair;
        // Runs before the child rule, so a girl with a receding draw gets long hair and the next
        // line affects boys only.
        if (look.fem && (look.hair == Hair::bald || look.hair == Hair::receding)) look.hair = Hair::long_;
        if (child && look.hair == Hair::receding) look.hair = Hair::short_;
        // An elf man short of old age shows no receding line.
        if (man && look.age != Age::old && look.hair == Hair::receding && look.race == Race::elf) {
            look.hair = Hair::long_;
        }
    }
    // Follows the resolved age: a spec that asks for an old person gets grey, white or silver even
    // if the seed drew a young one. Copied into a string because the sources are of different
    // types.
    const std::string hairColour(spec.hairColor         ? std::string_view(*spec.hairColor)
                                 : look.age == Age::old ? d.oldHairColor
                                                        : d.hairColor);

    if (spec.beard) {
        look.beard = *spec.beard;
    } else {
        look.beard = d.beard;
        // Has to come before the dwarf rule, which fills in a beard where there is none and
        // excludes women and children itself.
        if (look.fem || child || look.race == Race::elf) look.beard = Beard::none;
        // A grown dwarf man never ends up beardless by chance: a drawn Beard::none becomes a full
        // beard, while stubble or a moustache stays.
        if (look.race == Race::dwarf && man && !child && look.beard == Beard::none) look.beard = Beard::full;
    }

    if (spec.outfit) {
        look.outfit = *spec.outfit;
    } else {
        // The drawn outfit is the last resort, used without a role or with one that names no
        // outfit, such as child.
        look.outfit = fromRole(hints(&PortraitRole::outfits), pack.outfits, d.roleIndex).value_or(d.outfit);
    }

    // A wanted hat uses the draw that excludes bare heads. Otherwise a role starts bare-headed, so
    // that a smith does not get a random hat, and a person without a role takes the ordinary draw.
    Hat base = spec.wantsHat ? d.wantedHat : role ? Hat::none : d.hat;
    // Scarf and veil are not given to men by chance. If a hat was wanted, a hood replaces them so
    // that the wish still holds.
    if (man && (base == Hat::scarf || base == Hat::veil)) base = spec.wantsHat ? Hat::hood : Hat::none;
    if (spec.hat) {
        look.hat = *spec.hat;
    } else {
        // A role's own headwear goes before the base, even when the spec merely wants a hat, so
        // the guard keeps a helm or peaked cap.
        look.hat = fromRole(hints(&PortraitRole::hats), pack.hats, d.roleIndex).value_or(base);
    }

    const Bg setting =
        spec.setting
            ? *spec.setting
            : fromRole(hints(&PortraitRole::settings), pack.settings, d.roleIndex).value_or(d.setting);
    // Applies to a chosen setting as well: a forest with night set becomes the nightwood.
    look.setting = nightOf(setting, spec.night);

    // An empty list still counts as a choice and leaves the hands empty, whatever the role or the
    // draw says.
    if (spec.props) {
        // Only two things fit in the figure's hands.
        for (Prop prop : *spec.props) {
            // The first two entries are kept, in their order, and the rest are dropped without an
            // error.
            if (look.props.size() == 2) break;
            look.props.push_back(prop);
        }
    } else if (role && !role->props.empty()) {
        // The dereference relies on the test above: with a non-empty list fromRole always returns
        // a value. A role gives one prop, and a role without any, such as king, falls through to
        // the drawn one.
        look.props = {*fromRole(&role->props, pack.props, d.roleIndex)};
    } else if (d.hasProp) {
        look.props = {d.prop};
    }

    if (spec.marks) {
        // As with the props, an empty choice means none.
        look.marks = *spec.marks;
    } else if (role) {
        // Replaces the drawn mark even when the role lists none, so a king has no random scar.
        // This differs from the props, where an empty role list leaves room for the draw.
        look.marks = role->marks;
    } else if (d.hasMark) {
        look.marks.insert(d.mark);
    }

    // Snarl and sing are missing from the drawn pool, so an outlaw or a bard gets them through the
    // role here.
    look.expression = spec.expression            ? *spec.expression
                      : role && role->expression ? *role->expression
                                                 : d.expression;

    // Needs the resolved outfit: plate without a chosen colour is silver and a lab coat white, and
    // other outfits take the drawn colour.
    const std::string clothName(spec.cloth ? std::string_view(*spec.cloth)
                                           : outfitColour(look.outfit).value_or(d.cloth));
    // Must be set before the headwear colour, which falls back to it for hats without a palette,
    // such as a hood.
    look.cloth = colourOf(clothColours(), clothName, "cloth");
    // A chosen headwear colour is a clothing colour name and bypasses the palette of the hat.
    look.hatColor = spec.hatColor ? colourOf(clothColours(), *spec.hatColor, "cloth")
                                  : hatColor(look.hat, d.hatIndex, look.cloth);
    look.skin = colourOf(skinColours(), skin, "skin");
    look.hairColor = colourOf(hairColours(), hairColour, "hair");
    look.trim = colourOf(clothColours(), spec.trim ? std::string_view(*spec.trim) : d.trim, "cloth");
    // There is no draw for the accent, so it is 0 unless the spec names one.
    look.accent = spec.accent ? colourOf(clothColours(), *spec.accent, "cloth") : 0;
    // Eyes are neither drawn nor hinted by a role. The default name has to stay in the eye colour
    // table, or each spec without eyes would throw.
    look.eyes = colourOf(eyeColours(), spec.eyes ? std::string_view(*spec.eyes) : "dark", "eye");
    // Tested for presence and not for truth, so a chosen false overrides a drawn true.
    look.left = spec.left ? *spec.left : d.left;
    return look;
}

} // namespace kestrune
