#pragma once

#include <QString>
#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"

class QLabel;
class QPlainTextEdit;

namespace kestrune {

class EditorSession;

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

// The value of one entity, shown read-only as its JSON text under the
// entity's heading, until the entity's form takes its place.
class JsonValuePage final : public ShellPage {
    Q_OBJECT

public:
    static constexpr int maxWidth = 900;

    JsonValuePage(const EditorSession& session, JsonPath path, const QString& heading, QWidget* parent = nullptr);

    void refresh() override;

private:
    const EditorSession& session_;
    JsonPath path_;
    QPlainTextEdit* text_;
};

// The headline style of the editor's pages.
QLabel* makeHeading(const QString& text, QWidget* parent, int pointSizeDelta = 5);

} // namespace kestrune
