#pragma once

#include <string>

#include "tools/asset_generator/canvas.hpp"
#include "tools/asset_generator/look.hpp"

namespace kestrune {

// A standing person, front view, from a palette and a few features. Every
// person, class and humanoid foe is one of these.
struct Figure {
    enum class Hair { shortCut, long_, bald, bun, wild };
    enum class Head { none, hood, helmet, pointyHat, crown, cap, wideHat, tricorn, topHat, visor, bandana,
                      circlet, featherCap, mohawk, goggles, horns };
    enum class Held { none, sword, staff, glowStaff, bow, axe, pistol, rifle, lute, book, lantern, spear,
                      dagger, mace, hammer, wrench, club, scythe, laptop, crook, torch };
    enum class Build { normal, child, stout, big };

    Rgba skin = rgb(0xF0C8A0), hair = rgb(0x6A4020), tunic = rgb(0x3557A8), legs = rgb(0x4A3A2A),
         boots = rgb(0x3A2816);
    Rgba headgear = rgb(0x8A8A90), belt = rgb(0x5A3A1A), cape = {}, trim = {};
    Hair hairStyle = Hair::shortCut;
    Head head = Head::none;
    Held held = Held::none;
    Build build = Build::normal;
    bool robe = false, beard = false, shield = false, armour = false, ribs = false, glowEyes = false,
         apron = false, cross = false, mask = false, sash = false;
    Rgba shieldColour = rgb(0x8A2A2A), eyes = rgb(0x1A1A2A), heldColour = {};
};

Canvas drawFigure(const Figure& f);

namespace sprites {

// The party on the map, the class portraits, the townsfolk, the vehicles
// and combat effects, each drawn in a look.
Canvas party(const Look& l);
Canvas classSprite(const Look& l, const std::string& id);
Canvas npc(const Look& l, const std::string& id);
Canvas monster(const std::string& id);
Canvas vehicle(const Look& l, const std::string& id);
Canvas effect(const std::string& id);

}  // namespace sprites
}  // namespace kestrune
