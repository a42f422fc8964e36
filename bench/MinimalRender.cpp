// The yardstick for orvanel-cli render: the least a Qt program can do to put
// a line of text on a picture, with the same libraries and formats. Decodes
// a JPEG, draws one line of CJK text and saves a 24-bit BMP.
//
//   orvanel-minimal-render IN.jpg OUT.bmp
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cstdlib>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    QImage image;
    if (!reader.read(&image)) {
        return 1;
    }
    {
        QPainter painter(&image);
        QFont font(u"Noto Serif CJK SC"_s);
        font.setPointSize(12);
        painter.setFont(font);
        painter.setPen(Qt::red);
        painter.drawText(QPoint(100, 100), u"2026年12月 正月 初二 十五 廿九"_s);
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[2]), "bmp");
    return writer.write(image) ? 0 : 1;
}
