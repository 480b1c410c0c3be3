/*
 * Maps each backdrop member to its light and frame colours and to the function that paints it.
 * Lookups index the table directly by the enum value, which works because two compile-time checks
 * tie the row count and row order to Bg. backdrop lays a dark ground and then calls the row's
 * painter, or hands the setting scenes to themeBackdrop, which comes back to sceneOf for the
 * Scene. edge is separate, so a caller can draw the figure between the backdrop and the frame.
 */
#include "kestrune_engine/gen/portrait/backdrops.hpp"

#include <array>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune {

namespace {

// The painter of a member, in one of its three shapes: without arguments,
// with the variant flag, or with the flag and making its own Scene.
struct Painter {
    // At most one of the three pointers is set, since each constructor fills just one. backdrop
    // tests them to find the shape to call.
    void (*plain)(MaskPic&) = nullptr;
    void (*flagged)(MaskPic&, bool) = nullptr;
    Scene (*own)(MaskPic&, bool) = nullptr;

    // Leaves all three pointers null, which is what the rows of the setting scenes get.
    constexpr Painter() = default;
    // The three converting constructors are not explicit, so a table row can name a scene function
    // directly and its signature selects the pointer.
    constexpr Painter(void (*p)(MaskPic&)) : plain(p) {}
    constexpr Painter(void (*p)(MaskPic&, bool)) : flagged(p) {}
    constexpr Painter(Scene (*p)(MaskPic&, bool)) : own(p) {}
};

// One line of the table: what to paint for a member and which Scene goes with it.
struct BackdropRow {
    // Used by the order check only; lookups rely on the position of the row.
    Bg bg;
    // The Scene returned by sceneOf. backdrop returns it too, unless the painter makes its own.
    Scene scene;
    // For example, temple and seaTemple share scene::temple, with false in the first row and true
    // in the second.
    bool variant;     // the second argument of a painter that serves two members
    // When true, paint stays empty and the painter comes from the table behind themeBackdrop, so a
    // new setting scene needs a row in both tables.
    bool theme;       // painted by one of the setting scenes
    Painter paint{};  // none for the setting scenes
};

// One row per member, in the order of Bg.
constexpr BackdropRow kRows[] = {
    {Bg::harbor, {0xA8C8E0, 0xFFF0D0, false}, false, false, scene::harbor},
    {Bg::dusk, {0xD8784A, 0xF0A050, true}, false, false, scene::dusk},
    {Bg::inn, {0xC88040, 0xF0A050, true}, false, false, scene::inn},
    {Bg::shop, {0xC8A060, 0xFFE8C0, false}, false, false, scene::shop},
    {Bg::forge, {0xD86828, 0xF08030, false}, false, false, scene::forge},
    {Bg::temple, {0xC8C0E0, 0xFFF0D8, true}, false, false, scene::temple},
    {Bg::seaTemple, {0x8AC8C8, 0xD8F8F0, true}, true, false, scene::temple},
    {Bg::street, {0xC8A878, 0xFFF0D0, false}, false, false, scene::street},
    {Bg::nightStreet, {0x6A6AA0, 0xF0C060, true}, true, false, scene::street},
    {Bg::alley, {0x6A7A90, 0xE0B060, false}, false, false, scene::alley},
    {Bg::library, {0xB08040, 0xF0C070, true}, false, false, scene::library},
    {Bg::study, {0x7A80C0, 0xF0C070, true}, true, false, scene::library},
    {Bg::manor, {0xC8A040, 0xF8F0E0, true}, false, false, scene::manor},
    {Bg::castle, {0x8A9AB0, 0xF0A040, true}, false, false, scene::castle},
    {Bg::stable, {0xC8A050, 0xF0C070, true}, false, false, scene::stable},
    {Bg::farm, {0xD8C060, 0xFFF0C0, false}, false, false, scene::farm},
    {Bg::forest, {0x80B060, 0xF0F0B0, false}, false, false, scene::forest},
    {Bg::moonwell, {0xA0C0E0, 0xC8E0FF, false}, false, false, scene::moonwell},
    {Bg::marsh, {0x8A9A6A, 0xE0E8C8, true}, true, false, scene::marsh},
    {Bg::dwarfHall, {0xC0904A, 0xF0A040, true}, false, false, scene::dwarfHall},
    {Bg::mine, {0xA08050, 0xF0C060, false}, false, false, scene::mine},
    {Bg::lavaHall, {0xD86020, 0xF07028, false}, true, false, scene::lava},
    {Bg::mushroom, {0x70C0B0, 0x80E0D0, true}, false, false, scene::mushroom},
    {Bg::snow, {0xC0D0E0, 0xE0E8FF, false}, true, false, scene::snow},
    {Bg::longhouse, {0xC07838, 0xF09040, true}, false, false, scene::longhouse},
    {Bg::desert, {0xE0B060, 0xFFF0C0, false}, true, false, scene::desert},
    {Bg::tent, {0xD08040, 0xF0B050, true}, false, false, scene::tent},
    {Bg::lighthouse, {0xE0D090, 0xF0E0A0, false}, false, false, scene::lighthouse},
    {Bg::cave, {0x6A7A90, 0x8AA8C8, true}, false, false, scene::cave},
    {Bg::camp, {0xD07030, 0xF08030, false}, false, false, scene::camp},
    {Bg::cellar, {0x8A6040, 0xE0A060, false}, false, false, scene::cellar},
    {Bg::beach, {0xE0D0A0, 0xFFF4D8, false}, false, false, scene::beach},
    {Bg::nightwood, {0x6A8A70, 0xA8C8E0, false}, true, false, scene::forest},
    {Bg::hills, {0xA0A890, 0xF0F0E0, true}, false, false, scene::hills},
    {Bg::road, {0xB09A60, 0xFFF0C0, false}, false, false, scene::road},
    {Bg::crypt, {0x8AA890, 0x90E0A0, false}, false, false, scene::crypt},
    {Bg::sea, {0x8AB0C8, 0xE8F0F8, false}, false, false, scene::sea},
    {Bg::web, {0x9A9AA8, 0xC0D0E0, false}, false, false, scene::web},
    {Bg::sunken, {0x6AA890, 0xA0E8C8, true}, false, false, scene::sunken},
    {Bg::barrow, {0x7A9A60, 0x90E0A0, false}, true, false, scene::crypt},
    {Bg::cliffs, {0x9AB8D0, 0xF0F4F8, false}, false, false, scene::cliffs},
    {Bg::briar, {0xA03028, 0xE06040, false}, false, false, scene::briar},
    {Bg::ruin, {0xE09060, 0xF0A070, true}, false, false, scene::ruin},
    {Bg::storm, {0x8AA0C8, 0xC8D8FF, true}, true, false, scene::sea},
    {Bg::snowfield, {0xC0D0E0, 0xE0E8FF, false}, false, false, scene::snow},
    {Bg::ice, {0xA0D0F0, 0xE0F4FF, true}, false, false, scene::ice},
    {Bg::dunes, {0xE0B060, 0xFFF0C0, false}, false, false, scene::desert},
    {Bg::tomb, {0xD8B060, 0xF0C060, false}, false, false, scene::tomb},
    {Bg::glassCity, {0xE07840, 0xF0A060, true}, false, false, scene::glassCity},
    {Bg::deep, {0x6AB8C8, 0x8AE8F0, true}, false, false, scene::deep},
    {Bg::rot, {0x9AA040, 0xC8D070, true}, true, false, scene::mushroom},
    {Bg::maw, {0x6A7A90, 0xA8C8F0, false}, false, false, scene::maw},
    {Bg::lava, {0xD86020, 0xF07028, false}, false, false, scene::lava},
    {Bg::bog, {0x8A9A6A, 0xE0E8C8, true}, false, false, scene::marsh},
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

// With a row missing, the last member would index past the end of the table.
static_assert(std::size(kRows) == kBgCount, "one backdrop row per member");

// Compares each row's member with its position. seaTemple is the seventh row, so its enum value
// must be 6; swapping two rows or inserting a member in the middle of Bg without moving its row
// stops the build instead of showing the wrong picture.
constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (static_cast<std::size_t>(kRows[i].bg) != i) return false;
    }
    return true;
}
static_assert(rowsInOrder(), "backdrop rows follow the order of Bg");

} // namespace

