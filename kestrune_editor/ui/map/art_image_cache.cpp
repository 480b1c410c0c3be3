/*
 * Converts engine pictures to Qt images on first request and keeps them in two maps, where the
 * scaled entries are derived from the full ones.
 */
#include "kestrune_editor/ui/map/art_image_cache.hpp"

namespace kestrune {

const QImage& ArtImageCache::of(const std::shared_ptr<const RgbaImage>& image) {
    static const QImage none;
    if (!image || image->isEmpty()) return none;
    auto it = images_.find(image.get());
    if (it == images_.end()) {
        // This QImage only wraps the engine's bytes, so copy() gives the stored image its own
        // pixels.
        QImage view(image->bytes().data(), image->width(), image->height(), image->width() * 4,
                    QImage::Format_RGBA8888);
        it = images_.emplace(image.get(), std::pair{image, view.copy()}).first;
    }
    return it->second.second;
}

const QImage& ArtImageCache::scaled(const std::shared_ptr<const RgbaImage>& image, int size) {
    static const QImage none;
    const QImage& full = of(image);
    if (full.isNull() || size <= 0) return none;
    // The raw pointer is a stable key because of() has just stored a shared_ptr to the picture.
    const auto key = std::pair{image.get(), size};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        it = scaled_.emplace(key, full.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)).first;
    }
    return it->second;
}

} // namespace kestrune
