#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace kestrune {

// A page of the main window's page area. The window keeps a page for as long
// as its identity stays the same and asks it to refresh after every change
// of the session, so a page keeps its own view state (scroll position,
// cursor) across rebuilds.
class ShellPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Reads again what the page shows; never throws.
    virtual void refresh() {}
    // Where the keyboard goes when the page is opened from the tree; none
    // for the page's first control in its tab order.
    virtual QWidget* keyboardTarget() const { return nullptr; }
};

// One line of text in the middle of the page area.
class MessagePage final : public ShellPage {
    Q_OBJECT

public:
    explicit MessagePage(const QString& text, QWidget* parent = nullptr);
};

// A page whose editor this build does not have yet: its heading and a note.
class PlaceholderPage final : public ShellPage {
    Q_OBJECT

public:
    PlaceholderPage(const QString& heading, const QString& note, QWidget* parent = nullptr);
};

// The headline style of the editor's pages.
QLabel* makeHeading(const QString& text, QWidget* parent, int pointSizeDelta = 5);

} // namespace kestrune
