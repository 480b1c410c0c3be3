// Working interiors: the shop with its shelves of goods, the inn's hearth
// and the smithy's forge.

#include <optional>
#include <utility>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune::scene {

// Paints rooms where goods are sold, served or made, wall first and furnishings after it. Glows
// blend into what is already there, so shapes that must keep their full colour, such as flames and
// the anvil, come after the glow behind them. Short lists of columns or rows repeat the shelves,
// bottles, mugs and hanging tools.
void shop(MaskPic& pic) {
    constexpr uint32_t kLeftGoods[6] = {0xC8A048, 0x8A3A2A, 0x3A6A8A, 0xD8D0B8, 0x5A7A3A, 0x9A6AB0};
    constexpr uint32_t kRightGoods[3] = {0xE8E0C8, 0xB04030, 0xD8B040};
    planks(pic, 0x6A4A2E, 0x5A3E26, 0x3A2616, 9);
    // The goods change colour from shelf to shelf only through the board row.
    for (int s : {14, 30, 46}) {
        pic.rect(0, s, 30, 2, 0x3A2616);
        pic.rect(90, s, 30, 2, 0x3A2616);
        // Goods three wide at a pitch of five end at column 29, the board's last. For s = 14, 30
        // and 46 the first colour index is 2, 0 and 4, so each shelf starts differently.
        for (int k = 0; k < 6; ++k) pic.rect(5 * k + 2, s - 7, 3, 7, kLeftGoods[(s + k) % 6]);
        // Here s / 7 is 2, 4 and 6, so the shelves start at colours 2, 1 and 0.
        for (int k = 0; k < 6; ++k) pic.rect(5 * k + 92, s - 6, 3, 6, kRightGoods[(s / 7 + k) % 3]);
    }
    pic.rect(98, 50, 16, 14, 0x3A2616);
    pic.grad(100, 52, 12, 12, {0xE8F0F8, 0xB8D0E8});
    pic.glow(106, 58, 18, 0xFFF0D0, 0.3);
}

void inn(MaskPic& pic) {
    planks(pic, 0x5A3A22, 0x4A2E1A, 0x2E1C10);
    pic.rect(0, 9, 120, 4, 0x2E1C10);
    pic.rect(0, 9, 120, 1, 0x6A4A2E);
    blocks(pic, 26, 22, 38, 0x6A6460, 0x585250, 0x3A3634, 9, 6, 8);
    // The ellipse's upper half is the arch; the rectangle in the same colour squares off its lower
    // half down to the floor.
    pic.ellipse(10, 48, 8, 12, 0x1A0E08);
    pic.rect(2, 48, 16, 16, 0x1A0E08);
    pic.glow(10, 56, 24, 0xF08030, 0.7);
    pic.poly({{4, 64}, {7, 52}, {10, 57}, {13, 49}, {16, 64}}, 0xF0A030);
    pic.poly({{7, 64}, {10, 56}, {13, 64}}, 0xFFE080);
    pic.rect(92, 22, 28, 2, 0x2E1C10);
    for (const auto& [x, colour] : {std::pair{95, 0x2A6A3Au}, {100, 0x8A2A2Au}, {105, 0x2A6A3Au}, {111, 0x6A4A20u},
                                    {116, 0x4A3A6Au}}) {
        pic.rect(x, 14, 3, 8, colour);
        pic.rect(x + 1, 12, 1, 2, colour);
    }
    pic.rect(92, 36, 28, 2, 0x2E1C10);
    for (int x : {94, 101, 108, 115}) {
        pic.rect(x, 30, 4, 6, 0xA8A098);
        pic.px(x + 4, 32, 0xA8A098);
    }
    lamp(pic, 80, 2);
}

void forge(MaskPic& pic) {
    pic.grad(0, 0, 120, 64, {0x140C0A, 0x24140E, 0x3A1C10});
    pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
        if (fractal(x, y, 12, 821) > 0.66) return 0x100808u;
        return std::nullopt;
    });
    // The centre lies below the canvas, so only the upper part of the glow shows, as light rising
    // from the floor.
    pic.glow(106, 68, 44, 0xE06020, 0.75);
    pic.glow(106, 64, 18, 0xFFE0A0, 0.5);
    // Lengths count from row 6: a length of 18 puts the block at rows 24 to 26.
    for (const auto& [x, length] : {std::pair{6, 18}, {12, 14}, {18, 20}}) {
        pic.line(x, 6, x, 6 + length, 0x2A2A30);
        pic.rect(x - 2, 6 + length, 5, 3, 0x3A3A44);
    }
    pic.line(24, 6, 22, 26, 0x2A2A30);
    pic.line(26, 6, 28, 26, 0x2A2A30);
    pic.poly({{88, 48}, {118, 48}, {118, 51}, {110, 53}, {106, 58}, {112, 64}, {92, 64}, {98, 58}, {94, 53}, {88, 51}},
             0x120A0C);
    pic.line(89, 48, 117, 48, 0xF08030);
    for (const auto& [x, y] : {std::pair{96, 30}, {101, 22}, {108, 36}, {90, 20}, {113, 28}, {104, 14}}) {
        // Sparks turn from pale to orange as they rise: the one on row 28 is pale, the one on row
        // 22 orange.
        pic.px(x, y, y < 24 ? 0xF08030 : 0xFFE8A0);
    }
}

} // namespace kestrune::scene
