#include "platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/QtText.h"

using namespace Qt::StringLiterals;

namespace {

// Qt platforms whose screens stand for no monitor.
bool MadeUpScreens() {
    const QString platform = QGuiApplication::platformName();
    return platform == u"offscreen"_s || platform == u"minimal"_s;
}

} // namespace

Screen ScreenOf(const QScreen& screen) {
    const QRect geometry = screen.geometry();
    const double scale = screen.devicePixelRatio();
    Screen one;
    one.name = ScreenName(Utf8(screen.name()));
    one.x = geometry.x();
    one.y = geometry.y();
    one.width = geometry.width();
    one.height = geometry.height();
    one.scale = scale;
    one.physicalWidth = PhysicalLength(geometry.width(), scale);
    one.physicalHeight = PhysicalLength(geometry.height(), scale);
    one.primary = &screen == QGuiApplication::primaryScreen();
    return one;
}

ScreenLayout QtScreens() {
    ScreenLayout layout;
    if (MadeUpScreens()) {
        return layout;
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        layout.push_back(ScreenOf(*screen));
    }
    return layout;
}

QStringList DisplayPlatforms(const QProcessEnvironment& environment) {
    QStringList platforms;
    if (!environment.value(u"WAYLAND_DISPLAY"_s).isEmpty()) {
        platforms << u"wayland"_s;
    }
    if (!environment.value(u"DISPLAY"_s).isEmpty()) {
        platforms << u"xcb"_s;
    }
    return platforms;
}

QString PlatformsToTry(const QString& asked, const QProcessEnvironment& environment) {
    if (asked.isEmpty() || asked.startsWith(u"offscreen"_s) || asked.startsWith(u"minimal"_s)) {
        return asked;
    }
    QStringList platforms = asked.split(u';', Qt::SkipEmptyParts);
    QStringList named;
    for (const QString& platform : platforms) {
        named << platform.section(u':', 0, 0);
    }
    for (const QString& platform : DisplayPlatforms(environment)) {
        if (!named.contains(platform)) {
            platforms << platform;
        }
    }
    return platforms.join(u';');
}

Result<ScreenLayout> ScreensOfProgram(ProgramRunner& programs, const QString& program,
                                      std::chrono::milliseconds timeLimit) {
    const ProgramResult run = programs.Run(program, {u"screens"_s}, timeLimit);
    if (!run.succeeded()) {
        const QString said = QString::fromUtf8(run.standardError).trimmed();
        return Result<ScreenLayout>::Failure(
            said.isEmpty() ? u"%1 screens 没有列出显示器"_s.arg(program) : said);
    }
    ScreenLayout layout;
    for (const QByteArray& line : run.standardOutput.split('\n')) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const std::optional<Screen> screen = ParseScreenText(line.toStdString());
        if (!screen) {
            return Result<ScreenLayout>::Failure(
                u"%1 screens 的输出无法识别：%2"_s.arg(program, QString::fromUtf8(line)));
        }
        layout.push_back(*screen);
    }
    if (layout.empty()) {
        return Result<ScreenLayout>::Failure(u"%1 screens 没有列出显示器"_s.arg(program));
    }
    return layout;
}
