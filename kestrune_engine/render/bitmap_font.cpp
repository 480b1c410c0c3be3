#include "kestrune_engine/render/bitmap_font.hpp"

#include <utility>

#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

constexpr int kTextLeft = 4;
constexpr int kTextTop = 2;
constexpr int kQuestionMark = 63;
constexpr int kSpace = 32;

} // namespace

BitmapFont::BitmapFont(RgbaImage image) : image_(std::move(image)) {}

int BitmapFont::glyphCount() const
{
    return columns * (image_.height() / glyphHeight);
}

void BitmapFont::drawText(RgbaImage& canvas, std::string_view text, Rgba colour)
{
    const std::u16string units = toUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == kSpace)
            continue;
        drawGlyph(canvas, int(units[i]), kTextLeft + glyphWidth * int(i), colour);
    }
}

void BitmapFont::drawGlyph(RgbaImage& canvas, int code, int x, Rgba colour)
{
    if (code < 0 || code >= glyphCount())
        code = kQuestionMark;
    const RgbaImage& sheet = sheetFor(colour);
    const int left = (code % columns) * glyphWidth;
    const int top = (code / columns) * glyphHeight;
    // A pixel-for-pixel copy: no scaling, so no smoothing either. Parts of
    // the cell outside a narrow or short sheet are simply empty.
    for (int dy = 0; dy < glyphHeight; ++dy) {
        for (int dx = 0; dx < glyphWidth; ++dx) {
            if (!sheet.contains(left + dx, top + dy))
                continue;
            canvas.blendPixel(x + dx, kTextTop + dy, sheet.pixel(left + dx, top + dy));
        }
    }
}

const RgbaImage& BitmapFont::sheetFor(Rgba colour)
{
    const uint32_t key = colour.argb();
    auto found = tinted_.find(key);
    if (found != tinted_.end())
        return found->second;
    // Every pixel takes the tint colour and keeps the sheet's coverage: the
    // alpha is the product of the colour's alpha and the sheet's.
    RgbaImage sheet(image_.width(), image_.height());
    for (int y = 0; y < image_.height(); ++y) {
        for (int x = 0; x < image_.width(); ++x) {
            const uint8_t alpha = uint8_t((unsigned(colour.a) * image_.pixel(x, y).a + 127) / 255);
            if (alpha != 0)
                sheet.setPixel(x, y, {colour.r, colour.g, colour.b, alpha});
        }
    }
    return tinted_.emplace(key, std::move(sheet)).first->second;
}

} // namespace kestrune
