// Writes the calendar data the engine ships:
//   engine/data/rest-days.txt         official days off (休) and make-up workdays (班)
//   engine/data/ObservatoryTables.h   lunar year codes 1900-2100 and solar term instants 1900-2101
// from the npm packages pinned in package.json beside this script.
//
//   node generate.mjs INSTALL_DIR [REPO_ROOT]
//
// INSTALL_DIR is the folder in which `npm install` of that package.json ran
// (it holds node_modules); REPO_ROOT defaults to the checkout this script is
// in. The output depends on nothing but the packages, so a rerun with the same
// versions reproduces the files byte for byte. Every check failing stops the
// run before anything is written.

import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [installArg, rootArg] = process.argv.slice(2);
if (!installArg) {
    console.error('usage: node generate.mjs INSTALL_DIR [REPO_ROOT]');
    process.exit(2);
}
const installDir = path.resolve(installArg);
const root = path.resolve(rootArg ?? path.join(here, '..', '..'));

function fail(message) {
    console.error(`generate.mjs: ${message}`);
    process.exit(1);
}
function check(condition, message) {
    if (!condition) {
        fail(message);
    }
}

// Only the pinned versions: other versions may carry other data.
const pinned = JSON.parse(fs.readFileSync(path.join(here, 'package.json'), 'utf8')).dependencies;
const versions = {};
for (const [name, version] of Object.entries(pinned)) {
    const file = path.join(installDir, 'node_modules', name, 'package.json');
    check(fs.existsSync(file), `${name} is not installed in ${installDir}`);
    versions[name] = JSON.parse(fs.readFileSync(file, 'utf8')).version;
    check(versions[name] === version, `${name} ${versions[name]} is installed, ${version} is pinned`);
}
const load = createRequire(path.join(installDir, 'package.json'));
const chineseDays = load('chinese-days/dist/chinese-days.json');
const tyme = load('tyme4ts');
const lunarJs = load('lunar-javascript');

// ---------------------------------------------------------------------------
// Days as serial numbers: days since 1970-01-01.

const dayNumber = (y, m, d) => Date.UTC(y, m - 1, d) / 86400000;
function ymdOf(n) {
    const t = new Date(n * 86400000);
    return [t.getUTCFullYear(), t.getUTCMonth() + 1, t.getUTCDate()];
}
const isoOf = (n) => new Date(n * 86400000).toISOString().slice(0, 10);
const weekdayOf = (n) => (((n + 4) % 7) + 7) % 7; // 0 = Sunday
const isWeekend = (n) => weekdayOf(n) === 0 || weekdayOf(n) === 6;

// ---------------------------------------------------------------------------
// Rest days.
//
// chinese-days lists the days each announcement names. Where an announcement
// says a holiday "joins the weekend" (与周末连休) it names only the holiday
// itself, so the weekend days of the break are added here: a Saturday or
// Sunday next to a day off, or next to such a weekend day, that is not a
// make-up workday. tyme4ts lists those weekend days; the run checks that the
// two agree on them. A weekend make-up workday that only tyme4ts has is taken
// from it (2005-12-31, named in the announcement for 2006); a weekday can
// never be a make-up workday, so tyme4ts' weekday 班 entries are left out.

// The announcements' own names; the package shortens three of them.
const officialNames = { 清明: '清明节', 端午: '端午节', 中秋: '中秋节' };

