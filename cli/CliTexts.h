#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/CalendarTable.h"
#include "engine/CalendarTexts.h"

// Every text orvanel-cli prints, in UTF-8, in one place.
namespace cli {

// The usage text, its names of the lunar tables left open:
// {circulated}/{observatory} as the texts call them, {circulated-name}/
// {observatory-name} as --calendar and config.ini do.
inline constexpr std::string_view kUsage =
    "用法：orvanel-cli [全局选项] <子命令> [参数]\n"
    "\n"
    "子命令：\n"
    "  day [YYYY-MM-DD]     一天的公历、农历、节气、节日、放假安排、星座与纪年（默认今天）\n"
    "  month [YYYY-MM] [--monday]\n"
    "                       一个月的月历，每天附农历（默认本月）；--monday 每周从星期一开始\n"
    "  days 起始日期 结束日期 [--extra]\n"
    "                       逐日一行，14 个以制表符分隔的字段（日期为 YYYY-MM-DD）；\n"
    "                       --extra 再加 4 个：休或班、假日名称、{observatory}的农历日期、\n"
    "                       自定义日期（dates.txt，多个以“、”分隔）\n"
    "  diff-tables 起始日期 结束日期\n"
    "                       列出{circulated}与{observatory}的农历日期或节气不同的每一天，末行汇总\n"
    "  render --out 文件 [--date YYYY-MM-DD] [--picture 图片] [--box 左,上,宽,高]\n"
    "         [--inner 宽,高] [--preview] [--trace]\n"
    "                       把月历画到图片上并保存（BMP，文件名以 .png 结尾时为 PNG；\n"
    "                       文件为 - 时写到标准输出）；\n"
    "                       位置与大小以缇为单位，默认取 config.ini 中保存的日历框位置\n"
    "  make [--set] [--out 文件]\n"
    "                       按保存的设置生成今天的墙纸并输出其路径；--set 同时设为桌面\n"
    "                       背景，设置成功后删除上一次生成的墙纸\n"
    "  screens [--stored]   列出显示器，每台一行，字段以制表符分隔：名称、位置 x,y、\n"
    "                       逻辑大小、物理像素大小、缩放比例、primary（主显示器）或 -；\n"
    "                       --stored 列出窗口上次记录在 config.ini 中的显示器\n"
    "  contrast [--picture 图片] [--date YYYY-MM-DD]\n"
    "                       日历每种颜色与其文字或线条下方图片的对比度（WCAG 2，取九成像素\n"
    "                       达到的值），末行为建议的配色（文字至少 4.5:1，线条至少 3:1）；\n"
    "                       默认取 config.ini 中保存的日历框与上次选用的图片\n"
    "  rest-days import 文件 [--replace]\n"
    "                       把一年的放假安排（.ics 日历文件，或本程序 rest-days.txt 的行格式）\n"
    "                       并入 config.ini 旁的 rest-days.txt；程序已内置的年份只在给出\n"
    "                       --replace 时覆盖。不使用网络\n"
    "  rest-days update     立即向订阅的节假日安排（config.ini 中 [restdays] 的 feed，http\n"
    "                       或 https 网址）索取最新的放假安排，存入 config.ini 旁的\n"
    "                       rest-days-feed.txt（rest-days.txt 中自己的行优先）；失败时原有的\n"
    "                       安排不变。每天自动更新墙纸时每周也会自动更新一次\n"
    "  auto-update on|off|status\n"
    "                       每天自动更新墙纸：每天零点过后与登录后运行 make --set\n"
    "                       （systemd 用户定时器）；status 显示是否开启与上次运行的结果\n"
    "\n"
    "全局选项可放在命令行的任意位置，子命令之前或之后均可；子命令自己的选项放在\n"
    "子命令之后。每个选项只能给出一次。\n"
    "\n"
    "全局选项：\n"
    "  --config config.ini  要用的设置文件（默认与窗口相同）；放假安排另外读取同一文件夹\n"
    "                       中的 rest-days.txt，自定义日期读取 dates.txt。diff-tables 不读\n"
    "                       设置，不接受此选项\n"
    "  --calendar {circulated-name}|{observatory-name}\n"
    "                       day、month、days 的农历用{circulated}（{circulated-name}）"
    "或{observatory}\n"
    "                       （{observatory-name}）；默认按 config.ini 中 [basic] calendar 的设置\n";

// The usage text with the tables' names filled in and the supported ranges
// at its end.
std::string UsageText();

// ---- Errors ----------------------------------------------------------------

inline constexpr std::string_view kErrorPrefix = "错误：";
inline constexpr std::string_view kUnknownCommand = "未知的子命令";
inline constexpr std::string_view kNoCommand = "缺少子命令";
inline constexpr std::string_view kExtraArgument = "多余的参数";
inline constexpr std::string_view kDaysNeedsTwo = "days 需要两个参数：起始日期 结束日期";
// "<which>“<text>”不是 YYYY-MM-DD 格式的有效日期"
inline constexpr std::string_view kNotADate = "不是 YYYY-MM-DD 格式的有效日期";
inline constexpr std::string_view kNotAMonth = "不是 YYYY-MM 格式的有效月份";
// "超出支持范围 1900-01-31 至 2050-01-22", and the same in months, for the
// range of a lunar table.
std::string OutOfRangeText(CalendarTable table = CalendarTable::Circulated);
std::string MonthOutOfRangeText(CalendarTable table = CalendarTable::Circulated);
// "--calendar 的取值“x”不是可用的历法：请用 table 或 observatory"
inline constexpr std::string_view kCalendarValue = "--calendar 的取值";
inline constexpr std::string_view kNotACalendar = "不是可用的历法：请用 ";
inline constexpr std::string_view kOr = " 或 ";
std::string NotACalendarText();
// "超出两种农历表共同的范围 1900-01-31 至 2050-01-22"
inline constexpr std::string_view kOutOfBothTables = "超出两种农历表共同的范围 ";
inline constexpr std::string_view kDiffNeedsTwo = "diff-tables 需要两个参数：起始日期 结束日期";
inline constexpr std::string_view kFromAfterTo = "晚于结束日期";
inline constexpr std::string_view kOption = "选项";
inline constexpr std::string_view kNeedsValue = "缺少取值";
inline constexpr std::string_view kUnknownOption = "无法识别";
// "选项“--extra”不是全局选项，须放在子命令之后"
inline constexpr std::string_view kNotGlobal = "不是全局选项，须放在子命令之后";
inline constexpr std::string_view kGivenTwice = "只能给出一次";
inline constexpr std::string_view kNotNumbers =
    "不是所需个数的以逗号分隔的数字（--box 需要 4 个，--inner 需要 2 个）";
inline constexpr std::string_view kRenderNeedsOut = "render 需要用 --out 指定输出文件";
inline constexpr std::string_view kSetNeedsFile =
    "--set 需要一个墙纸文件：用 --out 给出的标准输出或设备不能设为桌面背景";
inline constexpr std::string_view kTraceWithPictureOnStdout =
    "--trace 与图片不能都写到标准输出：请用 --out 把图片写到文件";
inline constexpr std::string_view kBeyondPictureLimits =
    "超出范围：位置与大小的每个数都须在 -300000 至 300000 缇（20000 像素）之内";
inline constexpr std::string_view kPreviewTooLarge =
    "给出的预览图太大：每边最多 20000 像素，总共最多 13421 万像素";
inline constexpr std::string_view kNotLocalFileName =
    "不是当前语言环境所用编码的文件名，程序无法用它找到同一个文件";
inline constexpr std::string_view kWarningPrefix = "警告：";
// "警告：日历框（100 x 50 像素）小于文字所需的 205 x 176 像素，…"
inline constexpr std::string_view kSmallBox = "日历框（";
inline constexpr std::string_view kSmallBoxNeeds = " 像素）小于文字所需的 ";
inline constexpr std::string_view kSmallBoxAdvice =
    " 像素，各行文字会互相重叠。在窗口中打开一次，日历框会放大到所需尺寸，再生成墙纸即可。";
// "警告：设置文件“…”无法写入：没有权限。墙纸已生成，但…"
inline constexpr std::string_view kSettingsNotWritten = "无法写入设置文件";
inline constexpr std::string_view kNotRecorded =
    "。墙纸已生成，但无法记在设置文件里：auto-update status 看不到这次运行的结果。";
inline constexpr std::string_view kCannotRecord =
    "。每次更新都无法记录，下面的“上次更新”不是最近一次运行的结果。";
inline constexpr std::string_view kNoTarget =
    "没有可用的保存位置：请用 --out 指定墙纸文件，或先在窗口中生成一次墙纸，"
    "让程序记住保存墙纸的文件夹";
inline constexpr std::string_view kAutoUpdateUsage =
    "auto-update 需要一个参数：on（开启）、off（关闭）或 status（查看状态）";
inline constexpr std::string_view kRestDaysUsage =
    "rest-days 的用法：rest-days import 文件 [--replace]，或 rest-days update";
inline constexpr std::string_view kMakeFailed = "生成失败！原因是：";
inline constexpr std::string_view kNoDisplay =
    "没有可用的显示：未设置 WAYLAND_DISPLAY 或 DISPLAY（--stored 列出窗口上次记录的显示器）";
// "无法连接到显示（wayland, xcb）"
inline constexpr std::string_view kDisplayUnreachable = "无法连接到显示（";
inline constexpr std::string_view kNoStoredScreens =
    "config.ini 中没有记录显示器：请先在有显示的桌面上打开一次 Orvanel 窗口";
inline constexpr std::string_view kNotSet = "墙纸已生成，但未能将其设置为桌面背景，原因是：";
inline constexpr std::string_view kWriteFailed = "无法写出结果";
inline constexpr std::string_view kFailed = "运行失败";
inline constexpr std::string_view kOpenQuote = "“";
inline constexpr std::string_view kCloseQuote = "”";

// ---- contrast --------------------------------------------------------------

// The last line: "proposal sundaycolor=R,G,B othercolor=R,G,B linecolor=R,G,B".
inline constexpr std::string_view kProposal = "proposal";

// ---- auto-update status ----------------------------------------------------

inline constexpr std::string_view kAutoUpdateOnTimer =
    "每天自动更新墙纸：已开启（systemd 用户定时器，每天零点过后与登录后运行）";
inline constexpr std::string_view kAutoUpdateOnAutostart =
    "每天自动更新墙纸：已开启（本系统没有 systemd：只在登录时运行，"
    "此外只有 Orvanel 窗口开着时才会在零点更新）";
inline constexpr std::string_view kAutoUpdateMasked =
    "每天自动更新墙纸：定时器已被屏蔽（systemctl --user mask），不会运行；"
    "systemctl --user unmask orvanel-auto-update.timer orvanel-auto-update.service 可解除";
inline constexpr std::string_view kAutoUpdateOff = "每天自动更新墙纸：已关闭";
inline constexpr std::string_view kAutoUpdateRuns = "运行的命令：";
inline constexpr std::string_view kLastRefresh = "上次更新：";
inline constexpr std::string_view kNeverRefreshed = "尚未运行过";
inline constexpr std::string_view kRefreshSucceeded = "，成功";
inline constexpr std::string_view kRefreshFailed = "，失败：";
// The holiday feed's line of `auto-update status`.
inline constexpr std::string_view kFeedStatus = "节假日安排订阅：";
inline constexpr std::string_view kFeedNone = "未订阅";
inline constexpr std::string_view kFeedNeverUpdated = "尚未更新过";

// Names of the arguments, as the error messages call them.
inline constexpr std::string_view kArgDate = "日期";
inline constexpr std::string_view kArgMonth = "月份";
inline constexpr std::string_view kArgFrom = "起始日期";
inline constexpr std::string_view kArgTo = "结束日期";
inline constexpr std::string_view kArgToday = "今天";

// ---- day -------------------------------------------------------------------

inline constexpr std::string_view kLabelGregorian = "公历：";
inline constexpr std::string_view kLabelLunar = "农历：";
inline constexpr std::string_view kLabelSolarTerm = "节气：";
inline constexpr std::string_view kLabelSolarHoliday = "公历节日：";
inline constexpr std::string_view kLabelLunarHoliday = "农历节日：";
inline constexpr std::string_view kLabelWeekHoliday = "星期节日：";
inline constexpr std::string_view kLabelRestDay = "公休日：";
inline constexpr std::string_view kLabelStarSign = "星座：";
inline constexpr std::string_view kLabelEra = "纪年：";
inline constexpr std::string_view kNone = "无";
inline constexpr std::string_view kYes = "是";
inline constexpr std::string_view kNo = "否";
inline constexpr std::string_view kLeap = "闰";
inline constexpr std::string_view kStarSignSuffix = "座";
// Days outside the lunar table: "农历：超出农历表的范围（1900-01-31 至 2050-01-22）"
inline constexpr std::string_view kOutsideTable = "超出农历表的范围";
// The official schedule: "放假安排：休（春节）", "放假安排：班（春节）",
// "放假安排：无", or that the year's schedule is not known.
inline constexpr std::string_view kLabelSchedule = "放假安排：";
inline constexpr std::string_view kRestDay = "休";
inline constexpr std::string_view kWorkday = "班";
inline constexpr std::string_view kScheduleUnknown = "未收录该年的放假安排";
// The user's own dates of the day (dates.txt), on a line of their own when
// there are any: "自定义日期：妈妈生日、结婚纪念日".
inline constexpr std::string_view kLabelUserDates = "自定义日期：";
// ---- days --extra ----------------------------------------------------------

// Field 15 in a year whose schedule is not known ("休", "班" or "" otherwise).
inline constexpr std::string_view kFieldUnknown = "未知";

// ---- diff-tables -----------------------------------------------------------

// "传统表与天文台历法在 1900-01-31 至 2050-01-22 间：农历日期不同 328 天（7 段），
//  节气不在同一天 113 个"; the first part names the tables.
std::string DiffSummaryStart();
inline constexpr std::string_view kAnd = "与";
inline constexpr std::string_view kIn = "在 ";
inline constexpr std::string_view kDiffBetween = " 间：农历日期不同 ";
inline constexpr std::string_view kDiffStretches = " 天（";
inline constexpr std::string_view kDiffTerms = " 段），节气不在同一天 ";
inline constexpr std::string_view kDiffCount = " 个";

// ---- Dates -----------------------------------------------------------------

inline constexpr std::string_view kYear = "年";
inline constexpr std::string_view kSupportedRange = "支持的日期范围：";
inline constexpr std::string_view kOutOfRange = "超出支持范围 ";
inline constexpr std::string_view kNoDrawing =
    "找不到绘图模块（orvanel-cli-draw），无法执行 render、make、screens 与 auto-update";
inline constexpr std::string_view kMonth = "月";
inline constexpr std::string_view kDay = "日";
inline constexpr std::string_view kLunarPrefix = "农历";
inline constexpr std::string_view kOpenParen = "（";
inline constexpr std::string_view kCloseParen = "）";
inline constexpr std::string_view kYearSeparator = "/";

// Column heads of the month grid, Sunday first.
inline constexpr const auto& WeekdayHeads = lunar::ShortWeekDayNames;

} // namespace cli
