// Prints where the engine's historical tables (engine/LunarYearCodes.h and the
// mean-year solar-term formula of engine/LunarTables.h) part from the observatory tables
// (engine/data/ObservatoryTables.h), over the range the historical table
// covers. Needs no package: it reads the two headers.
//
//   node compare.mjs [REPO_ROOT]

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(process.argv[2] ?? path.join(here, '..', '..'));
const read = (file) => fs.readFileSync(path.join(root, file), 'utf8');

// The initialiser after `name ... = {`, as numbers in order (year comments
// and the like stripped).
function numbersOf(text, name) {
    const start = text.indexOf(`${name} = {`);
    if (start < 0) {
        throw new Error(`${name} not found`);
    }
    const body = text.slice(start + name.length + 3, text.indexOf('};', start));
    return body
        .replace(/\/\/.*$/gm, '')
        .split(/[^0-9A-Fa-fx]+/)
        .filter((s) => s !== '')
        .map(Number);
}

const historical = read('engine/LunarTables.h');
const observatory = read('engine/data/ObservatoryTables.h');
const oldCodes = numbersOf(read('engine/LunarYearCodes.h'), 'LunarYearCodes');
const newCodes = numbersOf(observatory, 'ObservatoryYearCodes');
const termOffsets = numbersOf(historical, 'TermMinutes');
const termMinutes = numbersOf(observatory, 'ObservatoryTermMinutes');

const dayNumber = (y, m, d) => Date.UTC(y, m - 1, d) / 86400000;
const isoOf = (n) => new Date(n * 86400000).toISOString().slice(0, 10);

// Lunar date of every day from 1900-01-31, as "year-month-day" with an L
// before a leap month, decoded the way the engine reads a code.
function lunarDays(codes) {
    const out = [];
    for (let i = 0; codes[i]; ++i) {
        const code = codes[i];
        const leap = code & 0xf;
        for (let m = 1; m <= 12; ++m) {
            const months = [[`${m}`, (code >> (16 - m)) & 1 ? 30 : 29]];
            if (m === leap) {
                months.push([`L${m}`, code & 0x10000 ? 30 : 29]);
            }
            for (const [name, length] of months) {
                for (let d = 1; d <= length; ++d) {
                    out.push(`${1900 + i}-${name}-${d}`);
                }
            }
        }
    }
    return out;
}

const first = dayNumber(1900, 1, 31);
const oldDays = lunarDays(oldCodes);
const newDays = lunarDays(newCodes);
const last = first + oldDays.length - 1; // 2050-01-22
let differing = 0;
const stretches = [];
for (let i = 0; i < oldDays.length; ++i) {
    if (oldDays[i] === newDays[i]) {
        continue;
    }
    ++differing;
    const top = stretches[stretches.length - 1];
    if (top && top.last === first + i - 1) {
        top.last = first + i;
        top.days += 1;
    } else {
        stretches.push({ first: first + i, last: first + i, days: 1 });
    }
}
console.log(`lunar dates ${isoOf(first)}..${isoOf(last)}: ${differing} days differ, in ${stretches.length} stretches`);
for (const s of stretches) {
    const a = s.first - first;
    const b = s.last - first;
    console.log(`  ${isoOf(s.first)}..${isoOf(s.last)} (${s.days} days): ` +
                `historical ${oldDays[a]}..${oldDays[b]}, observatory ${newDays[a]}..${newDays[b]}`);
}

// Solar terms 1900-2049: the mean-year formula's day against the table's day.
const names = [
    '小寒', '大寒', '立春', '雨水', '惊蛰', '春分', '清明', '谷雨', '立夏', '小满', '芒种', '夏至',
    '小暑', '大暑', '立秋', '处暑', '白露', '秋分', '寒露', '霜降', '立冬', '小雪', '大雪', '冬至',
];
function roundHalfEven(x) {
    const f = Math.floor(x);
    const r = x - f;
    if (r > 0.5) {
        return f + 1;
    }
    if (r < 0.5) {
        return f;
    }
    return f % 2 === 0 ? f : f + 1;
}
const formulaBase = dayNumber(1900, 1, 6);
const tableBase = dayNumber(1900, 1, 1);
const moved = [];
let terms = 0;
for (let y = 1900; y <= 2049; ++y) {
    for (let k = 0; k < 24; ++k) {
        ++terms;
        const m = roundHalfEven((y - 1900) * 525948.76 + termOffsets[k]) + 125;
        const formulaDay = formulaBase + Math.floor(m / 1440);
        const tableDay = tableBase + Math.floor(termMinutes[(y - 1900) * 24 + k] / 1440);
        if (formulaDay !== tableDay) {
            moved.push(`${y} ${names[k]}: formula ${isoOf(formulaDay)}, observatory ${isoOf(tableDay)}`);
        }
    }
}
console.log(`solar terms 1900-2049: ${moved.length} of ${terms} fall on another day`);
for (const line of moved) {
    console.log(`  ${line}`);
}
