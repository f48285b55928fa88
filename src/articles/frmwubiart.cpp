#include "articles/frmwubiart.h"

#include <QLabel>

#include "core/inputbox.h"
#include "core/settings.h"
#include "core/typingfigures.h"
#include "services/sound.h"
#include "wubicode/wubidata.h"


frmWubiArt::frmWubiArt(QWidget* parent) : ArticleWindow(ArticleLanguage::Chinese, parent) {
    setWindowTitle(QStringLiteral("中文文章练习"));
    connect(Text2, &InputBox::Change, this, &frmWubiArt::onChange);
    connect(Text2, &InputBox::KeyPress, this, &frmWubiArt::onKeyPress);
    connect(Text2, &InputBox::SelChange, this, &frmWubiArt::onSelChange);

    LoadLesson();
    showCaption();
    Label4->clear();
    Label3->clear();
    if (lessonLoaded()) {
        auto& s = Settings.WuBiArt;
        m_start = ChineseStartPosition(s.ContinueLast != 0, s.CurWord, lessonLength());
        s.CurWord = m_start;
        const QString highlighted = highlightAt(m_start);
        if (s.CodeTip != 0)
            showCodeTip(highlighted);
    }
    Label5->clear();
    showProgress(0);
    Label3->clear();
    startClock();
    m_previous = 0;
    m_busy = false;
}

void frmWubiArt::opened() {
    useWubiInputMethod();
    startMusic(QStringLiteral("bg2.wav"));
}

void frmWubiArt::showCodeTip(const QString& highlighted) {
    Label4->setText(highlighted.isEmpty() ? QString() : LookupWubiChar(highlighted, nullptr));
}

// --- typing -----------------------------------------------------------------------------

void frmWubiArt::onChange() {
    if (m_selfEdit.busy() || !lessonLoaded())
        return;
    if (lessonLength() < Text2->length() + m_start) {
        completeLesson();
        return;
    }
    compareInput();
}

// Compares what is new in the input with the reference, colours it and answers it with a
// sound, and renews the highlight, the code tip and the accuracy.
void frmWubiArt::compareInput() {
    m_busy = true;
    const QString input = Text2->text();
    const int n = int(input.size());
    const QString highlighted = highlightAt(m_start + n);
    if (Settings.WuBiArt.CodeTip != 0)
        showCodeTip(highlighted);

    const int from = m_tally.update(input, lessonText(), m_start);
    // Characters replaced in place (an input method may rewrite what it committed) get
    // their right colour again; only characters beyond the compared ones are answered.
    for (int k = from; k < qMin(m_previous, n); ++k)
        Text2->setCharColor(k, 1, MarkColor(!m_tally.wrongAt(k)));
    for (int k = m_previous; k < n; ++k) {
        const bool right = !m_tally.wrongAt(k);
        PlayEffect(MarkEffect(right));
        Text2->setCharColor(k, 1, MarkColor(right));
    }
    m_previous = n;
    if (n > 0)
        Label5->setText(AccuracyText(n - m_tally.errors(), n));
    caretToEnd();
    m_busy = false;
}

void frmWubiArt::onKeyPress(KeyStroke& key) {
    PlayEffect(QStringLiteral("sound\\type.wav"));
    if (key.ascii == 9)
        key.swallowed = true;
}

// The caret stays at the end of the input: only the last characters can be deleted.
void frmWubiArt::onSelChange() {
    if (m_selfEdit.busy() || m_busy)
        return;
    caretToEnd();
}

// --- the end of a lesson ----------------------------------------------------------------

void frmWubiArt::completeLesson() {
    const int keep = lessonLength() - m_start + 1;
    {
        const SelfEdit edit(m_selfEdit);
        if (Text2->length() > keep) {
            Text2->select(keep, Text2->length() - keep);
            Text2->setSelText(QString());
        }
        Text2->setSelStart(Text2->length());
    }
    Text2->setEnabled(false);

    endOfLessonChoice();
}

void frmWubiArt::restartLesson() {
    showCaption();
    m_start = 1;
    clearInput();
    m_previous = 0;
    m_tally.reset();
    if (!lessonLoaded()) {
        Label4->clear();
        return;
    }
    Settings.WuBiArt.CurWord = 1;
    compareInput();
    Text2->setEnabled(true);
    Text2->setFocus();
}

// --- clock and closing ------------------------------------------------------------------

void frmWubiArt::clockTick() {
    Label2->setText(elapsedText());
    if (lessonLoaded())
        showProgress(m_start - 1 + m_previous);
}

void frmWubiArt::closing() {
    if (!lessonLoaded() || Settings.WuBiArt.ContinueLast == 0)
        return;
    Settings.WuBiArt.CurWord = m_start + Text2->length();
    saveResume();
}
