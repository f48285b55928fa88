#!/usr/bin/env node
// Builds the Wubi data of the program from the Debian code tables:
//   assets/program/wb86.dat, assets/program/wb98.dat  - code tables with radical digits
//   src/wubicode/practicelists_data.h/.cpp                - built-in practice lists
// and prints a short report of its figures. Run tools/wubi/setup.sh once first.
// The radical charts (data/radicals86.txt, data/radicals98.txt) and the hand-reviewed splits
// (data/reviewed86.txt, data/reviewed98.txt) and the words kept out of the word lists
// (data/word-exclude.txt) are inputs kept in this folder.
'use strict';
const fs = require('fs');
const path = require('path');
const src = require('./lib/sources');
const lists = require('./lib/lists');
const splits = require('./lib/splits');

const ROOT = path.resolve(__dirname, '..', '..');
// Stroke order of each character (Debian package rime-data-stroke), for the last stroke that an
// identification code must agree with.
const STROKE_DICT = '/usr/share/rime-data/stroke.dict.yaml';
const report = [];
const say = (s) => report.push(s);

// Characters for which the 98 table carries two competing full codes. Each keeps the code that
// follows the 98 rule for the last-stroke identification code (the real last stroke, no longer
// counting 力/刀/九/匕 as ending in a turn; structure as written).
const CHOICES_98 = new Map([
    ['亡', { code: 'ynv', why: '亠 乙, mixed shape, last stroke turn -> V (ynb would be top-bottom)' }],
    ['历', { code: 'dee', why: '厂 力, mixed shape, last stroke of 力 is a left-fall -> E (dev is the 86 convention)' }],
    ['束', { code: 'ski', why: '木 口, mixed shape, last stroke right-fall -> I (skd would end in a horizontal)' }],
    ['阵', { code: 'blh', why: '阝 车, left-right, last stroke vertical -> H (blg would end in a horizontal)' }],
]);

