/*
 * Turns the type and lesson texts of the settings into a lesson's text, or into a Chinese message
 * saying why there is none, and works out where practice starts. Loading parses both texts to
 * numbers, builds the relative file name from them, reads that file under the program folder and
 * checks its content; ok is set only after the last check, and each failure returns early with its
 * message. The functions keep no state, but ArticleSettingsOf hands out references into the global
 * Settings, so writing through them changes the settings themselves.
 */
#include "articles/lessonlibrary.h"

#include <QDir>

#include "articles/log.h"
#include "core/apppaths.h"
#include "core/settings.h"
#include "core/textfile.h"

ArticleSettings ArticleSettingsOf(ArticleLanguage language) {
    if (language == ArticleLanguage::Chinese) {
        auto& s = Settings.WuBiArt;
        // The values bind in the struct's field order. Lesson and LessonType share a type, as do
        // ContinueLast and CursorTip, so swapping either pair would still compile.
        return {s.Lesson, s.LessonType, s.ContinueLast, s.CursorTip, s.CurWord, QStringLiteral("WuBiArt")};
    }
    auto& s = Settings.EngArt;
    return {s.Lesson, s.LessonType, s.ContinueLast, s.CursorTip, s.CurWord, QStringLiteral("EngArt")};
}

QString ArticleTypeName(int type) {
    static const char* const names[kArticleTypes] = {"格言", "散文", "诗词", "小说", "笑话", "杂项"};
    if (type < 0 || type >= kArticleTypes)
        return QString();
    return QString::fromUtf8(names[type]);
}

namespace {
int parseInRange(const QString& text, int low, int high) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // -1 can mean failure because both callers' ranges start at 0 or higher; type 0 is valid, so
    // callers must test for a negative result.
    return ok && n >= low && n <= high ? n : -1;
}

QString languageName(ArticleLanguage language) {
    return language == ArticleLanguage::Chinese ? QStringLiteral("中文文章") : QStringLiteral("英文文章");
}

const QString kChooseOther = QStringLiteral("请在“功能设置”里选择其他课程。");
} // namespace

int ParseLessonType(const QString& text) { return parseInRange(text, 0, kArticleTypes - 1); }
int ParseLessonNumber(const QString& text) { return parseInRange(text, 1, kLessonsPerType); }

QString LessonFileName(ArticleLanguage language, const QString& lessonType, const QString& lesson) {
    const int type = ParseLessonType(lessonType);
    const int number = ParseLessonNumber(lesson);
    if (type < 0 || number < 0)
        return QString();
    const QString folder = language == ArticleLanguage::Chinese ? QStringLiteral("chinese/article/")
                                                                : QStringLiteral("english/article/");
    // The parsed numbers are used, not the texts: a lesson " 07 " gives "7.txt".
    return folder + QString::number(type) + u'/' + QString::number(number) + QStringLiteral(".txt");
}

LessonText LoadLessonText(ArticleLanguage language, const QString& lessonType, const QString& lesson) {
    LessonText out;
    const QString name = LessonFileName(language, lessonType, lesson);
    if (name.isEmpty()) {
        // The raw texts go in through a single arg call, so a "%4" inside one of them stays as it
        // is instead of being replaced.
        out.problem = QStringLiteral("找不到课程文件：%1的类型“%2”、课程“%3”不在范围内（类型 0 到 5，课程 1 到 30）。\n%4")
                          .arg(languageName(language), lessonType, lesson, kChooseOther);
        return out;
    }
    const QString which = QStringLiteral("%1 %2 课程%3（%4）")
                              .arg(languageName(language), ArticleTypeName(ParseLessonType(lessonType)))
                              .arg(ParseLessonNumber(lesson))
                              .arg(name);
    const QString path = ProgramFile(name);
    QString text;
    switch (ReadTextFile(path, kMaxLessonBytes, &text, true)) {
    case FileProblem::None:
        break;
    case FileProblem::Missing:
        out.problem = QStringLiteral("找不到课程文件：%1。\n%2").arg(which, kChooseOther);
        return out;
    case FileProblem::NotAFile:
        out.problem = QStringLiteral("课程文件的位置上是一个文件夹或特殊文件，不是普通文件：%1。\n%2")
                          .arg(which, kChooseOther);
        return out;
    case FileProblem::TooLarge:
        out.problem = QStringLiteral("课程文件太大（超过 %1），不是一篇课文：%2。\n%3")
                          .arg(QString::fromUtf16(kMaxLessonSizeText), which, kChooseOther);
        return out;
    case FileProblem::Unreadable:
        qCWarning(lcArticles, "could not read the lesson file %s", qUtf8Printable(QDir::toNativeSeparators(path)));
        out.problem = QStringLiteral("无法读取课程文件：%1。\n%2").arg(which, kChooseOther);
        return out;
    }
    if (LooksBinary(text)) {
        out.problem = QStringLiteral("课程文件不是文本文件（可能已损坏）：%1。\n%2").arg(which, kChooseOther);
        return out;
    }
    if (text.startsWith(QStringLiteral("{\\rtf"))) {
        out.problem = QStringLiteral("课程文件不是纯文本：%1。\n%2").arg(which, kChooseOther);
        return out;
    }
    // Must come before the empty check: a Chinese file of nothing but line breaks then counts as
    // empty.
    if (language == ArticleLanguage::Chinese) {
        text.remove(u'\r');
        text.remove(u'\n');
    }
    if (text.isEmpty()) {
        out.problem = QStringLiteral("课程文件是空的：%1。\n%2").arg(which, kChooseOther);
        return out;
    }
    out.ok = true;
    out.text = text;
    return out;
}

QString NextLessonNumber(const QString& lesson) {
    bool ok = false;
    const int n = lesson.trimmed().toInt(&ok);
    // The limit is tested before adding, so the result never exceeds kLessonsPerType: "29" gives
    // "30", "30" gives "1".
    if (!ok || n < 1 || n >= kLessonsPerType)
        return QStringLiteral("1");
    return QString::number(n + 1);
}

QString LessonCaption(const QString& lesson) { return QStringLiteral("课程") + lesson; }

int ChineseStartPosition(bool continueLast, qint32 curWord, int lessonLength) {
    if (!continueLast || curWord < 1 || curWord > lessonLength)
        return 1;
    return curWord;
}

int EnglishStartPosition(bool continueLast, qint32 curWord, const QString& text) {
    int pos = continueLast ? curWord : 1;
    if (pos < 1 || pos > text.size())
        return 1;
    // pos counts from 1, hence the index pos - 1. In "ab", CR, LF, "cd", position 4 steps back
    // over LF and CR to 2, the "b". Blank lines are crossed the same way; a text that begins with
    // line breaks stops at 1.
    while (pos > 1 && (text.at(pos - 1) == u'\r' || text.at(pos - 1) == u'\n'))
        --pos;
    return pos;
}

int HighlightLength(qint16 cursorTip) { return cursorTip != 0 ? 1 : 0; }
