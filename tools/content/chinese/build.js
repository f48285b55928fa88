#!/usr/bin/env node
// Builds the Chinese article lessons assets/program/chinese/article/T/N.txt (T = 0..5,
// N = 1..30) and this folder's SOURCES.txt.
//
// Types 0 (格言), 1 (散文) and 2 (诗词) come from the npm package chinese-poetry, converted
// from traditional to simplified characters with opencc-js and corrected by overrides.txt;
// lessons.js says which texts make up each lesson. Types 3 (小说), 4 (笑话) and 5 (杂项) are
// written for this program and kept in written/T/N.txt; they are copied.
//
// Every lesson is checked before anything is written: 200 to 800 characters (line ends not
// counted), full-width punctuation only, and every Chinese character one that the program's
// Wubi tables can code, so that it can be typed. Run `npm ci` in this folder once first.
'use strict';
const fs = require('fs');
const path = require('path');
const plan = require('./lessons');

const HERE = __dirname;
const ROOT = path.resolve(HERE, '..', '..', '..');
const OUT = path.join(ROOT, 'assets', 'program', 'chinese', 'article');
const DATA = path.join(HERE, 'node_modules', 'chinese-poetry', 'dist');
const TYPE_NAMES = ['格言', '散文', '诗词', '小说', '笑话', '杂项'];
const LESSONS = 30;
const MIN_CHARS = 200;
const MAX_CHARS = 800;
// Target length of lesson n: from MIN_CHARS for lesson 1 up to 780 for lesson 30.
const target = (n) => Math.round(MIN_CHARS + (n - 1) * (780 - MIN_CHARS) / (LESSONS - 1));

function fail(msg) {
    console.error(`build.js: ${msg}`);
    process.exit(1);
}

