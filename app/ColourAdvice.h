#pragma once

#include <QImage>

#include <chrono>
#include <optional>

#include "render/ColourProposal.h"
#include "render/Contrast.h"
#include "render/Surface.h"
#include "wallpaper/BoxPlacement.h"

// The settings dialog's judgement of the colours on the picture the window
// shows: the contrast of each colour under its own texts and lines, and the
// colours "自动配色" proposes, for the month of `today` drawn in the box as
// the wallpaper would draw it. Nothing when the box lies off the picture.
std::optional<ContrastReport> ContrastUnderBox(const QImage& picture, const BoxTwips& box,
                                               const CalendarStyle& style,
                                               const TextMeasurer& measurer,
                                               std::chrono::year_month_day today);
std::optional<ColourProposal> ProposalUnderBox(const QImage& picture, const BoxTwips& box,
                                               const CalendarStyle& style,
                                               const TextMeasurer& measurer,
                                               std::chrono::year_month_day today);
