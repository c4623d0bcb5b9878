// Checks the program's grapheme clusters against ICU's, the implementation
// of Unicode's text segmentation (UAX #29) that Node.js carries: the cases
// of tests/fixtures/GraphemeBreakTest.txt, whose own answers must agree too,
// and random texts of 1 to 12 code points drawn from every
// Grapheme_Cluster_Break and Indic_Conjunct_Break value and from
// Extended_Pictographic, with joiners, variation selectors, emoji
// modifiers, regional indicators and Hangul jamo drawn often. The random
// texts come from a fixed seed, so every run checks the same ones.
//
//     node unicode/check_against_icu.mjs GRAPHEME_BREAKS [COUNT [SEED]]
//
// GRAPHEME_BREAKS is the program's side, tests/support/grapheme_breaks.cpp
// as built with -DQX_TESTS=ON (build/tests/grapheme_breaks); COUNT is how
// many random texts (100000), SEED their seed. The classes' code points come
// from the pinned packages, through read_packages.mjs, so `npm ci
// --ignore-scripts` in unicode/ comes first. Exits 1 on any break where the
// two differ, and refuses to run on an ICU of another Unicode release than
// the packages', which would differ for want of the new data.

import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const FIXTURE = path.join(HERE, '..', 'tests', 'fixtures', 'GraphemeBreakTest.txt');
const SHOWN = 20;  // differences printed at most

const [tool, countArgument = '100000', seedArgument = '36'] = process.argv.slice(2);
if (!tool) {
    process.stderr.write('usage: node unicode/check_against_icu.mjs GRAPHEME_BREAKS [COUNT [SEED]]\n');
    process.exit(2);
}
const count = Number(countArgument), seed = Number(seedArgument);

const data = JSON.parse(execFileSync(process.execPath, [path.join(HERE, 'read_packages.mjs')],
                                     { encoding: 'utf8', maxBuffer: 1 << 26 }));
const release = data.unicode.replace(/\.0$/, '');
if (process.versions.unicode !== release) {
    process.stderr.write(`This Node.js's ICU ${process.versions.icu} implements Unicode ${process.versions.unicode}, ` +
                         `not ${release}, the release the tables are made from: its clusters would differ ` +
                         `where the releases do, so nothing is compared. Run it with a Node.js whose ` +
                         `process.versions.unicode is ${release}.\n`);
    process.exit(1);
}

// ---- the texts
const hex = (codePoint) => codePoint.toString(16).toUpperCase().padStart(4, '0');

function fixtureCases() {
    const cases = [];
    for (const line of readFileSync(FIXTURE, 'utf8').split('\n')) {
        const marked = line.split('#')[0].trim().split(/\s+/).join(' ');
        if (!marked) continue;
        const codePoints = marked.split(' ').filter((word) => word !== '÷' && word !== '×')
            .map((word) => parseInt(word, 16));
        cases.push({ codePoints, expected: marked });
    }
    return cases;
}

// Code points drawn evenly from ranges, surrogates left out: a text with
// one cannot be written in UTF-8.
class Pool {
    constructor(name, ranges) {
        this.name = name;
        this.firsts = [];
        this.ends = [];  // the count of code points up to the end of each range
        let total = 0;
        for (const [first, last] of ranges) {
            for (const [from, to] of [[first, Math.min(last, 0xD7FF)], [Math.max(first, 0xE000), last]]) {
                if (from > to) continue;
                this.firsts.push(from);
                total += to - from + 1;
                this.ends.push(total);
            }
        }
        if (total === 0) throw new Error(`no code points for ${name}`);
        this.size = total;
    }

    pick(random) {
        const index = Math.floor(random() * this.size);
        let low = 0, high = this.ends.length - 1;
        while (low < high) {
            const middle = (low + high) >> 1;
            if (this.ends[middle] > index) high = middle; else low = middle + 1;
        }
        return this.firsts[low] + index - (low ? this.ends[low - 1] : 0);
    }
}

// The code points no value of a property lists: Grapheme_Cluster_Break's Other.
function unlisted(values) {
    const listed = new Uint8Array(0x110000);
    for (const ranges of Object.values(values))
        for (const [first, last] of ranges) listed.fill(1, first, last + 1);
    const ranges = [];
    for (let codePoint = 0; codePoint < 0x110000; ++codePoint) {
        if (listed[codePoint]) continue;
        if (ranges.length && ranges.at(-1)[1] === codePoint - 1) ranges.at(-1)[1] = codePoint;
        else ranges.push([codePoint, codePoint]);
    }
    return ranges;
}

