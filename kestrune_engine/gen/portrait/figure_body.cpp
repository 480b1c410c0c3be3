/*
 * Paints the neck and the clothed torso from back to front, so that later shapes cover earlier
 * ones. body() fills the torso outline with cloth or mail grey, adds the neck, then branches on
 * the outfit for collars, panels and trimmings; an outfit without a branch goes to themeOutfit().
 * rings() turns flat mail grey into chain mail by testing pixel colours, so it has to run after
 * the grey is filled in.
 */
#include <cstdlib>

#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

// The pattern is counted from canvas coordinates, not from the rectangle's corner, so a mail torso
// and a coif that are painted separately still line up. A second pass over the same area adds
// nothing, because the pixels left grey fail the same test again.
void rings(MaskPic& pic, int x, int y, int width, int height) {
    pic.each(x, y, width, height, [&pic](int cx, int cy) -> std::optional<uint32_t> {
        // Only the grey of the mail takes rings; collars and tabards painted
        // later cover them.
        if (pic.at(cx, cy) != kMailGrey) return std::nullopt;
        // Halving the row moves the pattern one column every two rows. In row 40 the light rings
        // fall on even columns and in row 41 the dark ones on odd columns; rows 42 and 43 swap the
        // two, and row 44 starts over.
        const int k = cx + cy / 2;
        if (cy % 2 == 0) return k % 2 == 0 ? std::optional<uint32_t>(kRingLight) : std::nullopt;
        return k % 2 == 1 ? std::optional<uint32_t>(kRingDark) : std::nullopt;
    });
}

