// Cave and underground scenes: the cave with its pool, the ice cave, the
// crystal deep, the maw, the mine, the lava hall and river, and the
// mushroom grove with its rotten twin.

#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune::scene {

namespace {

// Each channel of the colour taken to round(k × channel + add), clamped.
uint32_t lifted(uint32_t colour, double k, double add) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        // Takes one channel out, scales it and later puts it back in place. With k = 0.6 and add =
        // 102, 0x3AC8B0 becomes 0x89DED0: 58 gives 136.8, rounded to 137, 200 gives 222, and 176
        // gives 207.6, rounded to 208.
        const double v = std::round(k * static_cast<double>((colour >> shift) & 0xFF) + add);
        // The clamp comes before the cast: a negative double has no defined unsigned value, and
        // anything above 255 would spill into the next channel.
        const uint32_t channel = v <= 0 ? 0 : v >= 255 ? 255 : static_cast<uint32_t>(v);
        out |= channel << shift;
    }
    return out;
}

// The sag of the grove's garland at column x.
int garland(int x) { return static_cast<int>(std::round(std::sin((x - 26) / 70.0 * std::numbers::pi) * 7)); }

} // namespace

void cave(MaskPic& pic) {
    pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
        return rock(x, y, 10, 181, 0.6, 0x2A2A34, 0x1E1E28, 0x14141C);
    });
    for (const auto& [x, tip] : {std::pair{10, 10}, {24, 6}, {92, 12}, {108, 7}, {60, 4}}) {
        // Each stalactite hangs from row 0, six columns wide at its root; the second number of the
        // pair is the row of its tip.
        pic.poly({{x - 3, 0}, {x + 3, 0}, {x, tip}}, 0x2E2E3A);
    }
    // The glow is centred below the bottom edge, so only its upper part shows. It precedes the
    // pool, which keeps its own colours.
    pic.glow(20, 66, 36, 0x4A7AA8, 0.5);
    pic.ellipse(20, 62, 26, 5, 0x2A4A6A);
    pic.ellipse(20, 62, 22, 3, 0x4A7AA8);
}

void ice(MaskPic& pic) {
    pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
        return rock(x, y, 10, 251, 0.64, 0x6A9AC8, 0x2E4E7A, 0x1E3458);
    });
    for (const auto& [x, tip] : {std::pair{8, 14}, {20, 8}, {96, 16}, {110, 10}, {60, 5}}) {
        pic.poly({{x - 3, 0}, {x + 3, 0}, {x, tip}}, 0xA8D8F8);
        // The highlight stops two rows short of the tip, which keeps the point in the darker ice
        // colour.
        pic.line(x, 0, x, tip - 2, 0xE0F4FF);
    }
    // The strength is 0 on row 40 and 23 / 40 = 0.575 on row 63, so the floor darkens without a
    // visible edge.
    pic.tint(0, 40, 120, 24, 0x0E1A30, [](int, int y) { return (y - 40) / 40.0; });
}

void deep(MaskPic& pic) {
    pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
        return rock(x, y, 10, 271, 0.62, 0x24202E, 0x18141F, 0x0E0C14);
    });
    for (const auto& [x, foot, height] :
         {std::tuple{10, 50, 12}, {16, 56, 7}, {104, 46, 14}, {112, 54, 8}, {96, 58, 6}}) {
        // Half the height is a real division: an odd crystal glows from a
        // half row.
        pic.glow(x, foot - height / 2.0, height + 4, 0x6ADCE8, 0.3);
        // The crystal covers its own glow, but a later crystal's glow can still fall on an earlier
        // neighbour. With foot 50 and height 12 the tip is on row 38.
        pic.poly({{x - 2, foot}, {x, foot - height}, {x + 2, foot}}, 0x7ADCE8);
        pic.line(x, foot - height, x, foot, 0xE8FFFF);
    }
}

void maw(MaskPic& pic) {
    pic.grad(0, 0, 120, 64, {0x06060C, 0x10101C, 0x1A1828});
    pic.glow(60, 70, 52, 0x6A8AB0, 0.5);
    pic.ellipse(60, 66, 44, 10, 0x2A3448);
    // The smaller dark ellipse leaves a paler rim of the one before.
    pic.ellipse(60, 66, 38, 7, 0x10101C);
    // All the spots keep to the sides; columns 20 to 91 stay free.
    for (const auto& [x, y] :
         {std::pair{10, 10}, {18, 6}, {14, 18}, {98, 8}, {106, 15}, {112, 5}, {92, 20}, {8, 34}, {110, 38}}) {
        pic.rect(x, y, 2, 1, 0xF0D040);
    }
}

void mine(MaskPic& pic) {
    pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
        return rock(x, y, 10, 131, 0.6, 0x4A3A2E, 0x3A2E24, 0x2A2018);
    });
    pic.rect(4, 0, 6, 64, 0x6A4A2A);
    pic.rect(108, 0, 6, 64, 0x6A4A2A);
    // The beam crosses in front of both posts, so it comes after them, and its last row, 7, is
    // then darkened as the underside.
    pic.rect(0, 2, 120, 6, 0x5A3E22);
    pic.rect(0, 7, 120, 1, 0x3A2814);
    for (const auto& [x, y] : {std::pair{20, 20}, {24, 22}, {90, 34}, {94, 30}, {30, 44}}) {
        pic.px(x, y, 0xD8C060);
        pic.px(x + 1, y, 0xA89040);
    }
    pic.line(0, 60, 120, 60, 0x6A6A72);
    pic.line(0, 63, 120, 63, 0x6A6A72);
    lamp(pic, 100, 10);
}

