/*
 * Paints the head in two passes around a skin-coloured ellipse. preHead() lays down what belongs
 * behind the face, namely wrapping headwear and the back hair, and must run before head(), whose
 * skull then covers the middle and leaves only rims showing. head() adds ears, skull and front
 * hair in that order. Both passes ask hidesAllHair(), but a scarf is a case between: hair behind
 * it is still painted, while hair on the forehead is not.
 */
#include <cmath>

#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

namespace {

// Headwear that wraps the head and hides all hair, also behind it.
bool hidesAllHair(Hat hat) { return hat == Hat::hood || hat == Hat::veil || hat == Hat::furHood || hat == Hat::coif; }

// The cape of a hood or fur hood, over the shoulders.
void hoodCape(MaskPic& pic, const G& g, uint32_t colour) {
    const int hY = g.headY;
    const int hRx = g.headRx;
    const int sY = g.shoulderY;
    const int sH = g.shoulderHalf;
    // The upper corners lie hRx + 5 from the centre column, the same reach as the hood's own
    // ellipse, so the cape carries on the hood's sides. The lower corners end three pixels inside
    // the shoulder width.
    pic.poly({{55 - hRx, hY}, {63 - sH, sY + 8}, {sH + 57, sY + 8}, {hRx + 65, hY}}, colour);
}

} // namespace

