// Writing the program's text files: UTF-8 without byte-order mark, every line ended by CR LF.
'use strict';
const fs = require('fs');
const path = require('path');

function writeLines(file, lines) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, lines.map((l) => l + '\r\n').join(''), 'utf8');
}

// Reads a source file of ours as lines, whatever its line ends.
function readLines(file) {
    return fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '').split(/\r\n|\r|\n/);
}

module.exports = { writeLines, readLines };
