#include "render/CalendarSteps.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "base/ChronoParts.h"
#include "base/Twips.h"
#include "engine/CalendarTexts.h"
#include "engine/RestDays.h"
#include "render/Contrast.h"
#include "render/FestivalCaption.h"
#include "render/TextFit.h"
#include "render/getYDate.h"

namespace {

// Header labels, Sunday first. Column c takes row c directly rather than
// going through the system's short weekday names, which are not the Chinese
// ones outside a Chinese locale. Friday is "Fri", not the "Thr" slip that
// mapping once had.
constexpr std::array<std::string_view, 7> kHeaderLabels = {"Sun", "Mon", "Tue", "Wed",
                                                           "Thu", "Fri", "Sat"};

// Room kept free between a festival name or a rest mark and the cell's
// lines: two pixels.
constexpr double kCellMargin = 30;

// Rest marks are a third of the day font's size, but never below the size
// at which 休 and 班 can still be told apart on a screen.
constexpr double kMarkShare = 1.0 / 3;
constexpr double kSmallestMarkPoints = 7;

// A halo a twelfth of the em wide: thin enough to keep the strokes of a
// Chinese character apart, and at least one pixel so it shows at all.
constexpr double kHaloShare = 1.0 / 12;
constexpr double kTwipsPerPoint = 20;

// The widest texts a cell holds: every Chinese character of a caption is as
// wide as any other, so one three-character month name stands for them all.
constexpr std::string_view kWidestCaption = "十一月";
// With the festivals on, a caption is a short name of up to four characters
// and keeps two pixels from the lines; with the observances, of up to five
// (a person's memorial day: 诞辰 or 逝世 kept whole).
constexpr std::string_view kWidestFestival = "澳门回归";
constexpr std::string_view kWidestObservance = "孙中山诞辰";

// The size below which the note on a box without a schedule is not drawn
// any smaller: one point, where it is a mark rather than a text, but one
// that stays inside the box.
constexpr double kSmallestNotePoints = 1;

// What stands for the rest of a name too long for its cell.
constexpr std::string_view kEllipsis = "…";

// The backdrop's corners: eight pixels, or less on a small box.
constexpr double kBackdropRadius = 120;

// "2027 年放假安排未收录": the year, then this.
constexpr std::string_view kScheduleNotKnown = " 年放假安排未收录";
// The panel under the note: nearly opaque, so the note reads over any day.
constexpr double kNotePanelOpacity = 0.85;

// x of a festival name: where the day's caption goes, unless the name would
// then reach past the cell's right line; then as far left as it must, but
// not past the cell's left line.
double FestivalX(double captionX, double width, double cellLeft, double cellWidth) {
    const double latest = cellLeft + cellWidth - kCellMargin - width;
    return std::max(std::min(captionX, latest), cellLeft + kCellMargin);
}

// Where a name (a festival's, the user's own) may go across in its cell:
// two pixels from the cell's lines.
Room NameRoom(const GridLayout& grid, const Room& cell, int column) {
    const double cellLeft = ColumnLineX(grid, column);
    Room room = cell;
    room.left = std::max(cell.left, cellLeft + kCellMargin);
    room.right = std::min(cell.right, cellLeft + grid.cellWidth - kCellMargin);
    return room;
}

// The name as the cell can show it: whole when it fits across `room` at
// the floor size of `font`, else cut after as many characters as fit
// there with "…" behind them. Names are never drawn below the floor, where
// Chinese stops being legible.
std::string NameForCell(const Surface& surface, FontState font, const std::string& name,
                        const Room& room) {
    font.points = FloorPoints(font.points);
    if (HasPlaceAcross(room, surface.Measure(font, name))) {
        return name;
    }
    std::string shown = name;
    while (!shown.empty()) {
        // Drop the last character: its continuation bytes, then its first.
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) {
            shown.pop_back();
        }
        if (!shown.empty()) {
            shown.pop_back();
        }
        if (HasPlaceAcross(room, surface.Measure(font, shown + std::string(kEllipsis)))) {
            break;
        }
    }
    // "Anniversary…", not "Anniversary …".
    while (!shown.empty() && shown.back() == ' ') {
        shown.pop_back();
    }
    return shown + std::string(kEllipsis);
}

