#include "platform/Fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

#include "platform/MeasuringFont.h"

using namespace Qt::StringLiterals;

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Every text the calendar draws: lunar month names and day texts (the
// captions), the header labels and the weekday names they are chosen by,
// and the characters of the day numbers.
QStringList CalendarTexts() {
    QStringList texts;
    for (const char* month : {"正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月",
                              "九月", "十月", "十一月", "十二月"}) {
        texts << Utf8(month);
    }
    const QString digits = Utf8("一二三四五六七八九");
    for (const QChar digit : digits) {
        texts << Utf8("初") + digit << Utf8("十") + digit << Utf8("廿") + digit;
    }
    texts << Utf8("初十") << Utf8("二十") << Utf8("三十");
    for (const char* weekday : {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五",
                                "星期六", "Sun", "Mon", "Tue", "Wed", "Thu", "Thr", "Sat"}) {
        texts << Utf8(weekday);
    }
    texts << u"0123456789"_s;
    return texts;
}

TEST(Fonts, SongNamesResolveToAnInstalledCjkFace) {
    const QStringList faces = InstalledSongStyleFaces();
    ASSERT_FALSE(faces.isEmpty()) << "no CJK face installed (fonts-noto-cjk)";
    EXPECT_EQ(faces.first(), u"Noto Serif CJK SC"_s);

    for (const char* name : {"宋体", "SimSun", "新宋体", "NSimSun"}) {
        const QStringList substitutes = QFont::substitutes(Utf8(name));
        ASSERT_FALSE(substitutes.isEmpty()) << name;
        EXPECT_EQ(substitutes.first().compare(faces.first(), Qt::CaseInsensitive), 0) << name;
        const QString used = QFontInfo(QFont(Utf8(name))).family();
        EXPECT_TRUE(faces.contains(used, Qt::CaseInsensitive))
            << name << " -> " << used.toStdString();
    }
}

TEST(Fonts, RegisteringTwiceChangesNothing) {
    const QStringList before = QFont::substitutes(Utf8("宋体"));
    RegisterFontSubstitutions();
    EXPECT_EQ(QFont::substitutes(Utf8("宋体")), before);
}

TEST(Fonts, TheSongFaceHasAGlyphForEveryCalendarText) {
    QFont font(Utf8("宋体"));
    font.setPixelSize(16);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    for (const QString& text : CalendarTexts()) {
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        ASSERT_EQ(glyphs.size(), text.size()) << text.toStdString();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            EXPECT_NE(glyphs[i], 0u) << "missing glyph for " << QString(text[i]).toStdString()
                                     << " in " << raw.familyName().toStdString();
        }
    }
}

TEST(MeasuringFont, MeasuresInNinePointSongAt96Dpi) {
    const MeasuringFont measurer;
    EXPECT_EQ(MeasuringFont::Font().pointSizeF(), 9);
    // A CJK character is one em wide: 9 points are 12 pixels, 180 twips.
    EXPECT_DOUBLE_EQ(measurer.TextWidth("初"), 180);
    EXPECT_DOUBLE_EQ(measurer.TextWidth("初一"), 360);
    EXPECT_DOUBLE_EQ(measurer.TextWidth(""), 0);
    EXPECT_GT(measurer.TextWidth(" 28 "), measurer.TextWidth("28"));
    EXPECT_GT(measurer.TextWidth("28"), measurer.TextWidth("1"));
}

} // namespace
