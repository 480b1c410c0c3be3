/*
 * Holds the palettes and motif choices for a default look and eight themed ones. Each builder
 * starts from a default Look and overwrites what its theme changes, so a field it does not mention
 * keeps the default value. Enum fields pick a motif, such as the kind of tree or wall, and the
 * colour fields beside them give its shades. The builders are private to this code and run once,
 * when the list of themes is first asked for; after that, callers share the same constant objects.
 */
#include "tools/asset_generator/look.hpp"

namespace kestrune {

// Returns the look with no overrides, the same starting point the theme builders use. Changing a
// default in Look therefore also changes each theme that leaves that field alone.
const Look& defaultLook() {
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Look look;
    return look;
}

namespace {

// The fullest kind of builder: it sets every motif and colour that any of the eight themes sets,
// so it can serve as a checklist when adding another.
Look scifi() {
    Look l;
    l.theme = "scifi";
    l.ground = Look::Ground::moss;
    // The shades of one material are assigned in a single statement joined by commas. They are
    // separate assignments, so leaving one out compiles and silently keeps the default shade.
    l.grass = rgb(0x3E8C7A), l.grassDark = rgb(0x2A6658), l.grassLight = rgb(0x6CC2A8);
    l.water = Look::Water::coolant;
    l.sea = rgb(0x1EA8C8), l.seaDark = rgb(0x107890), l.seaLight = rgb(0x9AF4FF);
    l.tree = Look::Tree::crystal;
    l.leaf = rgb(0x9A5CE0), l.leafDark = rgb(0x5E2FA0), l.leafLight = rgb(0xE0C4FF), l.trunk = rgb(0x4A3A6A);
    l.peak = Look::Peak::ridge;
    l.rock = rgb(0x7A7090), l.rockDark = rgb(0x4A4260), l.rockLight = rgb(0xA8A0C0), l.peakCap = rgb(0xC8C0E0);
    l.road = Look::Road::walkway;
    l.path = rgb(0x8C949E), l.pathDark = rgb(0x5C646E), l.pathLight = rgb(0xB4BCC6);
    l.wall = Look::Wall::steel;
    l.wallFace = rgb(0x6A7684), l.wallDark = rgb(0x38424E), l.wallLight = rgb(0x9AA6B4);
    l.floor = Look::Floor::plating;
    l.stone = rgb(0x9AA2AC), l.stoneDark = rgb(0x6A727C), l.stoneLight = rgb(0xC0C8D2);
    l.boards = Look::Boards::grating;
    l.wood = rgb(0x5A626C), l.woodDark = rgb(0x30363E), l.woodLight = rgb(0x848C96);
    l.door = Look::Door::airlock;
    // The door face and the frame face further down are both 8A96A4. They are separate literals,
    // so a change to one must be repeated in the other to keep them matched.
    l.doorFace = rgb(0x8A96A4), l.doorDark = rgb(0x4A5460), l.doorMetal = rgb(0xE8C020);
    l.town = Look::Town::domes;
    l.roof = rgb(0xC8D4E0), l.roofDark = rgb(0x7C8A98), l.house = rgb(0x5AC8F0);
    l.entrance = Look::Entrance::hatch;
    l.counter = Look::Counter::console;
    l.cloth1 = rgb(0x3A5A8A), l.cloth2 = rgb(0xD0D8E0), l.cloth3 = rgb(0x4A8A6A), l.leather = rgb(0x505860);
    l.metal = rgb(0xC8D0DA), l.accent = rgb(0x40E0F0);
    l.frameFace = rgb(0x8A96A4), l.frameDark = rgb(0x3A424E), l.frameLight = rgb(0xD0D8E2),
    l.frameInk = rgb(0x60F0FF), l.frameFill = rgb(0x0A1018);
    return l;
}

// Sets tree, peak and boards motifs but no leaf, trunk, rock, peak cap or wood colours, so those
// three are drawn from the default palette. A change to the default greens, greys or browns shows
// up here too.
Look modern() {
    Look l;
    l.theme = "modern";
    l.ground = Look::Ground::lawn;
    l.grass = rgb(0x5AA848), l.grassDark = rgb(0x448A36), l.grassLight = rgb(0x7CC266);
    l.water = Look::Water::harbour;
    l.sea = rgb(0x3A6A8C), l.seaDark = rgb(0x264C68), l.seaLight = rgb(0x8AB4D0);
    l.tree = Look::Tree::round;
    l.peak = Look::Peak::crags;
    l.road = Look::Road::paved;
    // The light shade, E8E4D0, is far from the dark surface, 4A4C52, and so acts as a contrasting
    // colour rather than a highlight. The other two themes with a paved road also pair a dark
    // surface with a strongly contrasting light shade.
    l.path = rgb(0x4A4C52), l.pathDark = rgb(0x34363A), l.pathLight = rgb(0xE8E4D0);
    l.wall = Look::Wall::brick;
    l.wallFace = rgb(0xA04A36), l.wallDark = rgb(0x5E2A1E), l.wallLight = rgb(0xC87A60);
    l.floor = Look::Floor::tiles;
    l.stone = rgb(0xD8D8D4), l.stoneDark = rgb(0xA0A09C), l.stoneLight = rgb(0xF0F0EC);
    l.boards = Look::Boards::parquet;
    l.door = Look::Door::modern;
    l.doorFace = rgb(0x5A4030), l.doorDark = rgb(0x36261A), l.doorMetal = rgb(0xD8C070);
    l.town = Look::Town::skyline;
    l.roof = rgb(0x7A8490), l.roofDark = rgb(0x4A525C), l.house = rgb(0xF0E080);
    l.entrance = Look::Entrance::bunker;
    l.counter = Look::Counter::steel;
    l.cloth1 = rgb(0x2A2E38), l.cloth2 = rgb(0xE8E8E8), l.cloth3 = rgb(0x4A5A3A), l.leather = rgb(0x3A2A20);
    // The accent and the light frame colour below are the same D4AF37, written twice; change both
    // to keep them equal.
    l.metal = rgb(0x9098A0), l.accent = rgb(0xD4AF37);
    l.frameFace = rgb(0x1A1A1C), l.frameDark = rgb(0x000000), l.frameLight = rgb(0xD4AF37),
    l.frameInk = rgb(0xF0D060), l.frameFill = rgb(0x0C0C0E);
    return l;
}

// Overrides everything the fullest theme does except the counter, which keeps its default motif.
Look postapoc() {
    Look l;
    l.theme = "postapoc";
    l.ground = Look::Ground::cracked;
    l.grass = rgb(0xA08660), l.grassDark = rgb(0x6E5A3E), l.grassLight = rgb(0xC0A67E);
    l.water = Look::Water::murky;
    l.sea = rgb(0x5A6A3A), l.seaDark = rgb(0x3A4626), l.seaLight = rgb(0x8A9A5A);
    // The dead tree is shared with the horror theme. The motif is the same and the leaf and trunk
    // colours set them apart: browns here, near blacks there.
    l.tree = Look::Tree::dead;
    l.leaf = rgb(0x6A5E50), l.leafDark = rgb(0x463C32), l.leafLight = rgb(0x8E8272), l.trunk = rgb(0x5A4E42);
    // The mesa is used by the western theme as well, so a change to that motif affects both.
    l.peak = Look::Peak::mesa;
    l.rock = rgb(0xB0683C), l.rockDark = rgb(0x7A4222), l.rockLight = rgb(0xD08A5A), l.peakCap = rgb(0xC87C4A);
    l.road = Look::Road::paved;
    l.path = rgb(0x5E5A56), l.pathDark = rgb(0x3E3A36), l.pathLight = rgb(0xC8B050);
    l.wall = Look::Wall::scrap;
    l.wallFace = rgb(0x8A5A3A), l.wallDark = rgb(0x4E3220), l.wallLight = rgb(0xB07E54);
    l.floor = Look::Floor::concrete;
    l.stone = rgb(0x9C968C), l.stoneDark = rgb(0x6E6860), l.stoneLight = rgb(0xB8B2A8);
    l.boards = Look::Boards::planks;
    l.wood = rgb(0x8A7050), l.woodDark = rgb(0x5A4630), l.woodLight = rgb(0xA88C68);
    l.door = Look::Door::scrap;
    l.doorFace = rgb(0x7A6A5A), l.doorDark = rgb(0x4A3E32), l.doorMetal = rgb(0xA8542A);
    l.town = Look::Town::shacks;
    l.roof = rgb(0x9A7A5A), l.roofDark = rgb(0x5E4A36), l.house = rgb(0x8A8A80);
    l.entrance = Look::Entrance::bunker;
    l.cloth1 = rgb(0x6A5A42), l.cloth2 = rgb(0x8A3A2A), l.cloth3 = rgb(0x5A6A4A), l.leather = rgb(0x5A4028);
    l.metal = rgb(0x9A8A7A), l.accent = rgb(0xD0A040);
    l.frameFace = rgb(0x8A4A2A), l.frameDark = rgb(0x4A2614), l.frameLight = rgb(0xC07A4A),
    l.frameInk = rgb(0xE8C890), l.frameFill = rgb(0x16100C);
    return l;
}

// Leaves floor and door alone, both motif and colours, so stone floors and doors look as they do
// by default. Boards are set in full, motif and wood shades.
Look western() {
    Look l;
    l.theme = "western";
    l.ground = Look::Ground::prairie;
    l.grass = rgb(0xB4A65A), l.grassDark = rgb(0x8A7E3E), l.grassLight = rgb(0xD4C87C);
    l.water = Look::Water::river;
    l.sea = rgb(0x4A7EA0), l.seaDark = rgb(0x305A78), l.seaLight = rgb(0x94C0D8);
    l.tree = Look::Tree::pine;
    l.leaf = rgb(0x3A6A3A), l.leafDark = rgb(0x264A28), l.leafLight = rgb(0x5A8A50), l.trunk = rgb(0x6A4A2A);
    l.peak = Look::Peak::mesa;
    l.rock = rgb(0xC06A3A), l.rockDark = rgb(0x84401E), l.rockLight = rgb(0xE0925C), l.peakCap = rgb(0xD8844E);
    l.road = Look::Road::trail;
    l.path = rgb(0xB08A5A), l.pathDark = rgb(0x84643C), l.pathLight = rgb(0xCCA878);
    l.wall = Look::Wall::logs;
    l.wallFace = rgb(0x8A5E34), l.wallDark = rgb(0x56381C), l.wallLight = rgb(0xB07E4C);
    l.boards = Look::Boards::planks;
    l.wood = rgb(0xA87A46), l.woodDark = rgb(0x74502A), l.woodLight = rgb(0xC89A62);
    l.town = Look::Town::falseFronts;
    l.roof = rgb(0x9A6A3A), l.roofDark = rgb(0x6A4422), l.house = rgb(0xC8A070);
    l.entrance = Look::Entrance::mine;
    // The bar counter is shared with the pirate theme, while the wood shades differ: A87A46 here
    // and 9A6A3A there.
    l.counter = Look::Counter::bar;
    l.cloth1 = rgb(0x6A4A2E), l.cloth2 = rgb(0x8A2A22), l.cloth3 = rgb(0x3A5A7A), l.leather = rgb(0x8A5A30);
    l.metal = rgb(0xA8A8A8), l.accent = rgb(0xE0B048);
    l.frameFace = rgb(0x9A6E3E), l.frameDark = rgb(0x5A3C1C), l.frameLight = rgb(0xC89A62),
    l.frameInk = rgb(0xE8D0A0), l.frameFill = rgb(0x1A120A);
    return l;
}

// Sets the same full list of fields as the scifi theme and shares its plating floor and airlock
// door, told apart by colour alone.
Look cyberpunk() {
    Look l;
    l.theme = "cyberpunk";
    l.ground = Look::Ground::lot;
    l.grass = rgb(0x3A3846), l.grassDark = rgb(0x26242E), l.grassLight = rgb(0x56526A);
    l.water = Look::Water::neon;
    // The light sea shade is a bright magenta over dark blue, not a paler blue, so lightening it
    // towards the base colour would lose the contrast.
    l.sea = rgb(0x1A2450), l.seaDark = rgb(0x10163A), l.seaLight = rgb(0xE040C0);
    l.tree = Look::Tree::rooftop;
    // Two signal colours tie this theme together. 30F0E0 is used for light leaves, houses, the
    // accent and the frame ink, and FF3AA0 for the peak cap, door metal and light frame edge. Each
    // use is its own literal, so a new tone has to be entered in all of them.
    l.leaf = rgb(0x4A4A5E), l.leafDark = rgb(0x2A2A38), l.leafLight = rgb(0x30F0E0), l.trunk = rgb(0x202028);
    l.peak = Look::Peak::towers;
    l.rock = rgb(0x3A3E58), l.rockDark = rgb(0x20223A), l.rockLight = rgb(0x6A70A0), l.peakCap = rgb(0xFF3AA0);
    l.road = Look::Road::paved;
    l.path = rgb(0x2A2A34), l.pathDark = rgb(0x18181E), l.pathLight = rgb(0x30E0F0);
    l.wall = Look::Wall::ferrocrete;
    l.wallFace = rgb(0x5A5C66), l.wallDark = rgb(0x2E3038), l.wallLight = rgb(0x80828E);
    l.floor = Look::Floor::plating;
    l.stone = rgb(0x5A6070), l.stoneDark = rgb(0x3A3E4A), l.stoneLight = rgb(0x7E8496);
    l.boards = Look::Boards::laminate;
    l.wood = rgb(0x7A6A8A), l.woodDark = rgb(0x4E4260), l.woodLight = rgb(0x9C8CB0);
    l.door = Look::Door::airlock;
    l.doorFace = rgb(0x4A4E5E), l.doorDark = rgb(0x2A2C38), l.doorMetal = rgb(0xFF3AA0);
    l.town = Look::Town::neon;
    l.roof = rgb(0x2A2C40), l.roofDark = rgb(0x16182A), l.house = rgb(0x30F0E0);
    l.entrance = Look::Entrance::serviceHatch;
    l.counter = Look::Counter::steel;
    l.cloth1 = rgb(0x2A2A3A), l.cloth2 = rgb(0xE02A8A), l.cloth3 = rgb(0x2AC0D0), l.leather = rgb(0x1E1E26);
    l.metal = rgb(0xA0A8C0), l.accent = rgb(0x30F0E0);
    l.frameFace = rgb(0x141424), l.frameDark = rgb(0x06060E), l.frameLight = rgb(0xFF3AA0),
    l.frameInk = rgb(0x30F0E0), l.frameFill = rgb(0x08080E);
    return l;
}

// Like the western theme, it leaves floor and door at their defaults, including the stone and door
// colours.
Look pirate() {
    Look l;
    l.theme = "pirate";
    l.ground = Look::Ground::island;
    l.grass = rgb(0x58B040), l.grassDark = rgb(0x3E8A2E), l.grassLight = rgb(0x86D05E);
    l.water = Look::Water::sea;
    l.sea = rgb(0x1E9AB0), l.seaDark = rgb(0x12708A), l.seaLight = rgb(0x9AECF0);
    l.tree = Look::Tree::palm;
    l.leaf = rgb(0x3A9A30), l.leafDark = rgb(0x24701E), l.leafLight = rgb(0x6AC84A), l.trunk = rgb(0x9A7040);
    l.peak = Look::Peak::volcano;
    // The cap is a vivid orange, F05A20, against grey-brown rock, so here peakCap is not a lighter
    // rock shade as it is in the scifi theme.
    l.rock = rgb(0x5E5048), l.rockDark = rgb(0x3A302A), l.rockLight = rgb(0x86766A), l.peakCap = rgb(0xF05A20);
    l.road = Look::Road::sand;
    l.path = rgb(0xE0C88A), l.pathDark = rgb(0xC0A468), l.pathLight = rgb(0xF4E0AA);
    l.wall = Look::Wall::coral;
    l.wallFace = rgb(0xD8B8A0), l.wallDark = rgb(0x9A7A66), l.wallLight = rgb(0xF0D8C4);
    l.boards = Look::Boards::deck;
    l.wood = rgb(0x9A6A3A), l.woodDark = rgb(0x6A4422), l.woodLight = rgb(0xBA8A52);
    l.town = Look::Town::port;
    l.roof = rgb(0xC85A3A), l.roofDark = rgb(0x8A3A22), l.house = rgb(0xF0E8D0);
    l.entrance = Look::Entrance::seaCave;
    l.counter = Look::Counter::bar;
    l.cloth1 = rgb(0x1E3A6A), l.cloth2 = rgb(0xB02A2A), l.cloth3 = rgb(0xE8E0C8), l.leather = rgb(0x6A4424);
    l.metal = rgb(0xB0B4BC), l.accent = rgb(0xE8C040);
    l.frameFace = rgb(0x1E2E5A), l.frameDark = rgb(0x0E1630), l.frameLight = rgb(0xE0B840),
    l.frameInk = rgb(0xF0D070), l.frameFill = rgb(0x0A0E1E);
    return l;
}

// Recolours stone, wood and door without choosing a floor, boards or door motif, so the default
// shapes appear in this theme's darker shades. The counter motif is not set either.
Look horror() {
    Look l;
    l.theme = "horror";
    l.ground = Look::Ground::moor;
    // The light shade turns away from green: in 7A6A7A red and blue exceed green, while the other
    // two shades keep green highest.
    l.grass = rgb(0x5A5E48), l.grassDark = rgb(0x3E4232), l.grassLight = rgb(0x7A6A7A);
    l.water = Look::Water::black;
    l.sea = rgb(0x1E2430), l.seaDark = rgb(0x10141C), l.seaLight = rgb(0x5A6478);
    l.tree = Look::Tree::dead;
    l.leaf = rgb(0x2A2628), l.leafDark = rgb(0x161416), l.leafLight = rgb(0x4A4448), l.trunk = rgb(0x2E2A2A);
    l.peak = Look::Peak::crags;
    l.rock = rgb(0x3E3C44), l.rockDark = rgb(0x222128), l.rockLight = rgb(0x5E5C66), l.peakCap = rgb(0x7A7884);
    l.road = Look::Road::cobbles;
    l.path = rgb(0x9A948C), l.pathDark = rgb(0x4E4A46), l.pathLight = rgb(0xC0BAB0);
    l.wall = Look::Wall::stone;
    l.wallFace = rgb(0x56545E), l.wallDark = rgb(0x2E2C34), l.wallLight = rgb(0x76747E);
    l.stone = rgb(0x706C6A), l.stoneDark = rgb(0x4A4644), l.stoneLight = rgb(0x8A8684);
    l.wood = rgb(0x6A4E3A), l.woodDark = rgb(0x42301E), l.woodLight = rgb(0x86684E);
    l.doorFace = rgb(0x5A3A2A), l.doorDark = rgb(0x341E12), l.doorMetal = rgb(0x222226);
    l.town = Look::Town::gothic;
    l.roof = rgb(0x3A3442), l.roofDark = rgb(0x221E28), l.house = rgb(0x6A6270);
    l.entrance = Look::Entrance::mausoleum;
    l.cloth1 = rgb(0x2A2A30), l.cloth2 = rgb(0x6A1A20), l.cloth3 = rgb(0x3E4A3A), l.leather = rgb(0x3A2A20);
    l.metal = rgb(0xA0A0A8), l.accent = rgb(0xC0C0C8);
    l.frameFace = rgb(0x2A2A2E), l.frameDark = rgb(0x0E0E10), l.frameLight = rgb(0x6A6A74),
    l.frameInk = rgb(0xC8C0D0), l.frameFill = rgb(0x0A0A0C);
    return l;
}

// Mixes overrides and defaults within one material. Leaves are set but not the trunk, rock but not
// the peak cap, and parquet boards but not the wood shades; the counter motif is also left alone.
Look steampunk() {
    Look l;
    l.theme = "steampunk";
    l.ground = Look::Ground::lawn;
    l.grass = rgb(0x5E8A44), l.grassDark = rgb(0x466A32), l.grassLight = rgb(0x7EA860);
    l.water = Look::Water::canal;
    l.sea = rgb(0x3E5E5A), l.seaDark = rgb(0x2A423E), l.seaLight = rgb(0x7E9E98);
    l.tree = Look::Tree::round;
    l.leaf = rgb(0x3E6A30), l.leafDark = rgb(0x2A4A20), l.leafLight = rgb(0x628A4A);
    l.peak = Look::Peak::snowy;
    l.rock = rgb(0x6E6A66), l.rockDark = rgb(0x46423E), l.rockLight = rgb(0x948E88);
    l.road = Look::Road::cobbles;
    l.path = rgb(0x7A7068), l.pathDark = rgb(0x544A44), l.pathLight = rgb(0x9A8E84);
    l.wall = Look::Wall::brick;
    // Shares the brick wall with the modern theme, but in a darker, browner red: 8A4A32 against
    // A04A36.
    l.wallFace = rgb(0x8A4A32), l.wallDark = rgb(0x4E2A1C), l.wallLight = rgb(0xAE6A4E);
    l.floor = Look::Floor::marble;
    l.stone = rgb(0xD8D0C4), l.stoneDark = rgb(0xA89E90), l.stoneLight = rgb(0xF0EAE0);
    l.boards = Look::Boards::parquet;
    l.door = Look::Door::brass;
    l.doorFace = rgb(0x6A4028), l.doorDark = rgb(0x42261A), l.doorMetal = rgb(0xD4A040);
    l.town = Look::Town::smokestacks;
    l.roof = rgb(0x5A5A62), l.roofDark = rgb(0x3A3A40), l.house = rgb(0xA86A48);
    l.entrance = Look::Entrance::sewer;
    l.cloth1 = rgb(0x5A3A2A), l.cloth2 = rgb(0x2A3A4A), l.cloth3 = rgb(0x6A6A5A), l.leather = rgb(0x6A4428);
    l.metal = rgb(0xC8A050), l.accent = rgb(0xD08040);
    l.frameFace = rgb(0xB07A3A), l.frameDark = rgb(0x6A441C), l.frameLight = rgb(0xE8C070),
    l.frameInk = rgb(0xF0D890), l.frameFill = rgb(0x140E08);
    return l;
}

}  // namespace

// The one way to reach the themed looks, since the builders are hidden in the unnamed namespace; a
// new builder has no effect until it is added to this list. The default look is not among them and
// has to be fetched through defaultLook().
const std::vector<Look>& themeLooks() {
    // The builders run once, on the first call, and the order written here is the order callers
    // see. Inserting a theme anywhere but at the end shifts the index of those after it.
    static const std::vector<Look> looks = {scifi(), modern(), postapoc(), western(),
                                            cyberpunk(), pirate(), horror(), steampunk()};
    return looks;
}

}  // namespace kestrune
