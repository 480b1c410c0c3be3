/*
 * Paints a character on a transparent 32 by 32 canvas from the options in a Figure. drawFigure
 * takes the body measures from geometryOf and paints from back to front, so each later layer
 * covers the earlier ones; hair, headgear, shield and held item therefore come after the body.
 * drawHeadgear and drawHeld add their parts to the same canvas, placed relative to the head box
 * and the hand. An optional colour with alpha 0 counts as not given and usually falls back to a
 * fixed one. The dark outline must come last, because it follows the finished silhouette.
 */
#include "tools/asset_generator/sprite_art.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Besides the final outline, this colour draws the gaps between ribs, the mouth of a ribbed figure
// and the hole of the lute.
const Rgba kOutline = rgb(0x14100C);

// Boxes of the body parts in canvas pixels. In each build the head ends where the body starts and
// the body ends where the legs start, as in 3 + 8 = 11 and 11 + 10 = 21 for the normal one. All
// are centred between columns 15 and 16, and bodyW is even so that the legs can split it equally.
struct Geometry {
    int headX, headY, headW, headH;
    int bodyX, bodyY, bodyW, bodyH;
    int legY, legH;
};

Geometry geometryOf(Figure::Build b) {
    switch (b) {
        case Figure::Build::child: return {12, 9, 8, 8, 12, 17, 8, 6, 23, 4};
        case Figure::Build::stout: return {11, 7, 10, 8, 9, 15, 14, 9, 24, 4};
        case Figure::Build::big: return {11, 1, 10, 9, 8, 10, 16, 12, 22, 6};
        case Figure::Build::normal: break;
    }
    return {12, 3, 8, 8, 11, 11, 10, 10, 21, 7};
}

