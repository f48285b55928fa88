/*
 * Keeps a text with one format index per UTF-16 unit, and a sorted list of the positions where its
 * display lines start. An edit goes to the document first and then to the layout, which reads the
 * changed text and re-lays until its line starts match the old ones again. A new wrap width needs
 * relayoutAll(), since relayoutEdit() takes over later line starts unmeasured.
 */
#include "core/textlayout.h"

#include <QFontMetricsF>
#include <algorithm>

// The table only grows, so an index stays valid as long as the document; equal formats share one
// index, which lets runs() compare indices alone.
int TextDocumentModel::intern(const CharFormat& f) {
    for (int i = 0; i < m_formats.size(); ++i)
        if (m_formats.at(i) == f)
            return i;
    m_formats.push_back(f);
    return int(m_formats.size()) - 1;
}

void TextDocumentModel::replace(int start, int count, const QString& text, int format) {
    start = std::clamp(start, 0, length());
    // Clamped after start, whose final value sets the room left: with 10 characters, start 8 and
    // count 5 remove 2.
    count = std::clamp(count, 0, length() - start);
    m_text.replace(start, count, text);
    m_fmt.remove(start, count);
    m_fmt.insert(start, text.size(), quint16(format));
}

void TextDocumentModel::setFormat(int start, int count, int format) {
    for (int i = std::max(0, start); i < start + count && i < length(); ++i)
        m_fmt[i] = quint16(format);
}

QVector<TextRun> TextDocumentModel::runs() const {
    QVector<TextRun> out;
    int i = 0;
    while (i < length()) {
        const int f = m_fmt.at(i);
        int j = i + 1;
        while (j < length() && m_fmt.at(j) == f)
            ++j;
        out.push_back({i, j - i, m_formats.at(f).font, m_formats.at(f).color});
        i = j;
    }
    return out;
}

// ---------------------------------------------------------------------------------------

qreal TextLineLayout::advance(const TextDocumentModel& doc, int pos) const {
    const QChar c = doc.text().at(pos);
    if (c == u'\r' || c == u'\n')
        return 0;
    const int f = doc.formatIndexAt(pos);
    // The key holds the format's index, not its font, so cached widths fit one document's format
    // table until clearMetrics().
    const quint64 key = (quint64(f) << 32) | c.unicode();
    auto it = m_advances.constFind(key);
    if (it != m_advances.constEnd())
        return *it;
    const qreal w = QFontMetricsF(doc.format(f).font).horizontalAdvance(c);
    m_advances.insert(key, w);
    return w;
}

int TextLineLayout::nextLineStart(const TextDocumentModel& doc, int s) const {
    const QString& t = doc.text();
    const int n = int(t.size());
    qreal x = 0;
    int lastSpaceBreak = -1;
    for (int i = s; i < n; ++i) {
        const QChar c = t.at(i);
        if (c == u'\r') {
            if (i + 1 < n && t.at(i + 1) == u'\n')
                return i + 2;
            return i + 1;
        }
        if (c == u'\n')
            return i + 1;
        const qreal w = advance(doc, i);
        // i > s puts at least one character on a line, so even a tiny width moves on. A blank may
        // hang past the edge. At width 50 with characters 10 wide, "abc defgh" overflows at e and
        // breaks at 4.
        if (m_wrapWidth > 0 && x + w > m_wrapWidth && i > s && c != u' ') {
            // Break after the last blank of the line when there is one, else here.
            return lastSpaceBreak > s ? lastSpaceBreak : i;
        }
        x += w;
        if (c == u' ' || c.unicode() >= 0x2E80)  // after a blank or a CJK character
            lastSpaceBreak = i + 1;
    }
    return -1;
}

void TextLineLayout::relayoutAll(const TextDocumentModel& doc) {
    m_starts.clear();
    m_starts.push_back(0);
    int s = 0;
    while ((s = nextLineStart(doc, s)) >= 0)
        m_starts.push_back(s);
}

void TextLineLayout::relayoutEdit(const TextDocumentModel& doc, int pos, int removed, int inserted) {
    const int delta = inserted - removed;
    const int editEndNew = pos + inserted;
    // Restart from the line before the edited one: a shorter word may now fit there.
    int k = int(std::upper_bound(m_starts.begin(), m_starts.end(), pos) - m_starts.begin()) - 1;
    k = std::max(0, k - 1);

    // Old line starts past the removed text, shifted to where they lie now.
    QVector<int> tail;
    for (int i = k + 1; i < m_starts.size(); ++i)
        if (m_starts.at(i) > pos + removed)
            tail.push_back(m_starts.at(i) + delta);
    m_starts.resize(k + 1);

    int s = m_starts.at(k);
    int ti = 0;
    while (true) {
        const int ns = nextLineStart(doc, s);
        if (ns < 0)
            break;
        while (ti < tail.size() && tail.at(ti) < ns)
            ++ti;
        // nextLineStart() looks only forward, so one shared start past the edit means all later
        // ones agree. Inserting 2 characters at 3 in "abc\ndef\n" shifts the old starts 4 and 8 to
        // 6 and 10; the first new start is 6, so both are kept.
        if (ns >= editEndNew && ti < tail.size() && tail.at(ti) == ns) {
            // From here on the text and the line starts are as before.
            m_starts.append(tail.mid(ti));
            return;
        }
        m_starts.push_back(ns);
        s = ns;
    }
}

void TextLineLayout::relayoutFormats(const TextDocumentModel& doc, int pos, int count) {
    relayoutEdit(doc, pos, count, count);
}

int TextLineLayout::lineOf(int pos) const {
    const int k = int(std::upper_bound(m_starts.begin(), m_starts.end(), pos) - m_starts.begin()) - 1;
    return std::max(0, k);
}

int TextLineLayout::lineEnd(const TextDocumentModel& doc, int line) const {
    int end = line + 1 < m_starts.size() ? m_starts.at(line + 1) : doc.length();
    const QString& t = doc.text();
    // Stopping at the line's own start keeps an empty line from running back over the previous
    // line's break.
    while (end > m_starts.at(line) && (t.at(end - 1) == u'\n' || t.at(end - 1) == u'\r'))
        --end;
    return end;
}