void lava(MaskPic& pic, bool hall) {
    pic.grad(0, 0, 120, 64, {0x140C0C, 0x2A1612, 0x5A2010});
    pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
        // Only dark blotches are painted here; elsewhere the gradient shows through.
        if (fractal(x, y, 12, 141) > 0.66) return 0x100808u;
        return std::nullopt;
    });
    pic.each(0, 52, 120, 12, [](int x, int y) -> std::optional<uint32_t> {
        const double f = fractal(x, y, 6, 142);
        // The thresholds have to fall from high to low: 0.5 misses the first, passes the second
        // and turns orange, while 0.3 reaches the dark red. Every pixel gets a colour, so the lava
        // hides the gradient from row 52 down.
        if (f > 0.6) return 0xFFE080u;
        if (f > 0.45) return 0xF08020u;
        return 0xC04010u;
    });
    pic.glow(60, 70, 60, 0xE06020, 0.5);
    if (hall) {
        for (int x0 : {2, 104}) {
            pic.rect(x0, 0, 14, 52, 0x3A2A24);
            pic.rect(x0 + 12, 0, 2, 52, 0x6A3A24);
            pic.rect(x0 - 2, 0, 18, 4, 0x2A1E1A);
        }
        // The ledge is drawn over the pillars' feet on rows 50 and 51, right above the lava. The
        // hall then returns before the sparks.
        pic.rect(0, 50, 120, 2, 0x2A1E1A);
        return;
    }
    for (const auto& [x, y] : {std::pair{20, 30}, {30, 18}, {96, 24}, {106, 36}, {14, 42}}) pic.px(x, y, 0xF08030);
}

Scene mushroom(MaskPic& pic, bool rot) {
    if (rot) {
        pic.grad(0, 0, 120, 64, {0x1A1A10, 0x2A2A18, 0x3A3A1E});
    } else {
        pic.grad(0, 0, 120, 64, {0x0C0A1A, 0x16142A, 0x201C38});
    }
    const int64_t blotchSeed = rot ? 151 : 152;
    const uint32_t blotch = rot ? 0x24220E : 0x100E20;
    pic.each(0, 0, 120, 64, [&](int x, int y) -> std::optional<uint32_t> {
        if (fractal(x, y, 10, blotchSeed) > 0.64) return blotch;
        return std::nullopt;
    });

    // The suffixes are needed: a choice made at run time is no constant, and braces refuse to
    // narrow an int to uint32_t.
    const uint32_t caps[3] = {rot ? 0x9AA030u : 0x3AC8B0u, rot ? 0x7A6A2Au : 0x9A5AD0u, rot ? 0xB0B840u : 0x5AA8E8u};
    const uint32_t stem = rot ? 0x8A8060 : 0xC8C0D8;
    const double glowStrength = rot ? 0.25 : 0.4;
    // The last number indexes caps and has to stay within 0 to 2.
    for (const auto& [x, cy, r, capIndex] :
         {std::tuple{12, 40, 11, 0}, {104, 34, 13, 1}, {28, 56, 7, 2}, {92, 56, 8, 0}, {114, 54, 5, 2}}) {
        const uint32_t cap = caps[capIndex];
        // The stem runs to the bottom edge and is painted first, so that the glow lights it and
        // the cap hides its top.
        pic.rect(x - 1, cy, 3, 64 - cy, stem);
        pic.glow(x, cy - 2, r + 10, cap, glowStrength);
        // r / 2 drops the half: for r = 11 and cy = 40 the shoulders are on row 35, while the tip
        // is at 40 - 7.7 = 32.3. The light line below uses the same shoulder row, so change both
        // together.
        pic.poly({{x - r, cy}, {x - r + 2, cy - r / 2}, {x, cy - 0.7 * r}, {x + r - 2, cy - r / 2}, {x + r, cy}}, cap);
        pic.line(x - r + 2, cy - r / 2, x + r - 2, cy - r / 2, lifted(cap, 0.6, 102));
        // As 153 is 0.6 * 255, this mixes the cap with 60 per cent white; the 102 above is 0.4 *
        // 255 and mixes in 40 per cent.
        const uint32_t spot = lifted(cap, 0.4, 153);
        pic.px(x - r / 2, cy - 2, spot);
        pic.px(x, cy - 2, spot);
        pic.px(x + r / 2, cy - 2, spot);
    }

    if (rot) {
        // The spores are single pixels, hashed one by one, and come last so that they also settle
        // on caps and stems. The return keeps the garland out of the rotten grove.
        pic.tint(0, 0, 120, 64, 0xB0B060, [](int x, int y) { return hash01(x, y, 153) > 0.97 ? 1.0 : 0.0; });
        return Scene{0x9AA040, 0xC8D070, true};
    }
    // The cord is half a sine wave: no sag at column 26, 7 rows at column 61 and none again at 95,
    // so it runs from row 4 down to row 11 and back.
    for (int x = 26; x <= 95; ++x) pic.px(x, 4 + garland(x), 0x2A2440);
    // Each lantern follows the sag at its own column and hangs two rows below the cord: at column
    // 32 the sag is 2, the cord is on row 6 and the lantern starts on row 8.
    for (int x = 32; x <= 80; x += 12) {
        pic.glow(x, garland(x) + 7, 6, 0xF0D070, 0.35);
        pic.rect(x, garland(x) + 6, 2, 3, 0xF0D070);
    }
    return Scene{0x70C0B0, 0x80E0D0, true};
}

} // namespace kestrune::scene
