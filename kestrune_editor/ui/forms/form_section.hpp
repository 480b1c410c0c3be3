#pragma once

#include <functional>

#include <QFrame>
#include <QString>
#include <QWidget>

#include "kestrune_editor/schema/field_spec.hpp"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kestrune {

// A field's editor with its label and help line: in a row with a 150 px
// label column, or stacked when less than 380 px are offered.
class LabeledField final : public QWidget {
    Q_OBJECT

public:
    static constexpr int stackBelow = 380;
    static constexpr int labelColumn = 150;

    LabeledField(const FieldSpec& spec, QWidget* child, bool alignTop, QWidget* parent = nullptr);

    void setSpec(const FieldSpec& spec);
    bool stacked() const { return stacked_; }
    QLabel* label() const { return label_; }
    QLabel* help() const { return help_; }
    QWidget* child() const { return child_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool stacked);

    QGridLayout* grid_;
    QLabel* label_;
    QLabel* help_;
    QWidget* child_;
    bool alignTop_;
    bool stacked_ = false;
};

// The bordered box of nested objects, list items and action rows: a title
// (or a view in its place), buttons at its right, an optional remove
// button, a help line and the body.
class FormSection final : public QFrame {
    Q_OBJECT

public:
    explicit FormSection(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Replaces the title text.
    void setTitleView(QWidget* view);
    void addTrailing(QWidget* button);
    // Shows the remove button while set.
    void setOnRemove(std::function<void()> onRemove);
    void setHelp(const QString& help);
    void setBody(QWidget* body);
    QWidget* body() const { return body_; }
    QLabel* titleLabel() const { return title_; }
    QToolButton* removeButton() const { return remove_; }

private:
    QHBoxLayout* top_;
    QVBoxLayout* column_;
    QLabel* title_;
    QLabel* help_;
    QToolButton* remove_;
    QWidget* body_ = nullptr;
    std::function<void()> onRemove_;
};

// A small grey text line.
QLabel* makeHelpLine(const QString& text, QWidget* parent);
// The small, bold style of section titles.
void makeSmallTitle(QLabel* label);

} // namespace kestrune
