#include "platform/QImageSurface.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "platform/ImageDpi.h"
#include "platform/QtText.h"
#include "platform/TwipMapping.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kMinPoints = 1;
constexpr double kMaxPoints = 400;

// The texts of a calendar are numbers, weekday labels and Chinese captions.
// A text of ASCII characters alone is judged by the digits and the labels'
// letters, any other by those and the Chinese characters with the tallest
// strokes and dots and the deepest hooks.
const QString kLatinReference = u"0123456789SMTWFadehinortu"_s;
const QString kChineseReference = u"0123456789SMTWFadehinortu十廿初月六庆永休国节"_s;

// A pixel is ink where a glyph covers at least a quarter of it: fainter
// fringes of the antialiasing do not show against a line.
constexpr int kInkGrey = 191;

// Fonts Measure keeps: the day font, its rest marks and the header's, and
// the sizes fitting tries for a text too large for its cell.
constexpr std::size_t kMeasuredFonts = 32;

// The rows of a text line, from its top, that the reference characters
// leave ink in as the painter draws them (antialiasing included): the top
// one and the one after the last.
struct InkRows {
    int top = 0;
    int bottom = 0;
};
InkRows PaintedRows(const QFont& font, const QFontMetrics& metrics, const QString& reference) {
    // A margin of a line above and below catches glyphs that reach past
    // the line; only rows count, so a little room at the sides is enough.
    const int margin = metrics.height();
    const int side = metrics.height() / 4 + 1;
    QImage scratch(metrics.horizontalAdvance(reference) + 2 * side, metrics.height() + 2 * margin,
                   QImage::Format_Grayscale8);
    Set96Dpi(scratch);
    scratch.fill(Qt::white);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(side, margin + metrics.ascent()), reference);
    }
    InkRows rows{metrics.height(), 0};
    for (int y = 0; y < scratch.height(); ++y) {
        const uchar* line = scratch.constScanLine(y);
        if (std::any_of(line, line + scratch.width(),
                        [](uchar grey) { return grey <= kInkGrey; })) {
            rows.top = std::min(rows.top, y - margin);
            rows.bottom = std::max(rows.bottom, y - margin + 1);
        }
    }
    return rows;
}

double ClampedPoints(double points) {
    return std::isnan(points) ? kMinPoints : std::clamp(points, kMinPoints, kMaxPoints);
}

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
    const double clamped = ClampedPoints(points);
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

void QImageSurface::SetTextOutline(Colour colour, double width) {
    outlineColour_ = ToQColor(colour);
    const double pixels = width / kTwipsPerPixel;
    outlinePixels_ = std::isfinite(pixels) && pixels >= 0.5 ? std::min(pixels, 100.0) : 0;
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

void QImageSurface::FillRoundedRect(double x, double y, double width, double height,
                                    double radius, Colour colour, double opacity) {
    const QRect pixels(QPoint(PixelFromTwips(x), PixelFromTwips(y)),
                       QPoint(PixelFromTwips(x + width) - 1, PixelFromTwips(y + height) - 1));
    const double alpha = std::isnan(opacity) ? 0 : std::clamp(opacity, 0.0, 1.0);
    if (pixels.isEmpty() || alpha == 0) {
        return;
    }
    if (QPainter* painter = Painter()) {
        QColor fill = ToQColor(colour);
        fill.setAlphaF(static_cast<float>(alpha));
        const double corner =
            std::isfinite(radius) ? std::max(0.0, radius / kTwipsPerPixel) : 0.0;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(pixels), corner, corner);
        painter->restore();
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
            const QString qtext = QtText(text);
            if (outlinePixels_ > 0) {
                // The path's glyphs resolve at 96 DPI like the painter's.
                QPainterPath glyphs;
                glyphs.addText(baseline, QFont(font_, &ReferenceDevice96Dpi()), qtext);
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(QPen(outlineColour_, 2 * outlinePixels_, Qt::SolidLine,
                                     Qt::RoundCap, Qt::RoundJoin));
                painter->setBrush(Qt::NoBrush);
                painter->drawPath(glyphs);
                painter->restore();
            }
            painter->drawText(baseline, qtext);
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

std::string QImageSurface::FontName() const {
    return Utf8(family_);
}

const QImageSurface::MeasuredFont& QImageSurface::Measured(const FontState& font) const {
    FontState key = font;
    key.points = ClampedPoints(font.points);
    for (auto known = measured_.begin(); known != measured_.end(); ++known) {
        if ((*known)->key == key) {
            // The one asked about last goes last, and is dropped last.
            std::rotate(known, known + 1, measured_.end());
            return *measured_.back();
        }
    }
    QFont qfont(QtText(key.family));
    qfont.setPointSizeF(key.points);
    qfont.setBold(key.bold);
    const QFontMetrics metrics(qfont, &ReferenceDevice96Dpi());
    const InkRows latin = PaintedRows(qfont, metrics, kLatinReference);
    const InkRows chinese = PaintedRows(qfont, metrics, kChineseReference);
    if (measured_.size() >= kMeasuredFonts) {
        measured_.erase(measured_.begin());
    }
    measured_.push_back(std::make_unique<MeasuredFont>(MeasuredFont{
        key, qfont, QFontMetricsF(qfont, &ReferenceDevice96Dpi()),
        TwipsFromPixels(metrics.height()), TwipsFromPixels(latin.top),
        TwipsFromPixels(latin.bottom), TwipsFromPixels(chinese.top),
        TwipsFromPixels(chinese.bottom)}));
    return *measured_.back();
}

TextMetrics QImageSurface::Measure(const FontState& font, std::string_view text) const {
    const MeasuredFont& measured = Measured(font);
    const QString qtext = QtText(text);
    qsizetype first = 0;
    while (first < qtext.size() && qtext[first] == u' ') {
        ++first;
    }
    qsizetype end = qtext.size();
    while (end > first && qtext[end - 1] == u' ') {
        --end;
    }
    TextMetrics metrics;
    metrics.width = TwipsFromPixels(measured.metrics.horizontalAdvance(qtext));
    metrics.lineHeight = measured.lineHeight;
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    metrics.inkTop = ascii ? measured.latinTop : measured.chineseTop;
    metrics.inkBottom = ascii ? measured.latinBottom : measured.chineseBottom;
    metrics.visibleLeft = TwipsFromPixels(measured.metrics.horizontalAdvance(qtext.left(first)));
    metrics.visibleRight =
        end > first ? TwipsFromPixels(measured.metrics.horizontalAdvance(qtext.left(end)))
                    : metrics.visibleLeft;
    return metrics;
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