function buildRestDays() {
    const days = new Map(); // day number -> { mark, name }
    for (const [list, mark] of [
        [chineseDays.holidays, '休'],
        [chineseDays.workdays, '班'],
    ]) {
        for (const [date, info] of Object.entries(list)) {
            const [y, m, d] = date.split('-').map(Number);
            const n = dayNumber(y, m, d);
            check(!days.has(n), `${date} is listed twice by chinese-days`);
            const name = info.split(',')[1];
            check(name, `${date} has no Chinese name in chinese-days`);
            days.set(n, { mark, name: officialNames[name] ?? name });
        }
    }
    const numbers = [...days.keys()].sort((a, b) => a - b);
    const firstYear = ymdOf(numbers[0])[0];
    const lastYear = ymdOf(numbers[numbers.length - 1])[0];

    const tymeDays = new Map();
    for (let n = dayNumber(firstYear, 1, 1); n <= dayNumber(lastYear, 12, 31); ++n) {
        const [y, m, d] = ymdOf(n);
        const holiday = tyme.LegalHoliday.fromYmd(y, m, d);
        if (holiday) {
            tymeDays.set(n, { mark: holiday.isWork() ? '班' : '休', name: holiday.getName() });
        }
    }

    const fromTyme = [];
    for (const [n, entry] of tymeDays) {
        if (entry.mark === '班' && isWeekend(n) && !days.has(n)) {
            days.set(n, { mark: '班', name: officialNames[entry.name] ?? entry.name });
            fromTyme.push(n);
        }
    }

    const joined = [];
    for (const n of [...days.keys()].sort((a, b) => a - b)) {
        const entry = days.get(n);
        if (entry.mark !== '休') {
            continue;
        }
        for (const step of [-1, 1]) {
            for (let m = n + step; isWeekend(m) && !days.has(m); m += step) {
                days.set(m, { mark: '休', name: entry.name });
                joined.push(m);
            }
        }
    }

    // What tyme4ts still says otherwise is reported, not taken.
    const disagreements = [];
    for (let n = dayNumber(firstYear, 1, 1); n <= dayNumber(lastYear, 12, 31); ++n) {
        const ours = days.get(n)?.mark ?? '';
        const theirs = tymeDays.get(n)?.mark ?? '';
        if (ours !== theirs) {
            disagreements.push(`${isoOf(n)} here ${ours || '-'}, tyme4ts ${theirs || '-'}`);
        }
    }
    const unconfirmed = joined.filter((n) => tymeDays.get(n)?.mark !== '休');
    check(unconfirmed.length === 0,
          `weekend days joined to a break that tyme4ts does not list: ${unconfirmed.map(isoOf).join(' ')}`);

    const lines = [
        '# Official days off (休) and make-up workdays (班) in mainland China, as the State Council',
        '# announces them each year (国务院办公厅关于部分节假日安排的通知).',
        `# Generated by tools/calendar-data/generate.mjs from the npm package chinese-days ${versions['chinese-days']};`,
        `# weekend days of a break and a missing weekend 班 day filled in from tyme4ts ${versions.tyme4ts}.`,
        `# Years ${firstYear}-${lastYear}. One day a line: YYYY-MM-DD<TAB>休 or 班<TAB>holiday name.`,
    ];
    for (const n of [...days.keys()].sort((a, b) => a - b)) {
        const { mark, name } = days.get(n);
        check(/^\S+$/u.test(name), `${isoOf(n)}: a holiday name with blanks: ${name}`);
        check(mark === '休' || isWeekend(n), `${isoOf(n)}: 班 on a weekday`);
        lines.push(`${isoOf(n)}\t${mark}\t${name}`);
    }
    return {
        text: lines.join('\n') + '\n',
        notes: [
            `rest days: ${firstYear}-${lastYear}, ${days.size} lines`,
            `  weekend 班 taken from tyme4ts: ${fromTyme.map(isoOf).join(' ') || 'none'}`,
            `  still differing from tyme4ts: ${disagreements.join('; ') || 'nothing'}`,
        ],
    };
}

// ---------------------------------------------------------------------------
// Lunar year codes, in the bit layout of LunarYearCodes in engine/LunarTables.h:
//   bits 0-3 leap month, bit 16 - m month m has 30 days, bit 16 the leap
//   month has 30 days, bit 20 always set.

const kFirstYear = 1900;
const kLastYear = 2100;
// Lunar 2100 ends in January 2101, so the solar terms run one Gregorian year
// further: every day the year codes cover then has its terms.
const kLastTermYear = kLastYear + 1;