// Prints text fitted into room from (x, y) in the surface's current font
// (given as font), and puts the size back when fitting changed it.
void PrintFitted(Surface& surface, const FontState& font, std::string_view text, double x,
                 double y, const Room& room) {
    const FittedText fitted = FitText(surface, font, text, x, y, room);
    if (fitted.points != font.points) {
        surface.SetFontSize(fitted.points);
    }
    surface.SetCurrentX(fitted.x);
    surface.SetCurrentY(fitted.y);
    surface.Print(text);
    if (fitted.points != font.points) {
        surface.SetFontSize(font.points);
    }
}

// 休 (a day off) in the Sunday colour or 班 (a make-up workday) in the
// colour of the other days at the top right of the cell of day `day`, small,
// in `room`: the part of the cell beside the day's number and above its
// caption. Not in the line colour: that is made to be faint, and a small 班
// in it cannot be read on a light picture. Leaves the size at the mark's:
// the caller puts the day font back.
void DrawRestMark(Surface& surface, const CalendarStyle& style, const GridLayout& grid,
                  const MonthFacts& facts, int day, bool rest, const Room& room) {
    const std::string_view mark = rest ? kRestMark : kWorkdayMark;
    const double points = RestMarkPoints(style.points);
    surface.SetFontSize(points);
    SetTextColour(surface, style, rest ? style.sunday : style.other);
    const int column = DayColumn(facts, day);
    const int row = DayRow(facts, day);
    PrintFitted(surface, {style.font, points, style.bold}, mark,
                ColumnLineX(grid, column + 1) - kCellMargin - surface.PrintWidth(mark),
                RowLineY(grid, row) + kCellMargin / 2, room);
}

// Where a day's rest mark starts in its own size: its number keeps left of
// it. Both marks are one Chinese character, equally wide.
double RestMarkLeft(const Surface& surface, const CalendarStyle& style, const GridLayout& grid,
                    int column) {
    const double width =
        surface.Measure({style.font, RestMarkPoints(style.points), style.bold}, kRestMark).width;
    return PixelStart(ColumnLineX(grid, column + 1) - kCellMargin - width);
}

// A day's number over its caption, kept in its cell. The number takes the
// largest size at which both lines fit the cell's height and the number its
// width; the caption the largest no larger than the number's at which it
// fits the width. Moved only as far as they must.
class DayFit {
public:
    // The number keeps to numberRoom, which is the cell or, beside a rest
    // mark, the part of it left of the mark.
    DayFit(const Surface& surface, const FontState& font, const Room& numberRoom)
        : surface_(surface), font_(font), numberRoom_(numberRoom) {}

    // The number's size and place for the layout's place (x, y), with room
    // for a caption under it when it has one.
    FittedText Number(std::string_view text, double x, double y, bool captioned) const {
        const auto metrics = [&](const FontState& font) {
            return captioned ? TwoLines(font, text) : surface_.Measure(font, text);
        };
        FontState font = font_;
        if (Contains(numberRoom_, InkOf(metrics(font), x, y))) {
            return {x, y, font.points};
        }
        font.points = LargestFitting(font_.points, FloorPoints(font_.points), [&](double size) {
            font.points = size;
            return HasPlace(numberRoom_, metrics(font));
        });
        const TextMetrics m = metrics(font);
        return {MovedInto(x, EarliestStart(numberRoom_.left, m.visibleLeft),
                          LatestStart(numberRoom_.right, m.visibleRight)),
                MovedInto(y, EarliestStart(numberRoom_.top, m.inkTop),
                          LatestStart(numberRoom_.bottom, m.inkBottom)),
                font.points};
    }

