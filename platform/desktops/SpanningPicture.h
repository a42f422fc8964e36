#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/DesktopWallpaper.h"
#include "platform/Result.h"

// Desktops that stretch one picture across all monitors (GNOME's, Cinnamon's
// and MATE's picture-options "spanned") get each monitor's file pasted into
// one picture of the monitors' layout.

// The file the spanning picture of a make goes to: beside the first
// monitor's file, named after the make with the tag "span" in place of the
// monitor's (201265214736-HDMI-1.bmp gives 201265214736-span.bmp), so that
// it is kept and deleted with the make's other files.
QString SpanningPicturePath(const std::vector<ScreenFile>& files);

// Writes the spanning picture of `files` (each with its monitor's logical
// place and size) to path (SpanningPicturePath): the bounding box of
// the monitors, each monitor's area holding its file, black where no monitor
// is. Fails, in Chinese, when a file has no place, cannot be read or the
// picture cannot be written.
Result<> WriteSpanningPicture(const std::vector<ScreenFile>& files, const QString& path);

class DesktopTools;

// Writes the spanning picture, shows it with `show` and then sets
// picture-options of `schema` to "spanned". The fit changes only here: each
// monitor's area already holds that monitor's exact pixels.
Result<> ShowSpanning(DesktopTools& tools, const QString& schema,
                      const std::vector<ScreenFile>& files,
                      const std::function<Result<>(const QString&)>& show);