function readJson(rel) {
    const file = path.join(DATA, rel);
    if (!fs.existsSync(file)) fail(`${file} is missing; run npm ci in ${HERE}`);
    return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// ---------------------------------------------------------------- text handling

let converter = null;
function toSimplified(s) {
    if (!converter) {
        const OpenCC = require('opencc-js');
        converter = OpenCC.Converter({ from: 't', to: 'cn' });
    }
    return converter(s);
}

// overrides.txt: "wrong<TAB>right" pairs applied to every converted text, to mend conversion
// slips and variant characters; every pair must be used somewhere.
const overrides = fs.readFileSync(path.join(HERE, 'overrides.txt'), 'utf8').split('\n')
    .filter((l) => l.trim() && !l.startsWith('#'))
    .map((l) => {
        const [from, to] = l.split('\t');
        if (!from || to === undefined) fail(`overrides.txt: bad line "${l}"`);
        return { from, to: to.trim(), used: 0 };
    });

function applyOverrides(s) {
    for (const o of overrides) {
        if (s.includes(o.from)) {
            o.used++;
            s = s.split(o.from).join(o.to);
        }
    }
    return s;
}

const FULL_WIDTH = { ',': '，', '.': '。', ';': '；', ':': '：', '?': '？', '!': '！', '(': '（', ')': '）' };

// Normalises a line of classical text: simplified characters, corner brackets as the quotation
// marks used in simplified Chinese, variant notes dropped, full-width punctuation, no blanks.
function cleanLine(s, { traditional }) {
    if (traditional) s = toSimplified(s);
    s = s.replace(/[(（][^()（）]*[)）]/g, '');            // "(明年 一作：年年)" and the like
    s = s.replace(/「/g, '“').replace(/」/g, '”').replace(/『/g, '‘').replace(/』/g, '’');
    s = s.replace(/[,.;:?!()]/g, (c) => FULL_WIDTH[c]);
    s = s.replace(/[\s\u3000]+/g, '');
    return applyOverrides(s);
}

// The paragraphs of one piece, cleaned. Variant notes may run over several paragraphs
// ("（\n食\n马者通：\n饲\n）"), so they are dropped from the piece as a whole first.
function cleanParagraphs(paragraphs, { traditional }) {
    let text = paragraphs.join('\n');
    if (traditional) text = toSimplified(text);
    let before;
    do {
        before = text;
        text = text.replace(/[(（][^()（）]*[)）]/g, '');
    } while (text !== before);
    return text.split('\n').map((l) => cleanLine(l, { traditional: false })).filter(Boolean);
}

let codable = null;
function uncodable(text) {
    if (!codable) {
        const table = path.join(ROOT, 'assets', 'program', 'wb86.dat');
        codable = new Set(fs.readFileSync(table, 'utf8').split(/\r?\n/).filter(Boolean).map((l) => [...l][0]));
    }
    return [...text].filter((c) => /\p{Script=Han}/u.test(c) && !codable.has(c));
}

const length = (lines) => lines.join('').length;

// Checks one lesson's lines; returns a list of problems.
function problems(lines) {
    const text = lines.join('');
    const out = [];
    if (text.length < MIN_CHARS || text.length > MAX_CHARS) out.push(`${text.length} characters`);
    const ascii = text.match(/[!-/:-@[-`{-~ ]/g);
    if (ascii) out.push(`half-width punctuation ${[...new Set(ascii)].join('')}`);
    const rare = uncodable(text);
    if (rare.length) out.push(`characters without a Wubi code ${[...new Set(rare)].join('')}`);
    if (lines.some((l) => l === '')) out.push('empty line');
    for (const [open, close] of ['“”', '‘’', '（）', '《》']) {
        const count = (c) => text.split(c).length - 1;
        if (count(open) !== count(close)) out.push(`${open} and ${close} do not pair up`);
    }
    return out;
}

// A piece is { title, lines, source }; it is usable when all its characters can be typed.
// Pieces with shareHeading (the sayings of one chapter) print their heading once when they follow
// each other in a lesson.
function piece(title, lines, source, shareHeading = false) {
    return { title, lines: [title, ...lines].filter(Boolean), source, shareHeading };
}
const usable = (p) => uncodable(p.lines.join('')).length === 0;

// The package prints a ci one phrase to a line, so "知否。" stands alone; a phrase shorter than
// eight characters joins the line before it.
function joinShortLines(lines) {
    const out = [];
    for (const l of lines) {
        if (out.length && l.length < 8) out[out.length - 1] += l;
        else out.push(l);
    }
    return out;
}

// ---------------------------------------------------------------- the streams

const streamMakers = {
    zengguang() {
        const book = readJson('mengxue/zengguangxianwen.json');
        const lines = book.content.flatMap((c) => c.paragraphs).map((l) => cleanLine(l, { traditional: true }));
        // Four sayings make a piece, so that a lesson ends at the end of a saying.
        const out = [];
        for (let i = 0; i < lines.length; i += 4) {
            out.push({ title: '', lines: lines.slice(i, i + 4), source: '增广贤文' });
        }
        return { title: '增广贤文', pieces: out.filter(usable) };
    },
    lunyu({ chapters }) {
        const book = readJson('lunyu/lunyu.json');
        const out = [];
        for (const name of chapters) {
            const ch = book.find((c) => c.chapter === name);
            if (!ch) fail(`论语: no chapter ${name}`);
            for (const p of ch.paragraphs) {
                out.push(piece(`论语（${name}）`, [cleanLine(p, { traditional: false })], `论语·${name}`, true));
            }
        }
        return { pieces: out.filter(usable) };
    },
    youmengying({ skip }) {
        const book = readJson('youmengying/youmengying.json');
        const out = book
            .filter((e) => !/[()（）]/.test(e.content))          // the sayings with notes in brackets
            .filter((e) => !skip.some((start) => e.content.startsWith(start)))
            .map((e) => ({
                title: '',
                lines: e.content.split('##').map((l) => cleanLine(l, { traditional: false })),  // ## parts a saying
                source: '幽梦影',
            }));
        return { title: '幽梦影（张潮）', pieces: out.filter(usable) };
    },
    zhuzijiaxun() {
        const book = readJson('mengxue/zhuzijiaxun.json');
        const lines = book.paragraphs.map((l) => cleanLine(l, { traditional: true }));
        // Two paragraphs to a line, as the text is usually printed.
        const joined = [];
        for (let i = 0; i < lines.length; i += 2) joined.push(lines.slice(i, i + 2).join(''));
        return { pieces: [piece('朱子家训（朱柏庐）', joined, '朱子家训')] };
    },
    mengzi({ passages }) {
        const book = readJson('sishuwujing/mengzi.json');
        const out = [];
        for (const [ch, from, to, each] of passages) {
            const chapter = book[ch];
            const name = toSimplified(chapter.chapter);
            const lines = chapter.paragraphs.slice(from, to + 1).map((l) => cleanLine(l, { traditional: true }));
            if (each) {
                out.push(...lines.map((l) => piece(`孟子（${name}）`, [l], `孟子·${name}`, true)).filter(usable));
                continue;
            }
            const p = piece(`孟子（${name}）`, lines, `孟子·${name}`);
            if (!usable(p)) fail(`孟子 ${name} ${from}-${to}: characters without a Wubi code ${uncodable(p.lines.join(''))}`);
            out.push(p);
        }
        return { pieces: out };
    },
    tang300({ sections, titles }) {
        const book = readJson('mengxue/tangshisanbaishou.json');
        const all = [];
        for (const group of book.content) {
            const section = toSimplified(group.type);
            for (const poem of group.content) {
                const chapter = toSimplified(poem.chapter);
                const author = toSimplified(poem.author);
                // "咏怀古迹·其一" -> "咏怀古迹其一"; "无题·相见时难别亦难" -> "无题"
                const [head, tail] = chapter.split('·');
                const shown = tail && tail.startsWith('其') ? head + tail : head;
                const lines = cleanParagraphs(poem.paragraphs, { traditional: true });
                all.push({ section, chapter, p: piece(`${applyOverrides(shown)}（${author}）`, lines, `唐诗三百首·${chapter}`) });
            }
        }
        let chosen;
        if (titles) {
            chosen = titles.map((t) => {
                const hit = all.find((e) => e.chapter.split('/')[0] === t);
                if (!hit) fail(`唐诗三百首: no poem ${t}`);
                if (!usable(hit.p)) fail(`唐诗三百首 ${t}: characters without a Wubi code`);
                return hit.p;
            });
        } else {
            chosen = sections.flatMap((s) => {
                const inSection = all.filter((e) => e.section === s);
                if (!inSection.length) fail(`唐诗三百首: no section ${s}`);
                return inSection.map((e) => e.p).filter(usable);
            });
        }
        return { pieces: chosen };
    },
    songci({ picks }) {
        const dir = path.join(DATA, 'songci');
        const all = fs.readdirSync(dir).filter((f) => /^ci\.song\.\d+\.json$/.test(f)).sort()
            .flatMap((f) => JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8')));
        const out = picks.map((pick) => {
            const [author, start, tune] = pick.split(':');
            const hits = all.filter((c) => c.author === author && c.paragraphs.join('').startsWith(start));
            if (hits.length !== 1) fail(`宋词: ${hits.length} poems match ${pick}`);
            const ci = hits[0];
            const name = tune || ci.rhythmic.split('・')[0];
            const lines = joinShortLines(ci.paragraphs.map((l) => cleanLine(l, { traditional: false })))
                .map(applyOverrides);
            const p = piece(`${name}（${author}）`, lines, `宋词·${author}《${name}》`);
            if (!usable(p)) fail(`宋词 ${pick}: characters without a Wubi code ${uncodable(p.lines.join(''))}`);
            return p;
        });
        return { pieces: out };
    },
};

// Fills the 30 lessons of a type from its streams; returns [{ lines, sources }].
function packType(typePlan) {
    const streams = {};
    for (const [name, def] of Object.entries(typePlan.streams)) {
        streams[name] = { ...streamMakers[def.kind](def), next: 0 };
    }
    return typePlan.lessons.map((name, i) => {
        const s = streams[name];
        const goal = target(i + 1);
        const lines = [];
        const sources = [];
        if (s.title) lines.push(s.title);
        let lastTitle = null;
        while (length(lines) < goal) {
            const p = s.pieces[s.next];
            if (!p) {
                if (length(lines) >= MIN_CHARS) break;
                fail(`${name}: out of texts in lesson ${i + 1}`);
            }
            const body = p.shareHeading && p.title === lastTitle ? p.lines.slice(1) : p.lines;
            const now = length(lines);
            const grown = now + length(body);
            // Stop short of the target when taking the piece would overshoot it further.
            if (now >= MIN_CHARS && (grown > MAX_CHARS || grown - goal > goal - now)) break;
            if (grown > MAX_CHARS) fail(`${name}: piece "${p.title}" too long for lesson ${i + 1}`);
            lines.push(...body);
            if (!sources.includes(p.source)) sources.push(p.source);
            lastTitle = p.title;
            s.next++;
        }
        return { lines, sources };
    });
}

function essayLessons() {
    const book = readJson('mengxue/guwenguanzhi.json');
    const all = book.content.flatMap((vol) => vol.content);
    return plan.ESSAYS.lessons.map((titles) => {
        const lines = [];
        const sources = [];
        for (const t of titles) {
            const hits = all.filter((a) => toSimplified(a.chapter).trim() === t);
            if (hits.length !== 1) fail(`古文观止: ${hits.length} pieces named ${t}`);
            const a = hits[0];
            let author = toSimplified(a.author).split('：').pop().replace(/撰|\s/g, '').split('·').pop();
            if (author === '佚名' && a.source) author = toSimplified(a.source).replace(/[《》\s]/g, '');
            const shown = t.split('·').pop();
            lines.push(`${shown}（${author}）`, ...cleanParagraphs(a.paragraphs, { traditional: true }));
            sources.push(`古文观止·${shown}（${author}）`);
        }
        return { lines, sources };
    });
}

function writtenLessons(type) {
    return Array.from({ length: LESSONS }, (_, i) => {
        const rel = path.join('written', String(type), `${i + 1}.txt`);
        const file = path.join(HERE, rel);
        if (!fs.existsSync(file)) fail(`${rel} is missing`);
        const lines = fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '').split(/\r?\n/)
            .map((l) => l.trim()).filter(Boolean);
        return { lines, sources: [`tools/content/chinese/${rel.split(path.sep).join('/')}`] };
    });
}

// ---------------------------------------------------------------- main

function main() {
    const types = [
        packType(plan.MAXIMS),
        essayLessons(),
        packType(plan.POEMS),
        writtenLessons(3),
        writtenLessons(4),
        writtenLessons(5),
    ];

    const errors = [];
    types.forEach((lessons, t) => lessons.forEach((l, i) => {
        for (const p of problems(l.lines)) errors.push(`${t}/${i + 1}.txt: ${p}`);
    }));
    const unused = overrides.filter((o) => !o.used);
    for (const o of unused) errors.push(`overrides.txt: "${o.from}" matches no text`);
    if (errors.length) fail(`\n  ${errors.join('\n  ')}`);

    for (let t = 0; t < types.length; t++) {
        const dir = path.join(OUT, String(t));
        fs.mkdirSync(dir, { recursive: true });
        types[t].forEach((l, i) => {
            fs.writeFileSync(path.join(dir, `${i + 1}.txt`), l.lines.join('\r\n') + '\r\n');
        });
    }
    writeSources(types);

    for (let t = 0; t < types.length; t++) {
        const sizes = types[t].map((l) => length(l.lines));
        console.log(`${t} ${TYPE_NAMES[t]}: ${sizes.join(' ')}`);
    }
}

function writeSources(types) {
    const pkg = (name) => JSON.parse(fs.readFileSync(path.join(HERE, 'node_modules', name, 'package.json'), 'utf8'));
    const poetry = pkg('chinese-poetry');
    const opencc = pkg('opencc-js');
    const licence = fs.readFileSync(path.join(HERE, 'node_modules', 'chinese-poetry', 'LICENSE'), 'utf8').trim();
    const out = [];
    out.push('中文文章课程 (chinese\\article\\T\\N.txt)');
    out.push('========================================');
    out.push('');
    out.push(`类型 0 格言、1 散文、2 诗词：古代典籍，公有领域。文本取自 npm 包 chinese-poetry ${poetry.version}`);
    out.push(`（MIT 许可，许可声明见下），繁体字用 opencc-js ${opencc.version}（${opencc.license}）转为简体，`);
    out.push('再按 tools/content/chinese/overrides.txt 人工校正。');
    out.push('类型 3 小说、4 笑话、5 杂项：为本程序原创，随程序发布，来源文件在 tools/content/chinese/written/。');
    out.push('');
    types.forEach((lessons, t) => {
        out.push(`[${t} ${TYPE_NAMES[t]}]`);
        lessons.forEach((l, i) => {
            const what = t >= 3
                ? `《${l.lines[0]}》，本程序原创（${l.sources[0]}）`
                : `${l.sources.join('、')}；公有领域，文本来自 chinese-poetry（MIT）`;
            out.push(`chinese\\article\\${t}\\${i + 1}.txt  ${what}`);
        });
        out.push('');
    });
    out.push('chinese-poetry 的许可声明：');
    out.push(licence);
    out.push('');
    fs.writeFileSync(path.join(HERE, 'SOURCES.txt'), out.join('\r\n') + '\r\n');
}

main();
