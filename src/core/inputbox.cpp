/*
 * Draws and edits a text box: text and character formats live in m_doc, display lines in m_layout,
 * and the selection is the span between two offsets, caret and anchor. Typing, pasting,
 * input-method commits and setSelText() go through replaceRange(), which changes the document,
 * then the layout, then scroll bars and view, and lastly emits the signals. Painting, hit testing
 * and caret movement measure through the layout, so it has to follow each edit before anything is
 * measured. setText() and appendText() change the document directly and skip the single-line and
 * length limits of replaceRange().
 */
#include "core/inputbox.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>

namespace {
// Blank pixels between viewport edge and text. Wrap width, charRect(), positionAt(), scroll ranges
// and painting have to agree on it, or clicks and caret miss the characters.
constexpr int kMargin = 3;
// How far a glyph may reach beyond its advance (italics, accents); repaints reach this far.
constexpr int kOverhang = 4;

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// The caret never splits a character of two code units: a CR LF line break or a surrogate
// pair (a character outside the BMP) is stepped over, selected and deleted whole.
bool insidePair(const QString& t, int pos) {
    // The two ends of the text have a character on one side only, so they cannot split a pair, and
    // both at() calls below stay in range.
    if (pos <= 0 || pos >= t.size())
        return false;
    const QChar before = t.at(pos - 1), after = t.at(pos);
    return (before == u'\r' && after == u'\n') || (before.isHighSurrogate() && after.isLowSurrogate());
}

// pos taken out of a pair it falls inside: to the pair's start, or with forward its end.
int outOfPair(const QString& t, int pos, bool forward) {
    if (!insidePair(t, pos))
        return pos;
    // In "a\r\nb" position 2 lies between CR and LF: it becomes 3 going forward and 1 going back.
    return forward ? pos + 1 : pos - 1;
}

// The caret position one character before pos (0 stays 0).
int previousCaretPosition(const QString& t, int pos) { return outOfPair(t, qMax(0, pos - 1), false); }

// The caret position one character after pos (the end stays the end).
int nextCaretPosition(const QString& t, int pos) {
    // From 1 in "a\r\nb" the plain step gives 2, inside the line break, so the result is 3.
    return outOfPair(t, qMin(int(t.size()), pos + 1), true);
}
} // namespace

InputBox::InputBox(QWidget* parent) : QAbstractScrollArea(parent) {
    m_defaultFormat.font = font();
    m_defaultFormat.color = Qt::black;
    m_doc.intern(m_defaultFormat);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    // The bar is hidden, yet its value is still the horizontal offset: contentOffset() reads it,
    // and ensureVisible() and keepAhead() move it in a single-line box.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent fills what it exposes; lets scrolling blit
    setFrameShape(QFrame::StyledPanel);
    // Kept at 1 or more even while the viewport is tiny, because 0 is the width setMultiLine()
    // passes for a box that does not wrap.
    m_layout.setWrapWidth(qMax(1, viewport()->width() - 2 * kMargin));
}

// --- text -------------------------------------------------------------------------------

void InputBox::setText(const QString& text) {
    const int fmt = m_doc.intern(m_defaultFormat);
    m_doc.replace(0, m_doc.length(), text, fmt);
    m_layout.relayoutAll(m_doc);
    m_typingFormat = -1;
    // Set directly, so that SelChange goes out once, after Change, even when the caret was at 0
    // already.
    m_caret = m_anchor = 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    emit Change();
    emit SelChange();
}

// A valid colour is combined with the font of the last character; an invalid one gives the default
// format whole. After large blue text, red appends large red text, while QColor() appends in the
// box's own font and colour. Caret and selection stay where they are, so SelChange is not emitted.
void InputBox::appendText(const QString& text, const QColor& color) {
    CharFormat f = m_doc.length() ? m_doc.format(m_doc.formatIndexAt(m_doc.length() - 1)) : m_defaultFormat;
    if (color.isValid())
        f.color = color;
    else
        f = m_defaultFormat;
    const int at = m_doc.length();
    m_doc.replace(at, 0, text, m_doc.intern(f));
    m_layout.relayoutEdit(m_doc, at, 0, int(text.size()));
    updateScrollBars();
    updateFrom(qMax(0, at - 1));
    emit Change();
}

// Change and SelChange are emitted inside setText(), so their handlers run while the text still
// has the default format.
void InputBox::setRuns(const QString& text, const QVector<TextRun>& runs) {
    setText(text);
    // Runs are applied in order: where two overlap the later one wins, and characters outside
    // every run keep the default format.
    for (const TextRun& r : runs)
        m_doc.setFormat(r.start, r.length, m_doc.intern(CharFormat{r.font, r.color}));
    // The runs may bring other fonts, and with them other widths, so the line wrapping done by
    // setText() no longer holds.
    m_layout.clearMetrics();
    m_layout.relayoutAll(m_doc);
    updateScrollBars();
    viewport()->update();
}

