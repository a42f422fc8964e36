#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The circulated lunar-year table, the calendar's default: one packed code per
// lunar year 1900-2049.
namespace lunar {

inline constexpr std::int32_t kFirstYear = 1900;
inline constexpr std::int32_t kLastYear = 2049;
// Years 1900-2049, plus the entry for 2050 that holds 0: the conversion runs
// into it for days after the last lunar day of 2049.
inline constexpr std::size_t kTableSize = kLastYear - kFirstYear + 2;

// One packed code per lunar year, indexed by year - 1900:
//   bits 0-3   (0xF)       leap month L: 0 = none, else a 13th month follows
//                          month L and bears its number (only 0 and 2-10 occur)
//   bits 4-15  (0xFFF0)    month m (1-12) has 30 days if bit 16 - m is set,
//                          else 29: month 1 is bit 15, month 12 is bit 4
//   bit 16     (0x10000)   the leap month has 30 days if set, else 29
//   bit 20     (0x100000)  set in every entry, read by nothing
// Example: 1900 = 0x104BD8 has leap month 8 of 29 days and 384 days in all.
// The codes are those of the lunar-year table that has long circulated among
// Chinese calendar programs. They are kept as printed, also where modern
// almanacs differ (1996, the leap month of 2033).
inline constexpr std::array<std::int32_t, kTableSize> LunarYearCodes = {
    0x104BD8, 0x104AE0, 0x10A570, 0x1054D5, 0x10D260, 0x10D950, 0x116554, 0x1056A0, 0x109AD0,
    0x1055D2, // 1900
    0x104AE0, 0x10A5B6, 0x10A4D0, 0x10D250, 0x11D255, 0x10B540, 0x10D6A0, 0x10ADA2, 0x1095B0,
    0x114977, // 1910
    0x104970, 0x10A4B0, 0x10B4B5, 0x106A50, 0x106D40, 0x11AB54, 0x102B60, 0x109570, 0x1052F2,
    0x104970, // 1920
    0x106566, 0x10D4A0, 0x10EA50, 0x106E95, 0x105AD0, 0x102B60, 0x1186E3, 0x1092E0, 0x11C8D7,
    0x10C950, // 1930
    0x10D4A0, 0x11D8A6, 0x10B550, 0x1056A0, 0x11A5B4, 0x1025D0, 0x1092D0, 0x10D2B2, 0x10A950,
    0x10B557, // 1940
    0x106CA0, 0x10B550, 0x115355, 0x104DA0, 0x10A5D0, 0x114573, 0x1052D0, 0x10A9A8, 0x10E950,
    0x106AA0, // 1950
    0x10AEA6, 0x10AB50, 0x104B60, 0x10AAE4, 0x10A570, 0x105260, 0x10F263, 0x10D950, 0x105B57,
    0x1056A0, // 1960
    0x1096D0, 0x104DD5, 0x104AD0, 0x10A4D0, 0x10D4D4, 0x10D250, 0x10D558, 0x10B540, 0x10B5A0,
    0x1195A6, // 1970
    0x1095B0, 0x1049B0, 0x10A974, 0x10A4B0, 0x10B27A, 0x106A50, 0x106D40, 0x10AF46, 0x10AB60,
    0x109570, // 1980
    0x104AF5, 0x104970, 0x1064B0, 0x1074A3, 0x10EA50, 0x106B58, 0x1055C0, 0x10AB60, 0x1096D5,
    0x1092E0, // 1990
    0x10C960, 0x10D954, 0x10D4A0, 0x10DA50, 0x107552, 0x1056A0, 0x10ABB7, 0x1025D0, 0x1092D0,
    0x10CAB5, // 2000
    0x10A950, 0x10B4A0, 0x10BAA4, 0x10AD50, 0x1055D9, 0x104BA0, 0x10A5B0, 0x115176, 0x1052B0,
    0x10A930, // 2010
    0x107954, 0x106AA0, 0x10AD50, 0x105B52, 0x104B60, 0x10A6E6, 0x10A4E0, 0x10D260, 0x10EA65,
    0x10D530, // 2020
    0x105AA0, 0x1076A3, 0x1096D0, 0x104BD7, 0x104AD0, 0x10A4D0, 0x11D0B6, 0x10D250, 0x10D520,
    0x10DD45, // 2030
    0x10B5A0, 0x1056D0, 0x1055B2, 0x1049B0, 0x10A577, 0x10A4B0, 0x10AA50, 0x11B255, 0x106D20,
    0x10ADA0, // 2040
    0,        // 2050: no year data
};

} // namespace lunar
