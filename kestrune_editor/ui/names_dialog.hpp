#pragma once

#include <QDialog>
#include <QString>

#include "kestrune_editor/doc/names_browser.hpp"

class QComboBox;
class QLabel;
class QWidget;

namespace kestrune {

class FlowLayout;

// Browses the names the generators would make, in any style and category,
// and copies one to the clipboard. Changes nothing in the module.
class NamesDialog final : public QDialog {
public:
    // The starting style is one of the nine; see NamesBrowser::startingStyle.
    NamesDialog(const std::string& theme, QWidget* parent = nullptr, NamesBrowser::SeedSource seeds = {});

    const NamesBrowser& browser() const { return browser_; }

    // Shows the dialog modally for the module.json given and waits until it
    // closes.
    static void showFor(QWidget* parent, const Json* moduleJson);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void rebuild();
    void copy(const QString& name);

    NamesBrowser browser_;
    QComboBox* style_ = nullptr;
    QComboBox* category_ = nullptr;
    QLabel* seed_ = nullptr;
    QWidget* chips_ = nullptr;
    FlowLayout* chipLayout_ = nullptr;
    QLabel* copied_ = nullptr;
};

} // namespace kestrune
