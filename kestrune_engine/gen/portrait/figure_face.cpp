#include <initializer_list>
#include <utility>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

namespace {

// The resolved colours of white, grey, silver and flaxen hair, whose brows
// keep the hair colour; any other hair gets darker brows.
bool lightHair(uint32_t colour) {
    return colour == 0xE8E8E4 || colour == 0x9A9A98 || colour == 0xC8D0D8 || colour == 0xE8D8A0;
}

constexpr uint32_t kDarkEyes = 0x1E140E;  // the default eye colour
constexpr uint32_t kEyeWhite = 0xF0F0F0;

} // namespace

// Brows, eyes, nose, mouth, age lines and the marks that sit on the skin.
// Painted with recording off after the first relighting, so the face keeps
// its flat colours; the scene only decides on which side the eye glint and
// the nose line fall.
void features(MaskPic& pic, const Look& look, const G& g, const Scene& scene) {
    const int hY = g.headY;
    const int hRy = g.headRy;
    const int ey = eyeRow(g);
    const int n = eyeOffset(g);
    const int L = 58 - n;
    const int R = 60 + n;
    const int m = mouthRow(g);
    const uint32_t skin = look.skin;
    const uint32_t d = shade(skin, 0.68);
    const uint32_t e = mix(skin, 0x5A1818, 0.55);
    const bool glowing = look.marks.contains(Mk::glowEyes);
    const bool blind = look.marks.contains(Mk::blind);
    const uint32_t a = glowing ? (look.accent != 0 ? look.accent : 0xF0E060) : look.eyes;
    const bool gnome = look.race == Race::gnome;
    const bool child = look.age == Age::child;
    const Ex ex = look.expression;
    const bool closed = ex == Ex::laugh || ex == Ex::sleepy;

    // 1. Brows, burnt away by a singeing.
    if (!look.marks.contains(Mk::singed)) {
        const uint32_t brow = lightHair(look.hairColor) ? look.hairColor : shade(look.hairColor, 0.7);
        int inner = 0;
        int outer = 0;
        if (ex == Ex::stern || ex == Ex::snarl) {
            inner = 1;  // a frown: the inner ends lower
            outer = -1;
        } else if (ex == Ex::sad || ex == Ex::nervous || ex == Ex::tired) {
            inner = -1;
            outer = 1;
        }
        const int b = gnome ? hY - 4 : hY - 3;
        const bool thick = look.race == Race::dwarf || (look.age == Age::old && !look.fem);
        const auto brows = [&](int row) {
            pic.line(L - 1, row + outer, L + 1, row + inner, brow);
            pic.line(R, row + inner, R + 2, row + outer, brow);
        };
        brows(b);
        if (thick) brows(b - 1);
    }

    // 2. Eyes.
    const auto eye = [&](int x) {
        if (blind) {
            pic.rect(x, ey, 2, 1, 0xC8C8D0);
        } else if (gnome) {
            // Gnome eyes carry their own glint and ignore a glow.
            pic.rect(x - 1, ey - 1, 3, 3, kEyeWhite);
            pic.rect(x, ey, 2, 2, look.eyes == kDarkEyes ? 0xC08A20 : look.eyes);
            pic.px(x, ey, 0x101010);
            pic.px(x + 1, ey - 1, kWhite);
        } else if (closed) {
            pic.rect(x, ey, 2, 1, d);
            pic.px(x - 1, ey - 1, d);
        } else if (ex == Ex::nervous) {
            pic.rect(x, ey - 1, 2, 2, kEyeWhite);
            // Both pupils look inwards.
            if (x < 60) {
                pic.px(x + 1, ey, a);
            } else {
                pic.px(x, ey, a);
            }
        } else if (ex == Ex::wise) {
            pic.rect(x, ey, 2, 1, a);
            pic.rect(x, ey - 1, 2, 1, d);
        } else {
            pic.rect(x, ey, 2, 1, a);
            if (child) pic.rect(x, ey + 1, 2, 1, a);
        }
    };
    eye(L);
    eye(R);

    // 3. The glint, on the outer pixel of the eye on the lit side.
    if (!blind && !gnome && !closed) {
        pic.px(scene.fromLeft ? L : R + 1, ey, glowing ? kWhite : mix(a, kWhite, 0.6));
    }

    // 4. Glowing eyes.
    if (glowing) {
        pic.glow(L + 1, ey, 4, a, 0.4);
        pic.glow(R + 1, ey, 4, a, 0.4);
    }

    // 5. Tired: reddened rims with shadows under both eyes.
    if (ex == Ex::tired) {
        pic.px(L, hY, 0xC07070);
        pic.px(R + 1, hY, 0xC07070);
        pic.line(L, hY + 1, L + 1, hY + 1, d);
        pic.line(R, hY + 1, R + 1, hY + 1, d);
    }

    // 6. Nose; its line falls on the lit side of the centre.
    if (gnome) {
        pic.disc(60, hY + 2, 2, mix(skin, 0xE07080, 0.35));
        pic.px(59, hY + 1, mix(skin, kWhite, 0.4));
    } else {
        const int nx = scene.fromLeft ? 60 : 59;
        if (look.race == Race::dwarf) {
            pic.ellipse(60, hY + 3, 2.5, 2.5, mix(skin, 0xD06050, 0.25));
            pic.line(nx, hY, nx, hY + 4, d);
            pic.px(58, hY + 4, d);
            pic.px(61, hY + 4, d);
        } else if (child) {
            pic.px(nx, hY + 2, d);
        } else {
            pic.line(nx, hY, nx, hY + 3, d);
            pic.px(scene.fromLeft ? 61 : 58, hY + 3, d);
        }
    }

    // 7. Mouth.
    switch (ex) {
    case Ex::smile:
    case Ex::wise:
        pic.line(58, m, 61, m, e);
        pic.px(57, m - 1, e);
        pic.px(62, m - 1, e);
        break;
    case Ex::grin:
        pic.rect(57, m - 1, 6, 2, kMouth);
        pic.line(57, m - 1, 62, m - 1, kTeeth);
        pic.px(56, m - 2, e);
        pic.px(63, m - 2, e);
        break;
    case Ex::laugh:
        pic.ellipse(60, m, 3, 2, kMouth);
        pic.line(58, m - 1, 61, m - 1, kTeeth);
        break;
    case Ex::sing:
        pic.ellipse(60, m, 1.6, 2, kMouth);
        break;
    case Ex::snarl:
        pic.rect(57, m - 1, 6, 2, kMouth);
        pic.px(58, m - 1, kTeeth);
        pic.px(61, m - 1, kTeeth);
        pic.px(58, m, kTeeth);
        pic.px(61, m, kTeeth);
        break;
    case Ex::stern:
        pic.line(57, m, 62, m, e);
        break;
    case Ex::sad:
    case Ex::tired:
        pic.line(58, m - 1, 61, m - 1, e);
        pic.px(57, m, e);
        pic.px(62, m, e);
        break;
    case Ex::nervous:
        pic.line(58, m, 61, m, e);
        pic.px(60, m - 1, e);
        break;
    case Ex::calm:
    case Ex::sleepy:
        pic.line(58, m, 61, m, e);
        break;
    }

    // 8. Chin.
    if (!child && !gnome) pic.line(59, hY + hRy - 2, 60, hY + hRy - 2, d);

    // 9. Old age: crow's feet, a forehead line and smile lines.
    if (look.age == Age::old) {
        pic.px(L - 2, ey, d);
        pic.px(L - 2, hY, d);
        pic.px(R + 3, ey, d);
        pic.px(R + 3, hY, d);
        pic.line(57, hY - hRy + 4, 62, hY - hRy + 4, d);
        pic.px(56, m - 2, d);
        pic.px(63, m - 2, d);
    }

    // 10. Rosy cheeks.
    if (child || look.marks.contains(Mk::rosy) || ex == Ex::laugh) {
        pic.px(L - 1, m - 2, 0xE08888);
        pic.px(R + 2, m - 2, 0xE08888);
    }

    // 11. Marks on the skin, in the look's order. Spots are offsets from the
    // centre column on the eye row.
    const auto spots = [&](std::initializer_list<std::pair<int, int>> offsets, uint32_t colour) {
        for (const auto& [dx, dy] : offsets) pic.px(60 + dx, ey + dy, colour);
    };
    for (Mk mark : look.marks) {
        switch (mark) {
        case Mk::freckles:
            spots({{-4, 2}, {-2, 3}, {-5, 3}, {3, 2}, {1, 3}, {4, 3}, {-3, 1}, {2, 1}}, shade(skin, 0.75));
            break;
        case Mk::scar:
            pic.line(L - 1, hY - 5, L + 2, m - 1, mix(skin, 0x8A3A2A, 0.5));
            break;
        case Mk::soot:
        case Mk::singed:
            spots({{-6, 4}, {-5, 5}, {-4, 4}, {4, 5}, {5, 6}, {-6, 6}}, 0x4A3A30);
            break;
        case Mk::tattoo:
            spots({{-6, -1}, {-6, 1}, {-6, 3}, {-5, 5}, {5, -1}, {5, 1}, {5, 3}, {4, 5}}, 0x60E0F0);
            break;
        // The sprinkles are fixed dot lattices that test no colour: they land
        // on face, hair, clothes and background alike.
        case Mk::flour:
            pic.tint(50, hY - 7, 20, 30, 0xF8F4EC,
                     [](int x, int y) { return floorMod(7 * x + 13 * y, 17) == 0 ? 1.0 : 0.0; });
            break;
        case Mk::spores:
            pic.tint(34, hY - 11, 52, 50, 0xC8D870,
                     [](int x, int y) { return floorMod(11 * x + 7 * y, 23) == 0 ? 1.0 : 0.0; });
            break;
        case Mk::mud:
            pic.tint(54, hY + 2, 12, 6, 0x5A4028,
                     [](int x, int y) { return floorMod(3 * y + x, 7) == 0 ? 1.0 : 0.0; });
            break;
        case Mk::salt:
            pic.px(58, m + 1, 0xF0F0F0);
            pic.px(61, m + 1, 0xF0F0F0);
            break;
        case Mk::warpaint:
            pic.line(L - 2, hY + 1, L + 2, hY + 1, 0xB02020);
            pic.line(R - 1, hY + 1, R + 3, hY + 1, 0xB02020);
            break;
        case Mk::sweat:
            pic.px(n + 64, hY - 4, 0xC8E0F0);
            pic.px(n + 64, hY - 3, 0xA8C8E0);
            break;
        default:
            // Acted on above, or painted over the finished figure.
            break;
        }
    }
}

} // namespace kestrune::figure
