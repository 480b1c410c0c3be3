#include "kestrune_engine/gen/portrait/backdrops.hpp"

#include <array>

namespace kestrune {

namespace {

struct BackdropRow {
    Bg bg;
    Scene scene;
    bool variant;  // the second argument of a painter that serves two members
    bool theme;    // painted by one of the setting scenes
};

// One row per member, in the order of Bg. The wild-land, underground and
// town scenes are not painted yet: those members show the base fill under
// their own light.
constexpr BackdropRow kRows[] = {
    {Bg::harbor, {0xA8C8E0, 0xFFF0D0, false}, false, false},
    {Bg::dusk, {0xD8784A, 0xF0A050, true}, false, false},
    {Bg::inn, {0xC88040, 0xF0A050, true}, false, false},
    {Bg::shop, {0xC8A060, 0xFFE8C0, false}, false, false},
    {Bg::forge, {0xD86828, 0xF08030, false}, false, false},
    {Bg::temple, {0xC8C0E0, 0xFFF0D8, true}, false, false},
    {Bg::seaTemple, {0x8AC8C8, 0xD8F8F0, true}, true, false},
    {Bg::street, {0xC8A878, 0xFFF0D0, false}, false, false},
    {Bg::nightStreet, {0x6A6AA0, 0xF0C060, true}, true, false},
    {Bg::alley, {0x6A7A90, 0xE0B060, false}, false, false},
    {Bg::library, {0xB08040, 0xF0C070, true}, false, false},
    {Bg::study, {0x7A80C0, 0xF0C070, true}, true, false},
    {Bg::manor, {0xC8A040, 0xF8F0E0, true}, false, false},
    {Bg::castle, {0x8A9AB0, 0xF0A040, true}, false, false},
    {Bg::stable, {0xC8A050, 0xF0C070, true}, false, false},
    {Bg::farm, {0xD8C060, 0xFFF0C0, false}, false, false},
    {Bg::forest, {0x80B060, 0xF0F0B0, false}, false, false},
    {Bg::moonwell, {0xA0C0E0, 0xC8E0FF, false}, false, false},
    {Bg::marsh, {0x8A9A6A, 0xE0E8C8, true}, true, false},
    {Bg::dwarfHall, {0xC0904A, 0xF0A040, true}, false, false},
    {Bg::mine, {0xA08050, 0xF0C060, false}, false, false},
    {Bg::lavaHall, {0xD86020, 0xF07028, false}, true, false},
    {Bg::mushroom, {0x70C0B0, 0x80E0D0, true}, false, false},
    {Bg::snow, {0xC0D0E0, 0xE0E8FF, false}, true, false},
    {Bg::longhouse, {0xC07838, 0xF09040, true}, false, false},
    {Bg::desert, {0xE0B060, 0xFFF0C0, false}, true, false},
    {Bg::tent, {0xD08040, 0xF0B050, true}, false, false},
    {Bg::lighthouse, {0xE0D090, 0xF0E0A0, false}, false, false},
    {Bg::cave, {0x6A7A90, 0x8AA8C8, true}, false, false},
    {Bg::camp, {0xD07030, 0xF08030, false}, false, false},
    {Bg::cellar, {0x8A6040, 0xE0A060, false}, false, false},
    {Bg::beach, {0xE0D0A0, 0xFFF4D8, false}, false, false},
    {Bg::nightwood, {0x6A8A70, 0xA8C8E0, false}, true, false},
    {Bg::hills, {0xA0A890, 0xF0F0E0, true}, false, false},
    {Bg::road, {0xB09A60, 0xFFF0C0, false}, false, false},
    {Bg::crypt, {0x8AA890, 0x90E0A0, false}, false, false},
    {Bg::sea, {0x8AB0C8, 0xE8F0F8, false}, false, false},
    {Bg::web, {0x9A9AA8, 0xC0D0E0, false}, false, false},
    {Bg::sunken, {0x6AA890, 0xA0E8C8, true}, false, false},
    {Bg::barrow, {0x7A9A60, 0x90E0A0, false}, true, false},
    {Bg::cliffs, {0x9AB8D0, 0xF0F4F8, false}, false, false},
    {Bg::briar, {0xA03028, 0xE06040, false}, false, false},
    {Bg::ruin, {0xE09060, 0xF0A070, true}, false, false},
    {Bg::storm, {0x8AA0C8, 0xC8D8FF, true}, true, false},
    {Bg::snowfield, {0xC0D0E0, 0xE0E8FF, false}, false, false},
    {Bg::ice, {0xA0D0F0, 0xE0F4FF, true}, false, false},
    {Bg::dunes, {0xE0B060, 0xFFF0C0, false}, false, false},
    {Bg::tomb, {0xD8B060, 0xF0C060, false}, false, false},
    {Bg::glassCity, {0xE07840, 0xF0A060, true}, false, false},
    {Bg::deep, {0x6AB8C8, 0x8AE8F0, true}, false, false},
    {Bg::rot, {0x9AA040, 0xC8D070, true}, true, false},
    {Bg::maw, {0x6A7A90, 0xA8C8F0, false}, false, false},
    {Bg::lava, {0xD86020, 0xF07028, false}, false, false},
    {Bg::bog, {0x8A9A6A, 0xE0E8C8, true}, false, false},
    {Bg::bridge, {0x5A8AC8, 0x80D0F0, true}, false, true},
    {Bg::lab, {0x8AB8D0, 0xE8F8FF, true}, false, true},
    {Bg::station, {0x6A8AA8, 0xC8F0FF, false}, false, true},
    {Bg::office, {0xB0A890, 0xF0E0B0, false}, false, true},
    {Bg::cityNight, {0x6A6AA0, 0xE0B0C8, true}, false, true},
    {Bg::lounge, {0xC08040, 0xF0B060, true}, false, true},
    {Bg::wasteland, {0xC08A50, 0xF0C080, false}, false, true},
    {Bg::bunker, {0xA09A70, 0xF0D890, false}, false, true},
    {Bg::saloon, {0xC89050, 0xF0C070, true}, false, true},
    {Bg::mesa, {0xE08050, 0xF8B060, true}, false, true},
    {Bg::neonStreet, {0xC040C0, 0x40E0F0, false}, false, true},
    {Bg::serverRoom, {0x30A0C0, 0x60F0D0, true}, false, true},
    {Bg::shipDeck, {0xB8D8F0, 0xFFF4D8, false}, false, true},
    {Bg::cabin, {0xC89050, 0xF0B060, true}, false, true},
    {Bg::graveyard, {0x7A8898, 0xC8D8E8, false}, false, true},
    {Bg::parlor, {0xA04050, 0xF0B060, true}, false, true},
    {Bg::foggyStreet, {0x8A8A80, 0xF0D890, true}, false, true},
    {Bg::workshop, {0xC89848, 0xF0C060, true}, false, true},
    {Bg::airship, {0xC8A060, 0xFFF0D0, false}, false, true},
    {Bg::factory, {0xC06030, 0xF08030, true}, false, true},
};

static_assert(std::size(kRows) == kBgCount, "one backdrop row per member");

constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (static_cast<std::size_t>(kRows[i].bg) != i) return false;
    }
    return true;
}
static_assert(rowsInOrder(), "backdrop rows follow the order of Bg");

} // namespace

Scene sceneOf(Bg bg) { return kRows[static_cast<std::size_t>(bg)].scene; }

Scene backdrop(MaskPic& pic, Bg bg) {
    pic.rect(0, 0, 120, 64, 0x181418);
    const BackdropRow& row = kRows[static_cast<std::size_t>(bg)];
    if (row.theme) return themeBackdrop(pic, bg);
    return row.scene;
}

void edge(MaskPic& pic, uint32_t frame) {
    pic.frame(0, 0, 120, 64, 0x2A1C08);
    pic.frame(1, 1, 118, 62, frame);
}

} // namespace kestrune
