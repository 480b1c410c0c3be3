/*
 * Builds the start page once and then redraws its changing parts from what the caller passes in.
 * The constructor lays out the fixed widgets and `showState` sets the buttons, progress bar and
 * error, then remakes the recent rows. Clicks go out through the public `on…` callbacks, and the
 * page changes nothing in answer to them: the result shows when the caller next calls `showState`.
 */
#include "kestrune_editor/ui/welcome_page.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A filled button gets white ink for its icon, an outlined one the accent colour for icon and
// text.
QPushButton* bigButton(const QString& text, IconKind icon, bool filled, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    const QColor ink = filled ? QColor(Qt::white) : accentColor();
    button->setIcon(makeIcon(icon, ink));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    // The style's focus mark hardly shows on these: the keyboard focus
    // rings the button as plainly as every other control.
    if (filled) {
        showFilledFocusRing(button, 18, 6, 16);
    } else {
        showFocusRing(button, RingLook{.radius = 18,
                                       .paddingY = 8,
                                       .paddingX = 18,
                                       .outlined = true,
                                       .extra = "background: transparent; color: " + accentColor().name() + ";",
                                       .hover = "palette(alternate-base)"});
        // `setStyleSheet` replaces the whole sheet, so the disabled rule is appended to the one
        // already there, and only after the focus ring has been set up.
        button->setStyleSheet(button->styleSheet() + "QPushButton:disabled { color: palette(mid); }");
    }
    button->setMinimumHeight(36);
    return button;
}

// Gives the part after the last slash, so "games/ashfall" becomes "ashfall"; a path without a
// slash is returned whole.
QString folderName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return qs(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent) {
    setObjectName("welcome-page");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The content follows the width of the view, which the centring and the word wrap below depend
    // on.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    leaveTabToControls(scroll);
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(24, 56, 24, 32);
    auto* column = new QWidget(content);
    column->setMaximumWidth(columnWidth);
    // With stretches of 1, 100 and 1 the column takes nearly all the width until it reaches
    // `columnWidth`; the surplus then goes evenly to both sides. Of 1000 pixels inside the
    // margins, the column gets 640 and each side about 180.
    centre->addStretch(1);
    centre->addWidget(column, 100);
    centre->addStretch(1);
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* heading = makeHeading("Kestrune Editor", column, 14);
    heading->setObjectName("welcome-heading");
    layout->addWidget(heading);
    layout->addSpacing(6);
    auto* line = new QLabel("Edit game modules for the Kestrune Engine.", column);
    // Disabled only to draw the text in the palette's muted colour; a label has nothing to switch
    // off.
    line->setEnabled(false);
    layout->addWidget(line);
    layout->addSpacing(28);

    auto* buttons = new QWidget(column);
    auto* flow = new FlowLayout(buttons, 10);
    open_ = bigButton("Open module folder…", IconKind::folder, true, buttons);
    open_->setObjectName("open-folder");
    create_ = bigButton("New module…", IconKind::plus, false, buttons);
    create_->setObjectName("new-module");
    generate_ = bigButton("Generate adventure…", IconKind::sparkle, false, buttons);
    generate_->setObjectName("generate-adventure");
    flow->addWidget(open_);
    flow->addWidget(create_);
    flow->addWidget(generate_);
    layout->addWidget(buttons);
    // The callbacks are looked up at the click, not here, so they can be set or replaced after
    // construction, and one left unset makes its button do nothing.
    connect(open_, &QPushButton::clicked, this, [this] {
        if (onPickFolder) onPickFolder();
    });
    connect(create_, &QPushButton::clicked, this, [this] {
        if (onNew) onNew();
    });
    connect(generate_, &QPushButton::clicked, this, [this] {
        if (onGenerate) onGenerate();
    });

    progress_ = new QProgressBar(column);
    progress_->setObjectName("open-progress");
    // An empty range makes the bar show a busy animation instead of a share done.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    layout->addSpacing(16);
    layout->addWidget(progress_);
    error_ = new QLabel(column);
    error_->setObjectName("welcome-error");
    // Plain text keeps a message or path holding "<" from being read as markup.
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, errorColor());
    error_->setPalette(red);
    layout->addSpacing(8);
    layout->addWidget(error_);
    layout->addSpacing(28);

    recentHeading_ = makeHeading("Recent", column, 2);
    recentHeading_->setObjectName("recent-heading");
    layout->addWidget(recentHeading_);
    layout->addSpacing(6);
    recentRows_ = new QWidget(column);
    recentRows_->setObjectName("recent-list");
    recentLayout_ = new QVBoxLayout(recentRows_);
    recentLayout_->setContentsMargins(0, 0, 0, 0);
    recentLayout_->setSpacing(2);
    layout->addWidget(recentRows_);
    layout->addStretch(1);

    // Starts with no recent folders, no error and nothing loading. It has to come last, since it
    // uses the widgets made above.
    showState({}, std::nullopt, false);
}

