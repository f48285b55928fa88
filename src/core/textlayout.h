// Text with a font and colour per character, and its division into display lines.
//
// Both are kept incrementally: an edit re-lays only the lines it touches, so the cost of
// typing, colouring or deleting at the end of a long text does not grow with the text.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>

struct CharFormat {
    QFont font;
    QColor color;
    bool operator==(const CharFormat& o) const { return color == o.color && font == o.font; }
};

struct TextRun {
    int start;
    int length;
    QFont font;
    QColor color;
};

class TextDocumentModel {
public:
    const QString& text() const { return m_text; }
    int length() const { return int(m_text.size()); }
    int formatIndexAt(int pos) const { return m_fmt.at(pos); }
    const CharFormat& format(int index) const { return m_formats.at(index); }
    int formatCount() const { return int(m_formats.size()); }
    // Index of a format, added to the table when new.
    int intern(const CharFormat& f);

    void replace(int start, int count, const QString& text, int format);
    void setFormat(int start, int count, int format);
    // Applies a change to the formats of a range (colour or font only).
    template <typename F>
    void changeFormat(int start, int count, F&& change) {
        for (int i = start; i < start + count && i < length(); ++i) {
            CharFormat f = m_formats.at(m_fmt.at(i));
            change(f);
            m_fmt[i] = quint16(intern(f));
        }
    }
    QVector<TextRun> runs() const;

private:
    QString m_text;
    QVector<quint16> m_fmt;
    QVector<CharFormat> m_formats;
};

class TextLineLayout {
public:
    // wrapWidth <= 0: lines break only at line ends.
    void setWrapWidth(int width) { m_wrapWidth = width; }
    int wrapWidth() const { return m_wrapWidth; }
    // Lays out the whole text.
    void relayoutAll(const TextDocumentModel& doc);
    // Re-lays after doc had `removed` characters at `pos` replaced by `inserted` ones.
    void relayoutEdit(const TextDocumentModel& doc, int pos, int removed, int inserted);
    // Re-lays after the formats (not the text) of a range changed.
    void relayoutFormats(const TextDocumentModel& doc, int pos, int count);

    int lineCount() const { return int(m_starts.size()); }
    int lineStart(int line) const { return m_starts.at(line); }
    // End of a line's visible characters (before its line break).
    int lineEnd(const TextDocumentModel& doc, int line) const;
    int lineOf(int pos) const;
    qreal advance(const TextDocumentModel& doc, int pos) const;
    void clearMetrics() { m_advances.clear(); }

private:
    // Start of the line after the one starting at s; -1 when that line runs to the end.
    int nextLineStart(const TextDocumentModel& doc, int s) const;

    QVector<int> m_starts{0};
    int m_wrapWidth = 0;
    mutable QHash<quint64, qreal> m_advances;
};
