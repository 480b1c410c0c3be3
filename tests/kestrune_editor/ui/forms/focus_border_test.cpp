/*
 * Checks focus marks in two ways: by computing contrast ratios on chosen colours, and by drawing
 * real widgets and comparing pictures taken without and with the focus. The colour tests come
 * first and need no window. The picture test builds a fresh window of controls for each scheme,
 * moves the focus off and onto each control in turn, and measures how far the changed pixels stand
 * out. It then does the same for a list row painted straight into an image, where no widget or
 * focus is involved.
 */
#include "kestrune_editor/ui/forms/focus_border.hpp"

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_app.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

namespace kestrune {
namespace {

using testing::focusMarkContrast;
using testing::shownPixels;

// One of each kind of control that marks the focus through the ring helper.
struct MarkedControls {
    // Builds and shows the whole window, so a test only has to wait for it to become active. Each
    // control is parented to the window or to a child of it, and so is freed with it; the raw
    // pointers are good only while this object lives.
    MarkedControls() {
        auto* layout = new QVBoxLayout(&window);
        // Takes the focus while a control is pictured unmarked. It stays out of the list of
        // controls, since it is never measured itself.
        away = new QLineEdit(&window);
        layout->addWidget(away);
        // The object name doubles as the trace label that tells which control failed.
        const auto add = [&](QWidget* control, const char* name) {
            control->setObjectName(name);
            layout->addWidget(control);
            controls.push_back(control);
        };
        auto* flat = new QPushButton("Regenerate", &window);
        flat->setFlat(true);
        showFocusRing(flat);
        add(flat, "flat");
        auto* icon = new QToolButton(&window);
        icon->setText("+");
        icon->setAutoRaise(true);
        showFocusRing(icon);
        add(icon, "icon");
        auto* check = new QCheckBox(&window);
        showFocusRing(check);
        add(check, "check");
        auto* outlined = new QPushButton("New module", &window);
        showFocusRing(outlined, RingLook{.radius = 18, .paddingY = 8, .paddingX = 18, .outlined = true});
        add(outlined, "outlined");
        auto* filled = new QPushButton("Open", &window);
        showFilledFocusRing(filled, 18, 6, 16);
        add(filled, "filled");
        auto* line = new QLineEdit("text", &window);
        showFocusBorder(line);
        add(line, "line");
        auto* lines = new QPlainTextEdit("text", &window);
        lines->setFixedHeight(60);
        showFocusBorder(lines);
        add(lines, "lines");
        // Controls the style draws whole, which keep their look.
        auto* plain = new QPushButton("Cancel", &window);
        showFocusRingInside(plain);
        add(plain, "plain button");
        auto* primary = new QPushButton("Save", &window);
        primary->setDefault(true);
        showFocusRingInside(primary);
        add(primary, "default button");
        auto* chosen = new QToolButton(&window);
        chosen->setText("undead");
        chosen->setCheckable(true);
        chosen->setChecked(true);
        chosen->setFocusPolicy(Qt::StrongFocus);
        showFocusRingInside(chosen);
        add(chosen, "checked bevel chip");
        auto* dropDown = new QComboBox(&window);
        dropDown->addItems({"town", "world"});
        showFocusRing(dropDown);
        add(dropDown, "drop-down");
        auto* chips = new QWidget(&window);
        auto* row = new QHBoxLayout(chips);
        // The sheet sits on the parent and reaches the chips through its type selector, so chips
        // created afterwards pick it up without a helper call of their own.
        chips->setStyleSheet(focusRingSheet("QToolButton", chips->palette(),
                                            RingLook{.radius = 8, .paddingY = 3, .paddingX = 9, .outlined = true,
                                                     .checkable = true}));
        layout->addWidget(chips);
        for (const bool checked : {false, true}) {
            auto* chip = new QToolButton(chips);
            chip->setText("undead");
            chip->setCheckable(true);
            chip->setChecked(checked);
            chip->setFocusPolicy(Qt::StrongFocus);
            chip->setObjectName(checked ? "checked chip" : "chip");
            row->addWidget(chip);
            // Listed by hand, because the helper above would move the chip out of this row into
            // the window's column.
            controls.push_back(chip);
        }
        window.show();
        // A widget has the keyboard focus only while its window is the active one.
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    QLineEdit* away = nullptr;
    std::vector<QWidget*> controls;
};

} // namespace

TEST(FocusMarks, ContrastRatiosAreTheGuidelinesOnes) {
    // Black has luminance 0 and white 1, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, whichever
    // colour is passed first.
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(0x3f, 0x6f, 0xd8), QColor(0x3f, 0x6f, 0xd8)), 1.0);
    // This grey has a luminance of about 0.184, giving 1.05 / 0.234, or roughly 4.48.
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0x80, 0x80, 0x80), Qt::white), 3.95, 0.01);
}

