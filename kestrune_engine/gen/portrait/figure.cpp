/*
 * Draws a person over a backdrop, from the body measures to the finished frame. geometry turns
 * race, age and build into a G, and the layer functions take their positions from it so that the
 * parts fit together. drawPerson sets the order: backdrop, recorded body and head, light, face,
 * recorded beard, hat and props, light again, then the frame. The recording flag of the picture
 * separates the figure from the backdrop, so each switch has to stay beside the layers it
 * encloses.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "kestrune_engine/gen/portrait/backdrops.hpp"
#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune {

namespace figure {

namespace {

bool holds(const Look& look, Prop prop) { return std::find(look.props.begin(), look.props.end(), prop) != look.props.end(); }

} // namespace

// Chooses the measures by race first, then by age. The feminine build takes 3 off the last two
// values, so an adult human goes from 25 and 31 to 22 and 28; a gnome loses 3 / 2 = 1. Children of
// the other races are not narrowed, gnomes ignore age, and only humans have separate measures for
// old age.
G geometry(const Look& look) {
    const int f = look.fem ? 3 : 0;
    const bool child = look.age == Age::child;
    const bool old = look.age == Age::old;
    switch (look.race) {
    case Race::gnome:
        return G{60, 33, 9, 9, 46, 16 - f / 2, 21 - f / 2};
    case Race::dwarf:
        if (child) return G{60, 33, 8, 8, 46, 18, 22};
        return G{60, 28, 10, 10, 43, 30 - f, 36 - f};
    case Race::elf:
        if (child) return G{60, 32, 6, 8, 46, 15, 19};
        return G{60, 25, 7, 10, 41, 21 - f, 27 - f};
    case Race::human:
        break;
    }
    if (child) return G{60, 32, 7, 8, 46, 16, 21};
    if (old) return G{60, 27, 8, 10, 42, 24 - f, 30 - f};
    return G{60, 26, 8, 10, 41, 25 - f, 31 - f};
}

// Runs from the bottom left over the shoulders to the bottom right, mirrored about x = 60. The
// upper corners lie 9 inside the shoulder width: a half width of 25 gives 69 - 25 = 44 and 25 + 51
// = 76, each 16 from the middle.
std::array<Pt, 6> torsoOutline(const G& g) {
    const int hH = g.hipHalf;
    const int sH = g.shoulderHalf;
    const int sY = g.shoulderY;
    return {Pt(60 - hH, 64), Pt(60 - sH, sY + 7), Pt(69 - sH, sY), Pt(sH + 51, sY), Pt(60 + sH, sY + 7),
            Pt(60 + hH, 64)};
}

// For the adult human, 0.55 * 10 = 5.5 rounds up to 6, which puts the mouth at row 26 + 6 = 32.
int mouthRow(const G& g) { return g.headY + static_cast<int>(std::round(0.55 * g.headRy)); }

// Strands have to stand out from the hair, so light hair gets darker ones and dark hair lighter
// ones. The limit is a channel sum of 240: 0x505050 reaches it exactly and is darkened.
uint32_t strandColour(uint32_t hair) {
    const uint32_t sum = ((hair >> 16) & 0xFF) + ((hair >> 8) & 0xFF) + (hair & 0xFF);
    return sum >= 240 ? shade(hair, 0.78) : mix(hair, kWhite, 0.2);
}

// Places the holding hand one pixel inside the shoulder width. With a half width of 25 and
// shoulders at row 41, that is x = 84, or 36 when look.left is set, and y = 50.
Holding holding(const Look& look, const G& g) {
    Holding h;
    h.s = look.left ? -1 : 1;
    h.Y = g.shoulderY;
    h.H = g.shoulderHalf;
    h.R = g.headRx;
    h.hx = 60 + h.s * (h.H - 1);
    h.hy = h.Y + 9;
    h.sleeve = look.outfit == Out::mail || look.outfit == Out::surcoat ? kMailGrey : look.cloth;
    return h;
}

void hand(MaskPic& pic, double x, double y, uint32_t skin) {
    // Rounded once before drawing, so the palm, finger gaps and thumb keep their distances at
    // fractional positions.
    const int X = static_cast<int>(std::round(x));
    const int V = static_cast<int>(std::round(y));
    pic.rect(X - 3, V, 6, 4, skin);
    const uint32_t gap = shade(skin, 0.75);
    pic.px(X - 2, V + 1, gap);
    pic.px(X, V + 1, gap);
    pic.px(X + 2, V + 1, gap);
    pic.rect(X - 4, V + 1, 1, 2, shade(skin, 0.85));
}

void sleeve(MaskPic& pic, double x, double y, uint32_t colour) {
    pic.poly({Pt(x - 6, 64), Pt(x - 4, y + 3), Pt(x + 4, y + 3), Pt(x + 7, 64)}, colour);
}

void behind(MaskPic& pic, const Look& look, const G& g) {
    const int sY = g.shoulderY;
    if (holds(look, Prop::wings)) {
        // Zero means no accent was chosen, so a pure black accent also gets the brown.
        const uint32_t a = look.accent != 0 ? look.accent : 0x7A5A3A;
        const uint32_t q = mix(a, kWhite, 0.25);
        for (int s = -1; s <= 1; s += 2) {
            const int x0 = 60 + 14 * s;
            for (int j = 0; j <= 5; ++j) {
                // The tips go outward and down together: on the right side from (90, 4) to (115,
                // 44).
                const Pt tip(60 + s * (30 + 5 * j), 8 * j + 4);
                pic.poly({Pt(x0, sY + 2), tip, Pt(tip.x + 4 * s, 8 * j + 10), Pt(x0, sY + 10)},
                         j % 2 == 1 ? shade(a, 0.8) : a);
                pic.line(x0, sY + 2, tip.x, tip.y, q);
            }
        }
    }
    if (holds(look, Prop::cobraHood)) {
        const int hY = g.headY;
        const int hRx = g.headRx;
        const int hRy = g.headRy;
        pic.ellipse(60, hY + 4, hRx + 14, hRy + 12, look.cloth);
        pic.ellipse(60, hY + 4, hRx + 10, hRy + 8, shade(look.cloth, 0.75));
        for (int i = 0; i <= 3; ++i) {
            pic.ellipse(52 - hRx, hY - 2 + 6 * i, 2.5, 1.5, 0xE0C040);
            pic.ellipse(68 + hRx, hY - 2 + 6 * i, 2.5, 1.5, 0xE0C040);
        }
    }
}

void wraps(MaskPic& pic) {
    struct Change {
        int x;
        int y;
        uint32_t colour;
    };
    std::vector<Change> changes;
    for (int index : pic.marked) {
        const int x = index % Pic::w;
        const int y = index / Pic::w;
        const uint32_t p = pic.at(x, y);
        // Makes slanted bands that repeat every seven rows. One row down adds 3 and four columns
        // to the right add 1, so (0, 0) and (0, 7) both give 0 and are darkened.
        const int k = (3 * y + x / 4) % 7;
        if (k == 0) {
            changes.push_back({x, y, shade(p, 0.7)});
        } else if (k == 3 && (x + y) % 5 == 0) {
            changes.push_back({x, y, mix(p, kWhite, 0.25)});
        }
    }
    // Every new colour is taken from the figure before the pass.
    for (const Change& c : changes) pic.px(c.x, c.y, c.colour);
}

} // namespace figure

void drawPerson(MaskPic& pic, const Look& look) {
    using namespace figure;
    const Scene scene = backdrop(pic, look.setting);
    const G g = geometry(look);
    if (holds(look, Prop::ropeBound)) {
        // Painted before recording starts, so the post is backdrop and
        // keeps its flat colours.
        pic.rect(56, 0, 8, 64, 0x8A6038);
        pic.rect(62, 0, 2, 64, 0x5A3E22);
    }
    pic.recording = true;
    // Painted from back to front: wings and hood have to come first so that the body and head
    // cover their inner parts.
    behind(pic, look, g);
    preHead(pic, look, g);
    body(pic, look, g);
    head(pic, look, g);
    // Works on the recorded pixels and their flat colours, so it has to run after the figure is
    // painted and before the light changes it.
    if (look.marks.contains(Mk::wraps)) wraps(pic);
    pic.relight(scene, g.shoulderHalf + 10.0);

    // The face goes on top of the relit head and is never relit.
    pic.recording = false;
    features(pic, look, g, scene);

    pic.recording = true;
    // These layers come after the face so that they can lie over it, and they get their own
    // relight because the first one ran before they existed.
    beard(pic, look, g);
    hatOver(pic, look, g);
    // Props are painted in list order, so a later one covers an earlier one where they overlap.
    for (Prop entry : look.props) prop(pic, look, g, entry);
    pic.relight(scene, g.shoulderHalf + 14.0);

    pic.recording = false;
    after(pic, look, g);
    // Comes last because parts of the figure can reach the rim: the outermost wing polygon extends
    // to x = 119, which is the outer ring's column.
    edge(pic, scene.frame);
}

} // namespace kestrune
