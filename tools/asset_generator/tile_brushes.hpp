/*
 * Gives tile routines two kinds of drawing helper: those returning a Canvas hand back a whole
 * picture by value, while the void ones change a canvas the caller already holds, so a base must
 * exist before trees or houses go on it.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/asset_generator/canvas.hpp"
#include "tools/asset_generator/look.hpp"

// The brushes the tile routines share: noisy grounds, water, trees, houses,
// walls, floors, boards and door leaves, each drawn in a look.
namespace kestrune::tiles::brush {

inline constexpr int S = 32;
// Being inline, this is one shared object across every source file that includes the header.
inline const Rgba kInk = rgb(0x1A1410);
inline const Rgba kBlack = rgb(0x000000);

std::uint32_t seedOf(const Look& l, const char* what);
// Takes plain colours and a ready seed instead of a Look; swapping dark with light, or the two
// percentages, still compiles.
Canvas noisy(Rgba base, Rgba dark, Rgba light, std::uint32_t seed, int darkPct, int lightPct);
std::vector<std::pair<int, int>> spots(std::uint32_t seed, int cells, int margin);
void tuft(Canvas& c, int x, int y, Rgba dark, Rgba light);
Canvas groundOf(const Look& l, const char* what);
void waves(Canvas& c, Rgba light, std::uint32_t seed, int cells);
Canvas waterOf(const Look& l, int depth, const char* what);
void roundTree(Canvas& c, int x, int y, const Look& l);
void pineTree(Canvas& c, int x, int y, const Look& l);
void palmTree(Canvas& c, int x, int y, const Look& l);
void deadTree(Canvas& c, int x, int y, const Look& l);
void crystalTree(Canvas& c, int x, int y, const Look& l);
void rooftop(Canvas& c, int x, int y, const Look& l);
void treeAt(Canvas& c, int x, int y, const Look& l);
void house(Canvas& c, int x, int y, int w, Rgba roofColour, Rgba roofDark, Rgba wallColour);
Canvas wallOf(const Look& l, const char* what);
Canvas floorOf(const Look& l, const char* what);
Canvas boardsOf(const Look& l, const char* what);
// The look comes before the position here, unlike in the tree brushes.
void doorLeaf(Canvas& c, const Look& l, int x, int y, int w, int h);

} // namespace kestrune::tiles::brush
