// The article lesson library: where the lessons of the two article windows live, how the
// current lesson is read and advanced, and where practice starts when a window opens.
//
// Lessons are text files in two folder trees of the program folder:
//     chinese/article/<type>/<lesson>.txt    english/article/<type>/<lesson>.txt
// with the type a digit 0 to 5 and the lesson a number 1 to 30. File names are built from
// these two numbers only, so no settings value can name a file elsewhere. No widgets here.
#pragma once

#include <QString>
#include <QtGlobal>

enum class ArticleLanguage { Chinese, English };

constexpr int kArticleTypes = 6;
constexpr int kLessonsPerType = 30;

// The lesson settings of one language, the fields of Settings.WuBiArt or Settings.EngArt.
struct ArticleSettings {
    QString& Lesson;
    QString& LessonType;
    qint16& ContinueLast;
    qint16& CursorTip;
    qint32& CurWord;
    QString section;  // "WuBiArt" or "EngArt"
};
ArticleSettings ArticleSettingsOf(ArticleLanguage language);

// Name of an article type ("格言" ... "杂项"); empty outside 0 to 5.
QString ArticleTypeName(int type);

// The type digit and the lesson number read from their texts (blanks around them allowed);
// -1 when the text is not a number in range.
int ParseLessonType(const QString& text);
int ParseLessonNumber(const QString& text);

// Path of a lesson file relative to the program folder ("chinese/article/2/7.txt"); empty
// when the type or the lesson is not a number in range.
QString LessonFileName(ArticleLanguage language, const QString& lessonType, const QString& lesson);

// A lesson as a practice window uses it.
struct LessonText {
    bool ok = false;
    // The reference text: the file's text with CR LF line ends; Chinese lessons without any
    // CR or LF, as one continuous run of characters.
    QString text;
    // Why there is no lesson, in Chinese, for the reference box; empty when ok.
    QString problem;
    int length() const { return int(text.size()); }
};

// Reads the lesson named by the type and lesson texts. A missing, unreadable, empty, binary,
// too large (over kMaxLessonBytes) or rich-text file, or a folder or special file in its
// place, gives no lesson and a message that names it and says what is wrong.
LessonText LoadLessonText(ArticleLanguage language, const QString& lessonType, const QString& lesson);

// The lesson after the given one: a number from 1 to 29 is followed by the next number;
// 30, anything larger or smaller, and anything that is not a number by "1".
QString NextLessonNumber(const QString& lesson);

// The lesson caption: "课程" followed by the lesson text.
QString LessonCaption(const QString& lesson);

// Where practice starts when a window opens (positions count from 1).
// Chinese: the first character still to type: CurWord when continuing, else 1; a CurWord
// outside the lesson (from another lesson, or just past the end of a finished one) starts
// at 1.
int ChineseStartPosition(bool continueLast, qint32 curWord, int lessonLength);
// English: the last character typed before, which is typed again: CurWord when continuing,
// else 1 (1 also outside the lesson); from a line break it moves back to the last character
// of the line before it.
int EnglishStartPosition(bool continueLast, qint32 curWord, const QString& text);

// Number of reference characters highlighted at the typing position: CursorTip as 0 or 1.
int HighlightLength(qint16 cursorTip);