function buildYearCodes() {
    const codes = [];
    let next = dayNumber(1900, 1, 31); // the first day of lunar 1900
    for (let y = kFirstYear; y <= kLastYear; ++y) {
        const months = tyme.LunarYear.fromYear(y).getMonths();
        const other = lunarJs.LunarYear.fromYear(y).getMonths().filter((m) => m.getYear() === y);
        check(months.length === other.length, `${y}: the packages disagree on the number of months`);
        let code = 0x100000;
        let regular = 0;
        months.forEach((month, i) => {
            const number = month.getMonthWithLeap(); // negative for the leap month
            const length = month.getDayCount();
            const first = month.getFirstJulianDay().getSolarDay();
            const firstDay = dayNumber(first.getYear(), first.getMonth(), first.getDay());
            const twin = other[i];
            const twinFirst = lunarJs.Solar.fromJulianDay(twin.getFirstJulianDay());
            check(twin.getMonth() === number && twin.getDayCount() === length &&
                      dayNumber(twinFirst.getYear(), twinFirst.getMonth(), twinFirst.getDay()) === firstDay,
                  `${y}: the packages disagree on month ${number}`);
            check(firstDay === next, `${y}: month ${number} does not follow the month before`);
            check(length === 29 || length === 30, `${y}: month ${number} has ${length} days`);
            if (number < 0) {
                check(-number === regular && (code & 0xf) === 0, `${y}: leap month out of place`);
                code |= -number;
                if (length === 30) {
                    code |= 0x10000;
                }
            } else {
                check(number === regular + 1, `${y}: month ${number} out of order`);
                regular = number;
                if (length === 30) {
                    code |= 1 << (16 - number);
                }
            }
            next += length;
        });
        check(regular === 12, `${y}: ${regular} regular months`);
        codes.push(code);
    }
    codes.push(0); // 2101: no data, like the 2050 entry of the historical table
    return { codes, lastDay: next - 1 };
}

// Walks the codes month by month, the way the engine reads them, and calls
// visit(dayNumber, year, month, day, leap) for every day from 1900-01-31.
function walkCodes(codes, visit) {
    let n = dayNumber(1900, 1, 31);
    for (let i = 0; codes[i] !== 0; ++i) {
        const code = codes[i];
        const leap = code & 0xf;
        for (let m = 1; m <= 12; ++m) {
            const slots = [[false, (code >> (16 - m)) & 1 ? 30 : 29]];
            if (m === leap) {
                slots.push([true, code & 0x10000 ? 30 : 29]);
            }
            for (const [isLeap, length] of slots) {
                for (let d = 1; d <= length; ++d) {
                    visit(n++, kFirstYear + i, m, d, isLeap);
                }
            }
        }
    }
    return n - 1;
}

// Every day decoded from the codes against each package's own conversion of
// that Gregorian day.
function checkEveryDay(codes, lastDay) {
    let count = 0;
    const end = walkCodes(codes, (n, y, m, d, leap) => {
        const [gy, gm, gd] = ymdOf(n);
        const day = tyme.SolarDay.fromYmd(gy, gm, gd).getLunarDay();
        const month = day.getLunarMonth();
        const a = [month.getYear(), month.getMonthWithLeap(), day.getDay()];
        const lunar = lunarJs.Solar.fromYmd(gy, gm, gd).getLunar();
        const b = [lunar.getYear(), lunar.getMonth(), lunar.getDay()];
        const ours = [y, leap ? -m : m, d];
        check(a.join() === ours.join(), `${isoOf(n)}: codes give ${ours}, tyme4ts ${a}`);
        check(b.join() === ours.join(), `${isoOf(n)}: codes give ${ours}, lunar-javascript ${b}`);
        ++count;
    });
    check(end === lastDay, 'the codes end on another day than the packages');
    // The day after is lunar 2101-1-1 for both.
    const [gy, gm, gd] = ymdOf(lastDay + 1);
    const after = tyme.SolarDay.fromYmd(gy, gm, gd).getLunarDay();
    check(after.getLunarMonth().getYear() === kLastYear + 1 && after.getLunarMonth().getMonthWithLeap() === 1 &&
              after.getDay() === 1,
          'the day after lunar 2100 is not lunar 2101-1-1');
    return count;
}

