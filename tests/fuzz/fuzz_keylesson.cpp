// The key-drill course reader given a lesson file: the line reader on its own (every line,
// then a seek to every offset), then the course stepped to its end from a resume position
// taken from the same bytes.
#include <cstdint>

#include "english/keylesson.h"
#include "english/lessonfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = WriteFuzzFile(QStringLiteral("0.txt"), bytes);

    LessonFile file;
    if (!file.open(path))
        return 0;
    for (qint64 last = 0; !file.atEnd();) {
        file.readLine();
        if (file.position() <= last || file.position() > file.size() + 1)
            __builtin_trap();  // each line moves forward and stays inside the file
        last = file.position();
    }
    for (qint64 pos = 0; pos <= file.size() + 1; pos += 1 + pos / 3) {
        // Inside the file; in UTF-16 only at the start of a character.
        const bool inside = pos >= 1 && pos <= file.size() && (!file.isUtf16() || pos % 2 == 1);
        if (file.seek(pos) != inside)
            __builtin_trap();
        file.readLine();
    }

    qint32 resumePos = size >= 3 ? qint32(data[1] | data[2] << 8) : 1;
    qint32 score = 0;
    const bool continueLast = size & 1;
    KeyLesson lesson(resumePos, score, continueLast);
    KeyLine line = lesson.OpenKeyLesson(path, QStringLiteral("0.txt"));
    for (qsizetype steps = 0; !line.over && lesson.hasFile(); ++steps) {
        if (continueLast && !line.text.isEmpty() && (resumePos < 1 || resumePos > qint64(size)))
            __builtin_trap();
        if (steps > qsizetype(size) + 1)
            __builtin_trap();  // every step reads a line, so the course must end
        line = lesson.NextKeyLine();
    }
    return 0;
}