function main() {
    const hanzi = src.gb2312Hanzi();
    if (hanzi.length !== 6763) throw new Error(`GB2312 set has ${hanzi.length} characters, expected 6763`);
    const rime = src.readRime();
    const zx = src.readCin(src.CIN_86);
    const wbx = src.readCin(src.CIN_98);

    // ---- codes ----
    const codes86 = new Map();
    const codes98 = new Map();
    const missing = { 86: [], 98: [] };
    const disagree = [];
    for (const { ch } of hanzi) {
        const r = rime.chars.get(ch);
        const full = r ? src.fullCodes(r.map((e) => e.code)) : [];
        if (full.length > 1) throw new Error(`86: ${ch} has several full codes ${full}`);
        if (full.length) codes86.set(ch, full[0]); else missing[86].push(ch);
        const z = src.fullCodes(zx.chars.get(ch) || []);
        if (full.length && z.length && !z.includes(full[0])) disagree.push(`${ch} ${full[0]}/${z.join(',')}`);

        const w = src.fullCodes(wbx.chars.get(ch) || []);
        if (w.length > 1) {
            const pick = CHOICES_98.get(ch);
            if (!pick || !w.includes(pick.code)) throw new Error(`98: ${ch} has competing codes ${w}; choose one`);
            codes98.set(ch, pick.code);
        } else if (w.length) {
            codes98.set(ch, w[0]);
        } else {
            missing[98].push(ch);
        }
    }
    say(`GB2312 hanzi: ${hanzi.length}`);
    say(`86 codes: ${codes86.size} (missing ${missing[86].length}${missing[86].length ? ': ' + missing[86].join('') : ''})`);
    say(`98 codes: ${codes98.size} (missing ${missing[98].length}${missing[98].length ? ': ' + missing[98].join('') : ''})`);
    say(`86 rime vs wubizixing.cin disagreements: ${disagree.length}${disagree.length ? ' (rime kept) ' + disagree.join('; ') : ''}`);
    say(`98 competing codes resolved: ${[...CHOICES_98].map(([c, p]) => `${c} ${p.code}`).join(', ')}`);

    // ---- practice lists ----
    const inGb = new Set(hanzi.map((h) => h.ch));
    const order = new Map(hanzi.map((h, i) => [h.ch, i]));
    const rimeByCode = new Map();
    for (const [ch, entries] of rime.chars) {
        for (const e of entries) {
            if (!rimeByCode.has(e.code)) rimeByCode.set(e.code, []);
            rimeByCode.get(e.code).push({ ch, weight: e.weight });
        }
    }
    const weightOf = (ch) => Math.max(0, ...(rime.chars.get(ch) || []).map((e) => e.weight));
    const l2 = {
        86: lists.level2((c) => (rimeByCode.get(c) || []).sort((a, b) => b.weight - a.weight).map((e) => e.ch),
            (c) => codes86.get(c), (c) => inGb.has(c)),
        98: lists.level2((c) => wbx.byCode.get(c), (c) => codes98.get(c), (c) => inGb.has(c)),
    };
    // Levels 3 and 4 leave out what levels 1 and 2 of the same version drill, and nothing else:
    // a character that is a short code only in the other version is drilled here.
    // They rank characters by how often they occur in modern texts.
    const ranking = src.frequencyRanking(hanzi);
    const rankOf = new Map(ranking.map((c, i) => [c, i]));
    const commonness = (c) => -rankOf.get(c);
    const read = lists.readings();
    const l34 = {};
    for (const ver of [86, 98]) l34[ver] = lists.level34(hanzi, commonness, new Set([...lists.LEVEL1, ...l2[ver]]), read);
    const excluded = lists.readExcluded(path.join(__dirname, 'data', 'word-exclude.txt'));
    const out = {};
    for (const ver of [86, 98]) {
        const size = lists.SIZES[ver];
        const codes = ver === 86 ? codes86 : codes98;
        const inTable = (c) => codes.has(c);
        out[ver] = {
            Level1Chars: lists.LEVEL1,
            Level2Chars: l2[ver],
            Level3Chars: l34[ver].l3,
            Level4Chars: l34[ver].l4,
            TwoCharWords: lists.words(rime.words, 2, size.two, inTable, order, excluded, lists.WORD_OPENINGS[ver].two),
            ThreeCharWords: lists.words(rime.words, 3, size.three, inTable, order, excluded, lists.WORD_OPENINGS[ver].three),
            FourCharWords: lists.words(rime.words, 4, size.four, inTable, order, excluded, lists.WORD_OPENINGS[ver].four),
        };
        say(`${ver} lists: level 2 ${[...l2[ver]].length} (${[...l2[ver]].slice(0, 15).join('')}...), ` +
            `level 3 ${[...l34[ver].l3].length}, level 4 ${[...l34[ver].l4].length}, words ${size.two}/${size.three}/${size.four}`);
    }
    // ---- radical splits and tables ----
    const decomp = splits.loadDecomp();
    const lastStrokes = splits.loadLastStrokes(STROKE_DICT);
    if (!lastStrokes.size) throw new Error(`${STROKE_DICT} is missing; run tools/wubi/setup.sh first`);
    const listed = (ver) => new Set([...Object.values(out[ver]).join('')]);
    for (const [ver, codes] of [[86, codes86], [98, codes98]]) {
        const dataDir = path.join(__dirname, 'data');
        const chart = splits.readChart(path.join(dataDir, `radicals${ver}.txt`));
        const splitter = new splits.Splitter(path.join(dataDir, `radicals${ver}.txt`), decomp, ver, lastStrokes);
        // reviewed86.txt and any further reviewed86-*.txt (one file per review round).
        const reviewFiles = fs.readdirSync(dataDir)
            .filter((f) => f === `reviewed${ver}.txt` || (f.startsWith(`reviewed${ver}-`) && f.endsWith('.txt')))
            .sort()
            .map((f) => path.join(dataDir, f));
        const reviewed = splits.readReviewed(reviewFiles);
        const inLists = listed(ver);
        const count = { proposed: 0, reviewed: 0, unknown: 0, unknownListed: 0 };
        const unknownListed = [];
        const known = new Set();
        const byHand = new Set();
        const used = new Set(); // "key column" of every cell that a split names
        const lines = [];
        for (const { ch } of hanzi) {
            const code = codes.get(ch);
            if (!code) continue;
            let digits = null;
            const rv = reviewed.get(ch);
            if (rv) {
                if (rv.code !== code) throw new Error(`reviewed${ver}.txt: ${ch} has code ${code}, not ${rv.code}`);
                if (rv.digits !== null) {
                    checkDigits(ver, ch, code, rv.digits, chart);
                    digits = rv.digits;
                    count.reviewed++;
                    byHand.add(ch);
                }
            } else {
                const p = splitter.propose(ch, code);
                if (p) {
                    checkDigits(ver, ch, code, p.digits, chart);
                    digits = p.digits;
                    count.proposed++;
                }
            }
            if (digits === null) {
                count.unknown++;
                if (inLists.has(ch)) unknownListed.push(ch);
                lines.push(ch + code);
            } else {
                lines.push(ch + [...code].map((l, i) => l + (digits[i] === '-' ? '' : digits[i])).join(''));
                known.add(ch);
                [...code].forEach((l, i) => { if (digits[i] !== '-') used.add(l + digits[i]); });
            }
        }
        // Coverage: overall and among the most frequent characters of modern texts.
        const share = (chars) => {
            const n = chars.filter((c) => known.has(c)).length;
            return `${n}/${chars.length} (${(100 * n / chars.length).toFixed(1)} %)`;
        };
        say(`${ver} splits: overall ${share(hanzi.map((h) => h.ch))}, top 1,500 ${share(ranking.slice(0, 1500))}, ` +
            `top 3,000 ${share(ranking.slice(0, 3000))}, of these reviewed by hand ` +
            `${ranking.slice(0, 3000).filter((c) => byHand.has(c)).length}`);
        const unusedCells = [...chart].filter(([, c]) => !used.has(c.key + c.col))
            .map(([t, c]) => `${c.key.toUpperCase()}${c.col} ${t}`);
        say(`${ver} cells used by nothing (${unusedCells.length}): ${unusedCells.join(', ') || 'none'}`);
        // A character that users type often or that a drill shows must show its radicals.
        const missing = [...new Set([...ranking.slice(0, 3000), ...inLists])].filter((c) => codes.has(c) && !known.has(c));
        if (missing.length) {
            throw new Error(`${ver}: no split for ${missing.length} characters of the practice lists or the ` +
                `3,000 most frequent: ${missing.join('')}`);
        }
        writeText(`assets/program/wb${ver}.dat`, lines.join('\r\n') + '\r\n');
        say(`wb${ver}.dat: ${lines.length} entries; splits proposed ${count.proposed}, reviewed ${count.reviewed}, ` +
            `unknown ${count.unknown} (letters only), of which in the practice lists ${unknownListed.length}`);
        if (process.argv.includes('--unknown')) {
            fs.writeFileSync(path.join(require('os').tmpdir(), `wubi-unknown${ver}.txt`), unknownListed.join(''));
        }
    }

    const cpp = lists.cppSources(out);
    writeText('src/wubicode/practicelists_data.h', cpp.header);
    writeText('src/wubicode/practicelists_data.cpp', cpp.body);

    console.log(report.join('\n'));
}

// A reviewed split must give every code letter a radical that exists on its key.
function checkDigits(ver, ch, code, digits, chart) {
    if (digits.length !== code.length) throw new Error(`reviewed${ver}.txt: ${ch} needs ${code.length} digits`);
    const perKey = new Map();
    for (const { key } of chart.values()) perKey.set(key, (perKey.get(key) || 0) + 1);
    [...code].forEach((l, i) => {
        if (digits[i] === '-') {
            if (l !== 'l' || i < 2) throw new Error(`reviewed${ver}.txt: ${ch}: only a filler l may go without a radical`);
            return;
        }
        if (Number(digits[i]) >= (perKey.get(l) || 0)) {
            throw new Error(`reviewed${ver}.txt: ${ch} digit ${digits[i]} is past the radicals of key ${l}`);
        }
    });
}

function writeText(rel, text) {
    const file = path.join(ROOT, rel);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, text);
}

try {
    main();
} catch (e) {
    console.error(`wubi tool: ${e.message}`);
    process.exit(1);
}
