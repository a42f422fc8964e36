#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "base/ProgramInfo.h"

// Text crosses between the Qt-free layers (UTF-8 std::string) and Qt
// (QString) only through these.
inline QString QtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The calendar's design typeface, "宋体".
inline QString DesignTypeface() {
    return QtText(program::kDesignTypeface);
}

// The program's title, for the window and every message box.
inline QString ProgramTitle() {
    return QtText(program::kTitle);
}