// (hx, hy) is the top-left pixel of the 2 by 2 hand on the left side of the picture. Most items
// rise from there, so their rows are given as hy minus something.
void drawHeld(Canvas& c, const Figure& f, int hx, int hy) {
    Rgba wood = rgb(0x7A5230), steel = rgb(0xD8DCE4), dark = rgb(0x3A3A44);
    // The default for metal parts. Items made mainly of wood, and the book, choose their own
    // fallback instead.
    Rgba tint = f.heldColour.a ? f.heldColour : steel;
    switch (f.held) {
        case Figure::Held::none: break;
        case Figure::Held::sword:
            c.fillRect(hx, hy - 12, 2, 11, tint);
            c.vline(hx + 1, hy - 12, hy - 2, shade(tint, 70));
            c.hline(hx - 2, hx + 3, hy - 1, rgb(0xC8A040));
            c.set(hx, hy - 13, tint);
            break;
        case Figure::Held::dagger:
            c.fillRect(hx, hy - 6, 2, 5, tint);
            c.hline(hx - 1, hx + 2, hy - 1, rgb(0xC8A040));
            break;
        case Figure::Held::staff:
        case Figure::Held::glowStaff:
        case Figure::Held::crook:
            c.fillRect(hx, std::max(0, hy - 18), 2, 27, f.heldColour.a ? f.heldColour : wood);
            if (f.held == Figure::Held::glowStaff) {
                // The limit moves the orb down instead of letting the canvas cut it off. A normal
                // build has hy = 19, so the orb would start at row -3 and starts at row 0 instead.
                c.fillEllipse(hx - 2, std::max(0, hy - 22), 6, 6, rgb(0x80E0FF));
                c.set(hx, std::max(1, hy - 20), rgb(0xFFFFFF));
            }
            if (f.held == Figure::Held::crook) {
                c.hline(hx - 3, hx + 1, std::max(0, hy - 18), wood);
                c.vline(hx - 3, std::max(0, hy - 18), std::max(2, hy - 15), wood);
            }
            break;
        case Figure::Held::spear:
            c.fillRect(hx, std::max(0, hy - 16), 1, 25, wood);
            c.fillTriangle(hx - 2, std::max(2, hy - 15), hx, std::max(0, hy - 20), hx + 2, std::max(2, hy - 15), steel);
            break;
        case Figure::Held::scythe:
            c.fillRect(hx, std::max(0, hy - 16), 1, 25, wood);
            c.line(hx, std::max(0, hy - 16), hx - 6, std::max(0, hy - 12), steel);
            c.line(hx, std::max(0, hy - 15), hx - 5, std::max(0, hy - 11), steel);
            break;
        case Figure::Held::bow:
            // A shallow curve from integer division: k * k / 22 is 0 up to k = 4, 1 for 5 and 6,
            // and 2 for 7 and 8. The tips thus end next to the string, which spans the same rows.
            for (int k = -8; k <= 8; ++k) c.set(hx - 1 + (k * k) / 22, hy - 4 + k, wood);
            c.vline(hx + 2, hy - 12, hy + 4, rgb(0xE0E0D0));
            break;
        case Figure::Held::axe:
            c.fillRect(hx, hy - 10, 2, 12, wood);
            c.fillEllipse(hx - 4, hy - 11, 6, 7, tint);
            break;
        case Figure::Held::mace:
        case Figure::Held::club:
        case Figure::Held::hammer:
            c.fillRect(hx, hy - 8, 2, 10, wood);
            if (f.held == Figure::Held::hammer) c.fillRect(hx - 2, hy - 11, 6, 4, tint);
            else if (f.held == Figure::Held::mace) c.fillEllipse(hx - 2, hy - 12, 6, 6, tint);
            else c.fillEllipse(hx - 1, hy - 12, 5, 7, shade(wood, 80));
            break;
        case Figure::Held::wrench:
            c.fillRect(hx, hy - 8, 2, 10, steel);
            c.fillRect(hx - 2, hy - 11, 6, 3, steel);
            // The jaws are cut with set, as blend would skip a transparent colour. The final
            // outline then darkens these notches, since they touch opaque pixels.
            c.set(hx, hy - 10, Rgba{});
            c.set(hx + 1, hy - 11, Rgba{});
            break;
        case Figure::Held::pistol:
            c.fillRect(hx - 3, hy - 2, 5, 2, dark);
            c.fillRect(hx, hy - 1, 2, 3, shade(dark, 130));
            break;
        case Figure::Held::rifle:
            c.fillRect(hx, hy - 13, 2, 17, dark);
            c.fillRect(hx - 1, hy - 3, 3, 5, f.heldColour.a ? f.heldColour : wood);
            break;
        case Figure::Held::lute:
            c.fillEllipse(hx - 3, hy - 5, 8, 8, rgb(0xB07A3A));
            c.fillRect(hx, hy - 13, 2, 9, rgb(0x6A4422));
            c.set(hx + 1, hy - 2, kOutline);
            break;
        case Figure::Held::book:
            c.fillRect(hx - 3, hy - 4, 6, 7, f.heldColour.a ? f.heldColour : rgb(0x8A2A2A));
            c.vline(hx + 2, hy - 4, hy + 2, rgb(0xF0E8D0));
            break;
        case Figure::Held::lantern:
        case Figure::Held::torch:
            if (f.held == Figure::Held::torch) {
                c.fillRect(hx, hy - 6, 2, 8, wood);
                c.fillTriangle(hx - 2, hy - 6, hx + 1, hy - 12, hx + 3, hy - 6, rgb(0xF8A020));
                c.set(hx + 1, hy - 8, rgb(0xFFF080));
            } else {
                // Unlike the other items, the lantern hangs below the hand. The frame is drawn
                // over the fill and leaves 2 by 3 lit pixels.
                c.vline(hx + 1, hy - 2, hy, dark);
                c.fillRect(hx - 1, hy + 1, 4, 5, rgb(0xF8D860));
                c.rect(hx - 1, hy + 1, 4, 5, dark);
            }
            break;
        case Figure::Held::laptop:
            c.fillRect(hx - 4, hy - 4, 8, 6, rgb(0x2A2A34));
            c.fillRect(hx - 3, hy - 3, 6, 4, rgb(0x40F0A0));
            break;
    }
}