// There is no range check, so bg has to be a real member of Bg.
Scene sceneOf(Bg bg) { return kRows[static_cast<std::size_t>(bg)].scene; }

Scene backdrop(MaskPic& pic, Bg bg) {
    // The ground covers the whole 120 by 64 canvas first, so pixels a painter leaves out show this
    // dark tone and not earlier content.
    pic.rect(0, 0, 120, 64, 0x181418);
    const BackdropRow& row = kRows[static_cast<std::size_t>(bg)];
    // Tested before the painters, because a theme row has none: without this line it would fall
    // through all the tests and leave only the dark ground.
    if (row.theme) return themeBackdrop(pic, bg);
    const Painter& paint = row.paint;
    // This shape builds its Scene while painting, so its result is returned in place of the one in
    // the row.
    if (paint.own) return paint.own(pic, row.variant);
    // The remaining two shapes return nothing. They fall through to the Scene stored in the row.
    if (paint.flagged) {
        paint.flagged(pic, row.variant);
    } else if (paint.plain) {
        paint.plain(pic);
    }
    return row.scene;
}

void edge(MaskPic& pic, uint32_t frame) {
    pic.frame(0, 0, 120, 64, 0x2A1C08);
    // Inset by one pixel on each side, hence 120 - 2 = 118 and 64 - 2 = 62.
    pic.frame(1, 1, 118, 62, frame);
}

} // namespace kestrune
