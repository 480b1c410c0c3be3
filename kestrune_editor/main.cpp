#include <optional>
#include <string>

#include <QApplication>
#include <QStringList>

#include "kestrune_editor/ui/editor_app.hpp"

// The editor takes one optional argument, the module folder to open; any
// further arguments are ignored.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    std::optional<std::string> folder;
    if (arguments.size() > 1) folder = arguments.at(1).toStdString();
    return kestrune::EditorApp(folder).run(app);
}
