/*
 * Paints a room in layers, later ones over earlier ones: tiles, the stroke in progress, grid
 * lines, events, NPCs, the area being dragged out and the hovered cell. Cells become pixels by
 * multiplying with cellSize, with the room's corner at 0, 0. position() supplies the place of
 * events and NPCs, so a dragged entry is drawn at its target while the JSON stays unchanged. Pens,
 * brushes and render hints carry over from step to step, so reordering the steps can change how
 * they look.
 */
#include "kestrune_editor/ui/map/room_tile_painter.hpp"

#include <algorithm>

#include <QImage>
#include <QPainter>

#include "kestrune_editor/ui/map/dungeon_canvas.hpp"
#include "kestrune_engine/render/image_store.hpp"

namespace kestrune {

namespace {

QColor argb(uint32_t value) { return QColor::fromRgba(value); }

// The QImage constructor only borrows the buffer, so copy() is needed for the result to outlive
// the store's image. A missing or empty image gives a null QImage, which draws nothing.
QImage toImage(const ImageStore::Image& image) {
    if (!image || image->isEmpty()) return {};
    return QImage(image->bytes().data(), image->width(), image->height(), image->width() * 4,
                  QImage::Format_RGBA8888)
        .copy();
}

// A stable colour per tile id while the art has not loaded.
QColor flatColor(const std::string& id) {
    uint32_t hash = 2166136261u;
    // Read as unsigned bytes, so that ids beyond ASCII hash alike whether or not char is signed.
    for (const unsigned char c : id) {
        hash ^= c;
        hash *= 16777619u;
    }
    // Only the low 24 bits become red, green and blue, under a full alpha: 0x12ABCDEF gives
    // 0xFFABCDEF. Two ids can still share a colour.
    const uint32_t mixed = hash * 0x9E3779B1u;
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (mixed & 0xFFFFFFu)));
}

// Gives nothing for a non-object, a missing key or a value that is not a whole number, so callers
// can skip the entry or fall back with value_or().
std::optional<int64_t> numberAt(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !isWholeNumber(*it)) return std::nullopt;
    return wholeNumber(*it);
}

} // namespace

std::optional<Cell> RoomTilePainter::position(const std::string& key, int64_t index, const Json& element) const {
    // The drag is tested before x and y are read: with event 2 stored at 3, 4 and a target of 5,
    // 4, event 2 is placed at 5, 4 and the others keep their own cells.
    if (dragSubject && dragSubject->first == key && dragSubject->second == index && dragTarget) return dragTarget;
    const auto x = numberAt(element, "x");
    const auto y = numberAt(element, "y");
    if (!x || !y) return std::nullopt;
    return Cell{*x, *y};
}

void RoomTilePainter::tile(QPainter& painter, const std::optional<std::string>& id, const QRectF& r,
                           double opacity) const {
    if (!id) {
        painter.fillRect(r, argb(0xFFFF00FF));
        return;
    }
    if (images) {
        // Without a tileImage function the id itself names the image; calling an empty
        // std::function would throw.
        const QImage image = toImage(images->tile(tileImage ? tileImage(*id) : *id));
        painter.save();
        painter.setOpacity(std::min(opacity, 1.0));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(r, image);
        painter.restore();
        return;
    }
    painter.fillRect(r, flatColor(*id));
}