void body(MaskPic& pic, const Look& look, const G& g) {
    const int hY = g.headY;
    const int hRy = g.headRy;
    const int sY = g.shoulderY;
    const int sH = g.shoulderHalf;
    const int hH = g.hipHalf;
    const uint32_t cloth = look.cloth;
    const uint32_t trim = look.trim;
    const uint32_t skin = look.skin;
    const uint32_t dark = shade(cloth, 0.75);
    // Kept for reuse: the vest fills the same outline a second time, and themeOutfit() receives it
    // too.
    const auto torso = torsoOutline(g);

    // A robe without headwear has its hood lying behind the neck; the torso
    // covers its lower half.
    if (look.outfit == Out::robe && look.hat == Hat::none) pic.ellipse(60, sY, sH - 8, 4, dark);

    // A surcoat starts as full mail; its cloth colour goes only into the tabard laid over it
    // further down.
    if (look.outfit == Out::mail || look.outfit == Out::surcoat) {
        pic.poly(torso, kMailGrey);
        rings(pic, 60 - hH, sY, 2 * hH, 64 - sY);
    } else {
        pic.poly(torso, cloth);
    }

    // Dwarves have no neck: the head sits on the shoulders.
    if (look.race != Race::dwarf) {
        // The width is odd so that the neck centres on column 60: 7 covers columns 57 to 63, 5
        // covers 58 to 62.
        const int u = look.race == Race::gnome || look.age == Age::child ? 5 : 7;
        // The neck starts four rows above the bottom of the head's ellipse and ends at row sY + 2,
        // overlapping both head and torso so that no gap opens between them.
        const int t = hY + hRy - 4;
        pic.rect(60 - u / 2, t, u, sY - t + 3, skin);
    }

    switch (look.outfit) {
    case Out::tunic:
        pic.ellipse(60, sY, 8, 4, trim);
        // The smaller skin ellipse leaves only a rim of the trim visible as the collar. Several
        // necklines below rely on this order of trim first, skin second.
        pic.ellipse(60, sY, 6.5, 3, skin);
        pic.line(60, sY + 3, 60, sY + 9, trim);
        break;
    case Out::robe:
        pic.poly({{52, sY - 1}, {68, sY - 1}, {60, sY + 13}}, trim);
        pic.poly({{54, sY - 1}, {66, sY - 1}, {60, sY + 9}}, skin);
        pic.line(65 - sH, sY + 6, 66 - hH, 64, dark);
        pic.line(sH + 55, sY + 6, hH + 54, 64, dark);
        break;
    case Out::apron:
        pic.ellipse(60, sY, 7, 3.5, skin);
        pic.poly({{47, 64}, {49, sY + 9}, {71, sY + 9}, {73, 64}}, trim);
        pic.line(50, sY + 9, 53, sY, trim);
        pic.line(70, sY + 9, 67, sY, trim);
        pic.line(49, sY + 9, 70, sY + 9, shade(trim, 0.8));
        break;
    case Out::shawl: {
        pic.ellipse(60, sY + 1, 7, 4, skin);
        pic.poly({{59 - hH, 64},
                  {59 - sH, sY + 6},
                  {68 - sH, sY - 1},
                  {54, sY - 1},
                  {60, sY + 12},
                  {66, sY - 1},
                  {sH + 52, sY - 1},
                  {sH + 61, sY + 6},
                  {hH + 61, 64},
                  {72, 57},
                  {60, 61},
                  {48, 57}},
                 trim);
        // The fringe hangs lower towards the middle, following the point.
        const uint32_t fringe = shade(trim, 0.75);
        // Each strand is three pixels long and starts on the shawl's lower edge, which drops 4
        // rows over 12 columns. At distance 0 from the centre it covers rows 61 to 63, at 6 rows
        // 59 to 61, and from 12 outwards rows 57 to 59.
        for (int x = 62 - hH; x < hH + 58; x += 2) {
            const int off = std::abs(x - 60);
            const int k = off < 12 ? (12 - off) / 3 : 0;
            pic.line(x, 57 + k, x, 59 + k, fringe);
        }
        break;
    }
    case Out::coat:
        pic.poly({{53, sY}, {67, sY}, {60, sY + 14}}, trim);
        // Each lapel shares a whole side with the trim triangle, from its top corner to its point,
        // so no coat cloth shows between them.
        pic.poly({{53, sY}, {47, sY + 4}, {57, sY + 22}, {60, sY + 14}}, dark);
        pic.poly({{67, sY}, {73, sY + 4}, {63, sY + 22}, {60, sY + 14}}, dark);
        for (int y = sY + 16; y < 64; y += 5) pic.px(54, y, kGold);
        break;
    case Out::mail:
        pic.ellipse(60, sY, 8, 3.5, trim);
        pic.ellipse(60, sY, 6, 2.5, skin);
        break;
    case Out::plate:
        pic.line(60, sY + 4, 60, 64, mix(cloth, kWhite, 0.4));
        pic.poly({{51, sY}, {69, sY}, {67, sY + 5}, {53, sY + 5}}, shade(cloth, 0.85));
        for (const int px : {60 - (sH - 3), 60 + (sH - 3)}) {
            pic.ellipse(px, sY + 7, 10, 7, cloth);
            pic.ellipse(px, sY + 5, 8, 3, mix(cloth, kWhite, 0.35));
            pic.line(px - 9, sY + 10, px + 9, sY + 10, shade(cloth, 0.6));
        }
        // Drawn after the shoulder plates, which reach in towards the neck and could otherwise
        // cover its ends.
        pic.line(51, sY + 5, 69, sY + 5, trim);
        break;
    case Out::fur:
        pic.ellipse(60, sY + 1, 7, 3.5, skin);
        // Tufts of radius 3.5 set 3 columns apart overlap into a closed collar. The step also
        // raises x / 3 by exactly one each time, which makes the two shades alternate. Near the
        // shoulder ends the tufts drop three rows to follow the slope.
        for (int x = 59 - sH; x <= sH + 61; x += 3) {
            const int y = std::abs(x - 60) > sH - 6 ? sY + 6 : sY + 3;
            pic.ellipse(x, y, 3.5, 3.5, (x / 3) % 2 == 1 ? shade(trim, 0.85) : trim);
        }
        pic.disc(60, sY + 9, 2, kGold);
        break;
    case Out::leather:
        pic.ellipse(60, sY, 7, 3.5, skin);
        pic.line(66 - sH, sY + 2, hH + 50, 64, trim, 3);
        pic.rect(62, sY + 12, 4, 3, 0xA8A098);
        // The shoulder pieces follow the strap so that the left one hides its upper end.
        pic.ellipse(60 - (sH - 4), sY + 5, 7, 4, shade(cloth, 0.85));
        pic.ellipse(60 + (sH - 4), sY + 5, 7, 4, shade(cloth, 0.85));
        break;
    case Out::surcoat:
        pic.ellipse(60, sY, 8, 3.5, 0x5A5A64);
        pic.ellipse(60, sY, 6, 2.5, skin);
        // The tabard is narrower than the mail, so ringed sleeves stay visible on both sides of
        // it.
        pic.poly({{45, 64}, {48, sY + 3}, {72, sY + 3}, {75, 64}}, cloth);
        pic.line(48, sY + 3, 72, sY + 3, trim);
        pic.poly({{53, sY + 18}, {60, sY + 9}, {67, sY + 18}, {67, sY + 21}, {60, sY + 12}, {53, sY + 21}}, trim);
        break;
    case Out::dress:
        pic.rect(52, sY - 1, 16, 7, skin);
        pic.frame(51, sY - 1, 18, 8, trim);
        pic.rect(51, sY - 1, 18, 1, skin);  // clears the frame's top edge
        // The frame's lower edge is row sY + 6, so these dots sit directly beneath it.
        for (int x = 52; x <= 68; x += 2) pic.px(x, sY + 7, mix(trim, kWhite, 0.4));
        break;
    case Out::vest:
        // Here the trim is the shirt: it refills the whole torso, and the two cloth panels leave a
        // strip of it open, 8 pixels wide at the shoulders and 12 at the bottom.
        pic.poly(torso, trim);
        pic.ellipse(60, sY, 6, 3, skin);
        pic.poly({{60 - hH, 64}, {60 - sH, sY + 7}, {69 - sH, sY}, {56, sY}, {54, 64}}, cloth);
        pic.poly({{60 + hH, 64}, {60 + sH, sY + 7}, {sH + 51, sY}, {64, sY}, {66, 64}}, cloth);
        break;
    case Out::rags:
        pic.ellipse(60, sY + 1, 7, 3.5, skin);
        pic.rect(42, sY + 10, 7, 6, 0x7A5A30);
        pic.rect(70, sY + 12, 6, 6, 0x4A5A6A);
        for (const int x : {42, 45, 48}) pic.px(x, sY + 10, 0xC8B890);
        for (const int x : {70, 73, 75}) pic.px(x, sY + 12, 0xC8B890);
        for (int x = 63 - hH; x < hH + 57; x += 7) pic.line(x, sY + 8, x - 1, 64, dark);
        break;
    case Out::scales: {
        // Only cells still holding exactly the cloth colour take scales, so
        // the neck and any backdrop inside the rectangle stay plain.
        const uint32_t fleck = mix(cloth, kWhite, 0.2);
        pic.each(60 - hH, sY, 2 * hH, 64 - sY, [&](int x, int y) -> std::optional<uint32_t> {
            if (pic.at(x, y) != cloth) return std::nullopt;
            const int r = y - sY;
            // Scales are three rows high and four columns wide, and every second band is shifted
            // by two columns. With r = 0 the dark edges fall on x = 0, 4, 8; with r = 3 on x = 2,
            // 6, 10. The row where r % 3 is 2 is dark throughout and closes the band.
            const int e = (r / 3) % 2 == 1 ? x + 2 : x;
            if (r % 3 == 2 || e % 4 == 0) return dark;
            if (e % 4 == 1) return fleck;
            return std::nullopt;
        });
        // The belly panel comes after the scales; painted earlier, it would still be free of them,
        // but scale edges already drawn could not show through it either way only because it is
        // opaque here.
        pic.poly({{52, sY}, {68, sY}, {66, 64}, {54, 64}}, mix(cloth, 0xE0D890, 0.4));
        const uint32_t band = mix(cloth, 0xE0D890, 0.25);
        for (int y = sY + 3; y < 64; y += 3) pic.line(54, y, 65, y, band);
        break;
    }
    default:
        // The torso is already filled with the cloth colour and the neck painted when
        // themeOutfit() takes over.
        themeOutfit(pic, look, g, torso);
        break;
    }
}

} // namespace kestrune::figure