// Each call replaces the whole state: an error or list from an earlier call is not kept unless it
// is passed again.
void WelcomePage::showState(const std::vector<std::string>& recent, const std::optional<std::string>& error,
                            bool loading) {
    open_->setEnabled(!loading);
    create_->setEnabled(!loading);
    generate_->setEnabled(!loading);
    progress_->setVisible(loading);
    error_->setVisible(error.has_value());
    error_->setText(error ? qs(*error) : QString());
    rebuildRecent(recent, loading);
}

// Qt gives no focus to a disabled widget, so this has no effect while the page shows `loading`.
void WelcomePage::takeKeyboard() { open_->setFocus(Qt::OtherFocusReason); }

// Remakes every row instead of comparing lists, so pointers to row widgets must not be kept across
// calls.
void WelcomePage::rebuildRecent(const std::vector<std::string>& recent, bool loading) {
    while (QLayoutItem* item = recentLayout_->takeAt(0)) {
        // A row may be the one whose button is being clicked: it leaves the
        // page at once and is deleted once the click is over.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Without a parent the page no longer frees the row, which makes the `deleteLater`
            // below necessary.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // `takeAt` hands over the layout item, which does not own its widget, so the two are freed
        // separately.
        delete item;
    }
    recentHeading_->setVisible(!recent.empty());
    recentRows_->setVisible(!recent.empty());
    for (const std::string& path : recent) {
        auto* row = new QWidget(recentRows_);
        row->setObjectName("recent-row");
        row->setProperty("path", qs(path));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(4);

        // The row opens the folder; its close button stays usable while an
        // open is running, so it is a sibling of the row's button.
        auto* open = new QPushButton(row);
        open->setObjectName("recent-open");
        open->setFlat(true);
        open->setCursor(Qt::PointingHandCursor);
        open->setEnabled(!loading);
        showFocusRing(open, RingLook{.radius = 8,
                                     .paddingY = 0,
                                     .paddingX = 0,
                                     .extra = "text-align: left;",
                                     .hover = "palette(alternate-base)"});
        // The labels lie inside the button; they take no mouse input of their own, so a click on
        // the text or icon reaches the button.
        auto* inside = new QHBoxLayout(open);
        inside->setContentsMargins(10, 6, 10, 6);
        inside->setSpacing(12);
        auto* icon = new QLabel(open);
        // Colour and pixel ratio are read as the row is built, so a change to either shows only
        // after the next rebuild.
        icon->setPixmap(iconPixmap(IconKind::history, 20, palette().color(QPalette::WindowText), devicePixelRatioF()));
        inside->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* title = new QLabel(folderName(path), open);
        title->setObjectName("recent-title");
        title->setTextFormat(Qt::PlainText);
        auto* subtitle = new QLabel(qs(path), open);
        subtitle->setObjectName("recent-path");
        subtitle->setTextFormat(Qt::PlainText);
        QFont small = subtitle->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        subtitle->setFont(small);
        subtitle->setEnabled(false);
        texts->addWidget(title);
        texts->addWidget(subtitle);
        inside->addLayout(texts, 1);
        // A push button measures itself by its own text and icon, not by a layout inside it.
        // Without this minimum the two lines of text could be cut off.
        open->setMinimumHeight(inside->sizeHint().height());
        rowLayout->addWidget(open, 1);
        // The path is captured by copy, since the row lives on after the caller's list may be
        // gone.
        connect(open, &QPushButton::clicked, this, [this, path] {
            if (onOpen) onOpen(path);
        });

        auto* forget = new QToolButton(row);
        forget->setObjectName("forget-recent");
        forget->setToolTip("Remove from list");
        forget->setAutoRaise(true);
        forget->setIcon(makeIcon(IconKind::close, palette().color(QPalette::WindowText)));
        forget->setIconSize(QSize(14, 14));
        showFocusRing(forget);
        rowLayout->addWidget(forget);
        // The row is not taken out here: it goes when `showState` is called with a list that lacks
        // the path.
        connect(forget, &QToolButton::clicked, this, [this, path] {
            if (onForget) onForget(path);
        });
        recentLayout_->addWidget(row);
    }
}

} // namespace kestrune