    // The caption's size and x for the layout's x, under a number of
    // numberPoints, kept within `room` across, no smaller than the floor: a
    // name comes shortened to what the floor holds (NameForCell), and a
    // lunar day has at most three characters, which the smallest box holds.
    FittedText Caption(std::string_view text, double x, double y, double numberPoints,
                       const Room& room) const {
        FontState font = font_;
        font.points = numberPoints;
        const TextMetrics now = surface_.Measure(font, text);
        const Room ink = InkOf(now, x, y);
        if (ink.left >= room.left && ink.right <= room.right) {
            return {x, y, font.points};
        }
        const auto fits = [&](double size) {
            FontState sized = font_;
            sized.points = size;
            return HasPlaceAcross(room, surface_.Measure(sized, text));
        };
        font.points = LargestFitting(numberPoints, FloorPoints(font_.points), fits);
        const TextMetrics m = surface_.Measure(font, text);
        return {MovedInto(x, EarliestStart(room.left, m.visibleLeft),
                          LatestStart(room.right, m.visibleRight)),
                y, font.points};
    }

private:
    // The number's metrics with its ink reaching down to the bottom of the
    // caption's on the line below (line heights are whole pixels).
    TextMetrics TwoLines(const FontState& font, std::string_view text) const {
        TextMetrics m = surface_.Measure(font, text);
        m.inkBottom = m.lineHeight + surface_.Measure(font, kWidestCaption).inkBottom;
        return m;
    }

    const Surface& surface_;
    FontState font_;
    Room numberRoom_;
};

} // namespace

std::string_view HeaderLabel(int weekday, bool chinese) {
    const auto index = static_cast<std::size_t>(weekday);
    return chinese ? lunar::ShortWeekDayNames[index] : kHeaderLabels[index];
}

double RestMarkPoints(double points) {
    return std::max(points * kMarkShare, kSmallestMarkPoints);
}

double HaloWidth(double points) {
    return std::max(points * kTwipsPerPoint * kHaloShare, kTwipsPerPixel);
}

void SetTextColour(Surface& surface, const CalendarStyle& style, Colour colour) {
    surface.SetForeColor(colour);
    if (style.halo) {
        surface.SetTextOutline(ContrastingShade(colour), HaloWidth(style.points));
    }
}

void DrawBackdrop(Surface& surface, const CalendarStyle& style, double left, double top,
                  double width, double height) {
    if (!(style.backdrop > 0)) {
        return;
    }
    const double radius = std::min({kBackdropRadius, width / 4, height / 4});
    surface.FillRoundedRect(left, top, width, height, std::max(radius, 0.0),
                            BackdropColour(style), style.backdrop / 100);
}

std::string DayNumberText(int day) {
    if (day == 1) {
        return "1";
    }
    std::string text(1, ' ');
    text += std::to_string(day);
    text += ' ';
    return text;
}

std::string CaptionDateText(std::chrono::year_month month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", YearOf(month), MonthOf(month), day);
    return text;
}

void DrawColumnLines(Surface& surface, const GridLayout& grid) {
    for (int k = 1; k <= 6; ++k) {
        const double x = ColumnLineX(grid, k);
        surface.Line(x, grid.y0, x, grid.columnLineBottom);
    }
}

void DrawHeaderSeparator(Surface& surface, const GridLayout& grid) {
    const double y = HeaderSeparatorY(grid);
    surface.Line(grid.separatorLeft, y, grid.separatorRight, y);
}

void DrawRowLines(Surface& surface, const GridLayout& grid) {
    for (int r = 0; r <= grid.lastRowLine; ++r) {
        const double y = RowLineY(grid, r);
        surface.Line(grid.x0, y, grid.x0 + grid.width, y);
    }
}

