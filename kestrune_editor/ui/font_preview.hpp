#pragma once

#include <memory>
#include <string>

#include <QImage>
#include <QWidget>

namespace kestrune {

class AssetSource;
class BitmapFont;

// A sample line drawn in one of the built-in bitmap fonts, on the game's dark
// blue, scaled up without smoothing: a box of 264 × 12 game pixels times the
// scale. A font id that no built-in font has draws Classic; a sheet that
// cannot be loaded leaves the box empty. Each sheet is loaded once per run
// and shared by every preview.
class FontPreview final : public QWidget {
    Q_OBJECT

public:
    static constexpr int canvasWidth = 264;
    static constexpr int canvasHeight = 12;

    FontPreview(std::shared_ptr<const AssetSource> assets, std::string font, std::string text, int scale = 2,
                QWidget* parent = nullptr);

    // A different font loads its sheet; the same one changes nothing.
    void setFont(const std::string& font);
    const std::string& font() const { return font_; }
    // The glyph sheet's asset path of the font being drawn.
    const std::string& asset() const { return asset_; }
    // The loaded font; null while there is none (a sheet that did not load).
    const std::shared_ptr<BitmapFont>& bitmapFont() const { return bitmapFont_; }
    // The sample as drawn at the preview's scale; a null image without a font.
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load();
    void render();

    std::shared_ptr<const AssetSource> assets_;
    std::string font_;
    std::string text_;
    int scale_;
    std::string asset_;
    std::shared_ptr<BitmapFont> bitmapFont_;
    QImage picture_;
};

} // namespace kestrune
