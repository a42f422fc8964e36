#include "render/ScaledSurface.h"

ScaledSurface::ScaledSurface(Surface& inner, double scale, double offsetX, double offsetY)
    : inner_(inner), scale_(scale > 0 ? scale : 1), offsetX_(offsetX), offsetY_(offsetY) {}

void ScaledSurface::SetTextOutline(Colour colour, double width) {
    inner_.SetTextOutline(colour, width * scale_);
}

void ScaledSurface::Line(double x1, double y1, double x2, double y2) {
    inner_.Line(InnerX(x1), InnerY(y1), InnerX(x2), InnerY(y2));
}

void ScaledSurface::FillRoundedRect(double x, double y, double width, double height,
                                    double radius, Colour colour, double opacity) {
    inner_.FillRoundedRect(InnerX(x), InnerY(y), width * scale_, height * scale_, radius * scale_,
                           colour, opacity);
}

void ScaledSurface::Print(std::string_view text) {
    inner_.Print(text);
    inner_.SetCurrentX(InnerX(0));
}

double ScaledSurface::PrintWidth(std::string_view text) const {
    return inner_.PrintWidth(text) / scale_;
}

TextMetrics ScaledSurface::Measure(const FontState& font, std::string_view text) const {
    FontState scaled = font;
    scaled.points *= scale_;
    TextMetrics metrics = inner_.Measure(scaled, text);
    for (double* length : {&metrics.width, &metrics.lineHeight, &metrics.inkTop,
                           &metrics.inkBottom, &metrics.visibleLeft, &metrics.visibleRight}) {
        *length /= scale_;
    }
    return metrics;
}
