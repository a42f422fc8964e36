// Where the main window opens and how large: first starts with pictures that
// fit the screen or not, remembered sizes and places that still fit the
// screens or no longer do, one screen, two and none.

#include <QTest>

#include "app/WindowPlacement.h"

using namespace Qt::StringLiterals;

class tst_windowPlacement : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

void tst_windowPlacement::placement_data() {
    QTest::addColumn<QList<QRect>>("screens"); // available areas, the home one first
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QStringList>("stored"); // width, height, x, y, maximized
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position"); // (-1, -1): none
    QTest::addColumn<bool>("maximized");

    // A 1920 x 1080 screen less a panel; the frame allowance of 16 x 48
    // leaves room for a client area of 1904 x 1002.
    const QRect home(0, 0, 1920, 1050);
    const QList<QRect> one{home};
    const QSize room(1904, 1002);
    const QStringList nothing{u""_s, u""_s, u""_s, u""_s, u""_s};
    const QPoint none(-1, -1);
    const QSize picture(800, 600);

    // First start: the whole picture, no smaller than the smallest window,
    // when the screen has room for it; else maximised.
    QTest::newRow("first start, picture fits")
        << one << picture << nothing << picture << none << false;
    QTest::newRow("first start, a dot of a picture")
        << one << QSize(1, 1) << nothing << QSize(400, 300) << none << false;
    QTest::newRow("first start, picture just fits")
        << one << room << nothing << room << none << false;
    QTest::newRow("first start, picture a pixel too wide")
        << one << QSize(1905, 1002) << nothing << room << none << true;
    QTest::newRow("first start, picture too tall")
        << one << QSize(300, 4000) << nothing << room << none << true;
    QTest::newRow("first start without a screen: the design area")
        << QList<QRect>{} << QSize(1001, 598) << nothing << QSize(1000, 598) << none << true;
    QTest::newRow("first start, remembered maximised alone counts for nothing")
        << one << picture << QStringList{u""_s, u""_s, u"20"_s, u"30"_s, u"1"_s} << picture << none
        << false;

    // Remembered sizes: used from the smallest window up, cut to the room.
    QTest::newRow("remembered size and place")
        << one << picture << QStringList{u"600"_s, u"450"_s, u"20"_s, u"30"_s, u"0"_s}
        << QSize(600, 450) << QPoint(20, 30) << false;
    QTest::newRow("remembered maximised")
        << one << picture << QStringList{u"600"_s, u"450"_s, u"20"_s, u"30"_s, u"1"_s}
        << QSize(600, 450) << QPoint(20, 30) << true;
    QTest::newRow("remembered size, no place")
        << one << picture << QStringList{u"600"_s, u"450"_s, u""_s, u""_s, u""_s} << QSize(600, 450)
        << none << false;
    QTest::newRow("half a place is none")
        << one << picture << QStringList{u"600"_s, u"450"_s, u"20"_s, u""_s, u""_s}
        << QSize(600, 450) << none << false;
    QTest::newRow("the smallest window")
        << one << picture << QStringList{u"400"_s, u"300"_s, u""_s, u""_s, u""_s} << QSize(400, 300)
        << none << false;
    QTest::newRow("too narrow: a first start")
        << one << picture << QStringList{u"399"_s, u"450"_s, u"20"_s, u"30"_s, u"1"_s} << picture
        << none << false;
    QTest::newRow("too low: a first start")
        << one << picture << QStringList{u"600"_s, u"299"_s, u"20"_s, u"30"_s, u""_s} << picture
        << none << false;
    QTest::newRow("no numbers: a first start")
        << one << picture << QStringList{u"wide"_s, u"high"_s, u"a"_s, u"b"_s, u""_s} << picture
        << none << false;
    QTest::newRow("too large: cut to the room")
        << one << picture << QStringList{u"90000"_s, u"90000"_s, u"0"_s, u"0"_s, u""_s} << room
        << QPoint(0, 0) << false;
    QTest::newRow("beyond any screen: cut to the room")
        << one << picture << QStringList{u"1e300"_s, u"600"_s, u"-1e300"_s, u"0"_s, u""_s}
        << QSize(1904, 600) << none << false;
    QTest::newRow("halves go to the even pixel")
        << one << picture << QStringList{u"600.5"_s, u"451.5"_s, u"20.5"_s, u"31.5"_s, u""_s}
        << QSize(600, 452) << QPoint(20, 32) << false;

    // Remembered places: kept where at least 64 x 32 pixels of the window
    // land on one screen.
    QTest::newRow("place off every screen")
        << one << picture << QStringList{u"600"_s, u"450"_s, u"-9000"_s, u"-9000"_s, u""_s}
        << QSize(600, 450) << none << false;
    QTest::newRow("64 pixels on the screen at the right")
        << one << picture << QStringList{u"600"_s, u"450"_s, u"1856"_s, u"100"_s, u""_s}
        << QSize(600, 450) << QPoint(1856, 100) << false;
    QTest::newRow("63 pixels on the screen at the right")
        << one << picture << QStringList{u"600"_s, u"450"_s, u"1857"_s, u"100"_s, u""_s}
        << QSize(600, 450) << none << false;
    QTest::newRow("32 pixels on the screen at the bottom")
        << one << picture << QStringList{u"600"_s, u"450"_s, u"100"_s, u"1018"_s, u""_s}
        << QSize(600, 450) << QPoint(100, 1018) << false;
    QTest::newRow("31 pixels on the screen at the bottom")
        << one << picture << QStringList{u"600"_s, u"450"_s, u"100"_s, u"1019"_s, u""_s}
        << QSize(600, 450) << none << false;
    QTest::newRow("partly above the screen")
        << one << picture << QStringList{u"600"_s, u"450"_s, u"-500"_s, u"-400"_s, u""_s}
        << QSize(600, 450) << QPoint(-500, -400) << false;

    // Two screens: the size is cut to the screen the window opens on, the
    // place may be on either.
    const QRect right(1920, 0, 2560, 1400);
    QTest::newRow("two screens: on the second")
        << QList<QRect>{home, right} << picture
        << QStringList{u"600"_s, u"450"_s, u"2500"_s, u"700"_s, u""_s} << QSize(600, 450)
        << QPoint(2500, 700) << false;
    QTest::newRow("two screens: larger than the first")
        << QList<QRect>{home, right} << picture
        << QStringList{u"2400"_s, u"1300"_s, u"2000"_s, u"0"_s, u""_s} << room << QPoint(2000, 0)
        << false;
    QTest::newRow("two screens: the picture fits the first or not")
        << QList<QRect>{home, right} << QSize(2400, 1300) << nothing << room << none << true;
    // 20 pixels on the upper screen, 30 on the lower: not enough on either.
    const QRect below(0, 1400, 1920, 1050);
    QTest::newRow("two screens: too little on each")
        << QList<QRect>{home, below} << picture
        << QStringList{u"600"_s, u"400"_s, u"100"_s, u"1030"_s, u""_s} << QSize(600, 400) << none
        << false;
}

void tst_windowPlacement::placement() {
    QFETCH(QList<QRect>, screens);
    QFETCH(QSize, picture);
    QFETCH(QStringList, stored);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QFETCH(bool, maximized);

    const StoredWindow window{stored[0].toStdString(), stored[1].toStdString(),
                              stored[2].toStdString(), stored[3].toStdString(),
                              stored[4].toStdString()};
    const WindowPlacement placement = PlaceMainWindow(screens, picture, window);
    QCOMPARE(placement.size, size);
    QCOMPARE(placement.position.value_or(QPoint(-1, -1)), position);
    QCOMPARE(placement.maximized, maximized);
}

QTEST_GUILESS_MAIN(tst_windowPlacement)
#include "tst_windowPlacement.moc"
