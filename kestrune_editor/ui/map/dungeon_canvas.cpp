/*
 * Paints dungeon levels, party starts and palette swatches from plain data. cellStyle() maps the
 * name of a cell kind to its colours and glyph, and both the level painter and the swatch use it,
 * so the palette matches the grid. The painters draw from the painter's origin, so a caller that
 * wants a margin translates first. They keep nothing between paints and restore the painter's
 * state when done.
 */
#include "kestrune_editor/ui/map/dungeon_canvas.hpp"

#include <algorithm>
#include <map>

#include <QPainter>

#include "kestrune_editor/ui/map/map_painter.hpp"

namespace kestrune {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// Values are laid out as 0xAARRGGBB. fromRgba() keeps the alpha byte, so 0x40000000 is black at
// about a quarter strength.
QColor argb(uint32_t value) { return QColor::fromRgba(value); }

// Replaces the alpha of the value instead of multiplying it. The clamp keeps it within the 0 to 1
// that setAlphaF() accepts.
QColor withAlpha(uint32_t value, double alpha) {
    QColor color = argb(value);
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

const std::map<std::string, CellStyle>& styles() {
    // Built once, at the first call. A kind that is not listed here is drawn as the magenta "?"
    // cell.
    static const std::map<std::string, CellStyle> table = {
        {"wall", {0xFF3B3B44, "", kWhite}},
        {"floor", {0xFFB8B0A0, "", kBlack}},
        {"door", {0xFF8D6E63, "+", kWhite}},
        {"secret_door", {0xFF55505E, "s", 0xFFFFD54F}},
        {"ladder_up", {0xFFB8B0A0, "↑", 0xFF0D47A1}},
        {"ladder_down", {0xFFB8B0A0, "↓", 0xFF0D47A1}},
        {"ladder_both", {0xFFB8B0A0, "↕", 0xFF0D47A1}},
        {"room", {0xFF7E57C2, "R", kWhite}},
        {"chest", {0xFFB8B0A0, "$", 0xFFB8860B}},
        {"altar", {0xFFE0E0E0, "A", 0xFF6A1B9A}},
        {"orb", {0xFFB8B0A0, "O", 0xFF6A1B9A}},
        {"fountain_plain", {0xFF81D4FA, "F", 0xFF01579B}},
        {"fountain_heal", {0xFF81D4FA, "F+", 0xFF1B5E20}},
        {"fountain_cure", {0xFF81D4FA, "Fc", 0xFF1B5E20}},
        {"fountain_poison", {0xFF81D4FA, "Fp", 0xFFB71C1C}},
        {"fountain_acid", {0xFF81D4FA, "Fa", 0xFFB71C1C}},
        {"trap_pit", {0xFFB8B0A0, "Tp", 0xFFC62828}},
        {"trap_rocks", {0xFFB8B0A0, "Tr", 0xFFC62828}},
        {"trap_wind", {0xFFB8B0A0, "Tw", 0xFFC62828}},
        {"field_poison", {0xFF66BB6A, "≈", kWhite}},
        {"field_fire", {0xFFEF5350, "≈", kWhite}},
        {"field_energy", {0xFF42A5F5, "≈", kWhite}},
        {"field_sleep", {0xFFAB47BC, "≈", kWhite}},
    };
    return table;
}

} // namespace

CellStyle cellStyle(const std::optional<std::string>& kind) {
    if (kind) {
        const auto found = styles().find(*kind);
        if (found != styles().end()) return found->second;
    }
    return {0xFFFF00FF, "?", kBlack};
}

void drawCellLabel(QPainter& painter, const QString& text, QPointF centre, uint32_t color, double fontSize,
                   bool shadow) {
    QFont font = painter.font();
    // Qt does not accept a pixel size of 0 or less, so a tiny font size is raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
    font.setWeight(QFont::Bold);
    painter.save();
    painter.setFont(font);
    // Keeps the order of labels such as "F+" in a right-to-left interface.
    painter.setLayoutDirection(Qt::LeftToRight);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    const QRectF box(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
    if (shadow) {
        // A soft shadow round the glyphs, as a blur of two pixels would give.
        painter.setPen(QColor(0, 0, 0, 110));
        // The text is drawn four times in translucent black, one pixel to each side, and then once
        // in its own colour on top.
        for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
            painter.drawText(box.translated(offset), Qt::AlignCenter, text);
        }
    }
    painter.setPen(QColor::fromRgba(color));
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

// At a cell size of 40, cell (2, 1) starts at (80, 40).
QRectF DungeonLevelPainter::rect(Cell c) const {
    return QRectF(static_cast<double>(c.x) * cellSize, static_cast<double>(c.y) * cellSize, cellSize, cellSize);
}

void DungeonLevelPainter::cell(QPainter& painter, const std::optional<std::string>& kind, const QRectF& r,
                               double opacity) const {
    const CellStyle style = cellStyle(kind);
    painter.fillRect(r, withAlpha(style.fill, opacity));
    // Walls and secret doors get a faint inner frame, set in by 12 % of the cell: 4.8 pixels at a
    // size of 40.
    if (kind == "wall" || kind == "secret_door") {
        const double inset = 0.12 * cellSize;
        painter.setPen(QPen(withAlpha(kWhite, 0.12 * opacity), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(inset, inset, -inset, -inset));
    }
    // In cells under 12 pixels the glyph is dropped. Otherwise it is half as high as the cell
    // within 8 to 22 pixels: 20 in a cell of 40, 22 in one of 60.
    if (!style.glyph.empty() && cellSize >= 12) {
        QColor glyph = argb(style.glyphColor);
        // drawCellLabel() has no opacity argument; it takes the transparency from the alpha of the
        // colour.
        glyph.setAlphaF(static_cast<float>(opacity));
        drawCellLabel(painter, QString::fromStdString(style.glyph), r.center(), glyph.rgba(),
                      std::clamp(0.5 * cellSize, 8.0, 22.0));
    }
}

// Paints from back to front, so a later block covers an earlier one. Details drop out as cells
// shrink: room labels below 28 pixels, the "S" of the arrival below 20, grid lines below 10.
void DungeonLevelPainter::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int64_t y = 0; y < grid.height(); ++y) {
        for (int64_t x = 0; x < grid.width(); ++x) cell(painter, grid.idAt(x, y), rect({x, y}));
    }
    if (previewKind) {
        for (const Cell& c : preview) {
            // A stroke can run past the edge, and those cells are skipped. At 0.85 the cell
            // underneath still shows through a little.
            if (grid.contains(c.x, c.y)) cell(painter, previewKind, rect(c), 0.85);
        }
    }
    if (gridLines && cellSize >= 10) {
        MapPainter::paintGridLines(painter, {0, grid.width(), 0, grid.height()}, cellSize, argb(0x40000000));
    }
    if (cellSize >= 28) {
        for (const auto& [c, text] : roomLabels) {
            const QRectF r = rect(c);
            // The label is centred near the bottom edge, leaving the middle to the cell's glyph.
            drawCellLabel(painter, QString::fromStdString(text), QPointF(r.center().x(), r.bottom() - 0.14 * cellSize),
                          kWhite, std::clamp(0.18 * cellSize, 7.0, 11.0), true);
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(argb(0xFFFF1744), 3));
    // The inset is half the pen's width of 3, which keeps the frame inside its own cell.
    for (const Cell& c : warnings) painter.drawRect(rect(c).adjusted(1.5, 1.5, -1.5, -1.5));
    if (arrival) {
        const QRectF r = rect(*arrival);
        painter.setPen(QPen(argb(0xFF76FF03), 3));
        // An open ring, because the brush was switched off before the warnings were drawn.
        painter.drawEllipse(r.center(), 0.42 * cellSize, 0.42 * cellSize);
        if (cellSize >= 20) {
            drawCellLabel(painter, "S", QPointF(r.left() + 0.2 * cellSize, r.top() + 0.22 * cellSize), 0xFF76FF03,
                          std::clamp(0.3 * cellSize, 8.0, 14.0), true);
        }
    }
    // The hovered square may lie outside the grid, as over the margin, and is then not marked.
    if (hover && grid.contains(hover->x, hover->y)) {
        painter.setPen(QPen(argb(0xCCFFFFFF), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect(*hover));
    }
    painter.restore();
}

void PartyStartPainter::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto index = static_cast<int64_t>(i);
        const bool isSelected = selected && *selected == index;
        // During a drag the selected disc is drawn at the target, while starts keeps its old
        // square.
        const Cell c = isSelected && dragTarget ? *dragTarget : starts[i];
        const QRectF r(static_cast<double>(c.x) * cellSize, static_cast<double>(c.y) * cellSize, cellSize, cellSize);
        // Set again for each disc, since the rings and frames below leave a pen and an empty brush
        // behind.
        painter.setPen(Qt::NoPen);
        painter.setBrush(argb(color));
        painter.drawEllipse(r.center(), 0.36 * cellSize, 0.36 * cellSize);
        // flagged holds indexes from 0, the same as selected, while the number on the disc counts
        // from 1.
        if (flagged.contains(index)) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(argb(0xFFFFEB3B), 3));
            painter.drawEllipse(r.center(), 0.44 * cellSize, 0.44 * cellSize);
        }
        drawCellLabel(painter, QString::number(index + 1), r.center(), kWhite, std::clamp(0.4 * cellSize, 8.0, 18.0));
        if (isSelected) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(argb(kWhite), 3));
            painter.drawRect(r);
        }
    }
    painter.restore();
}

CellSwatch::CellSwatch(std::string kind, int size, QWidget* parent) : QWidget(parent), kind_(std::move(kind)) {
    setFixedSize(size, size);
}

void CellSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const CellStyle style = cellStyle(kind_);
    // The half-pixel inset puts the one-pixel frame in the middle of the outermost pixels: a
    // swatch of 28 has its frame from 0.5 to 27.5.
    const QRectF box(0.5, 0.5, width() - 1.0, height() - 1.0);
    painter.fillRect(rect(), argb(style.fill));
    painter.setPen(QPen(QColor(0, 0, 0, 66), 1));
    painter.drawRect(box);
    if (!style.glyph.empty()) {
        drawCellLabel(painter, QString::fromStdString(style.glyph), box.center(), style.glyphColor, 12.6);
    }
}

} // namespace kestrune