// The mark's colour stands out by 3:1 from every colour it must, also where
// the highlight colour itself does not (its own fill, a mid grey, a frame
// close to it), and from a tint as it shows over the window.
TEST(FocusMarks, TheMarksColourStandsOutFromWhatItIsDrawnOn) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QPalette palette = EditorApp::colorScheme(dark);
        const QColor highlight = palette.color(QPalette::Highlight);
        const QColor window = palette.color(QPalette::Window);
        const QColor base = palette.color(QPalette::Base);
        const QColor mid = palette.color(QPalette::Mid);
        const QColor grey(0x80, 0x80, 0x80);
        const auto expectStandsOut = [](const QColor& mark, const std::vector<QColor>& around) {
            for (const QColor& under : around) {
                EXPECT_GE(contrastRatio(mark, under), kFocusMarkContrast)
                    << mark.name().toStdString() << " on " << under.name().toStdString();
            }
        };
        // One mark has to hold against all the listed colours at once, so the same list is given
        // to the chooser and to the check.
        expectStandsOut(focusMarkColor(palette, {window, base, mid}), {window, base, mid});
        expectStandsOut(focusMarkColor(palette, {highlight, window}), {highlight, window});
        expectStandsOut(focusMarkColor(palette, {highlight.darker(110), highlight.lighter(110)}),
                        {highlight.darker(110), highlight.lighter(110)});
        // A mid grey can still be met from either end: white reaches about 3.95 against it and
        // black about 5.32.
        expectStandsOut(focusMarkColor(palette, {grey}), {grey});
        QColor tint = highlight;
        tint.setAlphaF(0.5f);
        const QColor under = QApplication::palette().color(QPalette::Window);
        // At half opacity each channel shows as the mean of the two: 200 over 100 appears as 150.
        // The mark is judged against this blended colour, not the tint's own channels.
        const QColor shown((highlight.red() + under.red()) / 2, (highlight.green() + under.green()) / 2,
                           (highlight.blue() + under.blue()) / 2);
        EXPECT_GE(contrastRatio(focusMarkColor(palette, {tint}), shown), kFocusMarkContrast);
    }
}

// Every kind of mark the helper draws stands out by 3:1 from what it covers,
// as the window shows it, in the light and the dark scheme alike.
TEST(FocusMarks, StandOutByThreeToOneInTheLightAndTheDarkScheme) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Declared before the controls so that it is in place when they are built and outlives
        // them.
        const testing::EditorColours scheme(dark);
        MarkedControls marked;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&marked.window));
        for (QWidget* control : marked.controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            // Also clears the mark of the control handled in the previous round.
            marked.away->setFocus(Qt::TabFocusReason);
            const QImage without = shownPixels(*control);
            // Taken before the focus arrives, to prove below that the mark doesn't resize the
            // control and shift its neighbours.
            const QSize size = control->size();
            control->setFocus(Qt::TabFocusReason);
            // Without the focus both pictures would be alike and the contrast below would say
            // nothing about the mark, so the test stops here.
            ASSERT_TRUE(control->hasFocus());
            EXPECT_GE(focusMarkContrast(without, shownPixels(*control)), kFocusMarkContrast);
            EXPECT_EQ(control->size(), size);
        }

        // The frame of the keyboard's row of a list, on a plain and on a
        // selected row.
        const QPalette palette = QApplication::palette();
        // Zero leaves the row in the base colour. At 0.22 a channel of 255 under a highlight of
        // 100 becomes about 221.
        for (const float alpha : {0.0f, 0.22f}) {
            QColor tint = palette.color(QPalette::Highlight);
            tint.setAlphaF(alpha);
            QImage row(160, 30, QImage::Format_RGB32);
            row.fill(palette.color(QPalette::Base));
            {
                QPainter p(&row);
                p.fillRect(row.rect(), tint);
            }
            QImage framed = row.copy();
            {
                QPainter p(&framed);
                // The inset turns the 160 by 30 row into a 152 by 28 frame area starting at (4,
                // 1). The tint is passed along because the frame must stand out from the tinted
                // row, not just from the base.
                drawKeyboardRowFrame(p, QRectF(row.rect().adjusted(4, 1, -4, -1)), palette, tint, 6);
            }
            EXPECT_GE(focusMarkContrast(row, framed), kFocusMarkContrast) << "row tinted " << alpha;
        }
    }
}

} // namespace kestrune