// Replaces count characters from start and leaves the caret behind the insertion with nothing
// selected. start and count are not clamped here, so callers pass a range inside the text.
// Read-only is not checked either: the key and input-method handlers do that, which lets
// setSelText() change a read-only box.
void InputBox::replaceRange(int start, int count, const QString& text, int format) {
    QString insert = text;
    if (!m_multiLine) {
        insert.remove(u'\r');
        insert.remove(u'\n');
    }
    if (m_maxLength > 0) {
        // With a limit of 10 and 3 of 9 characters selected, room is 10 - (9 - 3) = 4. Text put in
        // by setText() may exceed the limit; room can then be negative, which empties the
        // insertion but still lets the removal go ahead.
        const int room = m_maxLength - (m_doc.length() - count);
        if (room < insert.size())
            insert.truncate(qMax(0, room));
    }
    if (count == 0 && insert.isEmpty())
        return;
    m_doc.replace(start, count, insert, format);
    // The layout gets the size of insert, not of text, since the limits above may have shortened
    // it. This has to come before the repaints and scrolling below, which measure through the
    // layout.
    m_layout.relayoutEdit(m_doc, start, count, int(insert.size()));
    const int oldCaret = m_caret, oldAnchor = m_anchor;
    m_caret = m_anchor = start + int(insert.size());
    // A format picked for the next typing is used up here. Further typing continues it anyway,
    // because typingFormat() looks at the character before the caret.
    m_typingFormat = -1;
    if (oldCaret != oldAnchor)
        updateRange(qMin(oldCaret, oldAnchor), qAbs(oldCaret - oldAnchor));
    else
        updateRange(oldCaret, 0);
    updateScrollBars();
    ensureVisible();
    updateFrom(qMax(0, start - 1));
    emit Change();
    emit SelChange();
}

// --- caret and selection -----------------------------------------------------------------

int InputBox::selStart() const { return qMin(m_caret, m_anchor); }
// The caret may lie on either side of the anchor: caret 3 with anchor 8 gives start 3 and length
// 5, just as caret 8 with anchor 3 does.
int InputBox::selLength() const { return qAbs(m_caret - m_anchor); }
QString InputBox::selText() const { return m_doc.text().mid(selStart(), selLength()); }

// Moves caret and anchor without touching the text, bringing both inside it. It does not scroll;
// callers that want the caret in view call ensureVisible() afterwards.
void InputBox::setCaretAndAnchor(int caret, int anchor) {
    caret = std::clamp(caret, 0, m_doc.length());
    anchor = std::clamp(anchor, 0, m_doc.length());
    // An unchanged selection emits no signal and keeps a format picked for the next typing.
    if (caret == m_caret && anchor == m_anchor)
        return;
    const int oldS = qMin(m_caret, m_anchor), oldE = qMax(m_caret, m_anchor);
    m_caret = caret;
    m_anchor = anchor;
    m_typingFormat = -1;
    restartBlink();
    // The old range has to lose its selection colour and caret, and the new one has to gain them,
    // so both are repainted.
    updateRange(oldS, oldE - oldS);
    updateRange(selStart(), selLength());
    emit SelChange();
}

void InputBox::setSelStart(int pos) {
    setCaretAndAnchor(pos, pos);
    ensureVisible();
}

// The start stays and the caret goes to the far end. A negative length counts as 0, and one past
// the end of the text is cut by setCaretAndAnchor().
void InputBox::setSelLength(int len) {
    const int s = selStart();
    setCaretAndAnchor(s + qMax(0, len), s);
}

void InputBox::select(int start, int length) {
    // Clamped before the length is added, so that select(-2, 5) selects 0 to 5 rather than 0 to 3.
    start = std::clamp(start, 0, m_doc.length());
    setCaretAndAnchor(start + qMax(0, length), start);
}

void InputBox::setSelText(const QString& text) {
    replaceRange(selStart(), selLength(), text, typingFormat());
}

void InputBox::moveCaret(int pos, bool keepAnchor) {
    pos = std::clamp(pos, 0, m_doc.length());
    setCaretAndAnchor(pos, keepAnchor ? m_anchor : pos);
    ensureVisible();
}

// --- formatting --------------------------------------------------------------------------

int InputBox::typingFormat() const {
    if (m_typingFormat >= 0)
        return m_typingFormat;
    // Typing takes the format of the character before the selection: behind a red word it goes on
    // in red. At position 0 there is none, and the default format is used.
    const int before = selStart() - 1;
    if (before >= 0 && before < m_doc.length())
        return m_doc.formatIndexAt(before);
    // intern() is not const; the cast lets this query look up the default format's index without
    // changing any text.
    return const_cast<TextDocumentModel&>(m_doc).intern(m_defaultFormat);
}

