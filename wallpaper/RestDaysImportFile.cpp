#include "wallpaper/RestDaysImportFile.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "base/AtomicWrite.h"
#include "engine/RestDays.h"
#include "settings/SettingsLock.h"
#include "settings/SettingsStore.h"

namespace {

constexpr std::string_view kCannotReadSource = "无法读取要导入的文件";
constexpr std::string_view kCannotReadUserFile = "无法读取节假日安排文件";
constexpr std::string_view kNotAFile = "不是普通文件";
constexpr std::string_view kTooLarge = "超过 1 MB 的大小上限";
constexpr std::string_view kNothingImported = "，没有导入";
constexpr std::string_view kBusy = "另一次导入一直在写入节假日安排文件";
constexpr std::string_view kResultTooLarge = "导入后节假日安排文件";
constexpr std::string_view kWouldExceed =
    "会超过 1 MB 的大小上限，程序以后会忽略整个文件（连同其中原有的安排）";
constexpr std::string_view kImportedPrefix = "已把 ";
constexpr std::string_view kImportedMiddle = " 行放假安排写入";
constexpr std::string_view kNothingNew = "没有新的放假安排需要写入";
constexpr std::string_view kLinePrefix = "第 ";
constexpr std::string_view kLineSuffix = " 行：";
static_assert(RestDays::kMaxUserFileBytes == 1024 * 1024, "kTooLarge names the limit");

std::string Quoted(const std::filesystem::path& path) {
    return "“" + path.string() + "”";
}

// The whole text of a file of at most the limit, or why not (the file
// named as `what`). A file that is not there reads as empty when `missingOk`.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::string_view what,
                                         bool missingOk, std::string& failure) {
    const std::string named = std::string(what) + Quoted(path);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found && missingOk) {
        return std::string();
    }
    if (error) {
        failure = named + "：" + FileErrorText(error.value()) + std::string(kNothingImported);
        return std::nullopt;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        failure = named + std::string(kNotAFile) + std::string(kNothingImported);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char piece[16 * 1024];
    while (in && text.size() <= RestDays::kMaxUserFileBytes &&
           in.read(piece, sizeof piece).gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (!in.is_open() || in.bad()) {
        failure = named + std::string(kNothingImported);
        return std::nullopt;
    }
    if (text.size() > RestDays::kMaxUserFileBytes) {
        failure = named + std::string(kTooLarge) + std::string(kNothingImported);
        return std::nullopt;
    }
    return text;
}

} // namespace

RestDaysImportOutcome ImportRestDaysFile(const std::filesystem::path& source,
                                         const std::filesystem::path& userFile, bool replace) {
    RestDaysImportOutcome outcome;
    const std::optional<std::string> text =
        ReadSmallFile(source, kCannotReadSource, false, outcome.failure);
    if (!text) {
        return outcome;
    }
    const RestDayImport imported = ParseRestDaySource(*text);
    outcome.problems = imported.problems;

    // Read, merged and written under one lock, which the settings dialog
    // and the command line share: two imports at once take turns instead of
    // the later one writing over what the first one added.
    const auto lock =
        SettingsLock::Acquire(userFile, SettingsLock::Purpose::Write, SettingsStore::kWritePatience);
    if (!lock) {
        outcome.failure = std::string(kBusy) + Quoted(userFile) + std::string(kNothingImported);
        return outcome;
    }
    // The user's file must be read whole: writing the merge over a file
    // that could not be read would lose its lines.
    const std::optional<std::string> current =
        ReadSmallFile(userFile, kCannotReadUserFile, true, outcome.failure);
    if (!current) {
        return outcome;
    }
    RestDayMerge merge = MergeRestDays(imported.days, *current, replace);
    outcome.problems.insert(outcome.problems.end(), merge.problems.begin(), merge.problems.end());
    std::stable_sort(outcome.problems.begin(), outcome.problems.end(),
                     [](const RestDayImportProblem& a, const RestDayImportProblem& b) {
                         return a.line < b.line;
                     });
    if (merge.written == 0) {
        return outcome;
    }
    // A file beyond the limit would be refused whole by every later run,
    // the user's earlier lines with it.
    if (merge.text.size() > RestDays::kMaxUserFileBytes) {
        outcome.failure = std::string(kResultTooLarge) + Quoted(userFile) +
                          std::string(kWouldExceed) + std::string(kNothingImported);
        return outcome;
    }
    // A settings folder that was never made (nothing saved yet) is made
    // now; one that cannot be made fails the write below, which says why.
    std::error_code ignored;
    std::filesystem::create_directories(userFile.parent_path(), ignored);
    // A link at rest-days.txt (a dotfiles folder) stays a link, and the file
    // keeps its permissions, as config.ini does.
    AtomicWriteOptions options;
    options.link = FinalLink::Follow;
    options.keepPermissions = true;
    if (const WriteOutcome written = WriteAtomically(userFile, merge.text, options); !written) {
        outcome.failure = WriteFailureText(written, userFile.string());
        return outcome;
    }
    outcome.written = merge.written;
    return outcome;
}

std::vector<std::string> RestDaysImportReport(const RestDaysImportOutcome& outcome,
                                              const std::filesystem::path& userFile) {
    std::vector<std::string> lines;
    if (outcome.written > 0) {
        lines.push_back(std::string(kImportedPrefix) + std::to_string(outcome.written) +
                        std::string(kImportedMiddle) + Quoted(userFile));
    } else {
        lines.emplace_back(kNothingNew);
    }
    for (const RestDayImportProblem& problem : outcome.problems) {
        lines.push_back(std::string(kLinePrefix) + std::to_string(problem.line) +
                        std::string(kLineSuffix) + problem.reason);
    }
    return lines;
}