// Paints headwear first and hair second. Hats without a case here add nothing at this stage, and
// their wearers still get their back hair.
void preHead(MaskPic& pic, const Look& look, const G& g) {
    const int hY = g.headY;
    const int hRx = g.headRx;
    const int hRy = g.headRy;
    const int sY = g.shoulderY;
    const int sH = g.shoulderHalf;
    const uint32_t hat = look.hatColor;
    const uint32_t hair = look.hairColor;
    const uint32_t trim = look.trim;

    switch (look.hat) {
    case Hat::hood:
        hoodCape(pic, g, hat);
        pic.ellipse(60, hY - 1, hRx + 5, hRy + 5, hat);
        // The opening is shifted down against the hood, so the cloth is thicker on top. Above the
        // skull five rows of hood and one row of shadow remain; at each side it is about three
        // pixels of hood and two of shadow.
        pic.ellipse(60, hY + 1, hRx + 2, hRy + 2, shade(hat, 0.45));
        break;
    case Hat::scarf:
        pic.ellipse(60, hY - 1, hRx + 3, hRy + 2, hat);
        pic.poly({{58 - hRx, hY}, {56 - hRx, sY + 4}, {hRx + 64, sY + 4}, {hRx + 62, hY}}, hat);
        break;
    case Hat::veil:
        pic.poly({{54 - hRx, hY - 4}, {61 - sH, sY + 10}, {sH + 59, sY + 10}, {hRx + 66, hY - 4}}, hat);
        pic.ellipse(60, hY - 2, hRx + 6, hRy + 5, hat);
        // Its colour is fixed and does not follow the hat colour; once the skull is painted, a
        // band about three pixels wide is left at the sides.
        pic.ellipse(60, hY + 1, hRx + 3, hRy + 3, 0xF0F0E8);  // the wimple
        break;
    case Hat::furHood: {
        hoodCape(pic, g, hat);
        const uint32_t darkTuft = shade(trim, 0.85);
        // The count of 18 is even, so the two shades still alternate where the last tuft meets the
        // first.
        for (int i = 0; i <= 17; ++i) {
            // The step is 6.283 / 18, a hair short of a full turn, as the tufts
            // have always been placed.
            const double a = i / 18.0 * 6.283;
            pic.ellipse(60 + std::cos(a) * (hRx + 5), hY - 1 + std::sin(a) * (hRy + 5), 3.2, 3.2,
                        i % 2 == 1 ? darkTuft : trim);
        }
        // Painted over the tufts to trim their inner edges into an even opening. The hat colour
        // itself shows only on the cape.
        pic.ellipse(60, hY, hRx + 3, hRy + 3, shade(hat, 0.4));
        break;
    }
    case Hat::coif:
        pic.ellipse(60, hY, hRx + 4, hRy + 4, kMailGrey);
        pic.poly({{57 - hRx, hY + 2}, {66 - sH, sY + 6}, {sH + 54, sY + 6}, {hRx + 63, hY + 2}}, kMailGrey);
        // The rectangle spans the ellipse with a margin and runs to just below the drape. It has
        // to follow both grey shapes, since rings() changes only pixels that are already grey.
        rings(pic, 55 - hRx, hY - hRy - 5, 2 * hRx + 10, sY + hRy - hY + 13);
        break;
    default:
        break;
    }
    // A scarf does not stop here, so long or wild hair still appears behind it.
    if (hidesAllHair(look.hat)) return;

    switch (look.hair) {
    case Hair::long_:
        pic.ellipse(60, hY + 2, hRx + 3, hRy + 4, hair);
        break;
    case Hair::ponytail: {
        // With look.left set the tail hangs at the right of the canvas, whereas the bun in head()
        // goes to the left for the same flag. Everything else is mirrored through s.
        const int x = look.left ? hRx + 61 : 59 - hRx;
        const int s = look.left ? 1 : -1;
        pic.poly({{x - 2, hY - 4}, {x + 2, hY - 4}, {x + 5 * s, sY + 6}, {x + s, sY + 8}}, hair);
        break;
    }
    case Hair::wild:
        // Spikes fanning from the left side over the top to the right side.
        for (int i = 0; i <= 10; ++i) {
            // Rows grow downwards, so angles between pi and two pi lie above the centre: 3.4 is
            // just above the left side, 4.7 the top and 6.3 the right side. Spikes are 0.3 wide
            // and 0.29 apart, so neighbours just overlap. The longer corner is the one at the
            // smaller angle, which makes the spikes lean left at the top.
            const double a = i / 10.0 * 2.9 + 3.4;
            pic.poly({{60, hY - 2},
                      {60 + std::cos(a - 0.15) * (hRx + 7), hY - 2 + std::sin(a - 0.15) * (hRy + 6)},
                      {60 + std::cos(a + 0.15) * (hRx + 3), hY - 2 + std::sin(a + 0.15) * (hRy + 3)}},
                     hair);
        }
        break;
    case Hair::curly: {
        const uint32_t darkCurl = shade(hair, 0.85);
        for (int i = 0; i <= 11; ++i) {
            // Twelve curls run from 3.0 to 6.4, slightly more than half a turn, so the row begins
            // and ends a little below its centre on both sides.
            const double d = i / 11.0 * 3.4 + 3.0;
            pic.ellipse(60 + std::cos(d) * (hRx + 2), hY - 2 + std::sin(d) * (hRy + 1), 3.2, 3.2,
                        i % 2 == 1 ? darkCurl : hair);
        }
        break;
    }
    default:
        break;
    }
}

