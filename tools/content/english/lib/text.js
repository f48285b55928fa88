// Text helpers for the English lessons: plain ASCII, paragraphs, sentences and line wrapping.
'use strict';

// The widest line the English article window shows without wrapping.
const MAX_LINE = 60;

// Plain ASCII: typographic quotes and dashes become their keyboard forms, the underscores that
// mark italics in the book texts go, runs of blanks become one blank.
function toAscii(s) {
    const out = s
        .replace(/[\u2018\u2019]/g, "'")
        .replace(/[\u201C\u201D]/g, '"')
        .replace(/[\u2013\u2014]/g, '--')
        .replace(/\u2026/g, '...')
        .replace(/\u00E6/g, 'ae').replace(/\u00C6/g, 'Ae')
        .replace(/\u00E9/g, 'e').replace(/\u00E8/g, 'e').replace(/\u00EA/g, 'e')
        .replace(/_/g, '')
        .replace(/\t/g, ' ')
        .replace(/ {2,}/g, ' ')
        .trim();
    if (/[^\x20-\x7E]/.test(out)) throw new Error(`not plain ASCII: ${JSON.stringify(out)}`);
    return out;
}

// Splits a book text into paragraphs (blank-line separated), each joined into one line.
function paragraphs(text) {
    return text.split(/\r?\n\s*\r?\n/).map((p) => p.split(/\r?\n/).map((l) => l.trim()).join(' ').trim())
        .filter(Boolean);
}

// Sentences of a paragraph, each keeping its end mark and any closing quote.
function sentences(paragraph) {
    const out = [];
    const re = /[^.!?]+(?:[.!?]+["')\]]*|$)\s*/g;
    let m;
    while ((m = re.exec(paragraph)) && m[0]) out.push(m[0].trim());
    return out.filter(Boolean);
}

// Greedy word wrap at the given width; a word longer than the width stands on its own line.
function wrap(text, width) {
    const lines = [];
    let line = '';
    for (const word of text.split(/\s+/).filter(Boolean)) {
        if (!line) line = word;
        else if (line.length + 1 + word.length <= width) line += ' ' + word;
        else { lines.push(line); line = word; }
    }
    if (line) lines.push(line);
    return lines;
}

// A verse line longer than the window is broken after the last comma, semicolon or dash that
// leaves both halves in the window, else at the last blank.
function breakVerse(line, width = MAX_LINE) {
    if (line.length <= width) return [line];
    let cut = -1;
    const re = /(,|;|:|--)\s/g;
    let m;
    while ((m = re.exec(line))) {
        const end = m.index + m[1].length;
        if (end <= width && line.length - end - 1 <= width && end >= 15) cut = end;
    }
    if (cut < 0) cut = line.lastIndexOf(' ', width);
    if (cut <= 0) throw new Error(`cannot break verse line: ${line}`);
    return [line.slice(0, cut).trim(), ...breakVerse(line.slice(cut).trim(), width)];
}

module.exports = { MAX_LINE, toAscii, paragraphs, sentences, wrap, breakVerse };