// ---------------------------------------------------------------------------
// Solar terms: whole minutes since 1900-01-01 00:00 China Standard Time. Both
// packages give a term's instant in Beijing time to the second (rounded to
// the nearest second); the minute kept here is that time with the seconds
// dropped, the hour and minute an almanac prints, so a term always keeps the
// day the packages give it.

const TermNames = [
    '小寒', '大寒', '立春', '雨水', '惊蛰', '春分', '清明', '谷雨', '立夏', '小满', '芒种', '夏至',
    '小暑', '大暑', '立秋', '处暑', '白露', '秋分', '寒露', '霜降', '立冬', '小雪', '大雪', '冬至',
];
const kTermBaseDay = dayNumber(1900, 1, 1);

function buildTermMinutes() {
    const table = [];
    let differing = 0;
    let largestSeconds = 0;
    let roundingWouldMove = 0;
    let roundingWouldChangeDay = 0;
    for (let y = kFirstYear; y <= kLastTermYear; ++y) {
        const jieQi = lunarJs.Solar.fromYmd(y, 6, 1).getLunar().getJieQiTable();
        const row = [];
        for (let k = 0; k < 24; ++k) {
            // tyme4ts counts from 冬至 of the year before: index 0 is that 冬至.
            const term = k < 23 ? tyme.SolarTerm.fromIndex(y, k + 1) : tyme.SolarTerm.fromIndex(y + 1, 0);
            check(term.getName() === TermNames[k], `${y}: tyme4ts term ${k} is ${term.getName()}`);
            const t = term.getJulianDay().getSolarTime();
            const s = jieQi[k < 23 ? TermNames[k] : 'DONG_ZHI'];
            check(t.getYear() === y && s.getYear() === y, `${y}: ${TermNames[k]} falls in another year`);
            const seconds = (time) =>
                (dayNumber(time.getYear(), time.getMonth(), time.getDay()) - kTermBaseDay) * 86400 +
                time.getHour() * 3600 + time.getMinute() * 60 + time.getSecond();
            const a = seconds(t);
            const b = seconds(s);
            const minute = Math.floor(a / 60);
            if (minute !== Math.floor(b / 60)) {
                ++differing;
            }
            largestSeconds = Math.max(largestSeconds, Math.abs(a - b));
            if (a % 60 >= 30) {
                ++roundingWouldMove;
                if ((minute + 1) % 1440 === 0) {
                    ++roundingWouldChangeDay;
                }
            }
            check(minute < 2 ** 31, 'a minute count past 32 bits');
            row.push(minute);
        }
        for (let k = 1; k < 24; ++k) {
            check(row[k] > row[k - 1], `${y}: terms out of order`);
        }
        table.push(row);
    }
    return {
        table,
        notes: [
            `solar terms: ${table.length * 24} instants; lunar-javascript differs from tyme4ts in ` +
                `${differing} minute(s), by at most ${largestSeconds} s`,
            `  rounding to the nearest minute instead would move ${roundingWouldMove} instants by a minute, ` +
                `${roundingWouldChangeDay} of them to another day`,
        ],
    };
}

// ---------------------------------------------------------------------------
// The header.

