// The yardstick for the window's start: the least Qt Widgets program that
// shows a window, one label in it.
#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(u"日历墙纸"_s);
    label.setWindowTitle(u"Minimal window"_s);
    label.resize(1016, 646);
    label.show();
    return app.exec();
}