void DrawHeaderLabels(Surface& surface, const TextMeasurer& measurer, const CalendarStyle& style,
                      const GridLayout& grid) {
    for (int column = 0; column < 7; ++column) {
        const int weekday = WeekdayOfColumn(column, style.mondayFirst);
        surface.SetFontBold(false);
        surface.SetFontSize(kLabelPoints);
        SetTextColour(surface, style, weekday == 0 ? style.sunday : kWeekdayLabelColour);
        const std::string_view label = HeaderLabel(weekday, style.chineseWeekdays);
        const TextPlace place = HeaderLabelPlace(
            grid, column,
            style.chineseWeekdays ? surface.PrintWidth(label) : measurer.TextWidth("Sun"));
        PrintFitted(surface, {surface.FontName(), kLabelPoints, false}, label, place.x, place.y,
                    HeaderRoom(grid, column));
    }
}

void DrawDays(Surface& surface, const TextMeasurer& measurer, const CalendarStyle& style,
              const GridLayout& grid, std::chrono::year_month_day today,
              FirstCaptionCentring centring) {
    const std::chrono::year_month month{today.year(), today.month()};
    const MonthFacts facts = GetMonthFacts(month, style.mondayFirst);
    const int todayNumber = DayOf(today);
    // A year the schedule does not know gets no marks at all: every day
    // would read as ordinary, which would be wrong for its holidays.
    const RestDays* restDays = style.restDays != nullptr && style.restDays->KnowsYear(YearOf(month))
                                   ? style.restDays.get()
                                   : nullptr;

    DayWidths widths;
    widths.one = measurer.TextWidth("1");
    const FontState dayFont{style.font, style.points, style.bold};
    for (int day = 1; day <= facts.days; ++day) {
        const int column = DayColumn(facts, day);
        const int row = DayRow(facts, day);
        const bool isSunday = WeekdayOfColumn(column, style.mondayFirst) == 0;
        if (column == 0 && day > 1) {
            // A new week row: its first day's digits decide the row's offsets.
            widths.rowSunday = measurer.TextWidth(std::to_string(day));
        }
        SetTextColour(surface, style, DayColour(day, todayNumber, isSunday, style));
        const Room cell = CellRoom(grid, row, column);
        const RestDays::Kind kind =
            restDays != nullptr
                ? restDays->Find(month / std::chrono::day{static_cast<unsigned>(day)}).kind
                : RestDays::Kind::Ordinary;
        Room numberRoom = cell;
        if (kind != RestDays::Kind::Ordinary) {
            numberRoom.right = std::min(cell.right, RestMarkLeft(surface, style, grid, column));
        }
        const std::string festival =
            style.festivals
                ? NameForCell(surface, dayFont,
                              DayCaption(std::chrono::sys_days{month / std::chrono::day{
                                             static_cast<unsigned>(day)}},
                                         {style.table, style.observances, style.userDates.get()}),
                              NameRoom(grid, cell, column))
                : std::string();
        const std::string lunarDay =
            festival.empty() ? getYDate(CaptionDateText(month, day), style.table) : std::string();
        // A day past the lunar table has no caption: its number needs no
        // room for one.
        const bool captioned = !festival.empty() || !lunarDay.empty();
        const DayFit fit(surface, dayFont, numberRoom);
        const std::string numberText = DayNumberText(day);
        const TextPlace place = DayNumberPlace(grid, facts, day, widths);
        const FittedText number = fit.Number(numberText, place.x, place.y, captioned);
        if (number.points != style.points) {
            surface.SetFontSize(number.points);
        }
        surface.SetCurrentX(number.x);
        surface.SetCurrentY(number.y);
        surface.Print(numberText);

        const std::string& caption = festival.empty() ? lunarDay : festival;
        if (day == 1) {
            widths.caption = measurer.TextWidth(centring == FirstCaptionCentring::MeasureCaption
                                                    ? caption
                                                    : lunar::kFirstDayOfMonth);
        }
        double captionX = DayCaptionX(grid, facts, day, widths);
        Room captionRoom = cell;
        if (!festival.empty()) {
            captionX = FestivalX(captionX, surface.PrintWidth(caption), ColumnLineX(grid, column),
                                 grid.cellWidth);
            captionRoom = NameRoom(grid, cell, column);
        }
        const FittedText fitted =
            fit.Caption(caption, captionX, surface.CurrentY(), number.points, captionRoom);
        if (fitted.points != number.points) {
            surface.SetFontSize(fitted.points);
        }
        surface.SetCurrentX(fitted.x);
        surface.Print(caption);
        if (fitted.points != style.points) {
            surface.SetFontSize(style.points);
        }

        if (kind != RestDays::Kind::Ordinary) {
            // Beside the number, above the caption.
            const TextMetrics numberMetrics =
                surface.Measure({style.font, number.points, style.bold}, numberText);
            const TextMetrics captionMetrics =
                surface.Measure({style.font, fitted.points, style.bold}, caption);
            Room beside = cell;
            beside.left = std::max(cell.left, InkOf(numberMetrics, number.x, number.y).right);
            beside.bottom = std::min(
                cell.bottom, InkOf(captionMetrics, fitted.x, number.y + numberMetrics.lineHeight).top);
            DrawRestMark(surface, style, grid, facts, day, kind == RestDays::Kind::Rest, beside);
            surface.SetFontSize(style.points);
        }
    }
}

