#include "articles/frmengart.h"

#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "core/inputbox.h"
#include "core/settings.h"
#include "core/typingfigures.h"
#include "services/sound.h"


namespace {
const QString kPromptEnter = QStringLiteral("请回车换行");
const QString kTypeEffect = QStringLiteral("sound\\type.wav");
const QString kEnterEffect = QStringLiteral("sound\\enter.wav");
} // namespace

frmEngArt::frmEngArt(QWidget* parent) : ArticleWindow(ArticleLanguage::English, parent) {
    setWindowTitle(QStringLiteral("文章练习"));
    connect(Text2, &InputBox::KeyDown, this, &frmEngArt::onKeyDown);
    connect(Text2, &InputBox::KeyPress, this, &frmEngArt::onKeyPress);
    connect(Text2, &InputBox::Change, this, &frmEngArt::onChange);
    connect(Text2, &InputBox::SelChange, this, &frmEngArt::onSelChange);

    m_lastLine = 1;
    LoadLesson();
    showCaption();
    Label4->clear();
    Label3->clear();
    if (lessonLoaded()) {
        const auto& s = Settings.EngArt;
        m_typing.begin(lessonText(), EnglishStartPosition(s.ContinueLast != 0, s.CurWord, lessonText()));
        m_typing.setCurWord(s.CurWord);
        highlightAt(m_typing.position());
    }
    Label5->clear();
    showProgress(0);
    Label3->clear();
    startClock();
}

void frmEngArt::opened() {
    useEnglishLayout();
    startMusic(QStringLiteral("bg2.wav"));
}

void frmEngArt::syncCurWord() { Settings.EngArt.CurWord = m_typing.curWord(); }

void frmEngArt::showAccuracy() {
    if (m_typing.typed() > 0)
        Label5->setText(AccuracyText(m_typing.correct(), m_typing.typed()));
}

// --- keys -------------------------------------------------------------------------------

void frmEngArt::onKeyDown(KeyStroke& key) {
    m_busy = false;
    if (!lessonLoaded() || key.key != Qt::Key_Backspace)
        return;
    m_refusedBackspace = !m_typing.backspace(m_input.isEmpty() ? QChar() : m_input.back());
    if (m_refusedBackspace) {
        highlightAt(m_typing.position());
        return;
    }
    m_busy = true;
}

void frmEngArt::onKeyPress(KeyStroke& key) {
    PlayEffect(kTypeEffect);
    if (!lessonLoaded()) {
        key.swallowed = true;
        return;
    }
    switch (key.ascii) {
    case 9:
        key.swallowed = true;
        return;
    case 13:
        PlayEffect(kEnterEffect);
        key.swallowed = !typeEnter();
        return;
    case 8:
        if (m_refusedBackspace)
            key.swallowed = true;
        else
            highlightAt(m_typing.position());
        return;
    default:
        // Control keys (Esc, Ctrl+V and the like) type nothing here; neither does a key
        // that produces more than one character.
        if (key.text.size() != 1 || key.ascii < 32 || key.ascii == 127) {
            key.swallowed = true;
            return;
        }
        key.swallowed = !typeCharacter();
        return;
    }
}

bool frmEngArt::typeCharacter() {
    const EnglishArticleTyping::Key r = m_typing.character();
    if (m_typing.promptEnter())
        Label4->setText(kPromptEnter);
    if (r != EnglishArticleTyping::Key::Accepted)
        return false;
    syncCurWord();
    highlightAt(m_typing.position());
    m_keyAccepted = true;
    return true;
}

bool frmEngArt::typeEnter() {
    const EnglishArticleTyping::Key r = m_typing.enter();
    if (r == EnglishArticleTyping::Key::LessonComplete) {
        completeLesson();
        return false;
    }
    if (r == EnglishArticleTyping::Key::Refused)
        return false;
    syncCurWord();
    highlightAt(m_typing.position());
    m_keyAccepted = true;
    return true;
}

// --- the input box ----------------------------------------------------------------------

void frmEngArt::onChange() {
    if (m_selfEdit.busy() || !lessonLoaded())
        return;
    const int n = Text2->length();
    if (m_busy) {
        m_busy = false;
        if (n < m_input.size()) {
            // The deletion of a Backspace, already counted at its key-down: the Backspace
            // is done with it.
            m_input.truncate(n);
            showAccuracy();
            return;
        }
    }
    if (!m_keyAccepted) {
        takeForeignEdit();
        return;
    }
    m_keyAccepted = false;
    const QString text = Text2->text();
    if (text.size() <= m_input.size() || !QStringView(text).startsWith(m_input)) {
        // The accepted key did not land at the end of the input: it is undone there, and
        // taken back here, so that the position stays with what the input shows.
        restoreInput(0);
        takeBackKey();
        return;
    }
    m_input.append(QStringView(text).mid(m_input.size()));
    judgeLast();
}

