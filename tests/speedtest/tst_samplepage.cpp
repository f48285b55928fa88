// Reading the sample of the internal comparison test page by page, and counting it.
#include <QtTest>

#include <QStringEncoder>
#include <QTemporaryDir>

#include "speedtest/samplepage.h"

class TestSamplePage : public QObject {
    Q_OBJECT
private slots:
    void pagesAndTotal_data();
    void pagesAndTotal();
    void countKeepsReadingPosition();
    void readsFilesInEitherEncoding();
    void fontOfLine_data();
    void fontOfLine();
};

void TestSamplePage::pagesAndTotal_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QList<QStringList>>("pages");
    QTest::addColumn<qint64>("total");

    QTest::newRow("empty file") << QString() << QList<QStringList>{} << qint64(0);
    QTest::newRow("one line, no line end") << "abc" << QList<QStringList>{{"abc"}} << qint64(3);
    QTest::newRow("eight lines: six, then two")
        << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"
        << QList<QStringList>{{"1", "2", "3", "4", "5", "6"}, {"7", "8"}} << qint64(8);
    QTest::newRow("exactly six lines")
        << "a\nb\nc\nd\ne\nf\n" << QList<QStringList>{{"a", "b", "c", "d", "e", "f"}} << qint64(6);
    QTest::newRow("outer spaces trimmed, inner kept, tabs and full-width spaces kept")
        << "  a b  \r\n\u3000中文 \r\n\tx\r\n"
        << QList<QStringList>{{"a b", "\u3000中文", "\tx"}} << qint64(3 + 3 + 2);
    QTest::newRow("blank lines and lines of spaces are passed over")
        << "one\r\n\r\n   \r\ntwo\r\n\r\n" << QList<QStringList>{{"one", "two"}} << qint64(6);
    QTest::newRow("blank lines do not take a place on the page")
        << "1\n\n2\n3\n\n4\n5\n6\n7" << QList<QStringList>{{"1", "2", "3", "4", "5", "6"}, {"7"}}
        << qint64(7);
    QTest::newRow("lone CR line ends (old Mac files)")
        << "x\ry\rz" << QList<QStringList>{{"x", "y", "z"}} << qint64(3);
    QTest::newRow("only line breaks") << "\r\n\r\n\n" << QList<QStringList>{} << qint64(0);
}

void TestSamplePage::pagesAndTotal() {
    QFETCH(QString, content);
    QFETCH(QList<QStringList>, pages);
    QFETCH(qint64, total);
    SampleFile file;
    file.openText(content);
    QVERIFY(file.isOpen());
    QCOMPARE(CountSampleChars(file), total);
    for (const QStringList& expected : pages)
        QCOMPARE(LoadSamplePage(file), expected);
    QVERIFY(LoadSamplePage(file).isEmpty());
    QVERIFY(file.atEnd());
}

void TestSamplePage::countKeepsReadingPosition() {
    SampleFile file;
    file.openText(QStringLiteral("l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n"));
    LoadSamplePage(file);
    const int at = file.position();
    QCOMPARE(CountSampleChars(file), qint64(14));
    QCOMPARE(file.position(), at);
    QCOMPARE(LoadSamplePage(file), QStringList{"l7"});
}

void TestSamplePage::readsFilesInEitherEncoding() {
    QTemporaryDir dir;
    const QString text = QStringLiteral("予独爱莲之出淤泥而不染，\r\n濯清涟而不妖。\r\n");
    QFile gb(dir.filePath("gb.txt"));
    QVERIFY(gb.open(QIODevice::WriteOnly));
    gb.write(QStringEncoder("GB18030").encode(text));
    gb.close();
    QFile utf(dir.filePath("utf.txt"));
    QVERIFY(utf.open(QIODevice::WriteOnly));
    utf.write("\xEF\xBB\xBF" + text.toUtf8());
    utf.close();
    for (const QString& name : {QStringLiteral("gb.txt"), QStringLiteral("utf.txt")}) {
        SampleFile file;
        QVERIFY(file.open(dir.filePath(name)));
        QCOMPARE(CountSampleChars(file), qint64(12 + 7));
        QCOMPARE(LoadSamplePage(file),
                 (QStringList{"予独爱莲之出淤泥而不染，", "濯清涟而不妖。"}));
    }
    SampleFile missing;
    QVERIFY(!missing.open(dir.filePath("none.txt")));
    QVERIFY(!missing.isOpen());
}

void TestSamplePage::fontOfLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << "Hello 你好" << true;
    QTest::newRow("Chinese going on in English") << "你好 hello" << false;
    QTest::newRow("digit") << "1. 第一" << true;
    QTest::newRow("full-width letter") << "Ａbc" << false;
    QTest::newRow("Latin-1 letter") << "é" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSamplePage::fontOfLine() {
    QFETCH(QString, line);
    QFETCH(bool, english);
    QCOMPARE(SampleLineUsesEnglishFont(line), english);
}

QTEST_MAIN(TestSamplePage)
#include "tst_samplepage.moc"