void InputBox::setSelColor(const QColor& color) {
    if (selLength() == 0) {
        // Building on typingFormat() lets a colour and a font picked one after the other add up.
        // The pick is dropped when the caret moves or the text is edited.
        CharFormat f = m_doc.format(typingFormat());
        f.color = color;
        m_typingFormat = m_doc.intern(f);
        return;
    }
    setCharColor(selStart(), selLength(), color);
}

void InputBox::setSelFont(const QFont& font) {
    if (selLength() == 0) {
        CharFormat f = m_doc.format(typingFormat());
        f.font = font;
        m_typingFormat = m_doc.intern(f);
        return;
    }
    // The font is replaced inside each character's own format, so a selection of several colours
    // keeps them.
    m_doc.changeFormat(selStart(), selLength(), [&](CharFormat& f) { f.font = font; });
    m_layout.relayoutFormats(m_doc, selStart(), selLength());
    updateScrollBars();
    viewport()->update();
}

QColor InputBox::selColor() const {
    // A selection of mixed colours reports the colour of its first character.
    if (selLength() == 0)
        return m_doc.format(typingFormat()).color;
    return colorAt(selStart());
}

QFont InputBox::selFont() const {
    if (selLength() == 0)
        return m_doc.format(typingFormat()).font;
    return fontAt(selStart());
}

void InputBox::setCharColor(int pos, int count, const QColor& color) {
    pos = qMax(0, pos);
    // Cut to the text that is left: with 10 characters, pos 8 and count 5 give 2. A pos at or past
    // the end gives 0 or less and ends the call.
    count = qMin(count, m_doc.length() - pos);
    if (count <= 0)
        return;
    m_doc.changeFormat(pos, count, [&](CharFormat& f) { f.color = color; });
    updateRange(pos, count);  // colour does not change the layout
}

QColor InputBox::colorAt(int pos) const {
    if (pos < 0 || pos >= m_doc.length())
        return m_defaultFormat.color;
    return m_doc.format(m_doc.formatIndexAt(pos)).color;
}

QFont InputBox::fontAt(int pos) const {
    if (pos < 0 || pos >= m_doc.length())
        return m_defaultFormat.font;
    return m_doc.format(m_doc.formatIndexAt(pos)).font;
}

void InputBox::setBoxFont(const QFont& font) {
    m_defaultFormat.font = font;
    QWidget::setFont(font);
    // Fonts set earlier for single characters are lost here; their colours are kept.
    m_doc.changeFormat(0, m_doc.length(), [&](CharFormat& f) { f.font = font; });
    m_typingFormat = -1;
    m_layout.clearMetrics();
    m_layout.relayoutAll(m_doc);
    updateScrollBars();
    viewport()->update();
}

void InputBox::setTextColor(const QColor& color) {
    m_defaultFormat.color = color;
    // Overrides colours set for single characters. Widths stay the same, so no new layout is
    // needed.
    m_doc.changeFormat(0, m_doc.length(), [&](CharFormat& f) { f.color = color; });
    m_typingFormat = -1;
    viewport()->update();
}

void InputBox::setBackgroundColor(const QColor& color) {
    // An invalid colour makes paintEvent() fall back to the palette's base colour.
    m_background = color;
    viewport()->update();
}

void InputBox::setHighlight(int start, int count, const QColor& background) {
    if (start == m_highlightStart && count == m_highlightCount && background == m_highlightColor)
        return;
    // The old range is repainted while the members still hold it, then the new one. The highlight
    // touches neither text nor layout, and no signal is emitted.
    updateRange(m_highlightStart, m_highlightCount);
    m_highlightStart = start;
    m_highlightCount = count;
    m_highlightColor = background;
    updateRange(start, count);
}

void InputBox::updateRange(int pos, int count) {
    if (count > 400) {
        viewport()->update();
        return;
    }
    // Callers may pass offsets saved before an edit that shortened the text, or a highlight
    // reaching past its end; both are brought inside.
    pos = std::clamp(pos, 0, m_doc.length());
    const int end = std::clamp(pos + count, 0, m_doc.length());
    const QRect a = charRect(pos), b = charRect(end);
    if (a.top() == b.top() && m_preedit.isEmpty()) {
        // Within one display line only the characters themselves (a little more, for glyphs
        // that reach beyond their advance, and the caret).
        viewport()->update(QRect(a.left() - kOverhang, a.top() - 1,
                                 b.right() - a.left() + 2 * kOverhang + 1, a.height() + 2));
        return;
    }
    // The range touches several lines, or a composition is shown, so full-width lines are
    // repainted. With 20-pixel lines, a range from the line at 3 into the next, ending at 42,
    // gives 39 + 20 + 2 = 61 pixels from 2 on, more than both lines need.
    viewport()->update(QRect(0, qMin(a.top(), b.top()) - 1, viewport()->width(),
                             qAbs(b.bottom() - a.top()) + a.height() + 2));
}

