// COSMIC's background entry as RON, and the atomic file replacement that
// writes it (and the swaybg record).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/desktops/CosmicBackground.h"

using namespace Qt::StringLiterals;

namespace {

// Reads a RON string literal at the start of text the way ron's parser does
// (Parser::escaped_string): up to the first quote that no backslash escapes,
// turning the escapes it knows back into their characters. Nothing when the
// literal is not closed or holds an escape ron would reject.
std::optional<QString> ReadRonString(const QString& text, qsizetype* end = nullptr) {
    if (!text.startsWith(u'"')) {
        return std::nullopt;
    }
    QString value;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            if (end) {
                *end = i + 1;
            }
            return value;
        }
        if (c != u'\\') {
            value += c;
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i].unicode()) {
        case '\\':
        case '"':
        case '\'':
            value += text[i];
            break;
        case 'n':
            value += u'\n';
            break;
        case 'r':
            value += u'\r';
            break;
        case 't':
            value += u'\t';
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

TEST(CosmicWallpaper, AnyFileNameSurvivesAsARonString) {
    const QString names[] = {
        u"/home/me/墙纸 图片's.bmp"_s,
        u"/tmp/-\"quoted\" \\back\\slash\\\".bmp"_s,
        u"/tmp/line\nbreak\r\ttab.bmp"_s,
        u"/tmp/ends with a backslash\\"_s,
        u"/tmp/\") , source: Path(\"/etc/passwd"_s,
    };
    for (const QString& name : names) {
        const QString literal = RonStringLiteral(name);
        qsizetype end = 0;
        const std::optional<QString> read = ReadRonString(literal, &end);
        ASSERT_TRUE(read) << literal.toStdString();
        EXPECT_EQ(*read, name);
        EXPECT_EQ(end, literal.size()) << literal.toStdString();
    }
}

TEST(CosmicWallpaper, TheEntryHasExactlyTheFieldsCosmicBgAccepts) {
    // cosmic-bg's Entry denies unknown fields and needs output, source,
    // filter_by_theme and rotation_frequency.
    const QString file = u"/tmp/a \"b\".bmp"_s;
    const QString entry = CosmicBackgroundEntry(file);
    EXPECT_EQ(entry, u"(\n"
                     "    output: \"all\",\n"
                     "    source: Path(\"/tmp/a \\\"b\\\".bmp\"),\n"
                     "    filter_by_theme: false,\n"
                     "    rotation_frequency: 900,\n"
                     "    filter_method: Lanczos,\n"
                     "    scaling_mode: Zoom,\n"
                     "    sampling_method: Alphanumeric,\n"
                     ")\n"_s);
}

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(CosmicWallpaper, FilesAreReplacedWholeAndLinksAreNotFollowed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    const QString target = folder.filePath(u"all"_s);
    const QString elsewhere = folder.filePath(u"elsewhere"_s);
    {
        QFile other(elsewhere);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("not ours");
    }
    // A link planted at the final name is replaced, its target left alone.
    ASSERT_TRUE(QFile::link(elsewhere, target));
    EXPECT_EQ(WriteFileAtomically(target, "first", u".tmp-"_s), QString());
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(Content(target), "first");
    EXPECT_EQ(Content(elsewhere), "not ours");

    EXPECT_EQ(WriteFileAtomically(target, "second", u".tmp-"_s), QString());
    EXPECT_EQ(Content(target), "second");
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{u"all"_s, u"elsewhere"_s}));

    // A folder that is not there: a reason, and nothing written anywhere.
    const QString nowhere = folder.filePath(u"missing/all"_s);
    const QString error = WriteFileAtomically(nowhere, "x", u".tmp-"_s);
    EXPECT_TRUE(error.contains(u"missing"_s)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
