#pragma once

#include <cstdint>
#include <vector>

#include "kestrune_engine/gen/insertion_set.hpp"

namespace kestrune {

// The portrait vocabulary. A member's name is also its JSON value; the two
// C++ keywords among them (short, long) carry a trailing "_" in code only.
// The declaration order is the index order that the name tables and the
// dialog's pickers follow, so members are never reordered.

// Backdrop scenes.
enum class Bg {
    harbor, dusk, inn, shop, forge, temple, seaTemple, street, nightStreet, alley,
    library, study, manor, castle, stable, farm, forest, moonwell, marsh, dwarfHall,
    mine, lavaHall, mushroom, snow, longhouse, desert, tent, lighthouse, cave, camp,
    cellar, beach, nightwood, hills, road, crypt, sea, web, sunken, barrow,
    cliffs, briar, ruin, storm, snowfield, ice, dunes, tomb, glassCity, deep,
    rot, maw, lava, bog, bridge, lab, station, office, cityNight, lounge,
    wasteland, bunker, saloon, mesa, neonStreet, serverRoom, shipDeck, cabin, graveyard, parlor,
    foggyStreet, workshop, airship, factory,
};

enum class Race { human, dwarf, elf, gnome };

enum class Age { child, young, adult, old };

enum class Hair { bald, cropped, short_, long_, bun, knot, braids, ponytail, wild, curly, receding };

enum class Beard { none, stubble, short_, full, long_, braided, mustache, foam };

// Headwear.
enum class Hat {
    none, hood, scarf, veil, furHood, coif, turban, helm, minerHelm, cap,
    circlet, crown, kerchief, tricorn, straw, wreath, horned, greatHelm, cowboy, fedora,
    topHat, bowler, beret, goggles, headset, bandana, beanie, peakedCap, spaceHelm,
};

// Outfits.
enum class Out {
    tunic, robe, apron, shawl, coat, mail, plate, fur, leather, surcoat,
    dress, vest, rags, scales, suit, uniform, jumpsuit, labCoat, duster, trench,
    hoodie, tactical, waistcoat, frockCoat, sailor,
};

// Expressions.
enum class Ex { calm, smile, grin, laugh, stern, sad, sleepy, nervous, wise, snarl, sing, tired };

// Held things and body extras.
enum class Prop {
    staff, runeStaff, livingStaff, lanternStaff, driftStaff, spyglass, hammer, sword, woodSword, axe,
    blackAxe, spear, bow, bowTeeth, lute, harp, scrolls, book, ladle, cleaver,
    crossbow, lantern, hoe, mug, tankard, roots, eels, parrot, owl, hawk,
    pencil, nails, comb, thread, net, spices, gem, sling, horn, ledger,
    leaves, herbs, jar, dates, pick, fish, candle, bread, keys, purse,
    dagger, cutlass, pipe, pearl, wheat, shield, quill, magic, ropeBound, tongs,
    cup, bucket, club, claws, wings, cobraHood, pistol, revolver, rifle, blaster,
    datapad, cigarette, cigar, wrench, briefcase, pocketWatch, bottle, amulet, stake, syringe,
    cards, camera,
};

// Face and body marks.
enum class Mk {
    freckles, scar, soot, eyepatch, bandageEye, tattoo, blind, blindfold, specs, chainSpecs,
    loupe, singed, frost, earring, flour, spores, mud, salt, glowEyes, warpaint,
    rosy, sweat, foamy, tusks, mask, wraps, cyberEye, implants, visor, sunglasses,
    monocle, gasMask, stitches, badge,
};

inline constexpr int kBgCount = 74;
inline constexpr int kRaceCount = 4;
inline constexpr int kAgeCount = 4;
inline constexpr int kHairCount = 11;
inline constexpr int kBeardCount = 8;
inline constexpr int kHatCount = 29;
inline constexpr int kOutCount = 25;
inline constexpr int kExCount = 12;
inline constexpr int kPropCount = 82;
inline constexpr int kMkCount = 34;

static_assert(static_cast<int>(Bg::factory) + 1 == kBgCount);
static_assert(static_cast<int>(Race::gnome) + 1 == kRaceCount);
static_assert(static_cast<int>(Age::old) + 1 == kAgeCount);
static_assert(static_cast<int>(Hair::receding) + 1 == kHairCount);
static_assert(static_cast<int>(Beard::foam) + 1 == kBeardCount);
static_assert(static_cast<int>(Hat::spaceHelm) + 1 == kHatCount);
static_assert(static_cast<int>(Out::sailor) + 1 == kOutCount);
static_assert(static_cast<int>(Ex::tired) + 1 == kExCount);
static_assert(static_cast<int>(Prop::camera) + 1 == kPropCount);
static_assert(static_cast<int>(Mk::badge) + 1 == kMkCount);

// The fully resolved appearance of one portrait, made by the resolver and
// read by the painters. Colours are 24-bit 0xRRGGBB values.
struct Look {
    Bg setting = Bg::harbor;  // the night variant is already applied
    Race race = Race::human;
    Age age = Age::adult;
    bool fem = false;  // true for a woman
    uint32_t skin = 0;
    uint32_t hairColor = 0;
    uint32_t hatColor = 0;
    uint32_t cloth = 0;
    uint32_t trim = 0;
    uint32_t accent = 0;  // 0 when no accent was chosen
    uint32_t eyes = 0;
    Hair hair = Hair::short_;
    Beard beard = Beard::none;
    Hat hat = Hat::none;
    Out outfit = Out::tunic;
    std::vector<Prop> props;  // at most two, painted in this order
    Ex expression = Ex::calm;
    InsertionSet<Mk> marks;
    bool left = false;  // the figure holds things on the picture's left

    friend bool operator==(const Look& a, const Look& b) {
        return a.setting == b.setting && a.race == b.race && a.age == b.age && a.fem == b.fem &&
               a.skin == b.skin && a.hairColor == b.hairColor && a.hatColor == b.hatColor &&
               a.cloth == b.cloth && a.trim == b.trim && a.accent == b.accent && a.eyes == b.eyes &&
               a.hair == b.hair && a.beard == b.beard && a.hat == b.hat && a.outfit == b.outfit &&
               a.props == b.props && a.expression == b.expression &&
               a.marks.values() == b.marks.values() && a.left == b.left;
    }
};

} // namespace kestrune