// Positions are relative to the head box, and rows above y lie over the head. The eyes sit at y +
// 4 in all builds, which decides what a piece of headgear hides.
void drawHeadgear(Canvas& c, const Figure& f, const Geometry& g) {
    int x = g.headX, y = g.headY, w = g.headW, h = g.headH;
    Rgba hg = f.headgear, dk = shade(f.headgear, 70), lt = shade(f.headgear, 125);
    switch (f.head) {
        case Figure::Head::none: break;
        case Figure::Head::hood:
            c.fillRect(x - 1, y - 1, w + 2, 3, hg);
            c.fillRect(x - 1, y, 2, h + 1, hg);
            c.fillRect(x + w - 1, y, 2, h + 1, hg);
            c.hline(x, x + w - 1, y - 1, lt);
            break;
        case Figure::Head::helmet:
        case Figure::Head::horns:
            c.fillRect(x - 1, y - 1, w + 2, 4, hg);
            c.hline(x - 1, x + w, y - 1, lt);
            c.hline(x - 1, x + w, y + 2, dk);
            // The nose guard runs down the middle column, between the eyes, and leaves both
            // visible.
            c.vline(x + w / 2, y + 3, y + 5, hg);
            if (f.head == Figure::Head::horns) {
                c.line(x - 1, y, x - 3, y - 3, rgb(0xF0E8D0));
                c.line(x + w, y, x + w + 2, y - 3, rgb(0xF0E8D0));
            }
            break;
        case Figure::Head::visor:
            // Covers the whole head box, so the face painted earlier disappears and only the slit
            // marks the eyes.
            c.fillRect(x - 1, y - 1, w + 2, h + 1, hg);
            c.hline(x - 1, x + w, y - 1, lt);
            c.fillRect(x, y + 3, w, 2, f.trim.a ? f.trim : rgb(0x40E0F0));
            break;
        case Figure::Head::pointyHat:
            c.fillRect(x - 3, y + 1, w + 6, 2, hg);
            // The tip is held at row 0, which flattens the hat on tall figures instead of cropping
            // it. With y = 3 the cone spans rows 0 to 4, with the child's y = 9 rows 1 to 10.
            c.fillTriangle(x, y + 1, x + w / 2 + 2, std::max(0, y - 8), x + w - 1, y + 1, hg);
            c.hline(x - 3, x + w + 2, y + 2, dk);
            if (f.trim.a) c.hline(x, x + w - 1, y, f.trim);
            break;
        case Figure::Head::crown:
            c.fillRect(x, y - 1, w, 3, rgb(0xE8C040));
            // A point on every third column: 0, 3 and 6 for a head 8 wide, and also 9 for one 10
            // wide.
            for (int k = 0; k < w; k += 3) c.set(x + k, y - 2, rgb(0xE8C040));
            c.set(x + w / 2, y, rgb(0xD02040));
            break;
        case Figure::Head::cap:
        case Figure::Head::featherCap:
            c.fillRect(x - 1, y - 1, w + 2, 3, hg);
            c.hline(x - 2, x + w / 2, y + 2, dk);
            if (f.head == Figure::Head::featherCap) {
                c.line(x + w, y, x + w + 3, y - 5, f.trim.a ? f.trim : rgb(0xE03030));
                c.line(x + w - 1, y, x + w + 2, y - 5, f.trim.a ? f.trim : rgb(0xE03030));
            }
            break;
        case Figure::Head::wideHat:
            c.fillRect(x - 4, y + 1, w + 8, 2, hg);
            c.fillRect(x, y - 3, w, 4, hg);
            c.hline(x, x + w - 1, y, dk);
            c.hline(x - 4, x + w + 3, y + 2, dk);
            break;
        case Figure::Head::tricorn:
            c.fillTriangle(x - 4, y + 2, x + w / 2, y - 4, x + w + 3, y + 2, hg);
            c.hline(x - 4, x + w + 3, y + 2, f.trim.a ? f.trim : rgb(0xE0C040));
            break;
        case Figure::Head::topHat:
            c.fillRect(x - 2, y + 1, w + 4, 2, hg);
            // The height is worked out from the limited top, so the hat still ends at row y + 1.
            // With y = 3 it covers rows 0 to 4, with y = 9 rows 3 to 10.
            c.fillRect(x, std::max(0, y - 6), w, y + 2 - std::max(0, y - 6), hg);
            c.hline(x, x + w - 1, y - 1, f.trim.a ? f.trim : rgb(0x8A2A2A));
            break;
        case Figure::Head::bandana:
            c.fillRect(x, y + 1, w, 2, hg);
            c.fillRect(x + w, y + 2, 2, 3, hg);
            break;
        case Figure::Head::circlet:
            c.hline(x, x + w - 1, y + 2, rgb(0xE8C040));
            c.set(x + w / 2, y + 2, f.trim.a ? f.trim : rgb(0x40E0F0));
            c.set(x + w / 2 - 1, y + 2, f.trim.a ? f.trim : rgb(0x40E0F0));
            break;
        case Figure::Head::mohawk:
            c.fillRect(x + w / 2 - 1, std::max(0, y - 4), 3, 5, hg);
            break;
        case Figure::Head::goggles:
            c.hline(x - 1, x + w, y + 2, rgb(0x4A3A2A));
            // The lenses end at y + 3, one row above the eyes, so the goggles rest on the
            // forehead.
            c.fillRect(x + 1, y + 1, 3, 3, rgb(0xC8A040));
            c.fillRect(x + w - 4, y + 1, 3, 3, rgb(0xC8A040));
            c.set(x + 2, y + 2, rgb(0x80D0F0));
            c.set(x + w - 3, y + 2, rgb(0x80D0F0));
            break;
    }
}

}  // namespace

