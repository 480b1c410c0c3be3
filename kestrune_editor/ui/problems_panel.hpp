#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QWidget>

#include "kestrune_editor/ui/problem.hpp"

class QLabel;
class QListView;
class QModelIndex;
class QStackedWidget;

namespace kestrune {

class EditorSession;
class BusySpinner;

class ProblemListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setProblems(const std::vector<Problem>& problems);
    const std::vector<Problem>& problems() const { return problems_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Problem> problems_;
};

// The problems of the latest validation run under the page area: a header
// with the error and warning counts (a spinner while a run is going, "module
// does not load" when the module did not load), then the problems, errors
// first. Clicking a problem that points into the document, or Enter on it,
// asks the window to show its place; a selected problem's text is copied
// with the copy key.
class ProblemsPanel final : public QWidget {
    Q_OBJECT

public:
    explicit ProblemsPanel(QWidget* parent = nullptr);

    // Shows the session's problems and state.
    void refresh(const EditorSession& session);

    QListView* list() const { return list_; }

signals:
    void problemClicked(const Problem& problem);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(const QModelIndex& index);
    void copySelected() const;

    QLabel* errors_;
    QLabel* warnings_;
    BusySpinner* spinner_;
    QLabel* noLoad_;
    QStackedWidget* body_;
    QListView* list_;
    ProblemListModel* model_;
};

} // namespace kestrune