void head(MaskPic& pic, const Look& look, const G& g) {
    const int hY = g.headY;
    const int hRx = g.headRx;
    const int hRy = g.headRy;
    const int sY = g.shoulderY;
    const uint32_t hair = look.hairColor;
    const uint32_t skin = look.skin;
    const bool covered = hidesAllHair(look.hat) || look.hat == Hat::scarf;

    // The face painted next leaves the hair mass showing only as a rim.
    if (!covered && look.hair != Hair::bald) {
        const int w = look.hair == Hair::cropped || look.hair == Hair::receding ? 1 : 2;
        const double v = look.race == Race::gnome ? 0 : 0.5;
        // Raised by three rows, the mass stands about three rows above the skull but only w pixels
        // out at the sides.
        pic.ellipse(60, hY - 3, hRx + w, hRy + v, hair);
    }

    switch (look.race) {
    case Race::gnome:
        // Ear roots lie one pixel inside the skull's edge, so the skull painted afterwards closes
        // the joint. Gnome and elf ears are drawn even under a hood or scarf; the round ears of
        // humans and dwarves are left out there.
        pic.poly({{61 - hRx, hY - 3}, {51 - hRx, hY - 6}, {61 - hRx, hY + 3}}, skin);
        pic.poly({{hRx + 59, hY - 3}, {hRx + 69, hY - 6}, {hRx + 59, hY + 3}}, skin);
        pic.line(54 - hRx, hY - 5, 60 - hRx, hY - 1, 0xD898A8);
        pic.line(hRx + 66, hY - 5, hRx + 60, hY - 1, 0xD898A8);
        break;
    case Race::elf:
        pic.poly({{61 - hRx, hY - 2}, {54 - hRx, hY - 8}, {61 - hRx, hY + 3}}, skin);
        pic.poly({{hRx + 59, hY - 2}, {hRx + 66, hY - 8}, {hRx + 59, hY + 3}}, skin);
        break;
    case Race::human:
    case Race::dwarf:
        if (!covered) {
            pic.ellipse(60 - hRx, hY, 2, 3, shade(skin, 0.9));
            pic.ellipse(60 + hRx, hY, 2, 3, shade(skin, 0.9));
        }
        break;
    }

    pic.ellipse(60, hY, hRx, hRy, skin);
    if (look.race == Race::dwarf) pic.ellipse(60, hY + 2, hRx + 1, hRy - 2, skin);  // the broad jaw

    if (!covered) {
        if (look.hair != Hair::bald) {
            // Styles without a case of their own keep 3 and 3 for forehead().
            int depth = 3;
            int dip = 3;
            switch (look.hair) {
            case Hair::receding:
                depth = 1;
                dip = 3;
                break;
            case Hair::cropped:
                depth = 2;
                dip = 2;
                break;
            case Hair::long_:
            case Hair::wild:
            case Hair::curly:
                depth = 3;
                dip = 5;
                break;
            default:
                break;
            }
            forehead(pic, g, hair, depth, dip);
        }
        // These pieces lie in front, so they must come after the skull, which would otherwise
        // cover their inner parts.
        switch (look.hair) {
        case Hair::long_:
            // Two locks falling from the temples onto the shoulders.
            for (const int s : {-1, 1}) {
                const int gx = 60 + s * (hRx - 1);
                pic.poly({{gx, hY - 5}, {gx + 4 * s, hY - 5}, {gx + 6 * s, sY + 9}, {gx - s, sY + 10}}, hair);
            }
            break;
        case Hair::knot:
            pic.disc(60, hY - hRy - 3, 4.5, hair);
            break;
        case Hair::bun:
            pic.disc(look.left ? 62 - hRx : 58 + hRx, hY - hRy + 1, 4, hair);
            break;
        case Hair::braids: {
            const uint32_t darkSegment = shade(hair, 0.8);
            const uint32_t tie = look.accent != 0 ? look.accent : kGold;
            for (const int s : {-1, 1}) {
                // A plait that drifts outwards by one pixel every 8 rows.
                for (int y = hY; y < sY + 10; y += 3) {
                    // The integer division gives the drift: 0 for the first eight rows, 1 from row
                    // hY + 8, 2 from hY + 16. Segments are three rows apart and about four high,
                    // so they overlap into one plait.
                    pic.ellipse(60 + s * (hRx + (y - hY) / 8 + 1), y + 1, 2.5, 2,
                                (y / 3) % 2 == 1 ? darkSegment : hair);
                }
                // Repeats the drift formula for row sY + 10 to keep the tie under the plait's end.
                // Starting at 58 instead of 60 centres its five columns on the plait.
                const int left = 58 + s * (hRx + (sY + 10 - hY) / 8 + 1);
                for (int y = sY + 10; y <= sY + 11; ++y) {
                    for (int x = left; x < left + 5; ++x) pic.px(x, y, tie);
                }
            }
            break;
        }
        default:
            break;
        }
    }

    // The scarf's front edge reuses the hairline routine in the hat colour. It needs the skull
    // beneath it, and no hair competes with it because covered has skipped the front hair.
    if (look.hat == Hat::scarf) forehead(pic, g, look.hatColor, 3, 0);
}

} // namespace kestrune::figure