// [pool, weight]: how often a code point comes from each.
function pools() {
    const breaks = data.Grapheme_Cluster_Break, conjuncts = data.Indic_Conjunct_Break;
    const weights = { CR: 1, LF: 1, Control: 2, Extend: 4, ZWJ: 6, Regional_Indicator: 6, Prepend: 2, SpacingMark: 3,
                      L: 3, V: 3, T: 3, LV: 3, LVT: 3 };
    const chosen = Object.entries(weights).map(([value, weight]) => [new Pool(value, breaks[value]), weight]);
    const assigned = Object.values(data.General_Category).flat();
    chosen.push([new Pool('Other (assigned)', intersect(unlisted(breaks), assigned)), 3]);
    chosen.push([new Pool('Other (any)', unlisted(breaks)), 1]);
    chosen.push([new Pool('ASCII letters and digits', [[0x30, 0x39], [0x41, 0x5A], [0x61, 0x7A]]), 2]);
    for (const value of ['Consonant', 'Extend', 'Linker'])
        chosen.push([new Pool(`Indic_Conjunct_Break ${value}`, conjuncts[value]), value === 'Extend' ? 3 : 5]);
    chosen.push([new Pool('Extended_Pictographic', data.Extended_Pictographic.Yes), 6]);
    chosen.push([new Pool('emoji and text variation selectors', [[0xFE0E, 0xFE0F]]), 4]);
    chosen.push([new Pool('other variation selectors', [[0xFE00, 0xFE0D], [0xE0100, 0xE01EF]]), 1]);
    chosen.push([new Pool('emoji modifiers', [[0x1F3FB, 0x1F3FF]]), 2]);
    chosen.push([new Pool('tag characters', [[0xE0020, 0xE007F]]), 1]);
    return chosen;
}

function intersect(ranges, others) {
    const inOthers = new Uint8Array(0x110000);
    for (const [first, last] of others) inOthers.fill(1, first, last + 1);
    const result = [];
    for (const [first, last] of ranges)
        for (let codePoint = first; codePoint <= last; ++codePoint) {
            if (!inOthers[codePoint]) continue;
            if (result.length && result.at(-1)[1] === codePoint - 1) result.at(-1)[1] = codePoint;
            else result.push([codePoint, codePoint]);
        }
    return result;
}

// mulberry32: small, and the same numbers on every machine.
function seeded(state) {
    return () => {
        state = (state + 0x6D2B79F5) | 0;
        let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
        mixed = (mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed)) ^ mixed;
        return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
    };
}

function randomTexts() {
    const random = seeded(seed);
    const weighted = pools();
    const total = weighted.reduce((sum, [, weight]) => sum + weight, 0);
    const pickPool = () => {
        let left = random() * total;
        for (const [pool, weight] of weighted) if ((left -= weight) < 0) return pool;
        return weighted.at(-1)[0];
    };
    const texts = [], holding = new Map(weighted.map(([pool]) => [pool.name, 0]));
    for (let made = 0; made < count; ++made) {
        const length = 1 + Math.floor(random() * 12);
        const codePoints = [], drawn = new Set();
        for (let at = 0; at < length; ++at) {
            const pool = pickPool();
            drawn.add(pool.name);
            codePoints.push(pool.pick(random));
        }
        for (const name of drawn) holding.set(name, holding.get(name) + 1);
        texts.push({ codePoints });
    }
    process.stdout.write(`random texts holding a code point of each class: ${
        [...holding].map(([name, texts]) => `${name} ${texts}`).join(', ')}\n`);
    return texts;
}

// ---- the two sides
const segmenter = new Intl.Segmenter('en', { granularity: 'grapheme' });

function icuMarked(codePoints) {
    const text = String.fromCodePoint(...codePoints);
    const ends = new Set();
    for (const { index, segment } of segmenter.segment(text)) ends.add(index + segment.length);
    let line = '÷', offset = 0;
    for (const codePoint of codePoints) {
        offset += codePoint > 0xFFFF ? 2 : 1;
        line += ` ${hex(codePoint)} ${ends.has(offset) ? '÷' : '×'}`;
    }
    return line;
}

function programMarked(cases) {
    const input = cases.map(({ codePoints }) => codePoints.map(hex).join(' ')).join('\n') + '\n';
    const output = execFileSync(tool, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
    const lines = output.split('\n');
    lines.pop();
    if (lines.length !== cases.length) {
        process.stderr.write(`${tool} answered ${lines.length} texts of ${cases.length}\n`);
        process.exit(1);
    }
    return lines;
}

function compare(what, cases) {
    const ours = programMarked(cases);
    const differences = [];
    cases.forEach(({ codePoints, expected }, at) => {
        const icu = icuMarked(codePoints);
        if (ours[at] !== icu || (expected !== undefined && expected !== icu))
            differences.push({ icu, ours: ours[at], expected });
    });
    for (const { icu, ours: our, expected } of differences.slice(0, SHOWN)) {
        process.stdout.write(`  ICU:     ${icu}\n  program: ${our}\n`);
        if (expected !== undefined) process.stdout.write(`  fixture: ${expected}\n`);
    }
    process.stdout.write(`${differences.length ? 'DIFFERENT' : 'same'}: ${what}, ${cases.length} texts` +
                         (differences.length ? `, ${differences.length} split otherwise` : '') + '\n');
    return differences.length === 0;
}

const started = process.hrtime.bigint();
process.stdout.write(`ICU ${process.versions.icu} (Unicode ${process.versions.unicode}) against ${tool}\n`);
const fixtureAgrees = compare(`the cases of ${path.relative(process.cwd(), FIXTURE)} (their own answers too)`,
                              fixtureCases());
const randomAgrees = compare(`random texts of 1 to 12 code points, seed ${seed}`, randomTexts());
const seconds = Number(process.hrtime.bigint() - started) / 1e9;
process.stdout.write(`in ${seconds.toFixed(1)} s\n`);
if (!fixtureAgrees || !randomAgrees) {
    process.stdout.write('the program splits some texts otherwise than ICU\n');
    process.exit(1);
}
