#pragma once

#include "render/Surface.h"

// Passes a drawing on to a larger or smaller surface: every position and
// length (twips) is multiplied by `scale` and moved by (-offsetX, -offsetY)
// twips, font sizes and text outlines grow with it, and what the inner
// surface measures comes back in the caller's twips. A calendar drawn for a
// picture thus lands on a monitor's file where the picture lands, drawn at
// the file's own pixels: lines stay one pixel wide, texts are rendered at
// their scaled size rather than blown up.
class ScaledSurface final : public Surface {
public:
    ScaledSurface(Surface& inner, double scale, double offsetX, double offsetY);

    void SetFontName(const std::string& family) override { inner_.SetFontName(family); }
    void SetFontSize(double points) override { inner_.SetFontSize(points * scale_); }
    void SetFontBold(bool bold) override { inner_.SetFontBold(bold); }
    void SetForeColor(Colour colour) override { inner_.SetForeColor(colour); }
    void SetTextOutline(Colour colour, double width) override;
    void Cls() override { inner_.Cls(); }
    void Line(double x1, double y1, double x2, double y2) override;
    void FillRoundedRect(double x, double y, double width, double height, double radius,
                         Colour colour, double opacity) override;
    void SetCurrentX(double x) override { inner_.SetCurrentX(InnerX(x)); }
    void SetCurrentY(double y) override { inner_.SetCurrentY(InnerY(y)); }
    double CurrentX() const override { return (inner_.CurrentX() + offsetX_) / scale_; }
    double CurrentY() const override { return (inner_.CurrentY() + offsetY_) / scale_; }
    // Afterwards x is 0 of the caller's twips, as on any surface.
    void Print(std::string_view text) override;
    double PrintWidth(std::string_view text) const override;
    std::string FontName() const override { return inner_.FontName(); }
    TextMetrics Measure(const FontState& font, std::string_view text) const override;

private:
    double InnerX(double x) const { return x * scale_ - offsetX_; }
    double InnerY(double y) const { return y * scale_ - offsetY_; }

    Surface& inner_;
    double scale_;
    double offsetX_;
    double offsetY_;
};