Canvas drawFigure(const Figure& f) {
    Canvas c(32, 32);
    Geometry g = geometryOf(f.build);
    Rgba tunicDark = shade(f.tunic, 72), tunicLight = shade(f.tunic, 125);

    // cape behind the body
    if (f.cape.a) {
        // One pixel wider than the body on both sides; the layers painted later leave only its
        // edges showing.
        c.fillRect(g.bodyX - 1, g.bodyY, g.bodyW + 2, g.legY + g.legH - g.bodyY, shade(f.cape, 80));
    }
    // legs and boots
    int legW = g.bodyW / 2 - 1;
    // The legs meet in the middle and stay one pixel inside the torso. The normal build gets
    // columns 12 to 15 and 16 to 19 under a torso from 11 to 20.
    int lx = g.bodyX + 1, rx = g.bodyX + g.bodyW - 1 - legW;
    c.fillRect(lx, g.legY, legW, g.legH, f.legs);
    c.fillRect(rx, g.legY, legW, g.legH, f.legs);
    c.vline(rx + legW - 1, g.legY, g.legY + g.legH - 1, shade(f.legs, 75));
    c.fillRect(lx - 1, g.legY + g.legH, legW + 1, 2, f.boots);
    c.fillRect(rx, g.legY + g.legH, legW + 1, 2, f.boots);
    if (f.ribs) {
        for (int y = g.legY; y < g.legY + g.legH; ++y) {
            // Clearing the outer columns makes the legs thinner, and it removes any cape behind
            // them too. Unless a robe covers them again, the outline pass turns these pixels dark.
            c.set(lx, y, {}), c.set(rx + legW - 1, y, {});
        }
    }

    // torso (a robe runs down to the feet and widens)
    c.fillRect(g.bodyX, g.bodyY, g.bodyW, g.bodyH, f.tunic);
    if (f.robe) {
        for (int y = g.bodyY + g.bodyH; y < g.legY + g.legH + 1; ++y) {
            // The robe widens by one pixel per side every three rows. In the normal build rows 21
            // to 23 have spread 0, 24 to 26 have 1, and 27 and 28 have 2, so the lower row of the
            // boots stays visible.
            int spread = (y - g.bodyY - g.bodyH) / 3;
            c.hline(g.bodyX - spread, g.bodyX + g.bodyW - 1 + spread, y, f.tunic);
            c.set(g.bodyX + g.bodyW - 1 + spread, y, tunicDark);
        }
    }
    c.vline(g.bodyX + g.bodyW - 1, g.bodyY, g.bodyY + g.bodyH - 1, tunicDark);
    c.vline(g.bodyX, g.bodyY + 1, g.bodyY + g.bodyH - 2, tunicLight);
    if (f.armour) {
        c.hline(g.bodyX + 1, g.bodyX + g.bodyW - 2, g.bodyY + 1, tunicLight);
        c.hline(g.bodyX + 2, g.bodyX + g.bodyW - 3, g.bodyY + 4, tunicDark);
        // The shoulder plates stick out one pixel past the torso. The arms are painted later and
        // cover the lower of those outer pixels.
        c.fillRect(g.bodyX - 1, g.bodyY, 3, 2, tunicLight);
        c.fillRect(g.bodyX + g.bodyW - 2, g.bodyY, 3, 2, tunicLight);
    }
    if (f.ribs) {
        for (int y = g.bodyY + 1; y < g.bodyY + g.bodyH - 2; y += 2)
            c.hline(g.bodyX + 1, g.bodyX + g.bodyW - 2, y, kOutline);
        // Drawn after the dark rows so that the spine runs through them unbroken.
        c.vline(g.bodyX + g.bodyW / 2, g.bodyY, g.bodyY + g.bodyH - 1, f.tunic);
    }
    // Reaches four rows below the torso, or seven over a robe: rows 14 to 24 or 14 to 27 in the
    // normal build.
    if (f.apron) c.fillRect(g.bodyX + 2, g.bodyY + 3, g.bodyW - 4, g.bodyH + (f.robe ? 4 : 1), rgb(0xF0ECE0));
    if (f.cross) {
        Rgba cc = f.trim.a ? f.trim : rgb(0xD02020);
        c.fillRect(g.bodyX + g.bodyW / 2 - 1, g.bodyY + 2, 2, 6, cc);
        c.fillRect(g.bodyX + g.bodyW / 2 - 3, g.bodyY + 4, 6, 2, cc);
    }
    if (f.sash) c.line(g.bodyX, g.bodyY, g.bodyX + g.bodyW - 1, g.bodyY + g.bodyH - 1, f.trim.a ? f.trim : rgb(0xE0C040));
    if (!f.robe || f.belt.a) c.hline(g.bodyX, g.bodyX + g.bodyW - 1, g.bodyY + g.bodyH - 2, f.belt);
    // The trim colour has a single use on the torso: the cross or the sash takes it when present,
    // otherwise it becomes this centre line, which stops just above the belt.
    if (f.trim.a && !f.cross && !f.sash) c.vline(g.bodyX + g.bodyW / 2, g.bodyY, g.bodyY + g.bodyH - 3, f.trim);

    // arms and hands
    int armTop = g.bodyY + 1, armBottom = g.bodyY + g.bodyH - 2;
    c.fillRect(g.bodyX - 2, armTop, 2, armBottom - armTop, f.ribs ? f.skin : f.tunic);
    c.fillRect(g.bodyX + g.bodyW, armTop, 2, armBottom - armTop, f.ribs ? f.skin : tunicDark);
    c.fillRect(g.bodyX - 2, armBottom, 2, 2, f.skin);
    c.fillRect(g.bodyX + g.bodyW, armBottom, 2, 2, f.skin);

    // head
    c.fillRect(g.headX, g.headY, g.headW, g.headH, f.skin);
    c.vline(g.headX + g.headW - 1, g.headY + 1, g.headY + g.headH - 1, shade(f.skin, 85));
    int eyeY = g.headY + g.headH / 2;
    c.set(g.headX + 2, eyeY, f.glowEyes ? f.eyes : f.eyes);
    c.set(g.headX + g.headW - 3, eyeY, f.eyes);
    if (f.glowEyes) {
        // Glowing eyes are two pixels wide, each growing outwards from the normal eye.
        c.set(g.headX + 1, eyeY, f.eyes);
        c.set(g.headX + g.headW - 2, eyeY, f.eyes);
    }
    if (!f.ribs) c.hline(g.headX + 3, g.headX + g.headW - 4, g.headY + g.headH - 2, shade(f.skin, 70));
    else c.hline(g.headX + 2, g.headX + g.headW - 3, g.headY + g.headH - 2, kOutline);
    switch (f.hairStyle) {
        case Figure::Hair::bald: break;
        case Figure::Hair::shortCut:
            c.fillRect(g.headX, g.headY, g.headW, 2, f.hair);
            c.set(g.headX, g.headY + 2, f.hair);
            c.set(g.headX + g.headW - 1, g.headY + 2, f.hair);
            break;
        case Figure::Hair::long_:
            c.fillRect(g.headX - 1, g.headY, g.headW + 2, 2, f.hair);
            // The strands end three rows below the head, over the shoulders, which works because
            // the torso is already painted.
            c.fillRect(g.headX - 1, g.headY, 2, g.headH + 3, f.hair);
            c.fillRect(g.headX + g.headW - 1, g.headY, 2, g.headH + 3, f.hair);
            break;
        case Figure::Hair::bun:
            c.fillRect(g.headX, g.headY, g.headW, 2, f.hair);
            c.fillEllipse(g.headX + g.headW / 2 - 2, g.headY - 3, 5, 4, f.hair);
            break;
        case Figure::Hair::wild:
            c.fillRect(g.headX - 1, g.headY - 1, g.headW + 2, 3, f.hair);
            for (int k = 0; k < g.headW + 2; k += 2) c.set(g.headX - 1 + k, g.headY - 2, f.hair);
            c.fillRect(g.headX - 1, g.headY, 1, g.headH - 2, f.hair);
            c.fillRect(g.headX + g.headW, g.headY, 1, g.headH - 2, f.hair);
            break;
    }
    if (f.beard) {
        // Hides the mouth, then narrows by one pixel per side at each step down the chest. It uses
        // the hair colour even when the head is bald.
        c.fillRect(g.headX, g.headY + g.headH - 3, g.headW, 3, f.hair);
        c.fillRect(g.headX + 1, g.headY + g.headH, g.headW - 2, 3, f.hair);
        c.fillRect(g.headX + 2, g.headY + g.headH + 3, g.headW - 4, 1, f.hair);
    }
    // Starts one row below the eyes and shares the headgear colour. Painted after the beard, it
    // covers the part that lies on the face.
    if (f.mask) c.fillRect(g.headX, g.headY + g.headH / 2 + 1, g.headW, g.headH / 2 - 1, f.headgear);
    drawHeadgear(c, f, g);

    if (f.shield) {
        // The shield hangs on the side away from the held item and overlaps the arm and the
        // torso's last column. Its lower triangle tapers to a point at sy + 11.
        int sx = g.bodyX + g.bodyW, sy = g.bodyY + 2;
        c.fillRect(sx - 1, sy, 7, 8, f.shieldColour);
        c.fillTriangle(sx - 1, sy + 8, sx + 2, sy + 11, sx + 5, sy + 8, f.shieldColour);
        c.vline(sx + 2, sy + 1, sy + 9, rgb(0xE8C040));
        c.hline(sx, sx + 4, sy + 4, rgb(0xE8C040));
    }
    drawHeld(c, f, g.bodyX - 2, armBottom);
    // Anything painted after this call would have no outline. No outline appears where the figure
    // touches the canvas border, as there is no pixel to hold it.
    c.outline(kOutline);
    return c;
}

}  // namespace kestrune
