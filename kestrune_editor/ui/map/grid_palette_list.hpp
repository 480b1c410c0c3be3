#pragma once

#include <QListWidget>

class QKeyEvent;

namespace kestrune {

// A grid page's palette: a list of exclusive choices (tiles, cell kinds)
// that is one Tab stop, scrolls its current row into view when Tab reaches
// it, and keeps no keyboard after a click. The keys that
// move the list's current row (the arrows, Home, End, Page Up, Page Down, a
// row's first letters) choose that row, and Space and Enter choose the
// current row again. While the list has the keyboard its current row shows
// a frame plain to see: in the highlight colour, or in the highlight's text
// colour on a row filled with the highlight.
class GridPaletteList final : public QListWidget {
    Q_OBJECT

public:
    explicit GridPaletteList(QWidget* parent = nullptr);

    // Shows the chosen row (-1: none) as the selected and current one,
    // without choosing it again.
    void showChosen(int row);

signals:
    // A row the keyboard chose.
    void chosen(QListWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace kestrune
