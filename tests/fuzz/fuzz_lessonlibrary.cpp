// The article lesson loader given a lesson file of either language, then where practice
// starts in it; and the lesson file name built from texts taken from the same bytes.
#include <QDir>
#include <QRegularExpression>
#include <cstdint>

#include "articles/lessonlibrary.h"
#include "fuzzsupport.h"

namespace {

void checkFileName(const QString& typeText, const QString& lessonText) {
    // Whatever the settings hold, a lesson file name stays inside the two article trees.
    static const QRegularExpression kName(
        QStringLiteral("^(chinese|english)/article/[0-5]/([1-9]|[12][0-9]|30)\\.txt$"));
    for (const ArticleLanguage lang : {ArticleLanguage::Chinese, ArticleLanguage::English}) {
        const QString name = LessonFileName(lang, typeText, lessonText);
        if (!name.isEmpty() && !kName.match(name).hasMatch())
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The first line, cut in two, as the type and lesson texts of the settings.
    qsizetype eol = bytes.indexOf('\n');
    if (eol < 0)
        eol = bytes.size();
    const QString head = QString::fromUtf8(bytes.left(qMin<qsizetype>(eol, 64)));
    checkFileName(head.left(head.size() / 2), head.mid(head.size() / 2));
    NextLessonNumber(head);

    const qint32 curWord = size >= 4 ? qint32(data[0] | data[1] << 8 | data[2] << 16) : qint32(size);
    for (const ArticleLanguage lang : {ArticleLanguage::Chinese, ArticleLanguage::English}) {
        const QString name = LessonFileName(lang, QStringLiteral("2"), QStringLiteral("7"));
        QDir(FuzzFolder()).mkpath(name.section(u'/', 0, -2));
        WriteFuzzFile(name, bytes);
        const LessonText lesson = LoadLessonText(lang, QStringLiteral("2"), QStringLiteral("7"));
        if (lesson.ok != lesson.problem.isEmpty() || (lesson.ok && lesson.text.isEmpty()))
            __builtin_trap();
        if (!lesson.ok)
            continue;
        if (lang == ArticleLanguage::Chinese) {
            if (lesson.text.contains(u'\r') || lesson.text.contains(u'\n'))
                __builtin_trap();
            const int start = ChineseStartPosition(true, curWord, lesson.length());
            if (start < 1 || start > lesson.length())
                __builtin_trap();
        } else {
            const int start = EnglishStartPosition(true, curWord, lesson.text);
            if (start < 1 || start > lesson.length())
                __builtin_trap();
        }
    }
    return 0;
}
