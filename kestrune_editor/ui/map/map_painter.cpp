/*
 * Draws a map's tile grid and the entities of its JSON onto a QPainter, at cellSize pixels per
 * cell with cell (0, 0) at the painter's origin. The paint routine first turns the clip rectangle
 * into a range of cells, then lays tiles, stroke preview, grid lines, entities and pointer marks
 * over each other, so what comes later covers what came before. Tile pictures are looked up in the
 * image store and converted by the cache; with no store, a tile gets a flat colour computed from
 * its id. Entities are matched to the selection and to the drag by list key and index, and one
 * without a usable position is skipped.
 */
#include "kestrune_editor/ui/map/map_painter.hpp"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "kestrune_editor/ui/map/art_image_cache.hpp"
#include "kestrune_engine/render/image_store.hpp"

namespace kestrune {

namespace {

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb drops; the translucent
// fills and lines depend on it.
QColor argb(uint32_t value) { return QColor::fromRgba(value); }

// Both coordinates or nothing. The cell is not compared with the grid, so an entity lying outside
// the map still gets a position.
std::optional<Cell> positionOf(const Json& element) {
    const auto x = wholeNumberAt(element, "x");
    const auto y = wholeNumberAt(element, "y");
    if (!x || !y) return std::nullopt;
    return Cell{*x, *y};
}

int64_t sizeOf(const Json& element, const char* key) { return wholeNumberAt(element, key).value_or(1); }

} // namespace

uint32_t MapPainter::flatColour(const std::string& id) {
    // FNV-1a of the id's bytes: stable across runs and platforms.
    uint32_t hash = 2166136261u;
    // Unsigned, because a signed byte above 127 would be sign-extended and flip the upper bits of
    // the hash as well.
    for (unsigned char c : id) {
        hash ^= c;
        hash *= 16777619u;
    }
    // The top byte is forced to opaque and the other 24 bits are the colour, so two different ids
    // can share one.
    return 0xFF000000u | ((hash * 0x9E3779B1u) & 0xFFFFFFu);
}

// Lines are drawn at both ends of the range: three columns give four vertical lines. Every edge
// goes through the same rounding, so lines stay on whole pixels at fractional cell sizes.
void MapPainter::paintGridLines(QPainter& painter, const Range& range, double cellSize, const QColor& colour) {
    const double s = cellSize;
    auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    const int top = px(static_cast<double>(range.firstRow) * s);
    const int bottom = px(static_cast<double>(range.endRow) * s);
    const int left = px(static_cast<double>(range.firstColumn) * s);
    const int right = px(static_cast<double>(range.endColumn) * s);
    if (right < left || bottom <= top) return;
    // The vertical lines go down as one strip a pixel row, holding a dot for
    // each line: a translucent line one pixel wide costs a blend call for
    // every pixel row of every line, which made the lines take many times
    // longer to draw than the tiles beneath them.
    QImage strip(right - left + 1, 1, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the gaps between the dots must be cleared.
    strip.fill(Qt::transparent);
    // The strip's format stores colour already multiplied by alpha, and writing pixels directly
    // bypasses any conversion.
    const QRgb dot = qPremultiply(colour.rgba());
    auto* pixels = reinterpret_cast<QRgb*>(strip.scanLine(0));
    // With 24-pixel cells and columns 2 to 5, left is 48 and right is 120: the strip is 73 pixels
    // wide and the dots fall at 0, 24, 48 and 72. The last one is why the width needs its extra
    // pixel.
    for (int64_t x = range.firstColumn; x <= range.endColumn; ++x) pixels[px(static_cast<double>(x) * s) - left] = dot;
    for (int y = top; y < bottom; ++y) painter.drawImage(QPoint(left, y), strip);
    for (int64_t y = range.firstRow; y <= range.endRow; ++y) {
        painter.fillRect(QRect(left, px(static_cast<double>(y) * s), right - left, 1), colour);
    }
}

// The cells touched by the clip, with the end row and column excluded and everything clamped to
// the grid. Rounding down at the start and up at the end keeps partly covered cells: with 24-pixel
// cells, a clip from 50 to 130 gives columns 2 up to, but not including, 6.
MapPainter::Range MapPainter::visible(const QRectF& clip) const {
    const int64_t width = grid.width();
    const int64_t rows = grid.height();
    auto firstOf = [this](double side, int64_t limit) -> int64_t {
        // Converting an infinite or NaN value to an integer is undefined, so an unbounded side
        // means the edge of the grid instead.
        if (!std::isfinite(side)) return 0;
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor(side / cellSize)), 0, limit);
    };
    auto endOf = [this](double side, int64_t limit) -> int64_t {
        if (!std::isfinite(side)) return limit;
        return std::clamp<int64_t>(static_cast<int64_t>(std::ceil(side / cellSize)), 0, limit);
    };
    return Range{firstOf(clip.left(), width), endOf(clip.right(), width), firstOf(clip.top(), rows),
                 endOf(clip.bottom(), rows)};
}

