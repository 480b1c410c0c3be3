#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <QString>

#include "kestrune_editor/schema/picker_model.hpp"

class QLabel;
class QLineEdit;
class QScrollArea;

namespace kestrune {

class PickerRows;

// The open list of a picker button: a card over the window, anchored at the
// button, with a filter field for long lists, closed by a choice, Escape or
// a click outside it. The page behind stays as it is.
class PickerPopup final : public QFrame {
    Q_OBJECT

public:
    using Chosen = std::function<void(std::size_t item)>;

    // `anchor` is the button's rectangle in the window's coordinates.
    PickerPopup(QWidget* window, PickerRect anchor, std::vector<PickerEntry> items,
                std::optional<std::size_t> selected, double minWidth, Chosen chosen);

    const PickerPopupModel& model() const { return model_; }
    QLineEdit* filterField() const { return filter_; }
    // The rectangle the popup took, in the window's coordinates.
    const PickerRect& placement() const { return placement_; }

    // A choice of the item: the popup closes, then reports it.
    void choose(std::size_t item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PickerRows;
    bool handleKey(int key);
    void filterChanged(const QString& text);
    void moveHighlight(int step);
    void relayout();
    QColor styleColor(PickerStyle style) const;

    QPointer<QWidget> window_;
    PickerRect anchor_;
    std::vector<PickerEntry> items_;
    double minWidth_;
    Chosen chosen_;
    PickerPopupModel model_;
    PickerRect placement_;
    QLineEdit* filter_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PickerRows* rows_ = nullptr;
    QLabel* empty_ = nullptr;
};

// Shows the chosen item of a list on one line and opens a searchable popup
// list when clicked. It keeps no choice of its own: the owner hears of a
// choice through `onChosen` and sets the button's items again.
class PickerButton final : public QAbstractButton {
    Q_OBJECT

public:
    using Chosen = std::function<void(std::size_t item)>;

    explicit PickerButton(QWidget* parent = nullptr);

    // The items and the index of the one that matches the value (none: the
    // hint shows).
    void setItems(std::vector<PickerEntry> items, std::optional<std::size_t> selected);
    const std::vector<PickerEntry>& items() const { return items_; }
    std::optional<std::size_t> selected() const { return selected_; }
    void setHint(const QString& hint);
    // The colour of the hint; the placeholder colour when not set.
    void setHintColor(const QColor& color);
    void setPopupMinWidth(double width) { popupMinWidth_ = width; }
    void setOnChosen(Chosen chosen) { chosen_ = std::move(chosen); }

    // The label shown: the selected item's, else the hint.
    QString shownText() const;
    // Opens the popup at the button; nothing before the button has a size.
    void open();
    PickerPopup* popup() const { return popup_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<PickerEntry> items_;
    std::optional<std::size_t> selected_;
    QString hint_;
    std::optional<QColor> hintColor_;
    double popupMinWidth_ = 320;
    Chosen chosen_;
    QPointer<PickerPopup> popup_;
};

// The colour of an item's style; none for the normal one.
std::optional<QColor> pickerStyleColor(PickerStyle style, const QPalette& palette);

} // namespace kestrune
