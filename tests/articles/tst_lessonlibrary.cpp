// The lesson library and the rules of the article windows, without windows.
#include <QRandomGenerator>
#include <QtTest>

#include "articles/engarttyping.h"
#include "articles/errortally.h"
#include "articles/lessonlibrary.h"
#include "testenv.h"

class LessonLibraryTest : public QObject {
    Q_OBJECT
private slots:
    void nextLesson_data();
    void nextLesson();
    void fileNamesOnlyFromNumbers();
    void loadingLessons();
    void lessonProblemsNameTheLesson();
    void startPositions();
    void errorTallyMatchesFullCount();
    void englishEnterAtLineEnds();
    void englishBackspace();
};

void LessonLibraryTest::nextLesson_data() {
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QString>("next");
    QTest::newRow("29") << "29" << "30";
    QTest::newRow("30") << "30" << "1";
    QTest::newRow("1") << "1" << "2";
    QTest::newRow("blanks") << " 7 " << "8";
    QTest::newRow("over 30") << "45" << "1";
    QTest::newRow("zero") << "0" << "1";
    QTest::newRow("negative") << "-5" << "1";
    QTest::newRow("not a number") << "abc" << "1";
    QTest::newRow("empty") << "" << "1";
}

void LessonLibraryTest::nextLesson() {
    QFETCH(QString, lesson);
    QFETCH(QString, next);
    QCOMPARE(NextLessonNumber(lesson), next);
    QCOMPARE(LessonCaption(next), QStringLiteral("课程") + next);
}

void LessonLibraryTest::fileNamesOnlyFromNumbers() {
    QCOMPARE(LessonFileName(ArticleLanguage::Chinese, "2", "7"), QStringLiteral("chinese/article/2/7.txt"));
    QCOMPARE(LessonFileName(ArticleLanguage::English, "5", "30"), QStringLiteral("english/article/5/30.txt"));
    QCOMPARE(LessonFileName(ArticleLanguage::English, "0", "07"), QStringLiteral("english/article/0/7.txt"));
    for (const auto& [type, lesson] : {std::pair{"6", "1"}, {"0", "31"}, {"0", "0"}, {"-1", "3"},
                                       {"../../x", "1"}, {"0", "1/../../zimbrel.ini"}, {"", ""}})
        QVERIFY2(LessonFileName(ArticleLanguage::Chinese, type, lesson).isEmpty(), lesson);
}

void LessonLibraryTest::loadingLessons() {
    TestProgramFolder folder(false);
    // Three Chinese lines of ten characters: one run of 30 characters.
    folder.writeFile("chinese/article/1/3.txt",
                     "春眠不觉晓处处闻啼鸟\r\n夜来风雨声花落知多少\r\n床前明月光疑是地上霜\r\n");
    LessonText zh = LoadLessonText(ArticleLanguage::Chinese, "1", "3");
    QVERIFY(zh.ok);
    QCOMPARE(zh.length(), 30);
    QCOMPARE(zh.text.mid(8, 4), QStringLiteral("啼鸟夜来"));

    // Three English lines of ten characters ending in CR LF: 36 characters; a file with
    // Linux line ends reads the same.
    folder.writeFile("english/article/0/1.txt", "abcdefghij\r\nklmnopqrst\r\nuvwxyzabcd\r\n");
    folder.writeFile("english/article/0/2.txt", "abcdefghij\nklmnopqrst\nuvwxyzabcd\n");
    for (const char* lesson : {"1", "2"}) {
        const LessonText en = LoadLessonText(ArticleLanguage::English, "0", lesson);
        QVERIFY(en.ok);
        QCOMPARE(en.length(), 36);
        QCOMPARE(en.text.mid(10, 2), QStringLiteral("\r\n"));
    }
    // A file from a Chinese Windows system (GB18030) reads as its characters.
    folder.writeFile("chinese/article/0/1.txt", QStringEncoder("GB18030").encode(QStringLiteral("中文课程\r\n")));
    QCOMPARE(LoadLessonText(ArticleLanguage::Chinese, "0", "1").text, QStringLiteral("中文课程"));
}

