/*
 * Checks that dragging with the middle button scrolls the view's content, with a real widget
 * larger than the view so that both scroll bars have room to move. The drag runs as press, move
 * and release sent to the content, and the bars, the panning state and the cursor are read after
 * each.
 */
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrune;

TEST(PanScrollView, MiddleDragPansAndStopsAtTheEdges) {
    PanScrollView view;
    view.resize(200, 200);
    auto* content = new QWidget;
    content->setFixedSize(1000, 800);
    content->setCursor(Qt::CrossCursor);
    view.setContent(content);
    view.show();
    QScrollBar* h = view.horizontalScrollBar();
    QScrollBar* v = view.verticalScrollBar();
    h->setValue(300);
    v->setValue(300);

    QTest::mousePress(content, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_TRUE(view.panning());
    EXPECT_EQ(content->cursor().shape(), Qt::ClosedHandCursor);
    // Built by hand so that the event carries the middle button as held. The pointer goes 40 left
    // and 20 up, so the bars rise from 300 to 340 and 320.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 80), content->mapToGlobal(QPointF(60, 80)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(content, &move);
    EXPECT_EQ(h->value(), 340);
    EXPECT_EQ(v->value(), 320);
    QMouseEvent far(QEvent::MouseMove, QPointF(5000, 5000), content->mapToGlobal(QPointF(5000, 5000)), Qt::NoButton,
                    Qt::MiddleButton, Qt::NoModifier);
    // So far to the right and down that the bars would go below zero, and they stop at 0.
    QApplication::sendEvent(content, &far);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);
    QTest::mouseRelease(content, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(view.panning());
    // The content's own cursor must come back after the pan.
    EXPECT_EQ(content->cursor().shape(), Qt::CrossCursor);

    QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_FALSE(view.panning());
    QTest::mouseRelease(content, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The middle button is enough even with another one held.
    EXPECT_TRUE(isPanPress(Qt::MiddleButton | Qt::LeftButton));
    EXPECT_FALSE(isPanPress(Qt::LeftButton | Qt::RightButton));
}