// Pen, brush and font are left as the last overlay set them, so a caller that goes on drawing must
// set or save its own.
void MapPainter::paint(QPainter& painter, const QRectF& clip) const {
    const double s = cellSize;
    auto cellRect = [s](Cell cell, int64_t w = 1, int64_t h = 1) {
        return QRectF(static_cast<double>(cell.x) * s, static_cast<double>(cell.y) * s, static_cast<double>(w) * s,
                      static_cast<double>(h) * s);
    };
    // Draws nothing without a cache or for a null picture. Smoothing is off so that enlarged
    // pixels keep hard edges, and save and restore stop the opacity from leaking into later
    // drawing.
    auto drawImage = [&](const std::shared_ptr<const RgbaImage>& image, const QRectF& rect, double opacity) {
        if (cache == nullptr) return;
        const QImage& picture = cache->of(image);
        if (picture.isNull()) return;
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (opacity < 1) painter.setOpacity(opacity);
        painter.drawImage(rect, picture);
        painter.restore();
    };
    auto drawTile = [&](const std::optional<std::string>& id, const QRectF& rect, double opacity = 1) {
        if (!id) {
            painter.fillRect(rect, argb(0xFFFF00FF));
        } else if (images) {
            drawImage(images->tile(tileImage ? tileImage(*id) : *id), rect, opacity);
        } else {
            painter.fillRect(rect, argb(flatColour(*id)));
        }
    };
    auto label = [&](const QString& text, QPointF centre, uint32_t colour) {
        QFont font = painter.font();
        font.setBold(true);
        // Grows with the zoom between 8 and 16 pixels: a 24-pixel cell gives 10.8, cut to 10.
        font.setPixelSize(static_cast<int>(std::clamp(0.45 * s, 8.0, 16.0)));
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const QRectF box = metrics.boundingRect(text);
        // drawText takes the baseline, not the middle, of the text. With an ascent of 10 and a
        // descent of 2, the baseline goes 4 pixels below the centre.
        const QPointF at(centre.x() - box.width() / 2, centre.y() + metrics.ascent() / 2 - metrics.descent() / 2);
        // A soft dark halo keeps the letter readable over any tile.
        painter.setPen(QColor(0, 0, 0, 160));
        for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) painter.drawText(at + d, text);
        painter.setPen(argb(colour));
        painter.drawText(at, text);
    };
    // Clears the brush first, since a fill left over from an earlier shape would hide the entity
    // being framed.
    auto selectionFrame = [&](const QRectF& rect) {
        painter.setPen(QPen(argb(0xFFFFFFFF), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    };
    // The dragged entity is shown at the drag target whatever x and y its element holds, so it
    // follows the pointer while the JSON stays as it is.
    auto positionFor = [&](const std::string& key, int64_t index, const Json& element) -> std::optional<Cell> {
        if (dragSubject && dragTarget && dragSubject->first == key && dragSubject->second == index) return *dragTarget;
        return positionOf(element);
    };
    auto isSelected = [&](const std::string& key, int64_t index) {
        return selected && selected->first == key && selected->second == index;
    };
    // Null when the key is absent or not an array, which makes the caller skip that layer. The
    // pointer leads into json itself.
    auto listOf = [&](const char* key) -> const Json* {
        if (!json.is_object()) return nullptr;
        auto it = json.find(key);
        return it != json.end() && it->is_array() ? &*it : nullptr;
    };

    // Overlays outside the clip are skipped before any drawing: their labels
    // are text, which costs its shaping even where nothing shows. A cell's
    // margin keeps the frames and halos that reach past a cell.
    const QRectF near = clip.adjusted(-s, -s, s, s);

    // 1. Tiles of the visible cells. Each legend character is resolved to
    // its picture or colour once per paint, not once per cell.
    const Range range = visible(clip);
    // A null image pointer means the flat colour is used; a pointer to a null QImage means there
    // is no picture to draw, and the cell is left unpainted.
    struct Look {
        char16_t c;
        const QImage* image;
        QColor colour;
    };
    std::vector<Look> looks;
    const int whole = static_cast<int>(std::lround(s));
    // At a whole cell size, tiles are scaled once by the cache and copied unscaled; at 22.5, say,
    // each is stretched while drawing. The tolerance absorbs floating-point error in the size.
    const bool exact = std::abs(s - whole) < 1e-9;
    for (const auto& [c, id] : grid.legend) {
        Look look{c, nullptr, argb(flatColour(id))};
        if (images && cache != nullptr) {
            const auto picture = images->tile(tileImage ? tileImage(id) : id);
            // These addresses are kept until the cells are drawn, so the cache must not move or
            // drop an earlier image while later legend entries are fetched.
            look.image = exact ? &cache->scaled(picture, whole) : &cache->of(picture);
        }
        looks.push_back(look);
    }
    const QColor missing = argb(0xFFFF00FF);
    for (int64_t y = range.firstRow; y < range.endRow; ++y) {
        // Neither index is checked: the grid must hold height() rows of at least width()
        // characters.
        const std::u16string& row = grid.rows[static_cast<std::size_t>(y)];
        for (int64_t x = range.firstColumn; x < range.endColumn; ++x) {
            const char16_t c = row[static_cast<std::size_t>(x)];
            const Look* look = nullptr;
            for (const Look& candidate : looks) {
                if (candidate.c == c) {
                    look = &candidate;
                    break;
                }
            }
            const QRectF rect = cellRect({x, y});
            if (look == nullptr) {
                // A character the legend does not know shows as magenta.
                painter.fillRect(rect, missing);
            } else if (look->image != nullptr) {
                if (!look->image->isNull()) {
                    if (exact) {
                        painter.drawImage(rect.topLeft(), *look->image);
                    } else {
                        painter.drawImage(rect, *look->image);
                    }
                }
            } else {
                painter.fillRect(rect, look->colour);
            }
        }
    }
    // 2. The stroke in progress.
    if (previewTile) {
        for (const Cell& cell : preview) {
            if (grid.contains(cell.x, cell.y)) drawTile(previewTile, cellRect(cell), 0.85);
        }
    }
    // 3. Grid lines.
    if (layers.contains(MapLayer::grid) && s >= 10) paintGridLines(painter, range, s, argb(0x33000000));
    // 4. Events.
    if (const Json* events = listOf("events"); events && layers.contains(MapLayer::events)) {
        // The index identifies the entity for selection and dragging, so skipped elements still
        // count.
        for (std::size_t j = 0; j < events->size(); ++j) {
            const Json& e = (*events)[j];
            const auto at = positionFor("events", static_cast<int64_t>(j), e);
            if (!at) continue;
            const QRectF area = cellRect(*at, sizeOf(e, "w"), sizeOf(e, "h"));
            // Tests the whole area, so an event whose first cell is out of view is still drawn.
            if (!near.intersects(area)) continue;
            painter.fillRect(area, argb(0x40FF9800));
            painter.setPen(QPen(argb(0xFFFF9800), 2));
            painter.setBrush(Qt::NoBrush);
            // Half of the 2-pixel pen falls on each side of the path, so an inset of 1 keeps the
            // border inside the area.
            painter.drawRect(area.adjusted(1, 1, -1, -1));
            label("!", cellRect(*at).center(), 0xFFFFE0B2);
            if (isSelected("events", static_cast<int64_t>(j))) selectionFrame(area);
        }
    }
    // 5. Entrances.
    if (const Json* entrances = listOf("entrances"); entrances && layers.contains(MapLayer::entrances)) {
        for (std::size_t j = 0; j < entrances->size(); ++j) {
            const auto at = positionFor("entrances", static_cast<int64_t>(j), (*entrances)[j]);
            if (!at) continue;
            const QRectF cell = cellRect(*at);
            if (!near.intersects(cell)) continue;
            painter.setPen(QPen(argb(0xFF00E5FF), 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(1.5, 1.5, -1.5, -1.5));
            label(QString::fromUtf8("→"), cell.center(), 0xFF00E5FF);
            // The cyan border fills the outer 3 pixels of the cell. Moved out by 2, the white
            // frame covers from 3.5 to 0.5 pixels outside the cell and leaves the cyan visible.
            if (isSelected("entrances", static_cast<int64_t>(j))) selectionFrame(cell.adjusted(-2, -2, 2, 2));
        }
    }
    // 6. Objects.
    if (const Json* objects = listOf("objects"); objects && layers.contains(MapLayer::objects)) {
        for (std::size_t j = 0; j < objects->size(); ++j) {
            const Json& o = (*objects)[j];
            const auto at = positionFor("objects", static_cast<int64_t>(j), o);
            if (!at) continue;
            const QRectF cell = cellRect(*at);
            if (!near.intersects(cell)) continue;
            bool drawn = false;
            if (auto type = o.find("type"); type != o.end() && type->is_string() && images) {
                const std::string imageId = tileImage ? tileImage(type->get<std::string>()) : type->get<std::string>();
                // Checked beforehand so that a type without a picture gets the yellow square
                // below.
                if (images->hasImage("tiles", imageId)) {
                    drawImage(images->tile(imageId), cell, 1);
                    drawn = true;
                }
            }
            if (!drawn) painter.fillRect(cell.adjusted(0.2 * s, 0.2 * s, -0.2 * s, -0.2 * s), argb(0xFFFFD54F));
            if (isSelected("objects", static_cast<int64_t>(j))) selectionFrame(cell);
        }
    }
    // 7. People.
    if (const Json* npcs = listOf("npcs"); npcs && layers.contains(MapLayer::npcs)) {
        for (std::size_t j = 0; j < npcs->size(); ++j) {
            const Json& n = (*npcs)[j];
            const auto at = positionFor("npcs", static_cast<int64_t>(j), n);
            if (!at) continue;
            const QRectF cell = cellRect(*at);
            if (!near.intersects(cell)) continue;
            auto sprite = n.find("sprite");
            if (sprite != n.end() && sprite->is_string() && images) {
                drawImage(images->get("sprites", sprite->get<std::string>()), cell, 1);
            } else {
                // The circle stands in when there is no sprite name or no image store.
                painter.setPen(Qt::NoPen);
                painter.setBrush(argb(0xFFE040FB));
                painter.drawEllipse(cell.center(), 0.35 * s, 0.35 * s);
            }
            if (isSelected("npcs", static_cast<int64_t>(j))) selectionFrame(cell);
        }
    }
    // 8. The arrival.
    if (json.is_object() && layers.contains(MapLayer::start)) {
        if (auto start = json.find("start"); start != json.end()) {
            // The arrival is a single element, not a list, so it uses the index -1 that its entity
            // reference carries.
            const auto at = positionFor("start", -1, *start);
            if (at && near.intersects(cellRect(*at))) {
                const QRectF cell = cellRect(*at);
                painter.setPen(QPen(argb(0xFF76FF03), 3));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(cell.center(), 0.4 * s, 0.4 * s);
                label("S", cell.center(), 0xFF76FF03);
                if (isSelected("start", -1)) selectionFrame(cell);
            }
        }
    }
    // 9. The event area being dragged out.
    if (eventRect) {
        const auto [a, b] = *eventRect;
        // The drag can run in any direction, and both corner cells belong to the area. From (5, 2)
        // to (3, 4), the top left is (3, 2) and the size is 3 by 3.
        const Cell topLeft{std::min(a.x, b.x), std::min(a.y, b.y)};
        painter.setPen(QPen(argb(0xFFFF9800), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(topLeft, std::max(a.x, b.x) - topLeft.x + 1, std::max(a.y, b.y) - topLeft.y + 1));
    }
    // 10. The cell under the pointer.
    if (hover && grid.contains(hover->x, hover->y)) {
        painter.setPen(QPen(argb(0xCCFFFFFF), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(*hover));
    }
}

} // namespace kestrune
