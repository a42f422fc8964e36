// Draws Orvanel's own artwork: the built-in 1680 x 1050 background picture
// and the 48 x 48 window icon. Run tools/make-artwork.sh to rebuild them;
// the results are committed under app/resources/.
//
// The background is kept light at the top left, where the calendar box sits
// by default, so that the default blue and red calendar text reads well.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

// A soft ridge line across the whole width, made of a few overlapping waves.
QPainterPath Ridge(int width, int height, double base, double amplitude, double phase) {
    QPainterPath path;
    path.moveTo(0, height);
    for (int x = 0; x <= width; x += 4) {
        const double t = x / double(width);
        const double y = base - amplitude * (0.55 * std::sin(t * 5.1 + phase) +
                                             0.30 * std::sin(t * 11.7 + phase * 1.7) +
                                             0.15 * std::sin(t * 23.3 + phase * 0.6));
        path.lineTo(x, y);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

QImage Background() {
    const int w = 1680, h = 1050;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Morning sky: pale blue at the top fading into a warm cream near the hills.
    QLinearGradient sky(0, 0, 0, h * 0.75);
    sky.setColorAt(0.0, QColor(226, 238, 250));
    sky.setColorAt(0.55, QColor(246, 240, 228));
    sky.setColorAt(1.0, QColor(252, 226, 204));
    p.fillRect(image.rect(), sky);

    // A low, diffuse sun on the right.
    QRadialGradient sun(QPointF(w * 0.78, h * 0.52), h * 0.45);
    sun.setColorAt(0.0, QColor(255, 244, 214, 230));
    sun.setColorAt(0.12, QColor(255, 236, 200, 200));
    sun.setColorAt(1.0, QColor(255, 236, 200, 0));
    p.fillRect(image.rect(), sun);

    // Floating light circles, faint enough to stay behind any text.
    QRandomGenerator rng(20261212);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 38; ++i) {
        const double x = rng.bounded(w), y = rng.bounded(int(h * 0.6));
        const double r = 12 + rng.bounded(60);
        QRadialGradient dot(QPointF(x, y), r);
        dot.setColorAt(0.0, QColor(255, 255, 255, 70));
        dot.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(dot);
        p.drawEllipse(QPointF(x, y), r, r);
    }

    // Layered hills, far ones hazy, near ones deeper.
    struct Layer {
        double base, amplitude, phase;
        QColor top, bottom;
    };
    const Layer layers[] = {
        {h * 0.66, 70, 0.4, QColor(186, 206, 214), QColor(206, 220, 222)},
        {h * 0.74, 60, 2.1, QColor(140, 178, 182), QColor(168, 196, 194)},
        {h * 0.83, 48, 4.0, QColor(92, 140, 140), QColor(118, 160, 152)},
        {h * 0.92, 36, 5.3, QColor(58, 104, 104), QColor(72, 118, 112)},
    };
    for (const Layer& layer : layers) {
        QLinearGradient fill(0, layer.base - layer.amplitude, 0, h);
        fill.setColorAt(0.0, layer.top);
        fill.setColorAt(1.0, layer.bottom);
        p.setBrush(fill);
        p.drawPath(Ridge(w, h, layer.base, layer.amplitude, layer.phase));
    }

    // Two birds far off, a quiet touch of life.
    p.setPen(QPen(QColor(90, 100, 110, 160), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const QPointF at : {QPointF(w * 0.62, h * 0.30), QPointF(w * 0.655, h * 0.335)}) {
        QPainterPath bird;
        bird.moveTo(at + QPointF(-14, 0));
        bird.quadTo(at + QPointF(-7, -8), at);
        bird.quadTo(at + QPointF(7, -8), at + QPointF(14, 0));
        p.drawPath(bird);
    }
    p.end();
    return image;
}

QImage Icon() {
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A calendar page: white sheet, red binding band, a small grid and a crescent.
    QPainterPath page;
    page.addRoundedRect(QRectF(4, 6, 40, 38), 6, 6);
    p.fillPath(page, QColor(250, 250, 246));
    p.setPen(QPen(QColor(120, 128, 140), 1.2));
    p.drawPath(page);

    QPainterPath band;
    band.addRoundedRect(QRectF(4, 6, 40, 12), 6, 6);
    band.addRect(QRectF(4, 12, 40, 6));
    p.fillPath(band.simplified(), QColor(214, 48, 49));

    p.setPen(QPen(QColor(60, 60, 60), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 3), QPointF(15, 10));
    p.drawLine(QPointF(33, 3), QPointF(33, 10));

    p.setPen(QPen(QColor(182, 189, 210), 1.0));
    for (int i = 1; i < 4; ++i) {
        p.drawLine(QPointF(4 + i * 10, 20), QPointF(4 + i * 10, 42));
    }
    p.drawLine(QPointF(6, 31), QPointF(42, 31));

    QPainterPath moon;
    moon.addEllipse(QPointF(30, 31), 9, 9);
    QPainterPath bite;
    bite.addEllipse(QPointF(34, 28), 8, 8);
    p.fillPath(moon.subtracted(bite), QColor(240, 176, 40));
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_artwork BACKGROUND.jpg ICON.png\n");
        return 2;
    }
    QImage background = Background();
    background.setDotsPerMeterX(3780);
    background.setDotsPerMeterY(3780);
    const bool ok = background.save(QString::fromLocal8Bit(argv[1]), "JPEG", 90) &&
                    Icon().save(QString::fromLocal8Bit(argv[2]), "PNG");
    return ok ? 0 : 1;
}
