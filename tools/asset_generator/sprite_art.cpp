/*
 * Draws the game's pixel sprites from hard-coded shapes and colours, chosen by a string id.
 * Humanoids are described as a Figure, dressed to suit the setting's theme where there is one, and
 * handed to drawFigure. Other creatures, vehicles and effects are painted straight onto a 32 by 32
 * Canvas, working from back to front so that later shapes hide earlier ones, with the outline pass
 * after the last shape. Nothing is kept between calls: the Look argument supplies the theme name
 * and palette, and an unrecognised id ends in std::invalid_argument.
 */
#include "tools/asset_generator/sprite_art.hpp"

#include <array>
#include <stdexcept>

namespace kestrune::sprites {

namespace {

using F = Figure;
// Besides outlines, this near-black also paints some eyes, the ship's portholes and the balloon's
// ropes, so changing it alters more than the borders.
const Rgba kOutline = rgb(0x14100C);

// Starts from Figure's defaults and sets just what differs for the class. The result is also the
// base for themedClass, the bard NPC and the rogue monster, so a new field set here can show up in
// those as well.
F fantasyClass(const std::string& id) {
    F f;
    if (id == "class_fighter") {
        f.tunic = rgb(0x9098A8), f.armour = true, f.head = F::Head::helmet, f.headgear = rgb(0xA8ACB8);
        f.held = F::Held::sword, f.shield = true, f.legs = rgb(0x5A5A66);
    } else if (id == "class_wizard") {
        f.tunic = rgb(0x4A3AA0), f.robe = true, f.head = F::Head::pointyHat, f.headgear = rgb(0x4A3AA0);
        f.trim = rgb(0xE8C040), f.held = F::Held::glowStaff, f.beard = true, f.hair = rgb(0xE8E8F0);
        // Assigning {} replaces the default belt with an empty colour. The same idiom clears capes
        // and trims further down.
        f.belt = {};
    } else if (id == "class_paladin") {
        f.tunic = rgb(0xE8E8F0), f.armour = true, f.cross = true, f.head = F::Head::helmet,
        f.headgear = rgb(0xE0C050), f.held = F::Held::hammer, f.cape = rgb(0xC03030), f.legs = rgb(0x8A8A98);
    } else if (id == "class_cleric") {
        f.tunic = rgb(0xF0ECE0), f.robe = true, f.cross = true, f.trim = rgb(0xE0B030), f.hairStyle = F::Hair::bald,
        f.held = F::Held::mace, f.belt = rgb(0xC8A040);
    } else if (id == "class_rogue") {
        f.tunic = rgb(0x3A3A44), f.head = F::Head::hood, f.headgear = rgb(0x2A2A32), f.mask = true,
        f.held = F::Held::dagger, f.legs = rgb(0x2A2A30), f.cape = rgb(0x22222A);
    } else if (id == "class_ranger") {
        f.tunic = rgb(0x4A7A3A), f.head = F::Head::hood, f.headgear = rgb(0x3A6A2E), f.held = F::Held::bow,
        f.cape = rgb(0x2E5A24), f.legs = rgb(0x6A4A2A);
    } else if (id == "class_bard") {
        f.tunic = rgb(0xC03A3A), f.sash = true, f.trim = rgb(0xE8C040), f.head = F::Head::featherCap,
        f.headgear = rgb(0x3A5AA8), f.held = F::Held::lute, f.legs = rgb(0x3A3A6A);
    } else {
        // themedClass calls this function before it looks at the theme, so this throw rejects bad
        // class ids for every setting.
        throw std::invalid_argument("no class sprite " + id);
    }
    return f;
}

// The class sprites re-dressed for each setting theme: the templates give
// the same five class sprites new jobs (a marine, an agent, a gunslinger...).
F themedClass(const Look& l, const std::string& id) {
    // The fantasy figure is looked up first even when a theme will replace most of it, because
    // that call validates the id and supplies the fields that the theme branches leave alone.
    F f = fantasyClass(id);
    const std::string& t = l.theme;
    // An empty theme name means the plain fantasy setting, where the figure is used unchanged.
    if (t.empty()) return f;
    // Strips the fantasy extras so they don't leak into the themed outfits. Armour, head,
    // headgear, held item and legs are not reset, so a branch that omits one inherits the fantasy
    // value: the postapoc wizard sets goggles but no headgear colour and keeps 0x4A3AA0 from the
    // wizard's hat.
    f.cape = {}, f.shield = false, f.beard = false, f.hair = rgb(0x4A3020), f.robe = false, f.cross = false,
    f.sash = false, f.trim = {}, f.belt = rgb(0x2A2A2A), f.mask = false;
    // The fantasy cleric is bald, so without this line its themed versions would be bald too.
    // Branches that want another style set it again afterwards.
    f.hairStyle = F::Hair::shortCut;
    // The id is known to be valid here, since fantasyClass would have thrown otherwise. That is
    // why the branches below can end in a plain else.
    bool fighter = id == "class_fighter", wizard = id == "class_wizard", cleric = id == "class_cleric",
         ranger = id == "class_ranger", paladin = id == "class_paladin", rogue = id == "class_rogue",
         bard = id == "class_bard";
    // Theme names are matched exactly. An unlisted one matches no branch and leaves the stripped
    // fantasy figure, such as a fighter with helmet and sword but no shield.
    if (t == "scifi") {
        // Commas join each outfit into a single statement, so the whole chain hangs on its if. A
        // semicolon in the middle would end the if early and leave the following else without a
        // partner. This theme has two outfits: one for fighter and paladin, one shared by the
        // other classes.
        if (fighter || paladin) f.tunic = rgb(0x5A6A7A), f.armour = true, f.head = F::Head::visor, f.headgear = rgb(0x7A8A9A),
            f.held = F::Held::rifle, f.legs = rgb(0x3A4450), f.trim = l.accent;
        else f.tunic = rgb(0xD0D8E0), f.robe = true, f.head = F::Head::circlet, f.trim = l.accent, f.held = F::Held::none,
            f.glowEyes = true, f.eyes = l.accent, f.belt = {};
    } else if (t == "modern") {
        // Paladin, fighter and wizard have their own outfits; cleric, ranger, rogue and bard share
        // the final one.
        if (paladin) f.tunic = rgb(0x1E1E24), f.trim = rgb(0xF0F0F0), f.held = F::Held::pistol, f.legs = rgb(0x1E1E24),
            f.eyes = kOutline, f.hairStyle = F::Hair::shortCut;
        else if (fighter) f.tunic = rgb(0x5A6A3A), f.armour = true, f.head = F::Head::helmet, f.headgear = rgb(0x4A5A32),
            f.held = F::Held::rifle, f.legs = rgb(0x4A5A32);
        else if (wizard) f.tunic = rgb(0x3A3A4A), f.head = F::Head::hood, f.headgear = rgb(0x2A2A38), f.held = F::Held::laptop,
            f.legs = rgb(0x3A4A6A);
        else f.tunic = rgb(0xF4F4F0), f.apron = false, f.cross = true, f.trim = rgb(0xD02020), f.held = F::Held::none,
            f.legs = rgb(0x6A8AB0), f.hairStyle = F::Hair::bun;
    } else if (t == "postapoc") {
        // A mohawk is paired with the bald hair style, here and wherever else one is used, so that
        // the crest doesn't sit on top of ordinary hair. Monsters get the pairing from the bald
        // default in monsterFigure.
        if (fighter) f.tunic = rgb(0x7A5A3A), f.armour = true, f.head = F::Head::mohawk, f.headgear = rgb(0xC04020),
            f.hairStyle = F::Hair::bald, f.held = F::Held::club, f.legs = rgb(0x4A4238);
        else if (rogue) f.tunic = rgb(0x6A6048), f.head = F::Head::goggles, f.mask = true, f.headgear = rgb(0x8A7A5A),
            f.held = F::Held::pistol, f.legs = rgb(0x4A4030), f.cape = rgb(0x5A5040);
        else if (wizard) f.tunic = rgb(0x5A6A7A), f.apron = true, f.head = F::Head::goggles, f.held = F::Held::wrench,
            f.hairStyle = F::Hair::wild, f.hair = rgb(0x8A6A3A);
        else f.tunic = rgb(0xB0A890), f.cross = true, f.trim = rgb(0xC03020), f.held = F::Held::none, f.beard = true,
            f.hair = rgb(0x8A8070);
    } else if (t == "western") {
        // The fighter sets its own cape because the reset above removed any fantasy one. Wizard,
        // paladin, rogue and bard fall to the last outfit.
        if (fighter) f.tunic = rgb(0x6A4A2E), f.head = F::Head::wideHat, f.headgear = rgb(0x2A221C), f.held = F::Held::pistol,
            f.legs = rgb(0x3A4A6A), f.cape = rgb(0x5A3E26);
        else if (ranger) f.tunic = rgb(0x9A3A2A), f.head = F::Head::wideHat, f.headgear = rgb(0xB08A5A), f.held = F::Held::rifle,
            f.legs = rgb(0x3A5A8A);
        else if (cleric) f.tunic = rgb(0x2A2A2E), f.head = F::Head::topHat, f.headgear = rgb(0x1E1E22), f.held = F::Held::book,
            f.trim = rgb(0xF0F0F0), f.beard = true, f.hair = rgb(0x8A8A8A);
        else f.tunic = rgb(0x7A3A6A), f.sash = true, f.trim = rgb(0xE0B048), f.head = F::Head::topHat,
            f.headgear = rgb(0x4A2A4A), f.held = F::Held::lantern;
    } else if (t == "cyberpunk") {
        // The wizard's crest takes the palette's accent, while most other colours in these outfits
        // are fixed, so a palette change shows up in just a few places.
        if (fighter) f.tunic = rgb(0x2A2A34), f.armour = true, f.head = F::Head::visor, f.headgear = rgb(0x3A3A48),
            f.trim = rgb(0xFF3AA0), f.held = F::Held::rifle, f.legs = rgb(0x22222A);
        else if (wizard) f.tunic = rgb(0x2A2A3A), f.head = F::Head::mohawk, f.headgear = l.accent, f.hairStyle = F::Hair::bald,
            f.held = F::Held::laptop, f.legs = rgb(0x4A2A5A), f.trim = rgb(0xFF3AA0);
        else if (cleric) f.tunic = rgb(0xE8E8F0), f.cross = true, f.trim = l.accent, f.head = F::Head::goggles,
            f.held = F::Held::none, f.legs = rgb(0x2A2A34);
        else f.tunic = rgb(0x6A4A2A), f.head = F::Head::goggles, f.hairStyle = F::Hair::long_, f.hair = rgb(0x2A2A2A),
            f.held = F::Held::rifle, f.legs = rgb(0x3A3A44), f.cape = rgb(0x5A4A3A);
    } else if (t == "pirate") {
        // The final outfit reuses the wizard's glowing staff but recolours it through heldColour,
        // and it covers wizard, paladin, rogue and bard.
        if (fighter) f.tunic = rgb(0xA02A2A), f.head = F::Head::tricorn, f.headgear = rgb(0x1E1E22), f.held = F::Held::sword,
            f.legs = rgb(0xE8E0C8), f.beard = true, f.hair = rgb(0x2A1A10), f.belt = rgb(0x3A2A1A);
        else if (ranger) f.tunic = rgb(0x1E3A6A), f.head = F::Head::bandana, f.headgear = rgb(0xC02A2A),
            f.held = F::Held::rifle, f.legs = rgb(0xE8E0C8);
        else if (cleric) f.tunic = rgb(0xE8E0C8), f.apron = true, f.head = F::Head::bandana, f.headgear = rgb(0x2A4A7A),
            f.held = F::Held::dagger, f.legs = rgb(0x4A3A2A);
        else f.tunic = rgb(0x1E6A7A), f.robe = true, f.trim = rgb(0xE8C040), f.hairStyle = F::Hair::long_,
            f.hair = rgb(0x3A2A1A), f.held = F::Held::glowStaff, f.heldColour = rgb(0xE87A7A), f.belt = {};
    } else if (t == "horror") {
        // The fighter has no outfit of its own in this theme and takes the last one. party() and
        // rider() both ask for class_fighter, so the horror party marker wears the purple hooded
        // robe too, and the rider its tunic colour.
        if (ranger) f.tunic = rgb(0x3A3028), f.head = F::Head::wideHat, f.headgear = rgb(0x1E1A18), f.held = F::Held::bow,
            f.cape = rgb(0x2A2420), f.legs = rgb(0x2A2A2A);
        else if (wizard) f.tunic = rgb(0x1E1A22), f.robe = true, f.head = F::Head::hood, f.headgear = rgb(0x14121A),
            f.held = F::Held::book, f.heldColour = rgb(0x8A1A20), f.glowEyes = true, f.eyes = rgb(0xE04040), f.belt = {};
        else if (cleric) f.tunic = rgb(0x26262C), f.head = F::Head::topHat, f.headgear = rgb(0x141418), f.held = F::Held::lantern,
            f.trim = rgb(0xF0F0F0), f.legs = rgb(0x26262C);
        else f.tunic = rgb(0x4A2A5A), f.robe = true, f.head = F::Head::hood, f.headgear = rgb(0x5A3A6A), f.hairStyle = F::Hair::long_,
            f.hair = rgb(0x1A1A1A), f.held = F::Held::lantern, f.belt = {};
    } else if (t == "steampunk") {
        // Hammer and rifle take their colour from the palette's metal, so they follow the Look
        // rather than a fixed value.
        if (fighter) f.tunic = rgb(0xE8E0D0), f.sash = true, f.trim = rgb(0x6A4428), f.head = F::Head::cap,
            f.headgear = rgb(0x3A3030), f.held = F::Held::hammer, f.heldColour = l.metal, f.legs = rgb(0x4A3A30), f.beard = true;
        else if (wizard) f.tunic = rgb(0x5A4A3A), f.apron = true, f.head = F::Head::goggles, f.held = F::Held::wrench,
            f.hairStyle = F::Hair::wild, f.hair = rgb(0xA0A0A0);
        else if (cleric) f.tunic = rgb(0x2A2A30), f.apron = true, f.head = F::Head::topHat, f.headgear = rgb(0x1A1A1E),
            f.held = F::Held::dagger;
        else f.tunic = rgb(0x7A4A2A), f.head = F::Head::goggles, f.headgear = rgb(0x6A4428), f.held = F::Held::rifle,
            f.heldColour = l.metal, f.cape = rgb(0x5A3A22), f.legs = rgb(0x4A3A30);
    }
    (void)bard;
    // No theme has a bard outfit of its own; the bard reaches the final else in each of them. The
    // cast above marks the flag as used so the compiler doesn't warn about it.
    return f;
}

// Begins with palette clothes and then lets the id's branch overwrite them. Just the villager,
// merchant and guard look at the theme name; the other NPCs keep the same outfit in every setting,
// apart from palette-coloured legs on some.
F npcFigure(const Look& l, const std::string& id) {
    F f;
    // Each branch below replaces the tunic, but the leather legs survive for the priest, healer
    // and ruler, whose branches don't set legs.
    f.tunic = l.cloth3, f.legs = l.leather;
    if (id == "npc_villager") {
        // Fantasy villagers wear a fixed brown, themed ones the palette cloth. The theme checks
        // below must come after this line because they override parts of it; modern and postapoc
        // have no check and keep these clothes.
        f.tunic = l.theme.empty() ? rgb(0x8A6A3A) : l.cloth3, f.legs = l.leather, f.hair = rgb(0x8A5A2A);
        if (l.theme == "western") f.head = F::Head::wideHat, f.headgear = rgb(0xC8A870);
        if (l.theme == "pirate") f.head = F::Head::bandana, f.headgear = l.cloth2;
        // Replaces both tunic and legs, undoing the palette colours assigned a few lines earlier.
        if (l.theme == "scifi") f.tunic = rgb(0xC88A2A), f.legs = rgb(0x4A5460);
        if (l.theme == "cyberpunk") f.head = F::Head::mohawk, f.headgear = rgb(0xFF3AA0), f.hairStyle = F::Hair::bald;
        if (l.theme == "steampunk") f.head = F::Head::cap, f.headgear = rgb(0x4A4038);
        if (l.theme == "horror") f.head = F::Head::hood, f.headgear = rgb(0x4A4038);
    } else if (id == "npc_sailor") {
        f.tunic = rgb(0xE8E8F0), f.trim = rgb(0x2A4A9A), f.head = F::Head::bandana, f.headgear = rgb(0x2A4A9A),
        f.legs = rgb(0x2A3A6A), f.beard = true, f.hair = rgb(0x4A3020);
    } else if (id == "npc_noble") {
        f.tunic = rgb(0x6A2A8A), f.trim = rgb(0xE8C040), f.cape = rgb(0x4A1A6A), f.head = F::Head::circlet,
        f.hair = rgb(0xD8B060), f.hairStyle = F::Hair::long_, f.legs = rgb(0x3A2A4A);
    } else if (id == "npc_child") {
        f.build = F::Build::child, f.tunic = rgb(0xE07A30), f.legs = rgb(0x4A6A9A), f.hair = rgb(0xC88A3A);
    } else if (id == "npc_bard") {
        // This assignment replaces the whole figure, including the palette clothes set at the top,
        // so any tweak has to follow it. It uses the fantasy bard directly, not themedClass, and
        // so looks the same in all themes.
        f = fantasyClass("class_bard");
        f.tunic = rgb(0x2A8A6A), f.headgear = rgb(0xC03A3A);
    } else if (id == "npc_priest") {
        f.tunic = rgb(0x8A6A4A), f.robe = true, f.cross = true, f.trim = rgb(0xF0F0E0), f.hairStyle = F::Hair::bald,
        f.held = F::Held::book, f.belt = rgb(0xE8E0C8);
    } else if (id == "npc_beggar") {
        f.tunic = rgb(0x7A7060), f.legs = rgb(0x5A5040), f.hairStyle = F::Hair::wild, f.hair = rgb(0x8A8478),
        f.beard = true, f.held = F::Held::crook, f.boots = rgb(0x5A5040);
    } else if (id == "npc_dwarf") {
        // The stout build gives the dwarf its shape; the rest is ordinary clothing fields.
        f.build = F::Build::stout, f.tunic = rgb(0x8A3A2A), f.beard = true, f.hair = rgb(0xC8642A),
        f.head = F::Head::helmet, f.headgear = rgb(0x9A9AA4), f.held = F::Held::axe, f.legs = rgb(0x4A3A2A);
    } else if (id == "npc_healer") {
        f.tunic = rgb(0xF0F0F4), f.robe = true, f.cross = true, f.trim = rgb(0x30A040), f.hairStyle = F::Hair::bun,
        f.hair = rgb(0x6A3A20), f.belt = rgb(0x30A040);
    } else if (id == "npc_merchant") {
        f.tunic = rgb(0xC8A040), f.apron = true, f.head = F::Head::cap, f.headgear = rgb(0x8A3A2A),
        f.held = F::Held::book, f.heldColour = rgb(0x6A4A2A), f.legs = rgb(0x5A4A3A), f.beard = true, f.hair = rgb(0x3A2A1A);
        // Runs after the default outfit so the visor replaces the cap. The beard has to be
        // switched off explicitly because the default turned it on.
        if (l.theme == "scifi" || l.theme == "cyberpunk") f.head = F::Head::visor, f.headgear = rgb(0x5A6470), f.beard = false;
    } else if (id == "npc_guard") {
        // This is the fantasy guard and also the base for the themed ones. Each theme check below
        // changes just the fields it names, so anything new added here, such as a cape, would
        // appear in every setting unless a theme clears it.
        f.tunic = rgb(0x9098A8), f.armour = true, f.trim = rgb(0xC03030), f.head = F::Head::helmet,
        f.headgear = rgb(0xA8ACB8), f.held = F::Held::spear, f.legs = rgb(0x5A5A66);
        // The checks that follow are separate ifs, not an else chain, but a theme name can equal
        // just one of the strings, so at most one applies.
        const std::string& t = l.theme;
        if (t == "scifi") f.tunic = rgb(0x3A4A6A), f.head = F::Head::visor, f.headgear = rgb(0x5A6A8A), f.held = F::Held::rifle,
            f.trim = l.accent;
        if (t == "modern") f.tunic = rgb(0x2A3A6A), f.armour = false, f.head = F::Head::cap, f.headgear = rgb(0x1E2A4A),
            f.held = F::Held::none, f.trim = rgb(0xE0C040), f.legs = rgb(0x1E2A4A);
        // Armour stays on and the head stays a helmet, since neither is mentioned; the helmet is
        // just recoloured and the red trim removed.
        if (t == "postapoc") f.tunic = rgb(0x6A5A42), f.headgear = rgb(0x7A6A52), f.held = F::Held::rifle, f.trim = {};
        if (t == "western") f.tunic = rgb(0x6A4A2E), f.armour = false, f.head = F::Head::wideHat, f.headgear = rgb(0x3A2A1E),
            f.held = F::Held::rifle, f.trim = rgb(0xE8C040), f.legs = rgb(0x3A4A6A), f.beard = true;
        // Armour and the grey legs carry over from the base guard here, unlike the themes that set
        // armour to false.
        if (t == "cyberpunk") f.tunic = rgb(0x2A2A34), f.head = F::Head::visor, f.headgear = rgb(0x3A3A48),
            f.trim = rgb(0xFF3AA0), f.held = F::Held::rifle;
        if (t == "pirate") f.tunic = rgb(0xB02A2A), f.armour = false, f.head = F::Head::tricorn, f.headgear = rgb(0x1E1E22),
            f.held = F::Held::rifle, f.trim = rgb(0xF0F0F0), f.legs = rgb(0xE8E0C8);
        if (t == "horror") f.tunic = rgb(0x2A2E4A), f.armour = false, f.head = F::Head::cap, f.headgear = rgb(0x1E2036),
            f.held = F::Held::lantern, f.trim = {}, f.legs = rgb(0x26262C);
        if (t == "steampunk") f.tunic = rgb(0x1E2A4A), f.armour = false, f.head = F::Head::topHat, f.headgear = rgb(0x1E2036),
            f.held = F::Held::club, f.trim = rgb(0xC8A050), f.legs = rgb(0x1E2A4A);
    } else if (id == "npc_ruler") {
        f.tunic = rgb(0xA02A2A), f.robe = true, f.trim = rgb(0xE8C040), f.cape = rgb(0x5A1A7A), f.head = F::Head::crown,
        f.beard = true, f.hair = rgb(0xB0B0B8), f.held = F::Held::staff, f.heldColour = rgb(0xE8C040), f.belt = rgb(0xE8C040);
    } else {
        // Reached for any id without a branch above, so a new NPC needs a branch here before npc()
        // can draw it.
        throw std::invalid_argument("no NPC sprite " + id);
    }
    return f;
}

// ---- monsters ----------------------------------------------------------

struct Beast {
    // Of these colours just eye has an initialiser, so whoever builds a Beast must fill in the
    // other three; monster() does it through a small helper. A mech beast gets red eyes and
    // ignores this eye colour.
    Rgba body, belly, dark, eye = rgb(0x1A1A1A);
    // Sizes are in pixels. Length and height give the box of the body ellipse, and the head, tail
    // and legs are placed relative to it, so changing one size moves the other parts.
    int length = 18, height = 9, legs = 4, snout = 4;
    enum class Tail { thin, bushy, stub, none } tail = Tail::thin;
    // Each flag adds a detail on top of the basic shape. Pink ears need ears to be on as well,
    // because they are drawn inside that check.
    bool ears = true, pinkEars = false, tusks = false, mech = false, spots = false, hackles = false;
};

// A four-legged animal seen from the side, facing left.
Canvas beast(const Beast& b) {
    Canvas c(32, 32);
    // The body is centred and moved 2 pixels right to leave room for the head. For a wolf of
    // length 20 and height 10 this gives x0 = 8 and y0 = 12. Since y0 + height is 22 for any
    // height, a taller beast grows upward and its belly stays put.
    int x0 = (32 - b.length) / 2 + 2, y0 = 28 - b.height - 6;
    // Bodies taller than 8 pixels get longer legs, with feet reaching row 27; smaller ones, such
    // as the rats at height 8, stop at row 25.
    int legH = b.height > 8 ? 6 : 4;
    for (int k = 0; k < 2; ++k) {
        int lx = k == 0 ? x0 + 2 : x0 + b.length - 5;
        // The dark leg is drawn first and the body-coloured one lands a pixel to its right,
        // leaving one dark column visible as the far leg. Both start 2 rows above the belly line,
        // where the body ellipse later covers the join.
        c.fillRect(lx, y0 + b.height - 2, 3, legH + 2, b.dark);
        c.fillRect(lx + 1, y0 + b.height - 2, 3, legH + 2, b.body);
    }
    switch (b.tail) {
        case Beast::Tail::thin:
            // The pink is fixed instead of coming from the Beast, so all the rat variants have the
            // same tail colour.
            for (int k = 0; k < 9; ++k) c.set(x0 + b.length + k, y0 + b.height / 2 - k / 3 + (k > 5 ? (k - 5) : 0), rgb(0xD89A9A));
            break;
        case Beast::Tail::bushy:
            c.fillEllipse(x0 + b.length - 2, y0 - 2, 8, 5, b.body);
            c.fillEllipse(x0 + b.length + 2, y0 - 3, 4, 3, b.belly);
            break;
        case Beast::Tail::stub: c.fillRect(x0 + b.length - 1, y0 + 1, 3, 2, b.dark); break;
        case Beast::Tail::none: break;
    }
    // Drawn after the legs and tail so that it hides where they attach.
    c.fillEllipse(x0, y0, b.length, b.height, b.body);
    c.fillEllipse(x0 + 3, y0 + b.height / 2, b.length - 6, b.height / 2, b.belly);
    // One dark pixel on every second column just above the back. For length 20 that is x0 + 4 to
    // x0 + 16.
    if (b.hackles) for (int k = 0; k < b.length - 6; k += 2) c.set(x0 + 4 + k, y0 - 1, b.dark);
    // Spots sit at fixed offsets and reach x0 + 14, so they suit bodies of about 16 pixels or
    // more.
    if (b.spots) for (int k = 0; k < 3; ++k) c.fillRect(x0 + 5 + k * 4, y0 + 2, 2, 2, b.dark);
    // head
    int hx = x0 - 5, hy = y0 - 3;
    // The head box overlaps the front 5 columns of the body and starts 3 rows above it, so the two
    // ellipses merge without a neck.
    c.fillEllipse(hx, hy, 10, 9, b.body);
    // The snout's left edge works out at column (32 - length) / 2 - 1 - snout. For a wolf that is
    // 6 - 1 - 5 = 0, the very edge of the canvas, so a longer wolf or snout would be cut off; a
    // rat gets 8 - 1 - 4 = 3.
    c.fillRect(hx - b.snout + 2, hy + 4, b.snout + 2, 4, b.body);
    c.set(hx - b.snout + 2, hy + 4, b.dark);
    c.set(hx + 3, hy + 3, b.mech ? rgb(0xFF3030) : b.eye);
    if (b.mech) c.set(hx + 4, hy + 3, rgb(0xFF9090));
    if (b.ears) {
        c.fillTriangle(hx + 4, hy + 1, hx + 6, hy - 4, hx + 8, hy + 1, b.body);
        if (b.pinkEars) c.fillEllipse(hx + 4, hy - 3, 5, 5, rgb(0xE8A0A8));
    }
    if (b.tusks) {
        c.line(hx - b.snout + 3, hy + 8, hx - b.snout + 1, hy + 5, rgb(0xF4F0E0));
    }
    // The mouth runs along the bottom row of the snout rectangle, so it has to be drawn after it.
    c.hline(hx - b.snout + 3, hx + 2, hy + 7, b.dark);
    // A seam at mid-height and a rivet every 4 pixels go on last, otherwise the body and belly
    // ellipses would cover them.
    if (b.mech) {
        c.hline(x0 + 2, x0 + b.length - 3, y0 + b.height / 2, b.dark);
        for (int k = x0 + 3; k < x0 + b.length - 2; k += 4) c.set(k, y0 + 2, rgb(0xE0E4EA));
    }
    c.outline(kOutline);
    return c;
}

// Used for both living and mechanical spiders. The mech flag swaps the red belly mark for a seam
// line and a round light in the eye colour.
Canvas spider(Rgba body, Rgba legs, Rgba eye, bool mech) {
    Canvas c(32, 32);
    for (int k = 0; k < 4; ++k) {
        int y = 12 + k * 3;
        // Two lines make each leg, hip to knee and knee to foot. The knee height changes with k:
        // the front leg goes from a hip at row 12 up to a knee at row 7, while the back leg goes
        // from row 21 down to row 25, which fans the legs out.
        c.line(12, y, 4 - (k % 2), y - 5 + k * 3, legs);
        c.line(4 - (k % 2), y - 5 + k * 3, 2, y + 4 + k, legs);
        c.line(20, y, 28 + (k % 2), y - 5 + k * 3, legs);
        c.line(28 + (k % 2), y - 5 + k * 3, 30, y + 4 + k, legs);
    }
    // Covers the inner ends of the legs, which start at columns 12 and 20, inside this ellipse.
    c.fillEllipse(9, 12, 14, 13, body);
    c.fillEllipse(11, 7, 10, 8, shade(body, 115));
    c.set(13, 10, eye), c.set(18, 10, eye), c.set(14, 9, eye), c.set(17, 9, eye);
    if (mech) {
        c.hline(10, 21, 18, legs);
        c.fillEllipse(14, 16, 4, 4, eye);
    } else {
        c.fillRect(14, 15, 4, 6, rgb(0xC02020));
    }
    c.outline(kOutline);
    return c;
}

// The coils are stacked from the ground up, each shape overlapping the one before, so the neck
// appears to rise out of the upper coil and the head sits on the neck.
Canvas snake(Rgba body, Rgba belly, bool rattle) {
    Canvas c(32, 32);
    c.fillEllipse(4, 18, 24, 10, body);
    c.fillEllipse(8, 20, 16, 6, belly);
    c.fillEllipse(9, 12, 15, 10, body);
    c.fillEllipse(13, 14, 7, 5, belly);
    c.fillRect(15, 7, 5, 8, body);
    c.fillEllipse(12, 3, 10, 7, body);
    c.set(14, 5, rgb(0xF0E040)), c.set(19, 5, rgb(0xF0E040));
    // The tongue hangs over the neck from row 10, and the two pixels on row 12 fork it. It must
    // follow the neck rectangle, which covers those rows.
    c.vline(17, 10, 12, rgb(0xD02020));
    c.set(16, 12, rgb(0xD02020)), c.set(18, 12, rgb(0xD02020));
    for (int k = 0; k < 5; ++k) c.set(7 + k * 4, 21 - (k % 2), shade(body, 60));
    // Three 2 by 2 blocks step one column right and two rows up each time, from (26, 22) to (28,
    // 18), so they touch and read as a raised tail.
    if (rattle) for (int k = 0; k < 3; ++k) c.fillRect(26 + k, 22 - k * 2, 2, 2, rgb(0xD8C890));
    c.outline(kOutline);
    return c;
}

Canvas scorpion(Rgba body, Rgba dark) {
    Canvas c(32, 32);
    for (int k = 0; k < 3; ++k) {
        c.line(10 + k * 4, 22, 7 + k * 4, 28, dark);
        c.line(12 + k * 4, 22, 15 + k * 4, 28, dark);
    }
    c.fillEllipse(7, 17, 18, 8, body);
    // The tail is five overlapping balls rising 3 rows at a time. It drifts right for the first
    // three, columns 22, 23 and 24, and then goes straight up so it stays on the canvas.
    for (int k = 0; k < 5; ++k) c.fillEllipse(22 + (k > 2 ? 2 : k), 16 - k * 3, 5, 5, body);
    c.fillTriangle(22, 3, 26, 1, 25, 6, rgb(0xE0D060));
    c.line(8, 19, 3, 14, body), c.line(8, 20, 4, 15, body);
    c.fillEllipse(1, 9, 6, 6, body);
    // Cuts the pincer's opening out of the filled claw, so it has to come after the claw and
    // before the outline.
    c.clearRect(2, 10, 2, 2);
    c.set(9, 18, rgb(0x1A1A1A));
    c.outline(kOutline);
    return c;
}

// Left and right halves mirror each other: a column x on the left pairs with 31 - x on the right.
// Keep that when moving a part; the legs, for example, start at 9 - k and 22 + k.
Canvas crab(Rgba body, Rgba dark) {
    Canvas c(32, 32);
    for (int k = 0; k < 3; ++k) {
        c.line(9 - k, 20 + k, 3 - k, 26 + k, dark);
        c.line(22 + k, 20 + k, 28 + k, 26 + k, dark);
    }
    c.fillEllipse(7, 13, 18, 12, body);
    c.fillEllipse(10, 14, 8, 4, shade(body, 125));
    c.fillEllipse(1, 5, 9, 8, body), c.fillEllipse(22, 5, 9, 8, body);
    // Notches both claws. Columns 3 to 5 on the left match 26 to 28 on the right. The arms drawn
    // next stay below these rows and so don't fill the gaps.
    c.clearRect(3, 5, 3, 3), c.clearRect(26, 5, 3, 3);
    c.line(9, 15, 6, 11, body), c.line(22, 15, 25, 11, body);
    c.vline(13, 9, 13, dark), c.vline(18, 9, 13, dark);
    c.set(13, 8, rgb(0x1A1A1A)), c.set(18, 8, rgb(0x1A1A1A));
    c.outline(kOutline);
    return c;
}

Canvas ghost(Rgba body, Rgba eye) {
    Canvas c(32, 32);
    // The body parts use this partly transparent colour, while the eyes and mouth keep the alpha
    // of the colour passed in and stand out against it.
    Rgba veil = withAlpha(body, 215);
    c.fillEllipse(7, 3, 18, 18, veil);
    c.fillRect(7, 12, 18, 14, veil);
    // Four lobes make the ragged hem. The rectangle above ends at row 25 and the lobes run to row
    // 28, so their lower halves hang free.
    for (int k = 0; k < 4; ++k) c.fillEllipse(7 + k * 5, 23, 5, 6, veil);
    c.fillEllipse(11, 9, 4, 5, eye), c.fillEllipse(18, 9, 4, 5, eye);
    c.fillEllipse(14, 16, 4, 5, shade(eye, 80));
    c.line(6, 14, 2, 19, veil), c.line(25, 14, 29, 19, veil);
    // A partly transparent outline keeps the border as soft as the body; the full-strength one
    // would look like a solid frame.
    c.outline(withAlpha(kOutline, 180));
    return c;
}

Canvas slime() {
    Canvas c(32, 32);
    c.fillEllipse(3, 12, 26, 18, rgb(0x4AC040));
    c.fillEllipse(9, 6, 14, 14, rgb(0x4AC040));
    c.fillEllipse(10, 8, 5, 4, rgb(0xC8FFB0));
    // The darker base goes over the lower part of the body but ends below the highlight and
    // overlaps no part of the eyes drawn next.
    c.fillEllipse(5, 22, 22, 6, rgb(0x2E8A28));
    c.fillRect(11, 15, 3, 4, rgb(0x102A10)), c.fillRect(18, 15, 3, 4, rgb(0x102A10));
    c.outline(kOutline);
    return c;
}

Canvas eyeBeast() {
    Canvas c(32, 32);
    for (int k = 0; k < 5; ++k) {
        // Small eyes alternate between rows 2 and 5. The last box starts at column 28 and is 4
        // wide, so it ends exactly at the right edge and a sixth would not fit.
        int ex = 4 + k * 6, ey = 2 + (k % 2) * 3;
        // Stalks all start at (16, 12), a point the body ellipse covers afterwards, so they seem
        // to grow from behind it.
        c.line(16, 12, ex + 1, ey + 2, rgb(0x7A3A8A));
        c.fillEllipse(ex, ey, 4, 4, rgb(0xF0F0E8));
        c.set(ex + 1, ey + 1, rgb(0x1A1A1A));
    }
    c.fillEllipse(4, 9, 24, 22, rgb(0x9A4AAA));
    // White, iris and pupil are nested ellipses and must be drawn from largest to smallest.
    c.fillEllipse(9, 13, 14, 12, rgb(0xF4F4EC));
    c.fillEllipse(12, 15, 8, 8, rgb(0xD03030));
    c.fillEllipse(14, 17, 4, 4, rgb(0x101010));
    c.hline(10, 22, 27, rgb(0x3A103A));
    for (int x = 11; x < 22; x += 2) c.set(x, 26, rgb(0xF0F0E8));
    c.outline(kOutline);
    return c;
}

Canvas dragon() {
    Canvas c(32, 32);
    Rgba scale = rgb(0xB02A2A), dark = rgb(0x701818), belly = rgb(0xE8B060), wing = rgb(0x8A2020);
    // The wing comes first so that the body hides its root at (14, 12).
    c.fillTriangle(14, 12, 30, 0, 28, 16, wing);
    c.fillTriangle(14, 12, 22, 2, 28, 16, shade(wing, 120));
    c.line(14, 12, 30, 0, dark);
    c.fillEllipse(8, 14, 18, 11, scale);
    c.fillEllipse(11, 19, 12, 5, belly);
    // The tail is two pixels thick and drops a row every second column, from (24, 20) to the right
    // edge of the canvas.
    for (int k = 0; k < 8; ++k) c.set(24 + k, 20 + k / 2, scale), c.set(24 + k, 21 + k / 2, scale);
    c.fillRect(10, 22, 3, 7, scale), c.fillRect(20, 22, 3, 7, scale);
    c.fillRect(6, 7, 5, 10, scale);
    c.fillEllipse(0, 3, 11, 8, scale);
    c.set(4, 5, rgb(0xF0E040));
    // The horn's tip is at y = -1, just above the canvas, so this relies on the canvas clipping
    // shapes that stick out.
    c.fillTriangle(6, 3, 8, -1, 9, 4, belly);
    c.hline(0, 5, 8, dark);
    c.set(0, 9, rgb(0xF08020)), c.set(1, 10, rgb(0xF8C040));
    for (int k = 0; k < 4; ++k) c.set(12 + k * 3, 13, dark);
    c.outline(kOutline);
    return c;
}

Canvas kraken() {
    Canvas c(32, 32);
    Rgba skin = rgb(0x8A3A6A), dark = rgb(0x5A1A44);
    for (int k = 0; k < 6; ++k) {
        int x = 3 + k * 5;
        for (int y = 16; y < 31; ++y) {
            // Swings the tentacle one pixel right or left in bands of three rows. Adding k * 2
            // shifts the bands by two rows for each neighbour, so they don't all bend together.
            // With k = 0, rows 16 and 17 lean right and rows 18 to 20 lean left.
            int off = ((y + k * 2) / 3) % 2 ? 1 : -1;
            c.fillRect(x + off, y, 3, 1, skin);
        }
        // Column x + 1 belongs to the 3-pixel strip whichever way it leans, so the dark spot lands
        // on the tentacle in both cases.
        c.set(x + 1, 29, dark);
    }
    // The head is drawn after the tentacles and hides the tops of the middle ones.
    c.fillEllipse(6, 1, 20, 20, skin);
    c.fillEllipse(9, 3, 7, 5, shade(skin, 125));
    c.fillEllipse(9, 10, 5, 5, rgb(0xF0E040)), c.fillEllipse(18, 10, 5, 5, rgb(0xF0E040));
    c.vline(11, 11, 13, rgb(0x101010)), c.vline(20, 11, 13, rgb(0x101010));
    c.outline(kOutline);
    return c;
}

Canvas seaSerpent() {
    Canvas c(32, 32);
    Rgba skin = rgb(0x2A8A6A), belly = rgb(0xA0D890), water = rgb(0x3A7AC8);
    // Water is painted twice. This first layer lies behind the body, and its highlights on row 24
    // stay visible because the second layer starts lower down.
    c.fillRect(0, 24, 32, 8, water);
    for (int x = 0; x < 32; x += 5) c.hline(x, x + 2, 24, rgb(0xA0D0F8));
    for (int k = 0; k < 2; ++k) {
        c.fillEllipse(12 + k * 10, 17, 8, 12, skin);
        c.fillEllipse(14 + k * 10, 19, 4, 5, belly);
    }
    c.fillRect(3, 8, 5, 18, skin);
    c.fillEllipse(0, 2, 12, 8, skin);
    c.set(4, 4, rgb(0xF04040));
    c.fillTriangle(6, 2, 9, -3, 10, 3, belly);
    c.hline(0, 4, 8, rgb(0x145A44));
    // The second layer hides the bottoms of the humps, which reach row 28, so the serpent seems to
    // come up out of the sea. It must stay after the body parts.
    c.fillRect(0, 26, 32, 6, water);
    c.outline(kOutline);
    return c;
}

// Handles the humanoid monsters; monster() tries its painted creatures first and passes any other
// id on to here.
F monsterFigure(const std::string& id) {
    F f;
    // Monsters default to bald, so one that needs hair has to set the style as well as the colour.
    f.hairStyle = F::Hair::bald;
    if (id == "monster_goblin") {
        f.build = F::Build::child, f.skin = rgb(0x7AB04A), f.tunic = rgb(0x6A4A2A), f.legs = rgb(0x4A3A24),
        f.held = F::Held::club, f.eyes = rgb(0xF0E040), f.glowEyes = true;
    } else if (id == "monster_skeleton") {
        // Skin, tunic and legs share one bone colour so the clothes disappear into the body, and
        // the ribs flag supplies the chest detail.
        f.skin = rgb(0xECE6D4), f.tunic = rgb(0xECE6D4), f.legs = rgb(0xECE6D4), f.boots = rgb(0xD8D0BC), f.ribs = true,
        f.held = F::Held::sword, f.heldColour = rgb(0xA0A0A0), f.eyes = rgb(0x101010), f.glowEyes = true, f.belt = {};
    } else if (id == "monster_zombie") {
        f.skin = rgb(0x8AA878), f.tunic = rgb(0x5A5A6A), f.legs = rgb(0x3A3A44), f.hairStyle = F::Hair::wild,
        f.hair = rgb(0x3A3A30), f.eyes = rgb(0xE0E040);
    } else if (id == "monster_ghoul") {
        f.skin = rgb(0xB8C0B0), f.tunic = rgb(0x4A4A40), f.legs = rgb(0x3A3A30), f.eyes = rgb(0xE02020), f.glowEyes = true,
        f.build = F::Build::stout;
    } else if (id == "monster_troll") {
        // Legs in the skin colour make the troll look bare-legged.
        f.build = F::Build::big, f.skin = rgb(0x6A8A6A), f.tunic = rgb(0x6A5030), f.legs = rgb(0x6A8A6A),
        f.boots = rgb(0x4A6A4A), f.held = F::Held::club, f.hairStyle = F::Hair::wild, f.hair = rgb(0x3A4A2A);
    } else if (id == "monster_dark_mage") {
        f.skin = rgb(0xC8B8B0), f.tunic = rgb(0x2A1A30), f.robe = true, f.head = F::Head::hood, f.headgear = rgb(0x1A1020),
        f.held = F::Held::glowStaff, f.heldColour = rgb(0x3A2A2A), f.glowEyes = true, f.eyes = rgb(0xE03030),
        f.trim = rgb(0x8A2AAA), f.belt = {};
    } else if (id == "monster_rogue") {
        // Replaces the whole figure, including the bald default, and then recolours it so the
        // enemy can be told apart from the player's rogue.
        f = fantasyClass("class_rogue");
        f.tunic = rgb(0x5A2A2A), f.headgear = rgb(0x3A1A1A), f.cape = {};
    } else if (id == "monster_bandit") {
        f.tunic = rgb(0x7A4A2A), f.head = F::Head::wideHat, f.headgear = rgb(0x2A2018), f.mask = true, f.held = F::Held::pistol,
        f.legs = rgb(0x3A3A4A);
        f.headgear = rgb(0x2A2018);
    } else if (id == "monster_raider") {
        f.tunic = rgb(0x5A4A3A), f.armour = true, f.head = F::Head::mohawk, f.headgear = rgb(0xD03020), f.held = F::Held::axe,
        f.legs = rgb(0x3A342C), f.mask = true;
    } else if (id == "monster_henchman") {
        f.tunic = rgb(0x1E1E24), f.trim = rgb(0xF0F0F0), f.legs = rgb(0x1E1E24), f.held = F::Held::pistol,
        f.build = F::Build::stout, f.eyes = kOutline, f.glowEyes = true;
    } else if (id == "monster_ganger") {
        f.tunic = rgb(0x3A2A4A), f.head = F::Head::mohawk, f.headgear = rgb(0x30F0E0), f.held = F::Held::club,
        f.heldColour = rgb(0xFF3AA0), f.legs = rgb(0x22222A), f.trim = rgb(0xFF3AA0);
    } else if (id == "monster_cutthroat") {
        f.tunic = rgb(0xE8E0C8), f.head = F::Head::bandana, f.headgear = rgb(0x2A2A2A), f.held = F::Held::sword,
        f.legs = rgb(0x5A3A2A), f.beard = true, f.hair = rgb(0x1A1A1A), f.sash = true, f.trim = rgb(0xB02A2A);
    } else if (id == "monster_cultist") {
        f.tunic = rgb(0x6A1A20), f.robe = true, f.head = F::Head::hood, f.headgear = rgb(0x4A1016), f.held = F::Held::dagger,
        f.belt = {}, f.mask = true;
    } else if (id == "monster_footpad") {
        f.tunic = rgb(0x3A3A3A), f.head = F::Head::cap, f.headgear = rgb(0x2A2A2A), f.held = F::Held::club,
        f.legs = rgb(0x4A4038), f.mask = true, f.headgear = rgb(0x2A2A2A);
    } else {
        // The last stop for monster ids: whatever neither monster() nor this function recognises
        // is reported here.
        throw std::invalid_argument("no monster sprite " + id);
    }
    return f;
}

}  // namespace

Canvas party(const Look& l) {
    F f = themedClass(l, "class_fighter");
    // Set after themedClass, so it overrides whatever cape the theme gave the fighter. The western
    // one, for example, is replaced by the palette's second cloth.
    f.cape = l.theme.empty() ? rgb(0x2A5AC8) : l.cloth2;
    f.shield = false;
    // With an empty theme the fighter comes back in full fantasy armour, so helmet and armour are
    // taken off here. The sword is left in hand.
    if (l.theme.empty()) f.tunic = rgb(0x3A6AD0), f.armour = false, f.head = F::Head::none, f.hairStyle = F::Hair::shortCut,
        f.hair = rgb(0xD8A040), f.legs = rgb(0x5A3A22);
    Canvas c = drawFigure(f);
    // a banner pole over the shoulder marks the party among the townsfolk
    c.vline(24, 1, 18, rgb(0x6A4A2A));
    // The flag touches the pole at column 24 and ends at column 30, leaving one free column at the
    // right edge for the outline added next.
    c.fillRect(25, 1, 6, 5, l.theme.empty() ? rgb(0xE8C040) : l.accent);
    c.outline(kOutline);
    return c;
}

// An unknown id throws even when a theme is set, because the fantasy lookup comes first.
Canvas classSprite(const Look& l, const std::string& id) { return drawFigure(themedClass(l, id)); }

Canvas npc(const Look& l, const std::string& id) { return drawFigure(npcFigure(l, id)); }

// Ids are compared exactly, so the order of the checks doesn't matter. Variants of one animal
// share a base shape and override a few fields, and an id unknown here goes on to the humanoid
// figures.
Canvas monster(const std::string& id) {
    // Fills in the three colours that Beast leaves without an initialiser; the remaining fields
    // keep their defaults until a caller changes them.
    auto b = [](Rgba body, Rgba belly, Rgba dark) {
        Beast x;
        x.body = body, x.belly = belly, x.dark = dark;
        return x;
    };
    if (id == "monster_rat" || id == "monster_pack_rat" || id == "monster_bilge_rat" || id == "monster_plague_rat" ||
        id == "monster_cyber_rat" || id == "monster_clockwork_rat") {
        // Each variant below changes just what it names. The pack and bilge rats, for instance,
        // keep this base's dark colour for legs, nose and mouth.
        Beast r = b(rgb(0x8A7A6A), rgb(0xB8A898), rgb(0x5A4A3A));
        r.length = 16, r.height = 8, r.snout = 4, r.pinkEars = true;
        if (id == "monster_pack_rat") r.body = rgb(0xA08058), r.belly = rgb(0xD0B890);
        if (id == "monster_bilge_rat") r.body = rgb(0x5A5048), r.belly = rgb(0x8A8070);
        if (id == "monster_plague_rat") r.body = rgb(0x4A4438), r.belly = rgb(0x7A7050), r.spots = true, r.dark = rgb(0x6A8A30),
            r.eye = rgb(0xE02020);
        if (id == "monster_cyber_rat") r.body = rgb(0x6A6A7A), r.belly = rgb(0x9A9AAA), r.mech = true;
        if (id == "monster_clockwork_rat") r.body = rgb(0xC8A050), r.belly = rgb(0xE0C070), r.dark = rgb(0x7A5A20), r.mech = true;
        return beast(r);
    }
    if (id == "monster_wolf" || id == "monster_black_wolf" || id == "monster_coyote" || id == "monster_robo_hound" ||
        id == "monster_mech_hound") {
        Beast w = b(rgb(0x8A8A92), rgb(0xC8C8D0), rgb(0x5A5A62));
        // Length 20 with snout 5 puts the nose at column 0, so neither value can grow without
        // losing the nose.
        w.length = 20, w.height = 10, w.snout = 5, w.tail = Beast::Tail::bushy, w.hackles = true;
        if (id == "monster_black_wolf") w.body = rgb(0x2E2C30), w.belly = rgb(0x4A484E), w.dark = rgb(0x181618),
            w.eye = rgb(0xF0D020);
        if (id == "monster_coyote") w.body = rgb(0xB08A5A), w.belly = rgb(0xE0C8A0), w.dark = rgb(0x7A5A34);
        // Both mechanical hounds swap the bushy tail for a stub, and their eyes turn red through
        // the mech flag rather than the eye field.
        if (id == "monster_robo_hound") w.body = rgb(0x5A6070), w.belly = rgb(0x8A90A0), w.mech = true, w.tail = Beast::Tail::stub;
        if (id == "monster_mech_hound") w.body = rgb(0xA87A3A), w.belly = rgb(0xD0A860), w.dark = rgb(0x6A4A1A), w.mech = true,
            w.tail = Beast::Tail::stub;
        return beast(w);
    }
    if (id == "monster_boar") {
        Beast w = b(rgb(0x6A4A32), rgb(0x8A6A4A), rgb(0x3A2A1A));
        w.length = 20, w.height = 11, w.snout = 4, w.tail = Beast::Tail::stub, w.tusks = true, w.hackles = true;
        return beast(w);
    }
    if (id == "monster_giant_spider") return spider(rgb(0x3A3034), rgb(0x2A2226), rgb(0xE02020), false);
    if (id == "monster_spider_drone") return spider(rgb(0x5A6070), rgb(0x8A90A0), rgb(0x30F0E0), true);
    if (id == "monster_clockwork_spider") return spider(rgb(0xC8A050), rgb(0x7A5A20), rgb(0xFF6020), true);
    if (id == "monster_rattlesnake") return snake(rgb(0xA08050), rgb(0xD8C090), true);
    if (id == "monster_scorpion") return scorpion(rgb(0xC08A40), rgb(0x7A5420));
    if (id == "monster_crab") return crab(rgb(0xD04A2A), rgb(0x8A2A14));
    if (id == "monster_ghost") return ghost(rgb(0xE0F0FF), rgb(0x1A2A4A));
    if (id == "monster_slime") return slime();
    if (id == "monster_eye_beast") return eyeBeast();
    if (id == "monster_dragon") return dragon();
    if (id == "monster_kraken") return kraken();
    if (id == "monster_sea_serpent") return seaSerpent();
    // Throws for an unknown id, so a misspelt monster is reported instead of giving an empty
    // picture.
    return drawFigure(monsterFigure(id));
}

namespace {

// A sailing ship seen from the side, bow to the left.
Canvas shipSide(Rgba sail, Rgba hull, Rgba hullDark, Rgba flag, bool skull) {
    Canvas c(32, 32);
    c.fillRect(1, 28, 30, 3, rgb(0x3A7AC8));
    c.fillTriangle(16, 2, 16, 20, 27, 19, sail);
    c.fillTriangle(15, 5, 15, 20, 5, 19, shade(sail, 90));
    // The skull and crossbones go on after the sails, so they lie on top of the cloth.
    if (skull) {
        c.fillEllipse(18, 8, 6, 5, rgb(0xF0F0E8));
        c.set(19, 10, kOutline), c.set(22, 10, kOutline);
        c.line(17, 14, 24, 17, rgb(0xF0F0E8)), c.line(24, 14, 17, 17, rgb(0xF0F0E8));
    }
    // The mast covers the seam between the two sails, which meet at columns 15 and 16, and its
    // foot is hidden by the hull drawn next.
    c.vline(16, 1, 22, rgb(0x4A3018));
    c.fillRect(2, 21, 28, 6, hull);
    c.fillRect(5, 26, 22, 3, hullDark);
    c.hline(2, 29, 21, shade(hull, 125));
    // Gives four portholes, at columns 8, 13, 18 and 23.
    for (int x = 8; x < 28; x += 5) c.fillRect(x, 23, 2, 2, kOutline);
    c.fillRect(17, 1, 5, 3, flag);
    c.outline(kOutline);
    return c;
}

// A ship seen from its bow (south) or its stern (north).
Canvas shipEnd(Rgba sail, Rgba hull, Rgba hullDark, bool stern) {
    Canvas c(32, 32);
    c.fillRect(3, 6, 26, 13, sail);
    c.hline(3, 28, 6, shade(sail, 85));
    for (int x = 5; x < 28; x += 6) c.vline(x, 7, 18, shade(sail, 88));
    c.vline(16, 1, 24, rgb(0x4A3018));
    // The triangle gives the tapering hull below the deck; the rectangle over it squares off the
    // top 4 rows.
    c.fillTriangle(7, 20, 25, 20, 16, 30, hull);
    c.fillRect(8, 20, 17, 4, hull);
    c.hline(8, 24, 20, shade(hull, 125));
    // The two views differ just here: lit windows on a dark panel for the stern, a dark stem line
    // for the bow.
    if (stern) {
        c.fillRect(11, 21, 10, 3, hullDark);
        c.set(13, 22, rgb(0xF8D860)), c.set(18, 22, rgb(0xF8D860));
    } else {
        c.vline(16, 21, 29, hullDark);
    }
    c.fillRect(17, 1, 5, 3, rgb(0xC03030));
    c.outline(kOutline);
    return c;
}

// The horse is drawn facing right and flipped for the other direction, so any change to it applies
// to both. The person is painted by hand rather than with drawFigure, leaving room for the horse.
Canvas rider(const Look& l, bool east) {
    Canvas c(32, 32);
    Rgba coat = rgb(0x8A5A30), dark = rgb(0x5A3818);
    // horse facing right
    c.fillEllipse(4, 15, 20, 10, coat);
    c.fillRect(6, 23, 3, 7, coat), c.fillRect(19, 23, 3, 7, coat);
    c.fillRect(9, 23, 2, 6, dark), c.fillRect(16, 23, 2, 6, dark);
    c.fillTriangle(19, 18, 24, 8, 27, 17, coat);
    c.fillEllipse(22, 6, 8, 6, coat);
    c.fillRect(27, 9, 4, 3, coat);
    c.line(20, 10, 23, 5, dark), c.line(19, 12, 22, 6, dark);
    c.set(26, 8, kOutline);
    c.line(4, 17, 1, 24, dark);
    // rider
    F f = themedClass(l, "class_fighter");
    Rgba tunic = l.theme.empty() ? rgb(0x3A6AD0) : f.tunic;
    c.fillRect(10, 6, 7, 10, tunic);
    c.fillRect(11, 0, 6, 6, rgb(0xF0C8A0));
    c.fillRect(11, 0, 6, 2, rgb(0xD8A040));
    c.set(15, 3, kOutline);
    c.fillRect(11, 15, 4, 6, rgb(0x5A3A22));
    // The saddle cloth comes after the leg and covers its top two rows, which makes the rider seem
    // to sit on it. Its colours are also theme-dependent, like the party's cape.
    c.fillRect(8, 14, 10, 3, l.theme.empty() ? rgb(0xC03030) : l.cloth2);
    c.outline(kOutline);
    return east ? c : c.mirrored();
}

Canvas balloonSprite(const Look& l) {
    Canvas c(32, 32);
    c.fillEllipse(5, 0, 22, 21, rgb(0xD03A2A));
    // The outer two stripes have the envelope's own red, so just the middle one, at column 14,
    // shows as yellow.
    for (int k = 0; k < 3; ++k) c.fillEllipse(9 + k * 5, 0, 4, 20, k % 2 ? rgb(0xF0C040) : rgb(0xD03A2A));
    c.fillEllipse(8, 3, 5, 6, rgb(0xF07A5A));
    c.line(8, 17, 11, 23, kOutline), c.line(24, 17, 21, 23, kOutline);
    c.fillRect(10, 23, 12, 7, l.wood);
    c.hline(10, 21, 23, l.woodLight);
    // The passenger's head overlaps the basket's rim on row 23 and so must be drawn after it.
    c.fillRect(13, 20, 6, 4, rgb(0xF0C8A0));
    c.fillRect(13, 20, 6, 1, rgb(0xD8A040));
    c.outline(kOutline);
    return c;
}

}  // namespace

Canvas vehicle(const Look& l, const std::string& id) {
    // Ordinary ships take their hull from the palette's wood; the sails stay the same in every
    // setting.
    Rgba sail = rgb(0xF4F0E4), hull = l.wood, hullDark = l.woodDark;
    // Flips the finished picture, outline included, so the two sailing directions can't drift
    // apart.
    if (id == "ship_east") return shipSide(sail, hull, hullDark, rgb(0xC03030), false).mirrored();
    if (id == "ship_west") return shipSide(sail, hull, hullDark, rgb(0xC03030), false);
    if (id == "ship_north") return shipEnd(sail, hull, hullDark, true);
    if (id == "ship_south") return shipEnd(sail, hull, hullDark, false);
    // Uses fixed dark colours in place of the palette, so this ship looks the same in all themes,
    // and there is just the one facing.
    if (id == "pirate_ship") return shipSide(rgb(0x2A2A2E), rgb(0x5A3A22), rgb(0x3A2414), rgb(0x1A1A1A), true);
    if (id == "horse_east") return rider(l, true);
    if (id == "horse_west") return rider(l, false);
    if (id == "balloon") return balloonSprite(l);
    throw std::invalid_argument("no vehicle sprite " + id);
}

Canvas effect(const std::string& id) {
    Canvas c(32, 32);
    if (id == "cursor") {
        Rgba y = rgb(0xF8E040);
        for (int k = 0; k < 2; ++k) {
            // Each pass draws four corner brackets with arms 8 pixels long, the second pass one
            // pixel further in, which makes them 2 pixels thick. The first covers 0 to 7 and 24 to
            // 31 along each side. The middle stays empty so what is under the cursor remains
            // visible.
            int a = k, b = 31 - k;
            c.hline(a, a + 7, a, y), c.vline(a, a, a + 7, y);
            c.hline(b - 7, b, a, y), c.vline(b, a, a + 7, y);
            c.hline(a, a + 7, b, y), c.vline(a, b - 7, b, y);
            c.hline(b - 7, b, b, y), c.vline(b, b - 7, b, y);
        }
        c.outline(kOutline);
        return c;
    }
    if (id == "fx_hit") {
        Rgba red = rgb(0xE02020), hot = rgb(0xFFE060);
        for (int k = 0; k < 8; ++k) {
            const int dx[8] = {0, 10, 14, 10, 0, -10, -14, -10}, dy[8] = {-14, -10, 0, 10, 14, 10, 0, -10};
            // Each spike's base lies across its direction, because (-dy, dx) is at right angles to
            // (dx, dy). For k = 0 the tip is (16, 2) and the base runs from (19, 16) to (13, 16),
            // as -14 / 4 truncates to -3.
            c.fillTriangle(16 - dy[k] / 4, 16 + dx[k] / 4, 16 + dx[k], 16 + dy[k], 16 + dy[k] / 4, 16 - dx[k] / 4, red);
        }
        // The discs come after the spikes and hide where their bases cross in the centre.
        c.fillEllipse(9, 9, 14, 14, rgb(0xF86020));
        c.fillEllipse(12, 12, 8, 8, hot);
        c.outline(kOutline);
        return c;
    }
    if (id == "fx_miss") {
        // Alpha is lowered for both the puffs and the outline so the miss effect looks like thin
        // smoke.
        Rgba grey = withAlpha(rgb(0xD0D0D8), 220);
        c.fillEllipse(4, 10, 12, 10, grey), c.fillEllipse(12, 6, 12, 12, grey), c.fillEllipse(17, 12, 11, 10, grey);
        c.ellipse(10, 10, 10, 8, rgb(0x8A8A96));
        c.line(2, 26, 8, 22, rgb(0xB0B0B8)), c.line(24, 26, 30, 22, rgb(0xB0B0B8));
        c.outline(withAlpha(kOutline, 160));
        return c;
    }
    if (id == "fx_bolt") {
        Rgba y = rgb(0xFFF060), w = rgb(0xFFFFFF);
        // The two triangles overlap around rows 14 to 16, which joins them into one zigzag. Moving
        // just one of them could break the bolt in two.
        c.fillTriangle(20, 0, 8, 16, 16, 16, y);
        c.fillTriangle(17, 14, 11, 31, 25, 13, y);
        c.line(18, 2, 11, 14, w), c.line(19, 15, 14, 27, w);
        c.outline(rgb(0xC06010));
        return c;
    }
    if (id == "fx_magic") {
        Rgba blue = rgb(0x60C0FF), violet = rgb(0xD080FF), w = rgb(0xFFFFFF);
        c.fillEllipse(4, 4, 24, 24, withAlpha(violet, 90));
        // Each entry is a centre and an arm length. The first one names std::array so the compiler
        // can deduce the list's type; the others can then be plain braces. The arms stay between 2
        // and 30, which leaves a border for the outline.
        for (auto [x, y, s] : {std::array<int, 3>{16, 16, 10}, {7, 7, 5}, {25, 8, 5}, {7, 25, 4}, {25, 24, 5}}) {
            // Four thin triangles meet at the centre to form a star, blue sideways and violet up
            // and down. The white pixels come last so the centre isn't painted over.
            c.fillTriangle(x - s, y, x, y - 2, x, y + 2, blue);
            c.fillTriangle(x + s, y, x, y - 2, x, y + 2, blue);
            c.fillTriangle(x, y - s, x - 2, y, x + 2, y, violet);
            c.fillTriangle(x, y + s, x - 2, y, x + 2, y, violet);
            c.set(x, y, w), c.set(x + 1, y, w), c.set(x, y + 1, w);
        }
        c.outline(rgb(0x3A2070));
        return c;
    }
    throw std::invalid_argument("no effect sprite " + id);
}

}  // namespace kestrune::sprites
