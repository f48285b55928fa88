#include "speedtest/rtf.h"

#include <QHash>
#include <QStringDecoder>
#include <cmath>

// ---------------------------------------------------------------------------------------
// Writing

namespace {

void appendEscaped(QByteArray& out, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (u == '\r' || u == '\n') {
            if (u == '\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += "\\par\r\n";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20) {
            // other control characters have no place in the text
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // RTF numbers are signed 16-bit: code units above 32767 are written negative.
            out += "\\u" + QByteArray::number(u > 32767 ? int(u) - 65536 : int(u)) + '?';
        }
    }
}

bool isAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

QByteArray WriteRtf(const QVector<RtfRun>& runs) {
    QStringList fonts;
    QVector<QColor> colors;
    for (const RtfRun& r : runs) {
        if (!r.style.family.isEmpty() && !fonts.contains(r.style.family))
            fonts << r.style.family;
        if (r.style.color.isValid()) {
            const QColor c = r.style.color.toRgb();
            bool known = false;
            for (const QColor& k : colors)
                known = known || (k.rgb() == c.rgb());
            if (!known)
                colors << c;
        }
    }
    if (fonts.isEmpty())
        fonts << QStringLiteral("宋体");

    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\r\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" +
               (isAscii(fonts[i]) ? "0 " : "134 ");
        appendEscaped(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (const QColor& c : colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ';';
    out += "}\r\n\\viewkind4\\pard\r\n";

    for (const RtfRun& r : runs) {
        if (r.text.isEmpty())
            continue;
        const RtfCharStyle& s = r.style;
        out += '{';
        if (!s.family.isEmpty())
            out += "\\f" + QByteArray::number(fonts.indexOf(s.family));
        out += "\\fs" + QByteArray::number(qMax(1, int(std::lround(s.pointSize * 2))));
        if (s.bold) out += "\\b";
        if (s.italic) out += "\\i";
        if (s.underline) out += "\\ul";
        if (s.strikeOut) out += "\\strike";
        int colorIndex = 0;
        if (s.color.isValid())
            for (int i = 0; i < colors.size(); ++i)
                if (colors[i].rgb() == s.color.toRgb().rgb())
                    colorIndex = i + 1;
        out += "\\cf" + QByteArray::number(colorIndex);
        out += ' ';
        appendEscaped(out, r.text);
        out += "}\r\n";
    }
    out += "}\r\n";
    return out;
}

// ---------------------------------------------------------------------------------------
// Reading

namespace {

enum class Destination { Text, Skip, FontTable, ColorTable };

struct ReaderState {
    Destination dest = Destination::Text;
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
    int uc = 1;
};

struct FontEntry {
    QString name;
    int codepage = 0;  // 0: the document's code page
};

int CodepageOfCharset(int charset) {
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: case 130: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

QString DecodeCodepage(const QByteArray& bytes, int codepage) {
    const char* name = "windows-1252";
    switch (codepage) {
    case 936: case 54936: return QStringDecoder("GB18030").decode(bytes);
    case 65001: return QString::fromUtf8(bytes);
    case 950: name = "Big5"; break;
    case 932: name = "Shift_JIS"; break;
    case 949: name = "windows-949"; break;
    case 874: name = "windows-874"; break;
    case 437: name = "IBM437"; break;
    case 10000: name = "macintosh"; break;
    default:
        if (codepage >= 1250 && codepage <= 1258)
            return QStringDecoder(QByteArray("windows-" + QByteArray::number(codepage)).constData())
                .decode(bytes);
        break;
    }
    QStringDecoder decoder(name);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

const QHash<QByteArray, Destination>& KnownDestinations() {
    static const QHash<QByteArray, Destination> table = [] {
        QHash<QByteArray, Destination> t;
        t.insert("fonttbl", Destination::FontTable);
        t.insert("colortbl", Destination::ColorTable);
        for (const char* skip :
             {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
              "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "listtable",
              "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl", "filetbl",
              "latentstyles", "themedata", "colorschememapping", "datastore", "mmathPr",
              "nonshppict", "shppict", "annotation", "atnid", "atnauthor", "fldinst",
              "userprops", "template", "docvar", "pgdsctbl", "bkmkstart", "bkmkend",
              "shpinst", "sp", "sn", "sv", "comment", "title", "author", "operator",
              "company", "subject", "keywords", "doccomm", "private"})
            t.insert(skip, Destination::Skip);
        return t;
    }();
    return table;
}

QChar SpecialCharacter(const QByteArray& word) {
    static const QHash<QByteArray, ushort> table = {
        {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
        {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}, {"tab", '\t'},
        {"cell", '\t'}};
    const auto it = table.find(word);
    return it == table.end() ? QChar() : QChar(*it);
}

class RtfReader {
public:
    explicit RtfReader(const QByteArray& data) : m_data(data) {}
    bool read(QVector<RtfRun>* runs);

private:
    void flushBytes();
    void appendText(const QString& text);
    void controlWord(const QByteArray& word, bool hasNumber, int number);
    void textByte(char byte);
    void commitFontName();
    RtfCharStyle currentStyle() const;
    int currentCodepage() const;

    const QByteArray& m_data;
    QVector<ReaderState> m_stack;
    ReaderState m_state;
    QByteArray m_bytes;      // undecoded text bytes
    int m_skip = 0;          // fallback characters still to skip after \uN
    int m_docCodepage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontEntry = -1;    // font being defined in the font table
    QString m_fontName;
    QVector<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;
    QVector<RtfRun> m_runs;
};

int RtfReader::currentCodepage() const {
    const auto it = m_fonts.find(m_state.dest == Destination::FontTable ? m_fontEntry : m_state.font);
    if (it != m_fonts.end() && it->codepage != 0)
        return it->codepage;
    return m_docCodepage;
}

RtfCharStyle RtfReader::currentStyle() const {
    RtfCharStyle s;
    const auto it = m_fonts.find(m_state.font);
    if (it != m_fonts.end())
        s.family = it->name;
    s.pointSize = m_state.halfPoints / 2.0;
    s.bold = m_state.bold;
    s.italic = m_state.italic;
    s.underline = m_state.underline;
    s.strikeOut = m_state.strike;
    if (m_state.color > 0 && m_state.color < m_colors.size())
        s.color = m_colors[m_state.color];
    return s;
}

void RtfReader::appendText(const QString& text) {
    if (text.isEmpty())
        return;
    if (m_state.dest == Destination::FontTable) {
        m_fontName += text;
        return;
    }
    if (m_state.dest != Destination::Text)
        return;
    const RtfCharStyle style = currentStyle();
    if (!m_runs.isEmpty() && m_runs.last().style == style)
        m_runs.last().text += text;
    else
        m_runs.push_back({text, style});
}

void RtfReader::flushBytes() {
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = m_bytes;
    m_bytes.clear();
    appendText(DecodeCodepage(bytes, currentCodepage()));
}

void RtfReader::commitFontName() {
    if (m_fontEntry >= 0) {
        QString name = m_fontName.trimmed();
        m_fonts[m_fontEntry].name = name;
    }
    m_fontName.clear();
}

void RtfReader::textByte(char byte) {
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (m_state.dest) {
    case Destination::Text:
        m_bytes += byte;
        break;
    case Destination::FontTable:
        if (byte == ';') {
            flushBytes();
            commitFontName();
        } else {
            m_bytes += byte;
        }
        break;
    case Destination::ColorTable:
        if (byte == ';') {
            if (m_red < 0 && m_green < 0 && m_blue < 0)
                m_colors << QColor();
            else
                m_colors << QColor(qBound(0, m_red, 255), qBound(0, m_green, 255),
                                   qBound(0, m_blue, 255));
            m_red = m_green = m_blue = -1;
        }
        break;
    case Destination::Skip:
        break;
    }
}

void RtfReader::controlWord(const QByteArray& word, bool hasNumber, int number) {
    if (word == "u") {
        if (m_skip > 0)
            --m_skip;  // a \u inside a fallback is itself skipped
        else if (hasNumber)
            appendText(QString(QChar(ushort(number < 0 ? number + 65536 : number))));
        m_skip = m_state.uc;
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    const auto dest = KnownDestinations().find(word);
    if (dest != KnownDestinations().end()) {
        if (m_state.dest != Destination::Skip)
            m_state.dest = *dest;
        if (*dest == Destination::FontTable) {
            m_fontEntry = -1;
            m_fontName.clear();
        }
        return;
    }
    const bool on = !hasNumber || number != 0;
    if (word == "par" || word == "line" || word == "row" || word == "sect" || word == "page") {
        appendText(QStringLiteral("\r\n"));
    } else if (const QChar c = SpecialCharacter(word); !c.isNull()) {
        appendText(QString(c));
    } else if (word == "ansicpg") {
        if (hasNumber && number > 0)
            m_docCodepage = number;
    } else if (word == "deff") {
        m_defaultFont = number;
        m_state.font = number;
        for (ReaderState& s : m_stack)
            s.font = number;
    } else if (word == "uc") {
        m_state.uc = qMax(0, number);
    } else if (word == "f") {
        if (m_state.dest == Destination::FontTable) {
            m_fontEntry = number;
            m_fontName.clear();
            m_fonts[number];
        } else {
            m_state.font = number;
        }
    } else if (word == "fcharset") {
        if (m_state.dest == Destination::FontTable && m_fontEntry >= 0)
            m_fonts[m_fontEntry].codepage = CodepageOfCharset(number);
    } else if (word == "cpg") {
        if (m_state.dest == Destination::FontTable && m_fontEntry >= 0 && number > 0)
            m_fonts[m_fontEntry].codepage = number;
    } else if (word == "red") {
        m_red = number;
    } else if (word == "green") {
        m_green = number;
    } else if (word == "blue") {
        m_blue = number;
    } else if (word == "plain") {
        m_state.font = m_defaultFont;
        m_state.halfPoints = 24;
        m_state.bold = m_state.italic = m_state.underline = m_state.strike = false;
        m_state.color = 0;
    } else if (word == "fs") {
        if (number > 0)
            m_state.halfPoints = number;
    } else if (word == "b") {
        m_state.bold = on;
    } else if (word == "i") {
        m_state.italic = on;
    } else if (word == "strike" || word == "striked") {
        m_state.strike = on;
    } else if (word == "ulnone") {
        m_state.underline = false;
    } else if (word == "ul" || (word.startsWith("ul") && word != "ulc")) {
        m_state.underline = on;
    } else if (word == "cf") {
        m_state.color = number;
    }
}

bool RtfReader::read(QVector<RtfRun>* runs) {
    runs->clear();
    if (!LooksLikeRtf(m_data))
        return false;
    qsizetype i = 0;
    const qsizetype n = m_data.size();
    while (i < n && m_data[i] != '{')
        ++i;
    bool started = false;
    while (i < n) {
        const char c = m_data[i];
        if (c == '{') {
            flushBytes();
            m_skip = 0;
            if (started)
                m_stack.push_back(m_state);
            started = true;
            ++i;
            // "{\*\word": a destination this reader may not know; pass over the group.
            if (i + 1 < n && m_data[i] == '\\' && m_data[i + 1] == '*') {
                m_state.dest = Destination::Skip;
                i += 2;
            }
        } else if (c == '}') {
            flushBytes();
            m_skip = 0;
            if (m_state.dest == Destination::FontTable && !m_fontName.trimmed().isEmpty())
                commitFontName();
            if (m_stack.isEmpty())
                break;  // the end of the document
            m_state = m_stack.takeLast();
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= n)
                break;
            const char d = m_data[i];
            if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
                const qsizetype start = i;
                while (i < n && i - start < 32 &&
                       ((m_data[i] >= 'a' && m_data[i] <= 'z') || (m_data[i] >= 'A' && m_data[i] <= 'Z')))
                    ++i;
                const QByteArray word = m_data.mid(start, i - start);
                bool negative = false;
                bool hasNumber = false;
                qint64 number = 0;
                if (i < n && m_data[i] == '-' && i + 1 < n && m_data[i + 1] >= '0' && m_data[i + 1] <= '9') {
                    negative = true;
                    ++i;
                }
                while (i < n && m_data[i] >= '0' && m_data[i] <= '9') {
                    hasNumber = true;
                    if (number < 100000000)
                        number = number * 10 + (m_data[i] - '0');
                    ++i;
                }
                if (i < n && m_data[i] == ' ')
                    ++i;
                const int value = int(negative ? -number : number);
                if (word == "bin") {
                    // binary data: pass over it, no further than the end of the document
                    flushBytes();
                    i += qMin(n - i, qMax<qsizetype>(0, negative ? 0 : number));
                    continue;
                }
                flushBytes();
                controlWord(word, hasNumber, value);
            } else if (d == '\'') {
                if (i + 2 < n) {
                    bool ok = false;
                    const int value = m_data.mid(i + 1, 2).toInt(&ok, 16);
                    i += 3;
                    if (ok)
                        textByte(char(value));
                } else {
                    i = n;
                }
            } else if (d == '\\' || d == '{' || d == '}') {
                textByte(d);
                ++i;
            } else if (d == '~') {
                flushBytes();
                if (m_skip > 0) --m_skip; else appendText(QString(QChar(0x00A0)));
                ++i;
            } else if (d == '\r' || d == '\n') {
                flushBytes();
                if (m_skip > 0) --m_skip; else appendText(QStringLiteral("\r\n"));
                ++i;
            } else if (d == '*') {
                m_state.dest = Destination::Skip;
                ++i;
            } else {
                // \- optional hyphen, \_ non-breaking hyphen, \| \: index marks
                flushBytes();
                if (m_skip > 0)
                    --m_skip;
                else if (d == '_')
                    appendText(QStringLiteral("-"));
                ++i;
            }
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else {
            textByte(c);
            ++i;
        }
    }
    flushBytes();
    // Drop runs that hold nothing.
    for (const RtfRun& r : m_runs)
        if (!r.text.isEmpty())
            runs->push_back(r);
    return true;
}

} // namespace

bool LooksLikeRtf(const QByteArray& data) {
    int i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

bool ReadRtf(const QByteArray& data, QVector<RtfRun>* runs) {
    RtfReader reader(data);
    return reader.read(runs);
}

QString RtfRunsText(const QVector<RtfRun>& runs) {
    QString text;
    for (const RtfRun& r : runs)
        text += r.text;
    return text;
}
