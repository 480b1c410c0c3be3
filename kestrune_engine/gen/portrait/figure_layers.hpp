#pragma once

// The layers of the portrait figure and the conventions they share. Only the
// figure's own source files include this header; the rest of the code base
// draws a figure through drawPerson.

#include <array>
#include <cstdint>
#include <span>

#include "kestrune_engine/gen/portrait/figure.hpp"
#include "kestrune_engine/gen/portrait/look.hpp"
#include "kestrune_engine/gen/portrait/pixels.hpp"
#include "kestrune_engine/gen/portrait/scene.hpp"

namespace kestrune::figure {

// Fixed colours shared by the layers.
inline constexpr uint32_t kGold = 0xC8A040;       // buttons, clasps, braid ties, default accent of ties
inline constexpr uint32_t kMailGrey = 0x7A7A84;
inline constexpr uint32_t kRingLight = 0xA8A8B4;
inline constexpr uint32_t kRingDark = 0x4A4A54;
inline constexpr uint32_t kMouth = 0x3A1414;      // mouth opening
inline constexpr uint32_t kTeeth = 0xF0ECE0;
inline constexpr uint32_t kWhite = 0xFFFFFF;

// The geometry of the look's race, age and sex. Pure, never fails.
G geometry(const Look& look);

// The torso outline: sloping shoulders from the shoulder line down to the
// full width 7 rows lower, then straight to the hips at the bottom edge.
std::array<Pt, 6> torsoOutline(const G& g);

// The eye row, and how far each eye sits from the centre: the left eye takes
// columns 58 - n and 59 - n, the right eye 60 + n and 61 + n.
inline int eyeRow(const G& g) { return g.headY - 1; }
inline int eyeOffset(const G& g) { return g.headRx >= 10 ? 3 : 2; }

// The mouth row.
int mouthRow(const G& g);

// The colour of strands drawn over hair and beards: darker over light hair,
// lighter over dark hair.
uint32_t strandColour(uint32_t hair);

// Where held things go, computed afresh for every call of a held-things
// layer. s is -1 when the figure holds things on the picture's left.
struct Holding {
    int s = 1;
    int Y = 0;   // the shoulder row
    int H = 0;   // half the shoulder width
    int R = 0;   // half the head's width
    int hx = 0;  // the hand point
    int hy = 0;
    uint32_t sleeve = 0;  // the forearm's colour
};
Holding holding(const Look& look, const G& g);

// A hand at (x, y) (rounded first), its thumb always on the picture-left.
void hand(MaskPic& pic, double x, double y, uint32_t skin);
// The forearm from the picture's bottom edge up to just below the hand.
void sleeve(MaskPic& pic, double x, double y, uint32_t colour);

// The ring pattern of mail over the mail-grey cells of the rectangle.
void rings(MaskPic& pic, int x, int y, int width, int height);

// A band over the top of the head, depth rows deep in the middle and bending
// down by up to dip more rows towards the temples.
void forehead(MaskPic& pic, const G& g, uint32_t colour, int depth, int dip);

// The details of the setting-specific outfits (suit to sailor), painted over
// the cloth torso and the neck; nothing for any other outfit.
void themeOutfit(MaskPic& pic, const Look& look, const G& g, std::span<const Pt> torso);

// The setting-specific headwear (cowboy to spaceHelm); nothing for any other.
void themeHat(MaskPic& pic, const Look& look, const G& g);

// The layers, in painting order (see drawPerson).
void behind(MaskPic& pic, const Look& look, const G& g);
void preHead(MaskPic& pic, const Look& look, const G& g);
void body(MaskPic& pic, const Look& look, const G& g);
void head(MaskPic& pic, const Look& look, const G& g);
void wraps(MaskPic& pic);
void features(MaskPic& pic, const Look& look, const G& g, const Scene& scene);
void beard(MaskPic& pic, const Look& look, const G& g);
void hatOver(MaskPic& pic, const Look& look, const G& g);
void prop(MaskPic& pic, const Look& look, const G& g, Prop entry);
void after(MaskPic& pic, const Look& look, const G& g);

} // namespace kestrune::figure