void LessonLibraryTest::lessonProblemsNameTheLesson() {
    TestProgramFolder folder(false);
    folder.writeFile("chinese/article/0/2.txt", "{\\rtf1\\ansi 富文本}");
    folder.writeFile("chinese/article/0/3.txt", "\r\n\r\n");
    QDir().mkpath(folder.file("chinese/article/0/4.txt"));  // a folder where the file should be
    struct Case { const char* type; const char* lesson; const char* says; const char* names; };
    const Case cases[] = {
        {"0", "1", "找不到课程文件：", "chinese/article/0/1.txt"},
        {"0", "2", "课程文件不是纯文本：", "chinese/article/0/2.txt"},
        {"0", "3", "课程文件是空的：", "chinese/article/0/3.txt"},
        {"0", "4", "课程文件的位置上是一个文件夹或特殊文件", "chinese/article/0/4.txt"},
        {"9", "1", "找不到课程文件：", "“9”"},
        {"0", "abc", "找不到课程文件：", "“abc”"},
    };
    for (const Case& c : cases) {
        const LessonText t = LoadLessonText(ArticleLanguage::Chinese, c.type, c.lesson);
        QVERIFY(!t.ok);
        QVERIFY(t.text.isEmpty());
        QVERIFY2(t.problem.startsWith(QString::fromUtf8(c.says)), qPrintable(t.problem));
        QVERIFY2(t.problem.contains(QString::fromUtf8(c.names)), qPrintable(t.problem));
    }
}

void LessonLibraryTest::startPositions() {
    struct Zh { bool cont; int curWord; int length; int start; };
    const Zh zh[] = {{false, 250, 300, 1}, {true, 101, 300, 101}, {true, 300, 300, 300},
                     {true, 301, 300, 1}, {true, 0, 300, 1}, {true, -4, 300, 1}};
    for (const Zh& c : zh)
        QCOMPARE(ChineseStartPosition(c.cont, c.curWord, c.length), c.start);

    // English: the last character typed is typed again; from a line break back to the end
    // of the line before it.
    const QString text = QStringLiteral("ab\r\ncd\r\n\r\nef");
    struct En { bool cont; int curWord; int start; };
    const En en[] = {{false, 5, 1}, {true, 5, 5}, {true, 3, 2}, {true, 4, 2},
                     {true, 9, 6}, {true, 12, 12}, {true, 13, 1}, {true, 0, 1}};
    for (const En& c : en)
        QCOMPARE(EnglishStartPosition(c.cont, c.curWord, text), c.start);
    QCOMPARE(EnglishStartPosition(true, 1, QStringLiteral("\r\nab")), 1);
}

// The tally is kept from change to change; its count must always be that of comparing the
// whole input again, whatever the edits.
void LessonLibraryTest::errorTallyMatchesFullCount() {
    QString reference;
    for (int i = 0; i < 400; ++i)
        reference += QChar(0x4E00 + i % 50);
    QRandomGenerator random(7);
    for (int start : {1, 37}) {
        ErrorTally tally;
        QString input;
        for (int step = 0; step < 3000; ++step) {
            const int kind = random.bounded(10);
            const int room = int(reference.size()) - (start - 1);
            if (kind < 6 && input.size() < room) {
                // type one to four characters, now and then a wrong one
                const int count = 1 + random.bounded(4);
                for (int i = 0; i < count && input.size() < room; ++i) {
                    const QChar right = reference.at(start - 1 + input.size());
                    input += random.bounded(5) == 0 ? QChar(0x4E00 + random.bounded(50)) : right;
                }
            } else if (kind < 9 && !input.isEmpty()) {
                input.chop(1 + random.bounded(qMin<int>(3, input.size())));
            } else if (!input.isEmpty()) {
                // an input method rewrites a character it committed earlier
                input[random.bounded(int(input.size()))] = QChar(0x4E00 + random.bounded(50));
            }
            tally.update(input, reference, start);
            QCOMPARE(tally.errors(), CountWrongChars(input, reference, start));
            QCOMPARE(tally.length(), int(input.size()));
        }
    }
    // Characters past the end of the reference are wrong.
    QCOMPARE(CountWrongChars(QStringLiteral("abc"), QStringLiteral("ab"), 1), 1);
}

