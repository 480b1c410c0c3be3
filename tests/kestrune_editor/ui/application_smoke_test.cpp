/*
 * Checks that a plain Qt widget can be shown and keeps its width.
 */
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

TEST(ApplicationSmoke, ShowsAWidgetOffscreen) {
    QWidget widget;
    widget.resize(100, 80);
    widget.show();
    EXPECT_TRUE(widget.isVisible());
    EXPECT_EQ(widget.width(), 100);
}
