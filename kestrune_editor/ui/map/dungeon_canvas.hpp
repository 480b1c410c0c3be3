#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QWidget>

#include "kestrune_editor/map/grid_edit.hpp"

class QPainter;

namespace kestrune {

// How a dungeon cell kind is drawn: a fill, a short glyph and its colour.
struct CellStyle {
    uint32_t fill = 0;
    std::string glyph;
    uint32_t glyphColor = 0;
};

// The style of a kind; magenta with a black "?" for any other kind or none.
CellStyle cellStyle(const std::optional<std::string>& kind);

// Draws one dungeon level: its cells as coloured squares with glyphs, the
// stroke in progress, grid lines, room labels, warnings, the arrival and
// the hovered cell. Only reads what it is given.
struct DungeonLevelPainter {
    GridEdit grid;
    double cellSize = 40;
    std::vector<std::pair<Cell, std::string>> roomLabels;
    std::vector<Cell> warnings;
    std::optional<Cell> arrival;
    std::vector<Cell> preview;
    std::optional<std::string> previewKind;
    std::optional<Cell> hover;
    bool gridLines = true;

    void paint(QPainter& painter) const;

private:
    QRectF rect(Cell cell) const;
    void cell(QPainter& painter, const std::optional<std::string>& kind, const QRectF& r, double opacity = 1) const;
};

// Numbered start discs over a tile grid (party starts of a dungeon room,
// starts of an arena).
struct PartyStartPainter {
    std::vector<Cell> starts;
    double cellSize = 40;
    std::optional<int64_t> selected;
    std::optional<Cell> dragTarget;
    uint32_t color = 0xCC00B8D4;
    std::set<int64_t> flagged;

    void paint(QPainter& painter) const;
};

// Bold text centred on a point, optionally with a soft black shadow.
void drawCellLabel(QPainter& painter, const QString& text, QPointF centre, uint32_t color, double fontSize,
                   bool shadow = false);

// One cell kind as a 28-pixel square, for the palette.
class CellSwatch final : public QWidget {
    Q_OBJECT

public:
    explicit CellSwatch(std::string kind, int size = 28, QWidget* parent = nullptr);
    const std::string& kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string kind_;
};

} // namespace kestrune
