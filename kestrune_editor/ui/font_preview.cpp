#include "kestrune_editor/ui/font_preview.hpp"

#include <map>
#include <utility>

#include <QPainter>

#include "kestrune_engine/data/builtin_fonts.hpp"
#include "kestrune_engine/render/asset_bundle.hpp"
#include "kestrune_engine/render/bitmap_font.hpp"
#include "kestrune_engine/render/image_store.hpp"
#include "kestrune_engine/render/png_decoder.hpp"

namespace kestrune {

namespace {

constexpr Rgba kBackground{0x10, 0x18, 0x30, 0xFF};
constexpr Rgba kInk{232, 232, 232, 255};

// The font sheets loaded so far, for the whole run, by asset source and
// asset path; a sheet that failed is kept as null and not tried again. The
// entry holds its source, so a source's address is never reused for
// another while its sheets are remembered.
struct LoadedSheet {
    std::shared_ptr<const AssetSource> source;
    std::shared_ptr<BitmapFont> font;
};

std::map<std::pair<const AssetSource*, std::string>, LoadedSheet>& sheetCache() {
    static std::map<std::pair<const AssetSource*, std::string>, LoadedSheet> cache;
    return cache;
}

std::shared_ptr<BitmapFont> loadSheet(const std::shared_ptr<const AssetSource>& source, const std::string& asset) {
    if (!source) return nullptr;
    auto& cache = sheetCache();
    const auto key = std::make_pair(source.get(), asset);
    if (const auto found = cache.find(key); found != cache.end()) return found->second.font;
    std::shared_ptr<BitmapFont> font;
    try {
        const auto bytes = source->readBytes(std::string(ImageStore::assetPrefix) + asset);
        if (bytes) {
            if (auto image = PngDecoder::decode(*bytes)) font = std::make_shared<BitmapFont>(std::move(*image));
        }
    } catch (...) {
        font = nullptr;
    }
    cache.emplace(key, LoadedSheet{source, font});
    return font;
}

} // namespace

FontPreview::FontPreview(std::shared_ptr<const AssetSource> assets, std::string font, std::string text, int scale,
                         QWidget* parent)
    : QWidget(parent),
      assets_(std::move(assets)),
      font_(std::move(font)),
      text_(std::move(text)),
      scale_(scale < 1 ? 1 : scale) {
    setFixedSize(canvasWidth * scale_, canvasHeight * scale_);
    load();
}

void FontPreview::setFont(const std::string& font) {
    // A change of the text or the scale alone would not load anything; only
    // another font does.
    if (font == font_) return;
    font_ = font;
    load();
}

void FontPreview::load() {
    const BuiltinFont* builtin = BuiltinFonts::byId(font_);
    if (builtin == nullptr) builtin = BuiltinFonts::byId("classic");
    asset_ = builtin->asset();
    auto loaded = loadSheet(assets_, asset_);
    // The picture is drawn again only when the font object is another one.
    if (loaded != bitmapFont_ || picture_.isNull()) {
        bitmapFont_ = std::move(loaded);
        render();
        update();
    }
}

void FontPreview::render() {
    picture_ = QImage();
    if (!bitmapFont_) return;
    RgbaImage canvas(canvasWidth, canvasHeight, kBackground);
    bitmapFont_->drawText(canvas, text_, kInk);
    const QImage small(canvas.bytes().data(), canvas.width(), canvas.height(), canvas.width() * 4,
                       QImage::Format_RGBA8888);
    picture_ = small.scaled(canvasWidth * scale_, canvasHeight * scale_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void FontPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x10, 0x18, 0x30));
    if (!picture_.isNull()) painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace kestrune
