// Rules of a key-drill line: a four-character header that names hand, finger, row and lesson
// mark ("1111" on the numeric keypad), then the text to type, which only uses keys of its
// keyboard.
'use strict';

const HANDS = 'blr';
const FINGERS = 'famrl+';
const ROWS = '1230';

function checkDrillLine(name, line, keypad) {
    if (line.length < 5) throw new Error(`${name}: shorter than 5 characters`);
    const head = line.slice(0, 4);
    const text = line.slice(4);
    if (text !== text.trim() || /  /.test(text)) throw new Error(`${name}: stray blanks`);
    if (text.length > 40) throw new Error(`${name}: text longer than 40 characters`);
    if (keypad) {
        if (head !== '1111') throw new Error(`${name}: keypad header must be 1111`);
        if (!/^[0-9\/*\-+.]+$/.test(text)) throw new Error(`${name}: a character without a keypad key: ${text}`);
    } else {
        if (head === '1111') throw new Error(`${name}: keypad header in the main-keyboard course`);
        if (!HANDS.includes(head[0]) || !FINGERS.includes(head[1]) || !ROWS.includes(head[2]) || !/[0-9A-Z]/.test(head[3])) {
            throw new Error(`${name}: bad header ${head}`);
        }
        if (!/^[\x20-\x7E]+$/.test(text)) throw new Error(`${name}: a character without a key: ${text}`);
    }
}

module.exports = { checkDrillLine };
