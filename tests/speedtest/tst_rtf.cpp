// The rich-text reader and writer of free input.
#include <QtTest>

#include "speedtest/rtf.h"

class TestRtf : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsRuns();
    void readsWordProcessorFile();
    void readsCodePageOfFont();
    void passesOverUnknownDestinations();
    void rejectsWhatIsNotRtf();
};

static RtfCharStyle style(const QString& family, double size, const QColor& color = QColor()) {
    RtfCharStyle s;
    s.family = family;
    s.pointSize = size;
    s.color = color;
    return s;
}

void TestRtf::roundTripKeepsRuns() {
    RtfCharStyle boldRed = style("宋体", 12, QColor(255, 0, 0));
    boldRed.bold = true;
    RtfCharStyle allOn = style("Courier New", 10.5, QColor(0, 0, 255));
    allOn.italic = allOn.underline = allOn.strikeOut = true;
    const QVector<RtfRun> runs = {
        {QStringLiteral("汉字 and {braces} \\ back"), boldRed},
        {QStringLiteral("second\r\nline\twith tab"), allOn},
        // a character beyond the 16-bit range (a surrogate pair) and a code unit above 32767
        {QStringLiteral("𠀀 \uFF01 é"), style("宋体", 14)},
        {QStringLiteral("\r\n"), style("宋体", 14, QColor(0, 128, 0))},
    };
    const QByteArray data = WriteRtf(runs);
    QVERIFY(LooksLikeRtf(data));
    for (char c : data)  // plain 7-bit file
        QVERIFY(uchar(c) < 0x80);

    QVector<RtfRun> back;
    QVERIFY(ReadRtf(data, &back));
    QCOMPARE(back.size(), runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        QCOMPARE(back[i].text, runs[i].text);
        QCOMPARE(back[i].style.family, runs[i].style.family);
        QCOMPARE(back[i].style.pointSize, runs[i].style.pointSize);
        QCOMPARE(back[i].style.bold, runs[i].style.bold);
        QCOMPARE(back[i].style.italic, runs[i].style.italic);
        QCOMPARE(back[i].style.underline, runs[i].style.underline);
        QCOMPARE(back[i].style.strikeOut, runs[i].style.strikeOut);
        QCOMPARE(back[i].style.color, runs[i].style.color);
    }
}

// As a Chinese word processor writes it: GBK bytes in \'xx, an ASCII trail byte written
// literally, \u with a two-byte fallback, a font table with a \* alternative name, a colour
// table with the automatic colour first, \plain, \par.
void TestRtf::readsWordProcessorFile() {
    const QByteArray data =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052"
        "{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset134 \\'cb\\'ce\\'cc\\'e5{\\*\\falt SimSun};}"
        "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f0\\fs24\\lang2052 \\'c4\\'e3\\'ba\\'c3\\cf1\\b "
        "\\'81@\\b0\\cf0\\par\r\n"
        "\\f1\\fs20\\uc2\\u27721\\'ba\\'ba\\u23383\\'d7\\'d6 plain\\i  it\\i0\\par\r\n"
        "\\plain\\cf2\\ul under\\ulnone\\strike  gone\\strike0\\tab end\\emdash\\par\r\n}\r\n";
    QVector<RtfRun> runs;
    QVERIFY(ReadRtf(data, &runs));
    QCOMPARE(RtfRunsText(runs),
             QStringLiteral("你好丂\r\n汉字 plain it\r\nunder gone\tend—\r\n"));
    QCOMPARE(runs[0].text, QStringLiteral("你好"));
    QCOMPARE(runs[0].style.family, QStringLiteral("宋体"));
    QCOMPARE(runs[0].style.pointSize, 12.0);
    QVERIFY(!runs[0].style.color.isValid());
    QCOMPARE(runs[1].text, QStringLiteral("丂"));
    QVERIFY(runs[1].style.bold);
    QCOMPARE(runs[1].style.color, QColor(255, 0, 0));
    const auto find = [&](const QString& text) {
        for (const RtfRun& r : runs)
            if (r.text.contains(text))
                return r;
        return RtfRun{};
    };
    QCOMPARE(find("汉字").style.family, QStringLiteral("Arial"));
    QCOMPARE(find("汉字").style.pointSize, 10.0);
    QVERIFY(find(" it").style.italic);
    QVERIFY(!find("汉字").style.italic);
    QVERIFY(find("under").style.underline);
    QCOMPARE(find("under").style.color, QColor(0, 0, 255));
    QCOMPARE(find("under").style.family, QStringLiteral("宋体"));  // \plain: default font
    QVERIFY(find("gone").style.strikeOut);
    QVERIFY(!find("end").style.strikeOut);
}

// \'xx bytes of text in a Chinese font are GBK even when the document's code page is Western.
void TestRtf::readsCodePageOfFont() {
    const QByteArray data = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times;}"
                            "{\\f1\\fnil\\fcharset134 SimSun;}}"
                            "\\f0 caf\\'e9 \\f1\\'d6\\'d0\\'ce\\'c4\\par}";
    QVector<RtfRun> runs;
    QVERIFY(ReadRtf(data, &runs));
    QCOMPARE(RtfRunsText(runs), QStringLiteral("café 中文\r\n"));
}

void TestRtf::passesOverUnknownDestinations() {
    const QByteArray data =
        "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title Secret}{\\author Someone}}"
        "{\\*\\unknowngroup hidden {nested hidden}}"
        "{\\pict\\pngblip 89504e47}"
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}} text\\bin3 {}xy}";
    QVector<RtfRun> runs;
    QVERIFY(ReadRtf(data, &runs));
    QCOMPARE(RtfRunsText(runs), QStringLiteral("shown texty"));
}

void TestRtf::rejectsWhatIsNotRtf() {
    QVector<RtfRun> runs{{QStringLiteral("old"), {}}};
    QVERIFY(!ReadRtf("plain text, not rich", &runs));
    QVERIFY(runs.isEmpty());
    QVERIFY(!ReadRtf(QByteArray(), &runs));
    QVERIFY(!LooksLikeRtf("{\\rt"));
    // A document cut short is read as far as it goes.
    QVERIFY(ReadRtf("{\\rtf1 half a {\\b bold", &runs));
    QCOMPARE(RtfRunsText(runs), QStringLiteral("half a bold"));
}

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
