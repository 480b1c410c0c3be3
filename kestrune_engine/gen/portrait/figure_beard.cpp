#include <cmath>
#include <cstdlib>
#include <optional>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

namespace {

// The measures of one beard: the head it grows on, its colours and the
// mouth row it leaves open.
class BeardPainter {
public:
    BeardPainter(MaskPic& pic, const Look& look, const G& g)
        : pic_(pic), look_(look), hY_(g.headY), hRx_(g.headRx), hRy_(g.headRy), sY_(g.shoulderY),
          hair_(look.hairColor), stroke_(strandColour(look.hairColor)), m_(mouthRow(g)) {}

    void paint() {
        switch (look_.beard) {
        case Beard::none:
            return;  // no mouth line either
        case Beard::stubble:
            stubble();
            return;
        case Beard::short_:
            lower(hY_ + 3, 0.5, 1);
            mustache();
            break;
        case Beard::full:
            lower(hY_ + 2, 1.5, 3);
            mustache();
            break;
        case Beard::long_:
            longBeard();
            break;
        case Beard::braided:
            braided();
            break;
        case Beard::mustache:
            mustache();
            break;
        case Beard::foam:
            lower(hY_ + 3, 0.5, 1);
            mustache();
            // Six bubbles of froth round the mouth.
            static constexpr int kBubbles[6][2] = {{-4, -1}, {-2, -2}, {0, -2}, {2, -1}, {4, -2}, {-1, -3}};
            for (const auto& b : kBubbles) pic_.ellipse(60 + b[0], m_ + b[1], 1.2, 1.2, 0xF8F8F0);
            break;
        }
        // The mouth the beard covered: teeth show through a grin or a laugh.
        const bool teeth = look_.expression == Ex::grin || look_.expression == Ex::laugh;
        pic_.line(58, m_, 61, m_, teeth ? 0xE8E4D8 : shade(hair_, 0.4));
    }

private:
    // Whether the pixel centre lies inside the head's ellipse widened by grow.
    bool inFace(int x, int y, double grow) const {
        const double u = (x + 0.5 - 60) / (hRx_ + grow);
        const double v = (y + 0.5 - hY_) / (hRy_ + grow);
        return u * u + v * v <= 1;
    }

    // Diagonal strands every five pixels.
    uint32_t strands(int x, int y) const { return floorMod(y + 2 * x, 5) == 0 ? stroke_ : hair_; }

    void stubble() {
        pic_.each(60 - hRx_, hY_ + 2, 2 * hRx_, hRy_, [&](int x, int y) -> std::optional<uint32_t> {
            // 5 of every 16 cells, and never up to the nose.
            if (inFace(x, y, 0) && y > hY_ + 2 && kDither[y & 3][x & 3] <= 4) return stroke_;
            return std::nullopt;
        });
    }

    // The part of a beard that covers chin, jaw and cheeks.
    void lower(int top, double spread, int drop) {
        pic_.each(57 - hRx_, top, 2 * hRx_ + 6, hRy_ + drop + 4, [&](int x, int y) -> std::optional<uint32_t> {
            const double u = (x + 0.5 - 60) / (hRx_ + spread);
            const double v = (y + 0.5 - (hY_ + drop)) / (hRy_ + spread);
            if (!(u * u + v * v <= 1) && !inFace(x, y, 0)) return std::nullopt;
            // In the middle the beard starts just above the mouth; at the
            // sides it reaches up to the top row as sideburns.
            if (std::abs(x + 0.5 - 60) <= hRx_ - 2.5 && y < m_ - 1) return std::nullopt;
            if (y == m_ && std::abs(x - 60) <= 2) return std::nullopt;  // the mouth gap
            return strands(x, y);
        });
    }

    void mustache() {
        const int m = m_;
        pic_.poly({Pt(55, m), Pt(57, m - 2), Pt(62, m - 2), Pt(64, m), Pt(62, m - 1), Pt(57, m - 1)}, hair_);
        if (look_.race == Race::dwarf || look_.beard == Beard::mustache) {
            pic_.line(55, m, 54, m + 3, hair_);
            pic_.line(64, m, 65, m + 3, hair_);
        }
    }

    void longBeard() {
        lower(hY_ + 2, 1.5, 3);
        pic_.poly({Pt(61 - hRx_, hY_ + 5), Pt(hRx_ + 59, hY_ + 5), Pt(65, sY_ + 14), Pt(60, sY_ + 18),
                   Pt(55, sY_ + 14)},
                  hair_);
        pic_.line(57, hY_ + 8, 58, sY_ + 12, stroke_);
        pic_.line(62, hY_ + 8, 61, sY_ + 12, stroke_);
        mustache();
    }

    void braided() {
        lower(hY_ + 2, 2, 3);
        // Split into two plaits at the bottom.
        pic_.poly({Pt(61 - hRx_, hY_ + 5), Pt(hRx_ + 59, hY_ + 5), Pt(hRx_ + 57, sY_ + 9), Pt(67, sY_ + 17),
                   Pt(63, sY_ + 17), Pt(60, sY_ + 11), Pt(57, sY_ + 17), Pt(53, sY_ + 17), Pt(63 - hRx_, sY_ + 9)},
                  hair_);
        pic_.each(60 - hRx_, hY_ + 5, 2 * hRx_, sY_ - hY_ + 13, [&](int x, int y) -> std::optional<uint32_t> {
            if (pic_.at(x, y) != hair_) return std::nullopt;
            if (y > sY_ + 8 && std::abs(x - 60) > 1) {
                // A sparse weave on the plaits.
                if ((x + y) % 2 == 0 && y % 3 == 0) return stroke_;
                return std::nullopt;
            }
            if (floorMod(y + 2 * x, 5) == 0) return stroke_;
            return std::nullopt;
        });
        const uint32_t tie = look_.accent != 0 ? look_.accent : kGold;
        pic_.rect(53, sY_ + 13, 5, 2, tie);
        pic_.rect(63, sY_ + 13, 5, 2, tie);
        mustache();
    }

    MaskPic& pic_;
    const Look& look_;
    int hY_;
    int hRx_;
    int hRy_;
    int sY_;
    uint32_t hair_;
    uint32_t stroke_;  // darker strands in light beards, lighter in dark ones
    int m_;
};

} // namespace

// Stubble, beards, a moustache or froth in the hair colour, and the mouth
// line over them. Painted while recording, so the second relighting shades
// it with the headwear and the held things.
void beard(MaskPic& pic, const Look& look, const G& g) { BeardPainter(pic, look, g).paint(); }

} // namespace kestrune::figure
