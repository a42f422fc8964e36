#include "platform/QImageSurface.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "platform/ImageDpi.h"
#include "platform/QtText.h"
#include "platform/TwipMapping.h"

namespace {

constexpr double kMinPoints = 1;
constexpr double kMaxPoints = 400;

QColor ToQColor(Colour colour) {
    return QColor(std::clamp(colour.r, 0, 255), std::clamp(colour.g, 0, 255),
                  std::clamp(colour.b, 0, 255));
}

} // namespace

QImageSurface::QImageSurface(QImage picture, CleanCopy clean)
    : keepClean_(clean == CleanCopy::Keep), family_(DesignTypeface()) {
    kept_ = ToOpaqueRgb32(std::move(picture));
    size_ = kept_.size();
    if (keepClean_) {
        base_ = kept_;
    }
}

QImageSurface::QImageSurface(QSize sizeInPixels, const QColor& background)
    : base_(Blank(sizeInPixels, background)), kept_(base_), size_(base_.size()),
      family_(DesignTypeface()) {}

QImageSurface::~QImageSurface() {
    EndPainting();
}

void QImageSurface::SetFontName(const std::string& family) {
    const QString name = QtText(family);
    if (name != family_) {
        family_ = name;
        fontStale_ = true;
    }
}

void QImageSurface::SetFontSize(double points) {
    const double clamped =
        std::isnan(points) ? kMinPoints : std::clamp(points, kMinPoints, kMaxPoints);
    if (clamped != points_) {
        points_ = clamped;
        fontStale_ = true;
    }
}

void QImageSurface::SetFontBold(bool bold) {
    if (bold != bold_) {
        bold_ = bold;
        fontStale_ = true;
    }
}

void QImageSurface::SetForeColor(Colour colour) {
    const QColor qcolour = ToQColor(colour);
    if (qcolour != colour_) {
        colour_ = qcolour;
        painterPenStale_ = true;
    }
}

void QImageSurface::Cls() {
    EndPainting();
    if (keepClean_ || drawn_) {
        kept_ = base_;
    }
    drawn_ = false;
    currentX_ = 0;
    currentY_ = 0;
}

void QImageSurface::Line(double x1, double y1, double x2, double y2) {
    const QPoint from(PixelFromTwips(x1), PixelFromTwips(y1));
    const QPoint to(PixelFromTwips(x2), PixelFromTwips(y2));
    if (from == to) {
        return;
    }
    if (QPainter* painter = Painter()) {
        painter->drawLine(from, to);
    }
}

void QImageSurface::Print(std::string_view text) {
    ResolveFont();
    if (!text.empty()) {
        if (QPainter* painter = Painter()) {
            if (painterFontStale_) {
                painter->setFont(font_);
                painterFontStale_ = false;
            }
            const QPoint baseline(PixelFromTwips(currentX_),
                                  PixelFromTwips(currentY_) + ascentPixels_);
            painter->drawText(baseline, QtText(text));
        }
    }
    currentX_ = 0;
    currentY_ += TwipsFromPixels(lineHeightPixels_);
}

double QImageSurface::PrintWidth(std::string_view text) const {
    ResolveFont();
    const QFontMetricsF metrics(font_, &ReferenceDevice96Dpi());
    return TwipsFromPixels(metrics.horizontalAdvance(QtText(text)));
}

const QImage& QImageSurface::image() const {
    // A copy taken while a painter is still active would keep changing under
    // its holder's hands; finishing the painting first makes the next
    // drawing detach from any copy handed out.
    EndPainting();
    return kept_;
}

void QImageSurface::SetPicture(QImage picture) {
    EndPainting();
    kept_ = ToOpaqueRgb32(std::move(picture));
    size_ = kept_.size();
    base_ = keepClean_ ? kept_ : QImage();
    drawn_ = false;
}

QImage QImageSurface::Blank(QSize sizeInPixels, const QColor& background) {
    QImage image(sizeInPixels.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    image.fill(background);
    Set96Dpi(image);
    return image;
}

double QImageSurface::widthTwips() const {
    return TwipsFromPixels(size_.width());
}

double QImageSurface::heightTwips() const {
    return TwipsFromPixels(size_.height());
}

QFont QImageSurface::CurrentFont() const {
    ResolveFont();
    return font_;
}

double QImageSurface::LineHeightTwips() const {
    ResolveFont();
    return TwipsFromPixels(lineHeightPixels_);
}

void QImageSurface::ResolveFont() const {
    if (!fontStale_) {
        return;
    }
    QFont font(family_);
    // Point sizes resolve against the device's DPI: 96 here, so a point is
    // 20 twips on every surface.
    font.setPointSizeF(points_);
    font.setBold(bold_);
    const QFontMetrics metrics(font, &ReferenceDevice96Dpi());
    font_ = font;
    ascentPixels_ = metrics.ascent();
    lineHeightPixels_ = metrics.height();
    fontStale_ = false;
    painterFontStale_ = true;
}

QPainter* QImageSurface::Painter() {
    if (kept_.isNull()) {
        return nullptr;
    }
    drawn_ = true;
    if (!painter_) {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(&kept_)) {
            return nullptr;
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        painter_ = std::move(painter);
        painterFontStale_ = true;
        painterPenStale_ = true;
    }
    if (painterPenStale_) {
        painter_->setPen(QPen(colour_, 1, Qt::SolidLine, Qt::FlatCap));
        painterPenStale_ = false;
    }
    return painter_.get();
}

void QImageSurface::EndPainting() const {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}
