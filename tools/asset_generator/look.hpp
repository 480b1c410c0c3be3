#pragma once

#include <string>
#include <vector>

#include "tools/asset_generator/canvas.hpp"

namespace kestrune {

// How one setting draws its land, buildings and people: the palette and the
// shape variants that the tile, sprite and frame routines pick from. The
// default (fantasy) look draws the built-in art; each setting theme draws its
// own folder with its own look.
struct Look {
    enum class Tree { round, pine, palm, dead, crystal, rooftop };
    enum class Peak { snowy, mesa, towers, crags, volcano, ridge };
    enum class Road { dirt, paved, cobbles, walkway, trail, sand };
    enum class Wall { stone, brick, logs, scrap, steel, ferrocrete, coral };
    enum class Floor { flagstones, concrete, plating, marble, tiles };
    enum class Boards { planks, grating, laminate, parquet, deck };
    enum class Door { wood, airlock, scrap, modern, brass };
    enum class Town { houses, domes, skyline, shacks, falseFronts, neon, port, gothic, smokestacks };
    enum class Entrance { cave, hatch, bunker, mine, seaCave, mausoleum, sewer, serviceHatch };
    enum class Ground { grass, moss, lawn, cracked, prairie, lot, island, moor };
    enum class Water { clear, coolant, harbour, murky, river, neon, sea, black, canal };
    enum class Counter { wood, console, bar, steel };

    std::string theme;  // "" for the built-in (fantasy) art

    Ground ground = Ground::grass;
    Rgba grass = rgb(0x4C9A3C), grassDark = rgb(0x357A2B), grassLight = rgb(0x74BE52);

    Water water = Water::clear;
    Rgba sea = rgb(0x2F6FC8), seaDark = rgb(0x1F4E9A), seaLight = rgb(0x86B8F0);

    Tree tree = Tree::round;
    Rgba leaf = rgb(0x2E7D32), leafDark = rgb(0x1B5E20), leafLight = rgb(0x5DAE4A), trunk = rgb(0x6D4C2F);

    Peak peak = Peak::snowy;
    Rgba rock = rgb(0x8A8580), rockDark = rgb(0x5A5550), rockLight = rgb(0xB8B2AA), peakCap = rgb(0xF4F6F8);

    Road road = Road::dirt;
    Rgba path = rgb(0xB8925E), pathDark = rgb(0x8E6C42), pathLight = rgb(0xD2B27E);

    Wall wall = Wall::stone;
    Rgba wallFace = rgb(0x7E7F8A), wallDark = rgb(0x44454E), wallLight = rgb(0xA4A5B0);

    Floor floor = Floor::flagstones;
    Rgba stone = rgb(0xA9A396), stoneDark = rgb(0x7D776B), stoneLight = rgb(0xC4BEB1);

    Boards boards = Boards::planks;
    Rgba wood = rgb(0xA0703C), woodDark = rgb(0x6E4A24), woodLight = rgb(0xC28E54);

    Door door = Door::wood;
    Rgba doorFace = rgb(0x8A5A2B), doorDark = rgb(0x5A3817), doorMetal = rgb(0x3A3A40);

    Town town = Town::houses;
    Rgba roof = rgb(0xB8432F), roofDark = rgb(0x7E2A1D), house = rgb(0xE8DCC0);

    Entrance entrance = Entrance::cave;
    Counter counter = Counter::wood;

    // The people: the cloth colours that outfits of the setting are made from.
    Rgba cloth1 = rgb(0x3557A8), cloth2 = rgb(0x9A3030), cloth3 = rgb(0x4D7A35), leather = rgb(0x7A5230);
    Rgba metal = rgb(0xB8BCC6), accent = rgb(0xE0B040);

    // The screen frame.
    Rgba frameFace = rgb(0x7A6A58), frameDark = rgb(0x3E342A), frameLight = rgb(0xB8A68C),
         frameInk = rgb(0xE8D8A8), frameFill = rgb(0x101018);
};

// The built-in look.
const Look& defaultLook();
// The eight setting themes, in the order of the templates: scifi, modern,
// postapoc, western, cyberpunk, pirate, horror, steampunk.
const std::vector<Look>& themeLooks();

}  // namespace kestrune
