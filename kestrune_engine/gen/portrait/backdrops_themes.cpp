/*
 * Paints the setting scenes through a small table of members and painters. The light and frame
 * colours are not repeated here but read through sceneOf, so they are changed in the main backdrop
 * table.
 */
#include "kestrune_engine/gen/portrait/backdrops.hpp"
#include "kestrune_engine/gen/portrait/theme_scenes.hpp"

namespace kestrune {

namespace {

struct ThemeRow {
    Bg bg;
    void (*paint)(MaskPic&);
};

// Rows are found by searching for the member, so their order is free, unlike that of the main
// table.
constexpr ThemeRow kThemeRows[] = {
    {Bg::bridge, scene::bridge},
    {Bg::lab, scene::lab},
    {Bg::station, scene::station},
    {Bg::office, scene::office},
    {Bg::cityNight, scene::cityNight},
    {Bg::lounge, scene::lounge},
    {Bg::wasteland, scene::wasteland},
    {Bg::bunker, scene::bunker},
    {Bg::saloon, scene::saloon},
    {Bg::mesa, scene::mesa},
    {Bg::neonStreet, scene::neonStreet},
    {Bg::serverRoom, scene::serverRoom},
    {Bg::shipDeck, scene::shipDeck},
    {Bg::cabin, scene::cabin},
    {Bg::graveyard, scene::graveyard},
    {Bg::parlor, scene::parlor},
    {Bg::foggyStreet, scene::foggyStreet},
    {Bg::workshop, scene::workshop},
    {Bg::airship, scene::airship},
    {Bg::factory, scene::factory},
};

} // namespace

Scene themeBackdrop(MaskPic& pic, Bg bg) {
    for (const ThemeRow& row : kThemeRows) {
        if (row.bg == bg) {
            row.paint(pic);
            return sceneOf(bg);
        }
    }
    // Reached when no row matches; the canvas is left as the caller had it.
    return Scene{0x808080, 0xF0F0F0, false};
}

} // namespace kestrune
