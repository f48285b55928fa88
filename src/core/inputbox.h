// The text box every typing window uses, for typing and for showing reference text.
//
// Event order for each key stroke, as the typing windows rely on it:
//   KeyDown   - every key, before anything happens
//   KeyPress  - keys that produce a character (letters, digits, Enter 13, Backspace 8,
//               Esc 27, Tab 9); the handler may set swallowed, and the key then never
//               reaches the box
//   Change    - the text changed (by the key, by the program, by a paste or an
//               input-method commit; a commit of several characters raises it once)
//   SelChange - every move of the caret or the selection, by the user or the program
// An input-method commit raises Change (and SelChange) only, never KeyDown or KeyPress.
//
// The box keeps its text as a flat run of characters with a colour and font per character
// and lays out lines itself, so appending, colouring and deleting at the end, and moving the
// highlight, cost the same however long the text is. Enter inserts CR LF in a multi-line box;
// a single-line box inserts nothing for Enter. Positions count from 0.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

#include "core/textlayout.h"

struct KeyStroke {
    int key = 0;                          // Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;                         // the character(s) the key produces
    int ascii = 0;                        // character code for KeyPress (13 Enter, 8 Backspace)
    bool swallowed = false;               // set in KeyPress to drop the key
};

class InputBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit InputBox(QWidget* parent = nullptr);

    // --- text ---
    QString text() const { return m_doc.text(); }
    int length() const { return m_doc.length(); }
    // Replaces all text (default colour and font); raises Change and SelChange.
    void setText(const QString& text);
    // Appends text with a colour (invalid: the typing colour); raises Change.
    void appendText(const QString& text, const QColor& color = QColor());
    void clear() { setText(QString()); }

    // --- caret and selection (SelStart is the caret when nothing is selected) ---
    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelStart(int pos);         // collapses the selection
    void setSelLength(int len);        // extends from selStart
    void select(int start, int length);
    // Replaces the selection with text in the typing format; raises Change.
    void setSelText(const QString& text);
    int caret() const { return m_caret; }

    // --- formatting ---
    // Colours the selection; with nothing selected sets the colour of text typed next.
    void setSelColor(const QColor& color);
    void setSelFont(const QFont& font);
    QColor selColor() const;
    QFont selFont() const;
    void setCharColor(int pos, int count, const QColor& color);
    QColor colorAt(int pos) const;
    QFont fontAt(int pos) const;
    // Font and colour of all text and of text typed next.
    void setBoxFont(const QFont& font);
    QFont boxFont() const { return m_defaultFormat.font; }
    void setTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_background; }
    // Runs of (start, length, font, colour) covering the text, for saving rich text.
    QVector<TextRun> runs() const { return m_doc.runs(); }
    // Replaces all text with formatted runs (loading rich text); raises Change.
    void setRuns(const QString& text, const QVector<TextRun>& runs);

    // A background band over a range, for the moving highlight of a reference box.
    void setHighlight(int start, int count, const QColor& background = QColor(255, 255, 0));
    void clearHighlight() { setHighlight(0, 0); }
    int highlightStart() const { return m_highlightStart; }
    int highlightLength() const { return m_highlightCount; }

    // --- behaviour ---
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void setMultiLine(bool multiLine);
    bool isMultiLine() const { return m_multiLine; }
    void setMaxLength(int maxLength);  // 0: no limit
    // Scrolls so that the position (default: the caret) is visible.
    void ensureVisible(int pos = -1);
    // For reading ahead in a one-line box: keeps the position between a third and two
    // thirds of the width where the text allows, so that the text after it shows.
    void keepAhead(int pos);
    // The rectangle of a character in viewport coordinates (for tests and tips).
    QRect charRect(int pos) const;
    int lineCount() const { return m_layout.lineCount(); }
    // The display line (from 0) that holds a position.
    int lineAt(int pos) const { return m_layout.lineOf(pos); }
    int positionAt(const QPoint& viewportPoint) const;

    // Whether Tab and Shift+Tab move the focus to the next control (the default). When not,
    // they reach the box's key events like any key, so that a window can discard them.
    void setTabMovesFocus(bool moves) { m_tabMovesFocus = moves; }

signals:
    void KeyDown(KeyStroke& key);
    void KeyPress(KeyStroke& key);
    void Change();
    void SelChange();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void replaceRange(int start, int count, const QString& text, int format);
    void moveCaret(int pos, bool keepAnchor);
    void setCaretAndAnchor(int caret, int anchor);
    bool handleEditingKey(QKeyEvent* e);
    // Repaints only the display lines that hold the range (everything for long ranges).
    void updateRange(int pos, int count);
    // Repaints from the line holding pos to the bottom of the box.
    void updateFrom(int pos);
    void updateScrollBars();
    void restartBlink();
    int typingFormat() const;
    QPoint contentOffset() const;

    struct LineMetrics {
        qreal height;
        qreal ascent;
    };
    LineMetrics metrics() const;
    mutable int m_metricsFormats = -1;
    mutable QFont m_metricsFont;
    mutable LineMetrics m_metrics{0, 0};

    TextDocumentModel m_doc;
    TextLineLayout m_layout;
    CharFormat m_defaultFormat;
    int m_typingFormat = -1;  // -1: the format of the character before the caret
    QColor m_background = Qt::white;
    int m_caret = 0;
    int m_anchor = 0;
    int m_highlightStart = 0;
    int m_highlightCount = 0;
    QColor m_highlightColor;
    bool m_readOnly = false;
    bool m_multiLine = true;
    int m_maxLength = 0;
    QString m_preedit;
    bool m_caretVisible = true;
    int m_blinkTimer = 0;
    bool m_selecting = false;
    bool m_tabMovesFocus = true;
};
