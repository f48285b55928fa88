#!/usr/bin/env node
// Builds the program's lesson texts and word lists: runs each language's tool (chinese/build.js,
// and english/build.js when it exists), then writes assets/program/CONTENT-SOURCES.txt from the
// SOURCES.txt each tool leaves in its folder. Each tool needs `npm ci` in its folder once.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const HERE = __dirname;
const ROOT = path.resolve(HERE, '..', '..');
const LANGUAGES = ['chinese', 'english'];

const parts = [];
for (const lang of LANGUAGES) {
    const tool = path.join(HERE, lang, 'build.js');
    if (!fs.existsSync(tool)) {
        if (lang === 'chinese') throw new Error(`${tool} is missing`);
        continue;
    }
    console.log(`== ${lang}`);
    execFileSync(process.execPath, [tool], { stdio: 'inherit' });
    const sources = path.join(HERE, lang, 'SOURCES.txt');
    if (!fs.existsSync(sources)) throw new Error(`${lang}/build.js wrote no SOURCES.txt`);
    parts.push(fs.readFileSync(sources, 'utf8').replace(/\r?\n/g, '\r\n').replace(/(\r\n)*$/, '\r\n'));
}

const head = '键途 课程与词库的来源和许可\r\n本文件由 tools/content/build.js 生成。\r\n\r\n';
fs.writeFileSync(path.join(ROOT, 'assets', 'program', 'CONTENT-SOURCES.txt'), head + parts.join('\r\n'));
console.log('CONTENT-SOURCES.txt written');