void RoomTilePainter::paint(QPainter& painter) const {
    painter.save();
    const double s = cellSize;
    const auto rect = [s](Cell c, int64_t w = 1, int64_t h = 1) {
        return QRectF(static_cast<double>(c.x) * s, static_cast<double>(c.y) * s, static_cast<double>(w) * s,
                      static_cast<double>(h) * s);
    };
    for (int64_t y = 0; y < grid.height(); ++y) {
        for (int64_t x = 0; x < grid.width(); ++x) tile(painter, grid.idAt(x, y), rect({x, y}));
    }
    if (previewTile) {
        for (const Cell& c : preview) {
            if (grid.contains(c.x, c.y)) tile(painter, previewTile, rect(c), 0.85);
        }
    }
    // Below 10 pixels a cell, a one-pixel line would take more than a tenth of the cell's width,
    // so the lines are left out.
    if (layers.contains(MapLayer::grid) && s >= 10) {
        painter.setPen(QPen(argb(0x33000000), 1));
        const double w = static_cast<double>(grid.width()) * s;
        const double h = static_cast<double>(grid.height()) * s;
        // The bound is inclusive to draw the closing edge: 3 columns need 4 lines.
        for (int64_t x = 0; x <= grid.width(); ++x) painter.drawLine(QPointF(x * s, 0), QPointF(x * s, h));
        for (int64_t y = 0; y <= grid.height(); ++y) painter.drawLine(QPointF(0, y * s), QPointF(w, y * s));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen frame(argb(0xFFFFFFFF), 3);
    // The key is compared as well as the index, since events and NPCs both count from 0.
    const auto isSelected = [this](const char* key, int64_t index) {
        return selected && selected->first == key && selected->second == index;
    };
    const auto list = [this](const char* key) -> const Json* {
        const auto it = json.find(key);
        return it != json.end() && it->is_array() ? &*it : nullptr;
    };
    if (const Json* events = list("events"); events && layers.contains(MapLayer::events)) {
        for (std::size_t i = 0; i < events->size(); ++i) {
            const Json& e = (*events)[i];
            const auto at = position("events", static_cast<int64_t>(i), e);
            // A skipped entry still uses up its index, which keeps i in step with the selection
            // and the drag.
            if (!at) continue;
            // A missing size counts as 1: at 2, 1 with w 3, no h and 40-pixel cells, the area
            // starts at 80, 40 and measures 120 by 40.
            const QRectF area = rect(*at, numberAt(e, "w").value_or(1), numberAt(e, "h").value_or(1));
            painter.fillRect(area, argb(0x40FF9800));
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(argb(0xFFFF9800), 2));
            // The two-pixel pen straddles its rectangle, so the inset of 1 keeps the outline
            // inside the area.
            painter.drawRect(area.adjusted(1, 1, -1, -1));
            // The mark sits in the top-left cell, not the middle of the area. Its 0.45 of a cell
            // is held to 8 to 16: 30-pixel cells give 13.5, 40-pixel cells give 18, cut to 16.
            drawCellLabel(painter, "!", rect(*at).center(), 0xFFFFE0B2, std::clamp(0.45 * s, 8.0, 16.0), true);
            if (isSelected("events", static_cast<int64_t>(i))) {
                painter.setPen(frame);
                painter.drawRect(area);
            }
        }
    }
    if (const Json* npcs = list("npcs"); npcs && layers.contains(MapLayer::npcs)) {
        for (std::size_t i = 0; i < npcs->size(); ++i) {
            const Json& n = (*npcs)[i];
            const auto at = position("npcs", static_cast<int64_t>(i), n);
            if (!at) continue;
            const QRectF r = rect(*at);
            const auto sprite = n.find("sprite");
            if (images && sprite != n.end() && sprite->is_string()) {
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
                painter.drawImage(r, toImage(images->get("sprites", sprite->get<std::string>())));
                painter.restore();
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(argb(0xFFE040FB));
                painter.drawEllipse(r.center(), 0.35 * s, 0.35 * s);
            }
            if (isSelected("npcs", static_cast<int64_t>(i))) {
                // The circle leaves its filled brush set, and the frame would then paint over the
                // NPC.
                painter.setBrush(Qt::NoBrush);
                painter.setPen(frame);
                painter.drawRect(r);
            }
        }
    }
    painter.setBrush(Qt::NoBrush);
    if (eventRect) {
        const auto [a, b] = *eventRect;
        // The drag can run in any direction, and both end cells count: from 5, 2 to 3, 4 the
        // top-left is 3, 2 and the area is 3 by 3.
        const Cell topLeft{std::min(a.x, b.x), std::min(a.y, b.y)};
        painter.setPen(QPen(argb(0xFFFF9800), 2));
        painter.drawRect(rect(topLeft, std::max(a.x, b.x) - topLeft.x + 1, std::max(a.y, b.y) - topLeft.y + 1));
    }
    if (hover && grid.contains(hover->x, hover->y)) {
        painter.setPen(QPen(argb(0xCCFFFFFF), 1.5));
        painter.drawRect(rect(*hover));
    }
    painter.restore();
}

} // namespace kestrune
