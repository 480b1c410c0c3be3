#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/asset_generator/canvas.hpp"
#include "tools/asset_generator/font_art.hpp"
#include "tools/asset_generator/look.hpp"

namespace kestrune {

// One image asset: its id (the file name without ".png"), its size and the
// routine that draws it in a look.
struct ImageEntry {
    std::string id;
    int width = 32, height = 32;
    std::function<Canvas(const Look&)> draw;
};

struct FontEntry {
    std::string fontId;  // the module setting "font"
    std::string id;      // the sheet's file name without ".png"
    FontStyle style;
};

// The id tables of the built-in bundle, one per kind. These are every id
// that the editor, the engine, the generators and the templates name.
const std::vector<ImageEntry>& tileTable();
const std::vector<ImageEntry>& spriteTable();
const std::vector<ImageEntry>& dungeonTable();
const std::vector<ImageEntry>& uiTable();
const std::vector<FontEntry>& fontTable();
const std::vector<std::string>& soundTable();
// The music tracks that generated maps and dungeons play.
const std::vector<std::string>& musicTable();

// A setting theme's own art: which of the tables' ids it redraws in its look.
struct ThemeEntry {
    std::string theme;
    std::vector<std::string> tiles;
    std::vector<std::string> sprites;
    std::vector<std::string> ui;
    std::vector<std::string> music;  // played in the setting's own voice
};
const std::vector<ThemeEntry>& themeTable();

// The look that draws a theme's folder.
const Look& lookOf(const std::string& theme);
// The entry of an id in a table; throws for an unknown id.
const ImageEntry& entryOf(const std::vector<ImageEntry>& table, const std::string& id);

}  // namespace kestrune
