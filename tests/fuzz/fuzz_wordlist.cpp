// The word-library reader given a library file: opened with a letter range, a resume
// position and the continue switch taken from the same bytes, then stepped to its end.
#include <cstdint>

#include "english/wordlist.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = WriteFuzzFile(QStringLiteral("0.txt"), bytes);

    const uint8_t a = size > 0 ? data[0] : 0;
    const uint8_t b = size > 1 ? data[size - 1] : 0;
    // Mostly letters, sometimes an empty text or another character as the settings may hold.
    const QString startChar = a % 29 == 28 ? QString() : QString(QChar(u'A' + a % 29));
    const QString endChar = b % 29 == 28 ? QString() : QString(QChar(u'A' + b % 29));
    qint32 curWord = size >= 4 ? qint32(data[1] | data[2] << 8 | (data[3] & 0x7F) << 16) : 1;
    qint32 wordNums = 0;
    const bool continueLast = a & 1;

    WordList list(curWord, wordNums);
    WordItem item = list.OpenWordList(path, QStringLiteral("0.txt"), startChar, endChar, continueLast);
    if (!item.word.isEmpty() && (item.word.contains(u'#') || item.word.contains(u'\n')))
        __builtin_trap();
    for (qsizetype steps = 0; !item.over && list.hasFile(); ++steps) {
        if (steps > qsizetype(size) + 1)
            __builtin_trap();  // every step reads a line, so the practice must end
        item = list.NextWord();
        if (item.word.contains(u'#') || item.word.contains(u'\r') || item.word.contains(u'\n'))
            __builtin_trap();
    }
    return 0;
}
