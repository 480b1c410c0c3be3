#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "kestrune_editor/ui/art_page_model.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kestrune {

class Asker;
class BusySpinner;
class EditorSession;
class FontPreview;

// The page of the module tree's "Art & sound" entry: every art and sound item
// of the module with where the game finds it, the theme and font choices with
// a preview of the font, and the import and removal of the module's own
// files. The decisions are the model's; the page maps controls to it.
class ArtPage final : public ShellPage {
    Q_OBJECT

public:
    using Snack = std::function<void(const QString&)>;
    // Opens the portrait maker from the page, for a new portrait (no id) or to
    // make the portrait of a picture again; returns the message to show.
    // Until one is given, the page's portrait buttons stay disabled.
    using PortraitMaker = std::function<std::optional<QString>(QWidget* page, const std::optional<std::string>& id)>;

    // The session and the asker must outlive the page; `snack` shows a
    // message line.
    ArtPage(EditorSession& session, std::shared_ptr<Asker> asker, Snack snack, QWidget* parent = nullptr,
            ArtPageModel::FileReader reader = nullptr);

    void refresh() override;
    void setPortraitMaker(PortraitMaker maker);

    ArtPageModel& model() { return model_; }

private:
    void build();
    void buildRows();
    // Brings the row of the item just imported into view.
    void revealImported();
    QWidget* makeRow(const ArtPageModel::Row& row, QWidget* parent);
    void importFor(const std::string& kind, const std::string& name);
    void importPictures();
    void remove(const std::string& kind, const std::string& name);
    void portrait(const std::optional<std::string>& id);
    // Runs a user action; a failure becomes the message line.
    void guarded(const std::function<void()>& action);
    void showMessage(const std::optional<std::string>& message);

    EditorSession& session_;
    std::shared_ptr<Asker> asker_;
    Snack snack_;
    ArtPageModel model_;
    PortraitMaker portraitMaker_;

    QLabel* notLoaded_ = nullptr;
    QScrollArea* content_ = nullptr;
    QComboBox* theme_ = nullptr;
    BusySpinner* spinner_ = nullptr;
    QComboBox* font_ = nullptr;
    FontPreview* preview_ = nullptr;
    QLabel* fontNote_ = nullptr;
    QPushButton* makePortrait_ = nullptr;
    QPushButton* importPictures_ = nullptr;
    QWidget* chips_ = nullptr;
    QVBoxLayout* groupsLayout_ = nullptr;
    QWidget* groups_ = nullptr;
    // What the rows were last built from; the same again keeps them.
    std::string rowsBuiltFrom_;
};

} // namespace kestrune