void InputBox::updateFrom(int pos) {
    const QRect a = charRect(qMin(pos, m_doc.length()));
    if (!m_multiLine && m_preedit.isEmpty()) {
        // One line: from the position to the right edge.
        viewport()->update(QRect(a.left() - kOverhang, 0, viewport()->width() - a.left() + kOverhang,
                                 viewport()->height()));
        return;
    }
    // An edit can wrap the following lines anew and move them, so everything from this line down
    // is repainted.
    viewport()->update(QRect(0, a.top() - 1, viewport()->width(), viewport()->height() - a.top() + 1));
}

// --- behaviour ---------------------------------------------------------------------------

void InputBox::setReadOnly(bool readOnly) {
    // Stops edits by the user; the setters still work, and selecting and copying stay possible.
    m_readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    viewport()->update();
}

void InputBox::setMultiLine(bool multiLine) {
    // Changes how the text is laid out, not the text: line breaks already in it stay, and
    // replaceRange() filters new ones.
    m_multiLine = multiLine;
    setVerticalScrollBarPolicy(multiLine ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_layout.setWrapWidth(multiLine ? qMax(1, viewport()->width() - 2 * kMargin) : 0);
    m_layout.relayoutAll(m_doc);
    updateScrollBars();
    viewport()->update();
}

// 0, and so any negative value, means no limit. Text already longer is not cut.
void InputBox::setMaxLength(int maxLength) { m_maxLength = qMax(0, maxLength); }



// The line height fits the tallest font in use. Formats are only ever added to the table,
// so the figures are kept until the table grows or the box font changes.
InputBox::LineMetrics InputBox::metrics() const {
    if (m_metricsFormats == m_doc.formatCount() && m_metricsFont == m_defaultFormat.font)
        return m_metrics;
    // One height serves every line, whatever its fonts, so charRect() and positionAt() convert
    // between line number and pixels by multiplying or dividing.
    qreal h = QFontMetricsF(m_defaultFormat.font).height(), a = QFontMetricsF(m_defaultFormat.font).ascent();
    for (int i = 0; i < m_doc.formatCount(); ++i) {
        const QFontMetricsF fm(m_doc.format(i).font);
        h = qMax(h, fm.height());
        a = qMax(a, fm.ascent());
    }
    m_metricsFormats = m_doc.formatCount();
    m_metricsFont = m_defaultFormat.font;
    m_metrics = {std::ceil(h), a};
    return m_metrics;
}

QPoint InputBox::contentOffset() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// The rectangle is in viewport coordinates, scroll offset taken off, so it is out of date as soon
// as a scroll bar moves.
QRect InputBox::charRect(int pos) const {
    pos = std::clamp(pos, 0, m_doc.length());
    const LineMetrics lm = metrics();
    const int line = m_layout.lineOf(pos);
    qreal x = kMargin;
    for (int i = m_layout.lineStart(line); i < pos; ++i)
        x += m_layout.advance(m_doc, i);
    // A line break and the end of the text have no glyph; width 1 still gives the caret a place
    // there.
    const qreal w = pos < m_doc.length() && !isLineBreak(m_doc.text().at(pos)) ? m_layout.advance(m_doc, pos) : 1;
    const QPoint off = contentOffset();
    // Rounded outwards so that no partly covered pixel is missed: a character from 10.4 to 17.7
    // becomes 10 to 18.
    return QRectF(x - off.x(), kMargin + line * lm.height - off.y(), w, lm.height).toAlignedRect();
}

int InputBox::positionAt(const QPoint& p) const {
    const LineMetrics lm = metrics();
    const QPoint off = contentOffset();
    const int line = std::clamp(int((p.y() + off.y() - kMargin) / lm.height), 0, m_layout.lineCount() - 1);
    const int start = m_layout.lineStart(line);
    const int end = m_layout.lineEnd(m_doc, line);
    qreal x = kMargin - off.x();
    for (int i = start; i < end; ++i) {
        const qreal w = m_layout.advance(m_doc, i);
        // The nearer edge of the character wins: with x = 10 and width 8, a click at 13 lands
        // before it and one at 15 behind it.
        if (p.x() < x + w / 2)
            return i;
        x += w;
    }
    return end;
}

void InputBox::ensureVisible(int pos) {
    // A negative position stands for the caret.
    if (pos < 0)
        pos = m_caret;
    const QRect r = charRect(pos);
    const QRect vp = viewport()->rect();
    QScrollBar* v = verticalScrollBar();
    if (r.height() + 2 * kMargin > vp.height()) {
        // A line taller than the box: centre it, the same place every time, rather than
        // showing its top and its bottom by turns.
        v->setValue(v->value() + r.center().y() - vp.center().y());
    } else if (r.top() < 0) {
        v->setValue(v->value() + r.top() - kMargin);
    } else if (r.bottom() > vp.bottom()) {
        v->setValue(v->value() + r.bottom() - vp.bottom() + kMargin);
    }
    // Wrapped text fits the width and has no horizontal range. r is still good here, since
    // vertical scrolling does not change its left and right.
    if (!m_multiLine) {
        QScrollBar* h = horizontalScrollBar();
        if (r.left() < kMargin)
            h->setValue(h->value() + r.left() - kMargin);
        else if (r.right() > vp.right() - kMargin)
            h->setValue(h->value() + r.right() - vp.right() + kMargin);
    }
}

void InputBox::keepAhead(int pos) {
    // Runs first because it may scroll, and the rectangle taken below has to match the final
    // offset.
    ensureVisible(pos);
    if (m_multiLine)
        return;
    // Once the position passes two thirds of the width (or lies left of the view), bring it
    // to one third, so that what follows it can be read.
    const QRect r = charRect(pos);
    const int width = viewport()->width();
    if (r.left() < kMargin || r.right() > width * 2 / 3) {
        QScrollBar* h = horizontalScrollBar();
        // In a box 300 wide, a position at 210 to 218 is past 200, so the bar moves on by 210 -
        // 100 = 110 and the position lands at 100. The scroll bar's range limits this near both
        // ends.
        h->setValue(h->value() + r.left() - width / 3);
    }
}

// Has to run after the layout changes and before ensureVisible(), because a scroll bar clamps its
// value to the range it has at that moment.
void InputBox::updateScrollBars() {
    const LineMetrics lm = metrics();
    const int contentHeight = int(m_layout.lineCount() * lm.height) + 2 * kMargin;
    QScrollBar* v = verticalScrollBar();
    v->setPageStep(viewport()->height());
    v->setSingleStep(int(lm.height));
    // Ten lines of 20 pixels make 206 with the margins; in a viewport of 100 the bar then runs
    // from 0 to 106.
    v->setRange(0, qMax(0, contentHeight - viewport()->height()));
    QScrollBar* h = horizontalScrollBar();
    if (m_multiLine) {
        h->setRange(0, 0);
    } else {
        qreal width = 0;
        // Single-line boxes hold one short line: measuring it whole is cheap.
        for (int i = 0; i < m_doc.length(); ++i)
            width += m_layout.advance(m_doc, i);
        h->setPageStep(viewport()->width());
        h->setRange(0, qMax(0, int(width) + 2 * kMargin + 2 - viewport()->width()));
    }
}

// --- events ------------------------------------------------------------------------------

static int keyAscii(const QKeyEvent* e) {
    // Keys with a fixed code are settled before the event's text is looked at; Shift+Tab arrives
    // as Backtab and counts as Tab.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    // This is a UTF-16 code unit, so it goes beyond 127 for non-ASCII input. Keys without text,
    // such as the arrows, gave 0 above and get no KeyPress.
    return t.at(0).unicode();
}

bool InputBox::event(QEvent* e) {
    // The base class would turn Tab into a focus change before keyPressEvent() saw it, so a box
    // that keeps Tab takes it out here. With Ctrl or Alt held it goes the usual way.
    if (!m_tabMovesFocus && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void InputBox::keyPressEvent(QKeyEvent* e) {
    KeyStroke k;
    k.key = e->key();
    k.modifiers = e->modifiers();
    k.text = e->text();
    k.ascii = keyAscii(e);
    // KeyDown comes first and for every key, KeyPress only for keys with a character code. A
    // KeyPress handler that sets swallowed stops the edit; keys with code 0 skip that test and go
    // on to handleEditingKey().
    emit KeyDown(k);
    if (k.ascii != 0) {
        emit KeyPress(k);
        if (k.swallowed) {
            e->accept();
            return;
        }
    }
    if (!handleEditingKey(e))
        QAbstractScrollArea::keyPressEvent(e);
    else
        e->accept();
}

// Returns true when the key is used up, even if nothing changed, and false to pass it to the base
// class.
bool InputBox::handleEditingKey(QKeyEvent* e) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const QString& t = m_doc.text();
    const int lineH = int(metrics().height);

    // Not done through moveCaret(), so the view stays where it is instead of jumping to the end.
    if (e == QKeySequence::SelectAll) { setCaretAndAnchor(m_doc.length(), 0); return true; }
    if (e == QKeySequence::Copy) {
        if (selLength()) QApplication::clipboard()->setText(selText());
        return true;
    }
    if (e == QKeySequence::Cut) {
        if (selLength() && !m_readOnly) {
            QApplication::clipboard()->setText(selText());
            replaceRange(selStart(), selLength(), QString(), typingFormat());
        }
        return true;
    }
    if (e == QKeySequence::Paste) {
        if (!m_readOnly) {
            QString clip = QApplication::clipboard()->text();
            // Going through a bare LF first gives LF and CR LF the same result; replacing LF at
            // once would turn "a\r\nb" into "a\r\r\nb".
            clip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            clip.replace(u'\n', QStringLiteral("\r\n"));
            replaceRange(selStart(), selLength(), clip, typingFormat());
        }
        return true;
    }

    switch (e->key()) {
    case Qt::Key_Left:
        // Without Shift a selection collapses to its start.
        moveCaret(!shift && selLength() ? outOfPair(t, selStart(), false)
                                        : previousCaretPosition(t, m_caret),
                  shift);
        return true;
    case Qt::Key_Right:
        // Without Shift a selection collapses to its end. setCaretAndAnchor() takes any offset, so
        // that end may lie inside a pair and is then moved behind it.
        moveCaret(!shift && selLength() ? outOfPair(t, selStart() + selLength(), true)
                                        : nextCaretPosition(t, m_caret),
                  shift);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const QRect r = charRect(m_caret);
        int dy = lineH;
        // A page is one line less than the viewport, 180 pixels for a height of 200 and lines of
        // 20, so one line stays in sight.
        if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)
            dy = qMax(lineH, viewport()->height() - lineH);
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_PageUp)
            dy = -dy;
        const int line = m_layout.lineOf(m_caret);
        // positionAt() would keep to the same line at the first or last one, so the caret goes to
        // the start or end of the text instead.
        if ((dy < 0 && line == 0) || (dy > 0 && line == m_layout.lineCount() - 1)) {
            moveCaret(dy < 0 ? 0 : m_doc.length(), shift);
            return true;
        }
        moveCaret(positionAt(QPoint(r.left(), r.center().y() + dy)), shift);
        return true;
    }
    case Qt::Key_Home: {
        // Without Ctrl, Home and End work on the display line, so inside a wrapped paragraph they
        // stop at the wrap.
        moveCaret(ctrl ? 0 : m_layout.lineStart(m_layout.lineOf(m_caret)), shift);
        return true;
    }
    case Qt::Key_End: {
        moveCaret(ctrl ? m_doc.length() : m_layout.lineEnd(m_doc, m_layout.lineOf(m_caret)), shift);
        return true;
    }
    default:
        break;
    }

    // Moving, selecting and copying above work in a read-only box; everything below changes the
    // text.
    if (m_readOnly)
        return false;

    switch (e->key()) {
    case Qt::Key_Backspace: {
        if (selLength()) {
            replaceRange(selStart(), selLength(), QString(), typingFormat());
        } else if (m_caret > 0) {
            // Behind "a\r\n" the caret is at 3 and this gives 1, so one key stroke removes CR and
            // LF together.
            const int from = previousCaretPosition(t, m_caret);
            replaceRange(from, m_caret - from, QString(), m_doc.formatIndexAt(from));
        }
        return true;
    }
    case Qt::Key_Delete: {
        if (selLength()) {
            replaceRange(selStart(), selLength(), QString(), typingFormat());
        } else if (m_caret < m_doc.length()) {
            replaceRange(m_caret, nextCaretPosition(t, m_caret) - m_caret, QString(), typingFormat());
        }
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_multiLine)
            replaceRange(selStart(), selLength(), QStringLiteral("\r\n"), typingFormat());
        // Used up in a single-line box too, though nothing is inserted; the owner sees Enter as
        // code 13 in the key signals.
        return true;
    case Qt::Key_Escape:
        // Left unhandled so that a parent, such as a dialog, can act on Escape.
        return false;
    default:
        break;
    }

    const QString text = e->text();
    // Control and Meta mark shortcuts, not typing, and isPrint() keeps control characters out of
    // the text.
    if (!text.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
        text.at(0).isPrint()) {
        replaceRange(selStart(), selLength(), text, typingFormat());
        return true;
    }
    // Tab is not printable, so the test above turns it down; event() brings it here when it does
    // not move the focus.
    if (!text.isEmpty() && text.at(0) == u'\t') {
        replaceRange(selStart(), selLength(), text, typingFormat());
        return true;
    }
    return false;
}

