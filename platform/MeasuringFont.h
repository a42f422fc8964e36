#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <string_view>

#include "render/Surface.h"

// The main window's own font, in which the renderers measure the texts they
// centre: "宋体" (a Song-style face through RegisterFontSubstitutions) at
// 9 points, 96 DPI. It is fixed for the whole run and is never the drawing
// font. Construct it after RegisterFontSubstitutions().
class MeasuringFont final : public TextMeasurer {
public:
    MeasuringFont();

    // Advance width of text (UTF-8) in twips.
    double TextWidth(std::string_view text) const override;

    // The font itself, for the window to show its texts in.
    static QFont Font();

private:
    QFontMetricsF metrics_;
};
