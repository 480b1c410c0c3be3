#pragma once

#include <map>
#include <memory>

#include <QImage>

#include "kestrune_engine/render/rgba_image.hpp"

namespace kestrune {

// The Qt images of the art store's pictures, made once per picture: a page
// repaints every visible cell on every frame and must not convert pixels
// each time. Holds on to the pictures it has converted.
class ArtImageCache {
public:
    const QImage& of(const std::shared_ptr<const RgbaImage>& image);
    // The picture scaled to size × size pixels without smoothing, made once
    // per size: drawing it then copies pixels instead of scaling each cell.
    const QImage& scaled(const std::shared_ptr<const RgbaImage>& image, int size);
    void clear() {
        images_.clear();
        scaled_.clear();
    }

private:
    std::map<const RgbaImage*, std::pair<std::shared_ptr<const RgbaImage>, QImage>> images_;
    std::map<std::pair<const RgbaImage*, int>, QImage> scaled_;
};

} // namespace kestrune
