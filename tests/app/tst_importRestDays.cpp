// "导入节假日安排…" without the window: what the file dialog is shown, what
// the user hears, and what lands in rest-days.txt for a cancel, a holiday
// calendar file and a file that cannot be read.

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iterator>

#include "app/ImportRestDays.h"
#include "app/file_dialog/OpenFile.h"
#include "platform/FilePath.h"
#include "tests/app/AppFakes.h"

using namespace Qt::StringLiterals;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class tst_importRestDays : public QObject {
    Q_OBJECT
private slots:
    void cancelChangesNothing();
    void anIcsFileLandsInTheUserFile();
    void anUnreadableFileIsNamed();
};

void tst_importRestDays::cancelChangesNothing() {
    QTemporaryDir folder;
    QStringList titles;
    QStringList firstPatterns;
    bool opens = true;
    OpenFile dialog([&](const OpenFile& shown) {
        titles << shown.DialogTitle;
        firstPatterns << shown.DialogFilter.value(0).pattern;
        opens = opens && shown.DialogMode == OpenFile::Mode::Open;
        return std::optional<QString>();
    });
    FakePrompter prompter;
    const std::filesystem::path config = NativePath(folder.filePath(u"config.ini"_s));
    QVERIFY(!ImportRestDays(dialog, prompter, config, folder.path()));
    QCOMPARE(titles, QStringList{u"导入节假日安排"_s});
    QCOMPARE(firstPatterns, QStringList{u"*.ics"_s});
    QVERIFY(opens);
    QVERIFY(prompter.said.isEmpty());
    QVERIFY(!std::filesystem::exists(config.parent_path() / "rest-days.txt"));
}

void tst_importRestDays::anIcsFileLandsInTheUserFile() {
    QTemporaryDir folder;
    const QString ics = QStringLiteral(ORVANEL_ENGINE_TEST_DATA "/rest-days-2027.ics");
    OpenFile dialog([&](const OpenFile&) { return std::optional<QString>(ics); });
    FakePrompter prompter;
    const std::filesystem::path config = NativePath(folder.filePath(u"config.ini"_s));
    QVERIFY(ImportRestDays(dialog, prompter, config, folder.path()));
    const std::string written = ReadAll(config.parent_path() / "rest-days.txt");
    QVERIFY2(written.find("2027-02-06\t休\t春节") != std::string::npos, written.c_str());
    // The fixture holds events that cannot be read and a shipped year: the
    // user hears of each, with its line.
    QCOMPARE(prompter.said.size(), 1);
    QVERIFY2(prompter.said[0].startsWith(u"warn: 已把 "_s), qPrintable(prompter.said[0]));
    QVERIFY(prompter.said[0].contains(u"2026 年的放假安排程序已经内置"_s));
    QVERIFY(prompter.said[0].contains(u"\n第 "_s));

    // Again: nothing new is written, and the caller need not redraw.
    QVERIFY(!ImportRestDays(dialog, prompter, config, folder.path()));
    QVERIFY(prompter.said.last().contains(u"没有新的放假安排需要写入"_s));
    QCOMPARE(ReadAll(config.parent_path() / "rest-days.txt"), written);
}

void tst_importRestDays::anUnreadableFileIsNamed() {
    QTemporaryDir folder;
    const QString missing = folder.filePath(u"没有这个文件.ics"_s);
    OpenFile dialog([&](const OpenFile&) { return std::optional<QString>(missing); });
    FakePrompter prompter;
    const std::filesystem::path config = NativePath(folder.filePath(u"config.ini"_s));
    QVERIFY(!ImportRestDays(dialog, prompter, config, folder.path()));
    QCOMPARE(prompter.said.size(), 1);
    QVERIFY2(prompter.said[0].startsWith(u"warn: 无法读取要导入的文件"_s),
             qPrintable(prompter.said[0]));
    QVERIFY(prompter.said[0].contains(missing));
}

QTEST_MAIN(tst_importRestDays)
#include "tst_importRestDays.moc"
