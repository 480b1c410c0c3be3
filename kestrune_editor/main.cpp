#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrune Module Editor");
    QLabel window("Kestrune Module Editor");
    window.setWindowTitle("Kestrune Module Editor");
    window.resize(640, 400);
    window.show();
    return QApplication::exec();
}