void InputBox::inputMethodEvent(QInputMethodEvent* e) {
    if (m_readOnly) {
        e->ignore();
        return;
    }
    // The composition is kept beside the document, so it adds nothing to the text or its length
    // until it is committed.
    m_preedit = e->preeditString();
    if (!e->commitString().isEmpty() || e->replacementLength() > 0) {
        int start = selStart();
        int count = selLength();
        // The offsets count from the caret: at 5, start -2 and length 2 replace positions 3 to 5.
        // A selection takes precedence and is replaced instead.
        if (e->replacementLength() > 0 && count == 0) {
            start = std::clamp(m_caret + e->replacementStart(), 0, m_doc.length());
            count = std::clamp(e->replacementLength(), 0, m_doc.length() - start);
        }
        replaceRange(start, count, e->commitString(), typingFormat());
    }
    updateRange(m_caret, 0);  // the composition is drawn at the caret
    e->accept();
}

QVariant InputBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled: return !m_readOnly;
    case Qt::ImCursorRectangle: {
        QRect r = charRect(m_caret);
        r.setWidth(1);
        // charRect() is relative to the viewport, while the input method expects coordinates of
        // the whole widget.
        return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
    }
    case Qt::ImFont: return m_doc.format(typingFormat()).font;
    // Cursor, anchor and surrounding text have to count from the same origin, the start of the
    // caret's display line: caret 25 in a line starting at 20 gives 5.
    case Qt::ImCursorPosition: return m_caret - m_layout.lineStart(m_layout.lineOf(m_caret));
    case Qt::ImAnchorPosition: return m_anchor - m_layout.lineStart(m_layout.lineOf(m_caret));
    case Qt::ImSurroundingText: {
        const int line = m_layout.lineOf(m_caret);
        const int s = m_layout.lineStart(line);
        return m_doc.text().mid(s, m_layout.lineEnd(m_doc, line) - s);
    }
    case Qt::ImCurrentSelection: return selText();
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void InputBox::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    p.fillRect(e->rect(), m_background.isValid() ? m_background : palette().base().color());
    const LineMetrics lm = metrics();
    const QPoint off = contentOffset();
    // Only the lines the exposed area touches.
    const QRect exposed = e->rect();
    const int firstLine = std::clamp(int((off.y() + exposed.top() - kMargin) / lm.height), 0, m_layout.lineCount() - 1);
    const int lastLine = std::clamp(int((off.y() + exposed.bottom() - kMargin) / lm.height) + 1, 0, m_layout.lineCount() - 1);
    const int selS = selStart(), selE = selStart() + selLength();
    const int hlS = m_highlightStart, hlE = m_highlightStart + m_highlightCount;
    const QPalette& pal = palette();
    const QString& t = m_doc.text();
    // -1 means the caret has not been met among the drawn characters; while it stays so, neither
    // composition nor caret is drawn.
    qreal caretX = -1, caretY = 0;

    // Characters wholly outside the exposed area are neither shaped nor drawn: a key stroke
    // exposes a character or two of a line, not the whole line. Each character is laid out on
    // its own advance, so a part of a run drawn alone lands where the whole run would. With
    // a preedit shown the lines are drawn whole, since it moves what follows the caret.
    const bool clipX = m_preedit.isEmpty();
    const qreal clipLeft = exposed.left() - kOverhang, clipRight = exposed.right() + kOverhang;
    for (int line = firstLine; line <= lastLine; ++line) {
        const qreal top = kMargin + line * lm.height - off.y();
        const qreal baseline = top + lm.ascent;
        const int start = m_layout.lineStart(line);
        const int end = m_layout.lineEnd(m_doc, line);
        qreal x = kMargin - off.x();
        int i = start;
        if (clipX) {
            while (i < end) {
                const qreal w0 = m_layout.advance(m_doc, i);
                if (x + w0 >= clipLeft)
                    break;
                x += w0;
                ++i;
            }
        }
        bool cut = false;  // characters on the right left out
        while (i < end) {
            if (clipX && x > clipRight) {
                cut = true;
                break;
            }
            // A run: same format, same selection and highlight state.
            const int fmt = m_doc.formatIndexAt(i);
            const bool sel = i >= selS && i < selE;
            const bool hl = i >= hlS && i < hlE;
            int j = i + 1;
            qreal w = m_layout.advance(m_doc, i);
            // With positions 2 and 3 of "abcdef" selected, one line becomes three runs: ab, cd,
            // ef. A run also ends once it reaches past the right clip edge.
            while (j < end && m_doc.formatIndexAt(j) == fmt && (j >= selS && j < selE) == sel &&
                   (j >= hlS && j < hlE) == hl && !(clipX && x + w > clipRight)) {
                w += m_layout.advance(m_doc, j);
                ++j;
            }
            const CharFormat& f = m_doc.format(fmt);
            const QRectF box(x, top, w, lm.height);
            // The selection covers the highlight where both apply. Without focus it is paler, and
            // the text keeps its own colour.
            if (sel && hasFocus())
                p.fillRect(box, pal.highlight());
            else if (sel)
                p.fillRect(box, pal.color(QPalette::Inactive, QPalette::Highlight).lighter(130));
            else if (hl && m_highlightColor.isValid())
                p.fillRect(box, m_highlightColor);
            p.setFont(f.font);
            p.setPen(sel && hasFocus() ? pal.highlightedText().color() : f.color);
            p.drawText(QPointF(x, baseline), t.mid(i, j - i));
            if (m_caret >= i && m_caret < j) {
                qreal cx = x;
                for (int k = i; k < m_caret; ++k)
                    cx += m_layout.advance(m_doc, k);
                caretX = cx;
                caretY = top;
            }
            x += w;
            i = j;
        }
        // A caret behind the line's last character is in no run, so it is placed at x, unless cut
        // says x is not the line's end. The start of the next line is left out of the range, so a
        // caret there is drawn on that line.
        if (!cut && caretX < 0 && m_caret >= start && m_caret <= (line + 1 < m_layout.lineCount() ? m_layout.lineStart(line + 1) - 1 : m_doc.length()) &&
            m_caret >= end) {
            caretX = x;
            caretY = top;
        }
    }

    // Painted over what follows the caret, on its own background; the caret then moves behind the
    // composition.
    if (!m_preedit.isEmpty() && caretX >= 0) {
        p.setFont(m_doc.format(typingFormat()).font);
        const qreal w = QFontMetricsF(p.font()).horizontalAdvance(m_preedit);
        p.fillRect(QRectF(caretX, caretY, w, lm.height), QColor(255, 255, 210));
        p.setPen(Qt::darkGray);
        p.drawText(QPointF(caretX, caretY + lm.ascent), m_preedit);
        p.drawLine(QPointF(caretX, caretY + lm.height - 1), QPointF(caretX + w, caretY + lm.height - 1));
        caretX += w;
    }
    if (hasFocus() && !m_readOnly && m_caretVisible && caretX >= 0)
        p.fillRect(QRectF(caretX, caretY + 1, 1.5, lm.height - 2), m_doc.format(typingFormat()).color);
}