void LessonLibraryTest::englishEnterAtLineEnds() {
    using Key = EnglishArticleTyping::Key;
    const QString text = QStringLiteral("ab\r\ncd");  // L = 6
    EnglishArticleTyping t;
    t.begin(text, 1);
    QCOMPARE(t.enter(), Key::Refused);  // in the middle of a line
    QCOMPARE(t.character(), Key::Accepted);
    QCOMPARE(t.character(), Key::Accepted);
    QCOMPARE(t.position(), 3);
    QCOMPARE(t.character(), Key::Refused);  // the line must be ended with Enter
    QCOMPARE(t.enter(), Key::Accepted);
    QCOMPARE(t.position(), 5);
    QCOMPARE(t.curWord(), 3);
    QCOMPARE(t.enter(), Key::LessonComplete);  // at position 5, although c and d are untyped
    QCOMPARE(t.character(), Key::Accepted);
    QCOMPARE(t.enter(), Key::LessonComplete);  // at position 6, d untyped

    // Without a final line break: the last character asks for Enter; more letters are refused.
    t.begin(QStringLiteral("ab"), 1);
    QCOMPARE(t.character(), Key::Accepted);
    QVERIFY(!t.promptEnter());
    QCOMPARE(t.character(), Key::Accepted);
    QVERIFY(t.promptEnter());
    QCOMPARE(t.character(), Key::Refused);
    QCOMPARE(t.position(), 3);
    QCOMPARE(t.enter(), Key::LessonComplete);
    // The same when the practice resumed in the middle of the text.
    t.begin(QStringLiteral("abc"), 2);
    QCOMPARE(t.character(), Key::Accepted);
    QCOMPARE(t.character(), Key::Accepted);
    QCOMPARE(t.character(), Key::Refused);
    QVERIFY(t.promptEnter());
    QCOMPARE(t.position(), 4);
}

void LessonLibraryTest::englishBackspace() {
    EnglishArticleTyping t;
    t.begin(QStringLiteral("ab\r\ncd"), 1);
    QVERIFY(!t.backspace(QChar()));  // nothing typed since the start
    t.character();
    QVERIFY(t.judge(u'a'));
    t.character();
    QVERIFY(!t.judge(u'x'));
    QCOMPARE(t.typed(), 2);
    QCOMPARE(t.correct(), 1);
    QVERIFY(t.backspace(u'x'));  // a wrong character: the typed count only
    QCOMPARE(t.typed(), 1);
    QCOMPARE(t.correct(), 1);
    t.character();
    QVERIFY(t.judge(u'b'));
    QCOMPARE(t.enter(), EnglishArticleTyping::Key::Accepted);
    QVERIFY(t.judge(u'\n'));  // the line break counts once, as typed right
    QCOMPARE(t.typed(), 3);
    QCOMPARE(t.correct(), 3);
    QVERIFY(t.backspace(u'\n'));  // back to the CR; no count changes
    QCOMPARE(t.position(), 3);
    QCOMPARE(t.typed(), 3);
    QCOMPARE(t.correct(), 3);
    QVERIFY(t.backspace(u'b'));  // a right character: both counts
    QCOMPARE(t.typed(), 2);
    QCOMPARE(t.correct(), 2);
    QVERIFY(t.backspace(u'a'));
    QCOMPARE(t.position(), 1);
    QVERIFY(!t.backspace(QChar()));
}

QTEST_MAIN(LessonLibraryTest)
#include "tst_lessonlibrary.moc"
