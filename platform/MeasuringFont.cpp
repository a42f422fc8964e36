#include "platform/MeasuringFont.h"

#include <QString>

#include "platform/ImageDpi.h"
#include "platform/TwipMapping.h"

using namespace Qt::StringLiterals;

QFont MeasuringFont::Font() {
    QFont font(u"宋体"_s);
    font.setPointSizeF(9);
    return font;
}

MeasuringFont::MeasuringFont() : metrics_(Font(), &ReferenceDevice96Dpi()) {}

double MeasuringFont::TextWidth(std::string_view text) const {
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return TwipsFromPixels(metrics_.horizontalAdvance(qtext));
}