void frmEngArt::judgeLast() {
    m_busy = true;
    const QChar last = m_input.back();
    const bool right = m_typing.judge(last);
    if (right)
        PlayKeySound(last.unicode(), 1);
    else
        PlayEffect(QStringLiteral("sound\\cw.wav"));
    Text2->setCharColor(int(m_input.size()) - 1, 1, MarkColor(right));
    caretToEnd();
    showAccuracy();
    m_busy = false;
}

bool frmEngArt::rightAt(int k) const {
    return m_input.at(k) == m_typing.at(m_typing.startPosition() + k);
}

void frmEngArt::restoreInput(int from) {
    const SelfEdit edit(m_selfEdit);
    Text2->select(from, Text2->length() - from);
    Text2->setSelText(m_input.mid(from));
    for (int k = from; k < m_input.size(); ++k)
        Text2->setCharColor(k, 1, MarkColor(rightAt(k)));
    Text2->setSelStart(Text2->length());
}

void frmEngArt::takeForeignEdit() {
    const QString text = Text2->text();
    const qsizetype common = std::min(text.size(), m_input.size());
    const int keep = int(std::mismatch(m_input.constBegin(), m_input.constBegin() + common, text.constBegin()).first -
                         m_input.constBegin());
    const QString added = keep == m_input.size() ? text.mid(keep) : QString();
    restoreInput(keep);
    // Text added at the end without key strokes (an input method's commit): each character
    // is taken as if its key had been pressed.
    QPointer<frmEngArt> self(this);
    const int run = m_lessonRun;
    for (int i = 0; i < added.size(); ++i) {
        const QChar c = added.at(i);
        if (c == u'\n' && i > 0 && added.at(i - 1) == u'\r')
            continue;
        PlayEffect(kTypeEffect);
        bool accepted = false;
        if (c == u'\r' || c == u'\n') {
            PlayEffect(kEnterEffect);
            accepted = typeEnter();
            if (accepted)
                Text2->appendText(QStringLiteral("\r\n"));
        } else if (c.isPrint() && !c.isSurrogate()) {
            accepted = typeCharacter();
            if (accepted)
                Text2->appendText(QString(c));
        }
        if (!self || m_lessonRun != run)
            return;
        m_keyAccepted = false;
    }
}

// The caret stays at the end of the input, also between a Backspace and the next key: a
// click or a selection by mouse never decides where a key goes.
void frmEngArt::onSelChange() {
    if (m_selfEdit.busy())
        return;
    caretToEnd();
}

void frmEngArt::takeBackKey() {
    if (!m_typing.takeBackKey())
        return;
    syncCurWord();
    if (!m_typing.promptEnter())
        Label4->clear();
    highlightAt(m_typing.position());
}

// --- the end of a lesson ----------------------------------------------------------------

void frmEngArt::completeLesson() {
    endOfLessonChoice();
}

void frmEngArt::restartLesson() {
    ++m_lessonRun;
    m_lastLine = 1;
    showCaption();
    Label4->clear();
    m_input.clear();
    clearInput();
    m_keyAccepted = false;
    m_busy = false;
    if (!lessonLoaded())
        return;
    m_typing.restart(lessonText());
    syncCurWord();
    highlightAt(1);
    Text2->setEnabled(true);
    Text2->setFocus();
}

// --- clock and closing ------------------------------------------------------------------

void frmEngArt::clockTick() {
    Label2->setText(elapsedText());
    if (!lessonLoaded())
        return;
    const int position = m_typing.position();
    showProgress(position - 1);
    if (position == 1)
        Shape1->hide();
    // Once the typing reaches the lower lines of the reference box, the box scrolls so that
    // the line after the current one is in view, once for each new line.
    const int line = Text1->lineAt(qMin(position, lessonLength()));
    if (line > 6 && line != m_lastLine) {
        m_lastLine = line;
        const int cr = int(lessonText().indexOf(u'\r', position - 1));
        if (cr > position - 1)
            Text1->ensureVisible(qMin(cr + 2, lessonLength()));
        highlightAt(position);
    }
}

void frmEngArt::closing() {
    if (lessonLoaded())
        saveResume();
}
