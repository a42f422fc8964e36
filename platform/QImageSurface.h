#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QSize>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Colour.h"
#include "render/Surface.h"

class QPainter;

// A picture surface on a QImage at 96 DPI, for the background picture
// (Picture2) and the calendar box (Pic1).
//
// A surface that is cleared and drawn again (the window's picture and box)
// holds two images: the base (the loaded picture, or a plain box in its
// background colour) and the kept image, which is the base plus everything
// drawn since the last Cls(). The kept image is what is shown and saved.
// Cls() makes the kept image the base again; both share one pixel buffer
// until the next drawing, so clearing costs nothing and the first drawing
// after it one copy of the picture.
//
// A surface drawn once and thrown away (a wallpaper made without the window)
// keeps no clean copy: it draws straight into the picture it was given.
//
// Twips become pixels only here, by PixelFromTwips (TwipMapping.h): a twip
// position lands in the pixel whose 15-twip span holds it. Lines are solid,
// one pixel wide and not antialiased. A line stops short of its end pixel, so
// that the grid's lines meet without doubling where they cross: a horizontal
// or vertical line covers the pixels from its left or top end up to, not including, its
// right or bottom end (whichever way it is drawn), so the grid's row line
// from 0 to W covers W / 15 pixels and a line of no length draws nothing.
// Text is antialiased and drawn without a background, its cell's top-left
// corner on the current position's pixel; a text outline is an antialiased
// stroke along the glyphs' outlines, drawn first so the glyph covers its
// inner half. A rounded rectangle covers the pixels from its left or top up
// to, not including, its right or bottom, like a line.
class QImageSurface final : public Surface {
public:
    enum class CleanCopy {
        Keep, // Cls() brings the picture back
        None, // drawn once: no copy of the picture is made or kept
    };

    // The background picture: the surface takes the picture's size. Pass the
    // picture in with std::move to share no pixels with the caller.
    explicit QImageSurface(QImage picture, CleanCopy clean = CleanCopy::Keep);
    // A plain box of the given size in pixels, filled with its background.
    QImageSurface(QSize sizeInPixels, const QColor& background);
    ~QImageSurface() override;

    QImageSurface(const QImageSurface&) = delete;
    QImageSurface& operator=(const QImageSurface&) = delete;

    // Surface. A fresh surface draws in "宋体" 12 pt, not bold, black, from
    // position (0, 0): the calendar box's design font.
    void SetFontName(const std::string& family) override;
    // Sizes are clamped to [1, 400] points (NaN gives 1), so a bad setting
    // neither crashes nor allocates glyphs the size of a house.
    void SetFontSize(double points) override;
    void SetFontBold(bool bold) override;
    // Components are clamped to 0..255.
    void SetForeColor(Colour colour) override;
    // A width below half a pixel (or NaN) draws no outline.
    void SetTextOutline(Colour colour, double width) override;
    // Also puts the current position back to (0, 0), as a fresh surface has.
    // Without a clean copy there is nothing to go back to: clearing after a
    // drawing leaves the surface empty (a null image).
    void Cls() override;
    void Line(double x1, double y1, double x2, double y2) override;
    // The opacity is clamped to 0..1; an empty rectangle draws nothing.
    void FillRoundedRect(double x, double y, double width, double height, double radius,
                         Colour colour, double opacity) override;
    void SetCurrentX(double x) override { currentX_ = x; }
    void SetCurrentY(double y) override { currentY_ = y; }
    double CurrentX() const override { return currentX_; }
    double CurrentY() const override { return currentY_; }
    // Afterwards x is 0 and y has moved down by LineHeightTwips().
    void Print(std::string_view text) override;
    // The advance width of the text in the current font at 96 DPI.
    double PrintWidth(std::string_view text) const override;
    std::string FontName() const override;
    // The ink band is where reference characters leave ink (cover a quarter
    // of a pixel or more) when painted in the font as Print resolves it
    // (Chinese glyphs from a fallback face included), worked out once per
    // font: digits and Latin letters for a text of ASCII characters, those
    // and Chinese characters with full-height strokes for any other. Sizes
    // are clamped as SetFontSize clamps them.
    TextMetrics Measure(const FontState& font, std::string_view text) const override;

    // The kept image: picture plus drawing. The reference stays valid for the
    // surface's whole life (it names a member, whose content later calls
    // change), so a widget may keep it and show it at every repaint.
    const QImage& image() const;
    // The bare base, without the drawing (null without a clean copy).
    const QImage& picture() const { return base_; }

    // A new base picture (or a new plain box, see Blank); the drawing is
    // dropped, the font, colour and current position stay.
    void SetPicture(QImage picture);

    // A plain 96-DPI picture of the given size in one colour: the calendar
    // box's background.
    static QImage Blank(QSize sizeInPixels, const QColor& background);

    QSize sizeInPixels() const { return size_; }
    double widthTwips() const;
    double heightTwips() const;

    // The font text is drawn in now, and the height of one of its text lines
    // (ascent plus descent in whole pixels, the cell the grid's row heights
    // are made for; the fonts we use have no extra leading) in twips.
    QFont CurrentFont() const;
    double LineHeightTwips() const;

private:
    // A font as Measure resolves it, kept for the next question about it.
    struct MeasuredFont {
        FontState key;
        QFont font;
        QFontMetricsF metrics;
        double lineHeight = 0;
        double latinTop = 0; // ink bands of ASCII texts and of the others
        double latinBottom = 0;
        double chineseTop = 0;
        double chineseBottom = 0;
    };
    const MeasuredFont& Measured(const FontState& font) const;

    void ResolveFont() const;
    QPainter* Painter();
    void EndPainting() const;

    QImage base_;
    mutable QImage kept_;
    QSize size_;
    bool keepClean_ = true;
    bool drawn_ = false; // something was drawn since the last Cls()
    mutable std::unique_ptr<QPainter> painter_;

    QString family_;
    double points_ = 12;
    bool bold_ = false;
    QColor colour_{Qt::black};
    QColor outlineColour_{Qt::white};
    double outlinePixels_ = 0;
    double currentX_ = 0;
    double currentY_ = 0;

    // Font and metrics are resolved lazily: setting the typeface, size and
    // bold one after another costs one font lookup, at the next Print.
    mutable bool fontStale_ = true;
    mutable QFont font_;
    mutable int ascentPixels_ = 0;
    mutable int lineHeightPixels_ = 0;
    mutable bool painterFontStale_ = true;
    bool painterPenStale_ = true;

    // The fonts asked about lately: a drawing asks about two or three.
    mutable std::vector<std::unique_ptr<MeasuredFont>> measured_;
};
