/*
 * Draws a label's plain text on a bounded number of lines and reports sizes that do not follow the
 * text's width. Both the height calculation and the painting go through shownLines(), so the room
 * asked for and the lines drawn come from the same wrapping at a given width.
 */
#include "kestrune_editor/ui/map/grid_status_line.hpp"

#include <algorithm>

#include <QPainter>
#include <QTextLayout>

namespace kestrune {

// At least one line, because shownLines() recognises the last line by counting up to `lines_` and
// would never meet zero.
GridStatusLine::GridStatusLine(QWidget* parent, int lines) : QLabel(parent), lines_(std::max(1, lines)) {
    setTextFormat(Qt::PlainText);
}

QStringList GridStatusLine::shownLines(int width) const {
    const QString whole = text();
    const QFontMetrics metrics = fontMetrics();
    if (lines_ == 1 || whole.isEmpty()) return {metrics.elidedText(whole, Qt::ElideRight, width)};
    // A line break of the text breaks the line drawn too.
    QString broken = whole;
    // QTextLayout breaks a line at the Unicode line separator, not at a plain newline.
    broken.replace(QChar('\n'), QChar::LineSeparator);
    QTextLayout layout(broken, font());
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    QStringList out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With three lines allowed, this holds once two are stored. simplified() then turns the
        // remaining line breaks into spaces, so the rest fits one row before it is cut.
        if (out.size() + 1 == lines_) {
            // The last line holds the rest of the text, cut where it ends.
            out << metrics.elidedText(broken.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        out << broken.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

int GridStatusLine::heightOf(int lines) const {
    const QMargins margins = contentsMargins();
    // Leading counts only between lines: three lines of height 16 and leading 2 take 3 * 16 + 2 *
    // 2 = 52, plus the margins. paintEvent() steps by lineSpacing(), which is the same height plus
    // leading.
    return lines * fontMetrics().height() + (lines - 1) * fontMetrics().leading() + margins.top() + margins.bottom();
}

QSize GridStatusLine::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), heightOf(1)};
}

QSize GridStatusLine::sizeHint() const {
    // A page gives the line the width its column has; a hint that grew with
    // the text would take that width from the page's other columns.
    return minimumSizeHint();
}

int GridStatusLine::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const auto shown = static_cast<int>(shownLines(width - margins.left() - margins.right()).size());
    return heightOf(std::max(1, shown));
}

void GridStatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    if (lines_ == 1) {
        painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, shownLines(area.width()).front());
        return;
    }
    const int step = fontMetrics().lineSpacing();
    QRect line(area.left(), area.top(), area.width(), fontMetrics().height());
    for (const QString& shown : shownLines(area.width())) {
        painter.drawText(line, static_cast<int>(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                                   Qt::TextSingleLine,
                         shown);
        line.translate(0, step);
    }
}

} // namespace kestrune
