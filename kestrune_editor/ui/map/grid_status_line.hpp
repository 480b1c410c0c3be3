#pragma once

#include <QLabel>
#include <QStringList>

namespace kestrune {

// The status line under a grid page's canvas: plain text on at most a given
// number of lines, the last one cut with "…" where the column ends, so that
// a long hover text never widens the page past its window. Neither its
// smallest nor its preferred width follows the text; its text stays whole.
class GridStatusLine final : public QLabel {
    Q_OBJECT

public:
    explicit GridStatusLine(QWidget* parent, int lines = 1);

    // The lines drawn at the present width.
    QStringList shownLines() const { return shownLines(contentsRect().width()); }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return lines_ > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList shownLines(int width) const;
    int heightOf(int lines) const;

    int lines_;
};

} // namespace kestrune
