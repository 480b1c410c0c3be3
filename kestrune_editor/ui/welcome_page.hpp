#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kestrune {

// The home view while no module is open: the heading, the buttons to open a
// module folder or make a new one, the progress of an open, the error of the
// last failed open, and the recent module folders. It keeps no state of its
// own: the home view shows its fields through `showState`.
class WelcomePage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int columnWidth = 640;

    explicit WelcomePage(QWidget* parent = nullptr);

    std::function<void()> onPickFolder;
    std::function<void()> onNew;
    std::function<void()> onGenerate;
    std::function<void(const std::string&)> onOpen;
    std::function<void(const std::string&)> onForget;

    void showState(const std::vector<std::string>& recent, const std::optional<std::string>& error, bool loading);
    // Gives the keyboard to the first button, where the page's Tab order
    // starts.
    void takeKeyboard();

private:
    void rebuildRecent(const std::vector<std::string>& recent, bool loading);

    QPushButton* open_;
    QPushButton* create_;
    QPushButton* generate_;
    QProgressBar* progress_;
    QLabel* error_;
    QLabel* recentHeading_;
    QWidget* recentRows_;
    QVBoxLayout* recentLayout_;
};

} // namespace kestrune
