#include <QApplication>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/enter_presses_button.hpp"

// Widget tests need one application object for the whole run; they never
// need a display. The keys behave as in the editor.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kestrune::enterPressesButtons(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
