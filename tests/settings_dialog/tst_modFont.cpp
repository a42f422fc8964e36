/*
 * Data-driven Qt tests for the font list helpers: merging names into a combo box and dropping
 * repeats, turning reported font families into list names, and filling a list from the installed
 * fonts. Each `_data` function builds a table whose rows QTest feeds one at a time to the slot of
 * the same name. The slot reads its row with QFETCH. The file-local `Items` helper reads a combo
 * box back as plain strings so that a whole list is checked with one comparison.
 */
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "platform/Fonts.h"
#include "app/settings_dialog/modFont.h"
#include "tests/support/WidgetTestMain.h"

using namespace Qt::StringLiterals;

namespace {

// Gathers every item text in row order, so that both order and repeats take part in the
// comparison.
QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items.append(list.itemText(i));
    }
    return items;
}

} // namespace

class tst_modFont : public QObject {
    Q_OBJECT
private slots:
    void sortedOnceEach_data();
    void sortedOnceEach();
    void namesOfReportedFamilies_data();
    void namesOfReportedFamilies();
    void realListOffersEveryFamilyOnceAndSongTi();
};

// Columns: `existing` holds items already in the box, `added` holds the names passed to
// AddFontsToList, and `expected` is the box's content after RemoveRepeatedFonts.
void tst_modFont::sortedOnceEach_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing reported") << QStringList{} << QStringList{} << QStringList{};
    // A font listing may report a face once per character set it supports.
    QTest::newRow("face in five character sets")
        << QStringList{} << QStringList(5, u"Noto Sans CJK SC"_s)
        << QStringList{u"Noto Sans CJK SC"_s};
    // Names that differ only in case both stay, side by side, in arrival
    // order; exact repeats go even when a case variant stands between them.
    QTest::newRow("case variants and repeats")
        << QStringList{} << QStringList{u"b"_s,     u"A"_s,     u"a"_s,    u"B"_s, u"Arial"_s,
                                        u"arial"_s, u"Arial"_s, u"宋体"_s, u"a"_s}
        << QStringList{u"A"_s, u"a"_s, u"Arial"_s, u"arial"_s, u"b"_s, u"B"_s, u"宋体"_s};
    QTest::newRow("run of repeats")
        << QStringList{} << QStringList{u"x"_s, u"x"_s, u"x"_s, u"y"_s, u"y"_s}
        << QStringList{u"x"_s, u"y"_s};
    // Items already in the box sort together with the added ones. Among names equal ignoring case,
    // the existing "dejavu sans" keeps its place before the added "DejaVu Sans", and "Aa" moves
    // ahead of both.
    QTest::newRow("after existing items equal ignoring case")
        << QStringList{u"dejavu sans"_s, u"Zed"_s} << QStringList{u"DejaVu Sans"_s, u"Aa"_s}
        << QStringList{u"Aa"_s, u"dejavu sans"_s, u"DejaVu Sans"_s, u"Zed"_s};
}

void tst_modFont::sortedOnceEach() {
    QFETCH(QStringList, existing);
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);

    QComboBox cmbFont;
    cmbFont.setEditable(true);
    cmbFont.addItems(existing);
    // Adding and then removing repeats is the order the test checks, so no row tests either call
    // alone.
    AddFontsToList(cmbFont, added);
    RemoveRepeatedFonts(cmbFont);
    QCOMPARE(Items(cmbFont), expected);
}

void tst_modFont::namesOfReportedFamilies_data() {
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("names"); // before the list sorts them and drops repeats

    // Both "C059" spellings survive here because FontListNames only strips names. Dropping the
    // repeat is left to the list, and "宋体" is appended when it is not reported.
    QTest::newRow("foundry suffixes go")
        << QStringList{u"C059 [urw]"_s, u"C059 [UKWN]"_s, u"Nimbus Sans [UKWN]"_s}
        << QStringList{u"C059"_s, u"C059"_s, u"Nimbus Sans"_s, u"宋体"_s};
    QTest::newRow("generic aliases go")
        << QStringList{u"Serif"_s,      u"Sans Serif"_s,   u"Monospace"_s,
                       u"sans-serif"_s, u"DejaVu Serif"_s, u"Noto Sans Mono CJK SC"_s}
        << QStringList{u"DejaVu Serif"_s, u"Noto Sans Mono CJK SC"_s, u"宋体"_s};
    QTest::newRow("brackets inside a name stay")
        << QStringList{u"Odd [Name] Sans"_s} << QStringList{u"Odd [Name] Sans"_s, u"宋体"_s};
    // When the families already include "宋体", it is not appended a second time.
    QTest::newRow("宋体 once") << QStringList{u"宋体"_s} << QStringList{u"宋体"_s};
}

void tst_modFont::namesOfReportedFamilies() {
    QFETCH(QStringList, families);
    QFETCH(QStringList, names);
    QCOMPARE(FontListNames(families), names);
}

// Runs against the fonts installed on the machine, so the families it checks vary from one system
// to another.
void tst_modFont::realListOffersEveryFamilyOnceAndSongTi() {
    QComboBox cmbFont;
    cmbFont.setEditable(true);
    FillFontList(cmbFont);
    const QStringList items = Items(cmbFont);

    QVERIFY(items.contains(u"宋体"_s));
    for (const QString& family : QFontDatabase::families()) {
        const QString name = BareFamilyName(family);
        // The `!=` acts as exclusive-or. A family passes only when it is listed and not an alias,
        // or is an alias and not listed.
        QVERIFY2(items.contains(name) != IsGenericFamilyAlias(family), qPrintable(family));
        // Each name selects its face.
        const QString selected = BareFamilyName(QFontInfo(QFont(name)).family());
        QVERIFY2(IsGenericFamilyAlias(family) || selected.compare(name, Qt::CaseInsensitive) == 0,
                 qPrintable(name + u" -> "_s + selected));
    }
    // Checks each adjacent pair for case-insensitive order. It searches from i + 1 onward so that
    // any later exact copy of an item fails the test.
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        QVERIFY2(QString::compare(items[i], items[i + 1], Qt::CaseInsensitive) <= 0,
                 qPrintable(items[i] + u" / "_s + items[i + 1]));
        QVERIFY2(items.indexOf(items[i], i + 1) < 0, qPrintable(items[i]));
    }
}

ORVANEL_WIDGET_TEST_MAIN(tst_modFont)
#include "tst_modFont.moc"