function buildHeader(codes, lastDay, terms) {
    const out = [
        '#pragma once',
        '',
        '#include <array>',
        '#include <cstddef>',
        '#include <cstdint>',
        '',
        `// The Chinese calendar of the lunar years ${kFirstYear}-${kLastYear} and the solar terms of the`,
        `// Gregorian years ${kFirstYear}-${kLastTermYear} as the Purple Mountain Observatory publishes them,`,
        `// computed by the npm package tyme4ts ${versions.tyme4ts}: the tables are that package's`,
        '// results, and they agree day for day and month for month with lunar-javascript',
        `// ${versions['lunar-javascript']}. Written by tools/calendar-data/generate.mjs; rerun it rather than`,
        '// editing by hand.',
        'namespace lunar {',
        '',
        'inline constexpr std::int32_t kObservatoryFirstYear = 1900;',
        'inline constexpr std::int32_t kObservatoryLastYear = 2100;',
        '// Years 1900-2100, plus the entry for 2101 that holds 0, as in LunarYearCodes.',
        'inline constexpr std::size_t kObservatoryTableSize =',
        '    kObservatoryLastYear - kObservatoryFirstYear + 2;',
        '',
        '// One code per lunar year, indexed by year - 1900, in the bit layout of',
        '// LunarYearCodes (engine/LunarTables.h): bits 0-3 the leap month (here also',
        '// 11, in 2033), bit 16 - m set when month m has 30 days, bit 16 set when the',
        '// leap month has 30 days, bit 20 always set. Lunar 1900 begins on 1900-01-31',
        `// and lunar 2100 ends on ${isoOf(lastDay)}; each year begins the day after the one`,
        '// before ends.',
        '// clang-format off',
        'inline constexpr std::array<std::int32_t, kObservatoryTableSize> ObservatoryYearCodes = {',
    ];
    for (let i = 0; i < codes.length; i += 5) {
        const chunk = codes.slice(i, i + 5).map((c) => (c === 0 ? '0' : '0x' + c.toString(16).toUpperCase()));
        out.push(`    ${chunk.join(', ')}, // ${kFirstYear + i}`);
    }
    out.push(
        '};',
        '// clang-format on',
        '',
        '// The instants of the 24 solar terms of each Gregorian year, indexed',
        '// [year - 1900][k] with k in the order of TermNames (0 小寒 ... 23 冬至), as',
        '// whole minutes since 1900-01-01 00:00 China Standard Time (UTC+8). The',
        '// package gives each instant to the second; the seconds are dropped, the way',
        '// an almanac prints the hour and minute, which keeps every term on the day',
        "// the package gives it. A term's day is 1900-01-01 plus minutes / 1440 days.",
        `// The years run to ${kLastTermYear}, in whose January lunar ${kLastYear} ends, so that every day of`,
        '// the year codes has its terms.',
        `inline constexpr std::int32_t kObservatoryTermFirstYear = ${kFirstYear};`,
        `inline constexpr std::int32_t kObservatoryTermLastYear = ${kLastTermYear};`,
        'inline constexpr std::size_t kObservatoryTermYears =',
        '    kObservatoryTermLastYear - kObservatoryTermFirstYear + 1;',
        '// clang-format off',
        'inline constexpr std::array<std::array<std::int32_t, 24>, kObservatoryTermYears>',
        '    ObservatoryTermMinutes = {{',
    );
    terms.forEach((row, i) => {
        out.push(`    // ${kFirstYear + i}`);
        for (let j = 0; j < 24; j += 8) {
            const values = row.slice(j, j + 8).map((v) => String(v).padStart(10)).join(',');
            out.push(`    ${j === 0 ? '{{' : '  '}${values}${j === 16 ? ' }},' : ','}`);
        }
    });
    out.push('}};', '// clang-format on', '', '} // namespace lunar', '');
    return out.join('\n');
}

// ---------------------------------------------------------------------------

const rest = buildRestDays();
const { codes, lastDay } = buildYearCodes();
check(ymdOf(lastDay)[0] === kLastTermYear, `lunar ${kLastYear} ends in ${ymdOf(lastDay)[0]}, the terms run to ${kLastTermYear}`);
const days = checkEveryDay(codes, lastDay);
const terms = buildTermMinutes();

const dataDir = path.join(root, 'engine', 'data');
fs.mkdirSync(dataDir, { recursive: true });
fs.writeFileSync(path.join(dataDir, 'rest-days.txt'), rest.text);
fs.writeFileSync(path.join(dataDir, 'ObservatoryTables.h'), buildHeader(codes, lastDay, terms.table));

console.log(`packages: ${Object.entries(versions).map(([n, v]) => `${n} ${v}`).join(', ')}`);
for (const note of rest.notes) {
    console.log(note);
}
console.log(`lunar years ${kFirstYear}-${kLastYear}: ${isoOf(dayNumber(1900, 1, 31))} to ${isoOf(lastDay)}, ` +
            `${days} days decoded from the codes and matched against both packages`);
for (const note of terms.notes) {
    console.log(note);
}