void DrawScheduleNote(Surface& surface, const CalendarStyle& style, double width, double height,
                      std::chrono::year_month_day today) {
    const int year = YearOf(today);
    if (style.restDays == nullptr || style.restDays->KnowsYear(year)) {
        return;
    }
    const std::string note = std::to_string(year) + std::string(kScheduleNotKnown);
    FontState font{style.font, kLabelPoints, false};
    const double room = width - 2 * kCellMargin;
    font.points = LargestFitting(kLabelPoints, kSmallestNotePoints, [&](double size) {
        FontState sized = font;
        sized.points = size;
        return surface.Measure(sized, note).width <= room;
    });
    const TextMetrics metrics = surface.Measure(font, note);
    const double x = std::max(width - kCellMargin - metrics.width, kCellMargin);
    const double y = std::max(height - kCellMargin / 2 - metrics.lineHeight, 0.0);
    surface.FillRoundedRect(x - kCellMargin / 2, y, metrics.width + kCellMargin,
                            metrics.lineHeight, kCellMargin / 2, BackdropColour(style),
                            kNotePanelOpacity);
    surface.SetFontBold(false);
    surface.SetFontSize(font.points);
    SetTextColour(surface, style, style.sunday);
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
    surface.Print(note);
    surface.SetFontSize(style.points);
    surface.SetFontBold(style.bold);
}

TextRoom SmallestTextRoom(const CalendarStyle& style, const Surface& metrics) {
    const FontState day{style.font, FloorPoints(style.points), style.bold};
    TextRoom room;
    const TextMetrics number = metrics.Measure(day, DayNumberText(28));
    room.height = number.lineHeight + metrics.Measure(day, kWidestCaption).inkBottom - number.inkTop;
    double widestNumber = 0;
    for (int number = 10; number <= 31; ++number) {
        widestNumber =
            std::max(widestNumber, VisibleWidth(metrics.Measure(day, DayNumberText(number))));
    }
    room.width = std::max(VisibleWidth(metrics.Measure(day, kWidestCaption)), widestNumber);
    if (style.festivals) {
        const std::string_view widest = style.observances ? kWidestObservance : kWidestFestival;
        room.width = std::max(room.width, metrics.Measure(day, widest).width +
                                              2 * kCellMargin);
    }
    const FontState label{style.font, FloorPoints(kLabelPoints), false};
    for (int column = 0; column < 7; ++column) {
        room.width =
            std::max(room.width, VisibleWidth(metrics.Measure(
                                     label, HeaderLabel(column, style.chineseWeekdays))));
    }
    if (style.restDays != nullptr) {
        // The number keeps left of its mark, which keeps its own size and
        // its margin to the cell's right line.
        const FontState mark{style.font, RestMarkPoints(style.points), style.bold};
        room.width = std::max(room.width, widestNumber + kTwipsPerPixel + kCellMargin +
                                              metrics.Measure(mark, kRestMark).width);
    }
    room.width += kTwipsPerPixel;
    return room;
}
