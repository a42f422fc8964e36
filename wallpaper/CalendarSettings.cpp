#include "wallpaper/CalendarSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "base/LenientNumber.h"
#include "engine/RestDays.h"

namespace {

constexpr const char* kRestDaysFileName = "rest-days.txt";
constexpr const char* kRestDaysFeedFileName = "rest-days-feed.txt";
constexpr const char* kUserDatesFileName = "dates.txt";

// The shipped schedule alone, read once: it is built into the program.
std::shared_ptr<const RestDays> ShippedRestDays() {
    static const std::shared_ptr<const RestDays> shipped = std::make_shared<const RestDays>();
    return shipped;
}

// A size the surfaces can draw day numbers in; anything else (0 from a text
// without a number, a negative size, one beyond the settings' bounds) would
// draw them invisibly small or absurdly large, so it takes the fallback.
double UsableFontSize(std::string_view text) {
    const double fallback = LenientNumber(settings::kFontSize.fallback);
    if (text.empty()) {
        return fallback;
    }
    const double points = LenientNumber(text);
    const bool usable = std::isfinite(points) && points >= settings::kFontSize.minimum &&
                        points <= settings::kFontSize.maximum;
    return usable ? points : fallback;
}

// The backdrop's opacity: a number within the key's bounds, a larger one
// taken as the largest; anything else (no number, a negative one) is none.
double BackdropPercent(std::string_view text) {
    const double percent = LenientNumber(text);
    if (!std::isfinite(percent) || percent <= settings::kBackdrop.minimum) {
        return LenientNumber(settings::kBackdrop.fallback);
    }
    return std::min(percent, settings::kBackdrop.maximum);
}

bool FlagOn(const SettingsSnapshot& settings, const SettingKey& key) {
    return settings.Value(key) == "1";
}

// Which version of a file is there: enough of its status to tell a rewrite
// in place (size, times), a replacement (inode, device) and its coming or
// going (error).
struct FileVersion {
    int error = 0; // of stat; ENOENT when there is no file
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileVersion&) const = default;
};

std::int64_t Nanoseconds(const timespec& time) {
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

FileVersion VersionOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        return {errno != 0 ? errno : ENOENT};
    }
    return {0, st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

// What was read from one file, kept while the file stays the same: the
// window redraws the box at every step of a resize, and reading up to a
// megabyte each time would stall it. One file is drawn from at a time: the
// one beside the config.ini in use.
template <typename Value>
class Kept {
public:
    // The value read from `file`, which may draw on `companion` (none when
    // empty) too: a change of either reads again.
    template <typename Read>
    Value Get(const std::filesystem::path& file, Read read,
              const std::filesystem::path& companion = {}) {
        // The versions are taken before the read: a change during the read
        // makes the next call read again.
        const std::pair versions{VersionOf(file),
                                 companion.empty() ? FileVersion{} : VersionOf(companion)};
        const std::lock_guard lock(mutex_);
        if (!known_ || file_ != file || !(versions_ == versions)) {
            value_ = read(file);
            file_ = file;
            versions_ = versions;
            known_ = true;
        }
        return value_;
    }

private:
    std::mutex mutex_;
    bool known_ = false;
    std::filesystem::path file_;
    std::pair<FileVersion, FileVersion> versions_;
    Value value_{};
};

} // namespace

CalendarTable ReadCalendarTable(const SettingsSnapshot& settings) {
    return lunar::TableFromName(settings.Value(settings::kCalendar))
        .value_or(CalendarTable::Circulated);
}

CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings) {
    CalendarStyle style;
    style.font = settings.Value(settings::kFont);
    if (style.font.empty()) {
        style.font = settings::kFont.fallback;
    }
    style.points = UsableFontSize(settings.Value(settings::kFontSize));
    style.bold = FlagOn(settings, settings::kBold);
    style.line = ReadColourSetting(settings, settings::kLineColour);
    style.sunday = ReadColourSetting(settings, settings::kSundayColour);
    style.other = ReadColourSetting(settings, settings::kOtherColour);
    style.festivals = FlagOn(settings, settings::kFestivals);
    style.observances = FlagOn(settings, settings::kObservances);
    style.mondayFirst = settings.Value(settings::kWeekStart) == "monday";
    style.chineseWeekdays = settings.Value(settings::kWeekdayNames) == "chinese";
    style.table = ReadCalendarTable(settings);
    if (FlagOn(settings, settings::kRestMarks)) {
        style.restDays = ShippedRestDays();
    }
    style.backdrop = BackdropPercent(settings.Value(settings::kBackdrop));
    style.halo = FlagOn(settings, settings::kHalo);
    return style;
}

CalendarStyle ReadCalendarStyle(const SettingsSnapshot& settings,
                                const std::filesystem::path& configPath,
                                std::string* filesWarning) {
    CalendarStyle style = ReadCalendarStyle(settings);
    std::string warning;
    const auto tell = [&warning](const std::string& text) {
        if (!text.empty()) {
            warning += warning.empty() ? "" : "\n";
            warning += text;
        }
    };
    // The user may have edited the files since the last drawing.
    if (style.restDays != nullptr) {
        style.restDays = UserRestDays(RestDaysFile(configPath));
        tell(style.restDays->UserFileWarning());
    }
    if (style.festivals) {
        UserDatesRead dates = UserDates(UserDatesFile(configPath));
        // An empty list draws as none: the default wallpaper stays the
        // same whether the file is there or not.
        if (!dates.list->dates.empty()) {
            style.userDates = std::move(dates.list);
        }
        tell(dates.warning);
    }
    if (filesWarning != nullptr) {
        *filesWarning = warning;
    }
    return style;
}

CalendarStyle ReadCalendarStyle(const SettingsStore& settings, std::string* filesWarning) {
    return ReadCalendarStyle(settings.Read(), settings.path(), filesWarning);
}

std::filesystem::path RestDaysFile(const std::filesystem::path& configPath) {
    return configPath.parent_path() / kRestDaysFileName;
}

std::filesystem::path RestDaysFeedFile(const std::filesystem::path& configPath) {
    return configPath.parent_path() / kRestDaysFeedFileName;
}

std::filesystem::path UserDatesFile(const std::filesystem::path& configPath) {
    return configPath.parent_path() / kUserDatesFileName;
}

std::shared_ptr<const RestDays> UserRestDays(const std::filesystem::path& file) {
    static Kept<std::shared_ptr<const RestDays>> kept;
    // The feed's file lies beside the user's, as both lie beside config.ini.
    const std::filesystem::path feed = RestDaysFeedFile(file);
    return kept.Get(
        file,
        [&feed](const std::filesystem::path& path) {
            return std::make_shared<const RestDays>(RestDays::LoadFile(path, feed));
        },
        feed);
}

UserDatesRead UserDates(const std::filesystem::path& file) {
    static Kept<UserDatesRead> kept;
    return kept.Get(file, [](const std::filesystem::path& path) {
        UserDatesRead read;
        try {
            auto list = std::make_shared<UserDateList>(LoadUserDates(path));
            read.warning = UserDatesWarning(path, *list);
            read.list = std::move(list);
        } catch (const std::exception& failure) {
            read.list = std::make_shared<const UserDateList>();
            read.warning = failure.what();
        }
        return read;
    });
}
