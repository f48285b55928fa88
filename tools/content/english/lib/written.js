// Lessons written for this program (essays, jokes and riddles, miscellany), kept as sources in
// written/T/N.txt. Every non-empty source line is a paragraph: the first is the title, and each
// is wrapped to the lesson's width.
'use strict';
const path = require('path');
const { readLines } = require('./files');
const { toAscii, wrap } = require('./text');
const { shape } = require('./articles');

const WRITTEN = path.join(__dirname, '..', 'written');

function writtenLessons(type) {
    const lessons = [];
    for (let n = 1; n <= 30; n++) {
        const file = path.join(WRITTEN, String(type), `${n}.txt`);
        const { width } = shape(n);
        const paras = readLines(file).map((l) => l.trim()).filter(Boolean).map(toAscii);
        lessons.push({
            lines: paras.flatMap((p) => wrap(p, width)),
            source: `written for this program (tools/content/english/written/${type}/${n}.txt)`,
            licence: 'original text of this program, distributed with it',
        });
    }
    return lessons;
}

// The key-drill courses, written for this program: kept as they are, checked line by line.
function drillCourse(name) {
    const lines = readLines(path.join(WRITTEN, 'character', name)).filter((l) => l.length > 0);
    return lines;
}

module.exports = { writtenLessons, drillCourse };
