#pragma once

#include <QApplication>
#include <QFont>
#include <QTest>

#include "platform/Fonts.h"

// main() of a widget test: without a display Qt would abort, and CTest may
// run the program where none is set, so the offscreen platform is the
// default. "宋体" gets the same Song-style stand-in as at the program's
// start-up, so texts are measured and drawn as in the real window.
#define ORVANEL_WIDGET_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char** argv) {                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication app(argc, argv);                                                              \
        RegisterFontSubstitutions();                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