void InputBox::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    if (m_multiLine) {
        const int w = qMax(1, viewport()->width() - 2 * kMargin);
        // A change of height alone keeps the wrapping and saves laying out the whole text again.
        if (w != m_layout.wrapWidth()) {
            m_layout.setWrapWidth(w);
            m_layout.relayoutAll(m_doc);
        }
    }
    // Comes after the wrapping, since the range depends on the line count.
    updateScrollBars();
}

void InputBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    m_selecting = true;
    moveCaret(positionAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
}

void InputBox::mouseMoveEvent(QMouseEvent* e) {
    // Both tests are needed: the drag has to have begun in this box, and the button has to be down
    // still.
    if (m_selecting && (e->buttons() & Qt::LeftButton))
        moveCaret(positionAt(e->position().toPoint()), true);
}

void InputBox::mouseDoubleClickEvent(QMouseEvent* e) {
    const int pos = positionAt(e->position().toPoint());
    const QString& t = m_doc.text();
    int s = pos, en = pos;
    // The range test lets both loops run up to the ends of the text. In "ab cd12" a double click
    // at 4 goes back to 3 and on to 7, selecting "cd12"; with no letter or digit on either side
    // the selection is empty. Chinese characters count as letters.
    auto word = [&](int i) { return i >= 0 && i < t.size() && (t.at(i).isLetterOrNumber()); };
    while (word(s - 1)) --s;
    while (word(en)) ++en;
    setCaretAndAnchor(en, s);
}

