#pragma once

#include <QGuiApplication>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

#include "platform/Fonts.h"

// main() of the platform tests: GoogleTest inside a QGuiApplication, as the
// program runs. Without a display Qt aborts, and CTest's test discovery runs
// these programs without the tests' environment, so the offscreen platform
// is chosen here unless the caller picked one. beforeApp runs before the
// application object exists, for checks that need that state.
inline int RunGuiTests(int argc, char** argv, const std::function<void()>& beforeApp = {}) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (beforeApp) {
        beforeApp();
    }
    QGuiApplication app(argc, argv);
    RegisterFontSubstitutions();
    return RUN_ALL_TESTS();
}