void InputBox::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    restartBlink();
    // The whole viewport, because the selection's colours depend on the focus.
    viewport()->update();
}

void InputBox::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    // Ends a running drag, so that later mouse moves do not extend the selection.
    m_selecting = false;
    if (m_blinkTimer) {
        killTimer(m_blinkTimer);
        m_blinkTimer = 0;
    }
    viewport()->update();
}

void InputBox::restartBlink() {
    // Lit again at each caret move, so it stays visible while it travels.
    m_caretVisible = true;
    if (m_blinkTimer)
        killTimer(m_blinkTimer);
    m_blinkTimer = 0;
    // A flash time of 1000 ms switches the caret every 500 ms; 0 or less starts no timer and
    // leaves it lit.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blinkTimer = startTimer(flash / 2);
}

void InputBox::timerEvent(QTimerEvent* e) {
    if (e->timerId() == m_blinkTimer) {
        m_caretVisible = !m_caretVisible;
        const QRect r = charRect(m_caret);
        // A few pixels around the caret are enough, so blinking does not redraw the line. Other
        // timers go to the base class.
        viewport()->update(r.adjusted(-2, -1, 3, 1));
        return;
    }
    QAbstractScrollArea::timerEvent(e);
}

// Shifts the pixels already drawn, leaving paintEvent() the strip that came into view. The scroll
// bars hold their new values by now, so contentOffset() fits the shifted picture.
void InputBox::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

