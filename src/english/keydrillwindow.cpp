#include "english/keydrillwindow.h"

#include <QLabel>
#include <QPointer>

#include "core/inputbox.h"
#include "core/messages.h"
#include "core/picturebox.h"
#include "core/typepos.h"
#include "english/keyguide.h"
#include "services/picturelib.h"
#include "services/sound.h"
#include "shell/mainwindow_access.h"
#include "shell/statuswidgets.h"

namespace {

InputBox* makeTextBox(QWidget* parent, const char* name) {
    auto* box = new InputBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMultiLine(false);
    box->setFrameShape(QFrame::NoFrame);  // the background draws the frame
    box->setBoxFont(PracticeWindow::englishFont(16));
    return box;
}

} // namespace

KeyDrillWindow::KeyDrillWindow(QWidget* parent, const QString& background, KeyboardKind kind)
    : PracticeWindow(parent), m_kind(kind) {
    const QPixmap picture = FormPicture(background);
    if (!picture.isNull()) {
        FormCanvas::ExtendBackground(this, picture);
        FormCanvas::of(this)->drawPixmap(QPoint(0, 0), picture);
    }
    resize(kKeyboardPictureWidth, kKeyboardPictureHeight);

    // Stacking, bottom to top: the highlight, the crosses, then boxes and labels.
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Picture1->hide();
    KeyCrossLayer::of(this);

    Text1 = makeTextBox(this, "Text1");
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    text2 = makeTextBox(this, "text2");
    connect(text2, &InputBox::KeyPress, this, [this](KeyStroke& k) { onKeyPress(k); });
    connect(text2, &InputBox::Change, this, [this] { onChange(); });
    connect(text2, &InputBox::SelChange, this, [this] { onSelChange(); });
    // The window hands the keyboard focus to the input whenever it is activated.
    setFocusProxy(text2);

    Label1 = MakeStatusLabel(this, 0, 0, 10);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = MakeStatusLabel(this, 0, 0, 10);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = MakeStatusLabel(this, 0, 0, 10);
    Label3->setObjectName(QStringLiteral("Label3"));
}

void KeyDrillWindow::clockTick() { Label2->setText(elapsedText()); }

bool KeyDrillWindow::showNotices(const Notices& notices) {
    QPointer<KeyDrillWindow> self(this);
    for (const Notice& n : notices) {
        ShowMessage(this, QMessageBox::NoIcon, n.title, n.text);
        if (!self)
            return false;
    }
    return true;
}

void KeyDrillWindow::markFrom(int offset) { Text1->select(offset, cursorTip()); }

void KeyDrillWindow::showPracticeText(const QString& text) {
    Text1->setText(text);
    TypePos = 1;
    markFrom(0);
    if (!text.isEmpty())
        ShowKeyPic(this, m_kind, text.at(0).unicode());
    {
        const SelfEdit edit(m_selfEdit);
        text2->clear();
    }
    text2->setFocus();
}

void KeyDrillWindow::finishOpening() {
    Picture1->show();
    startClock();
    text2->setFocus();
}

void KeyDrillWindow::onKeyPress(KeyStroke& k) {
    PlayEffect(QStringLiteral("sound\\type.wav"));
    const int code = k.ascii;
    if (code == 9) {
        k.swallowed = true;
        return;
    }
    const QString text = Text1->text();
    if (code == 13 && TypePos > text.size()) {
        PlayEffect(QStringLiteral("sound\\enter.wav"));
        k.swallowed = true;
        moveOn();
        return;
    }
    m_afterBackspace = false;
    if (code == 8) {
        m_afterBackspace = true;
        ClearKeyCrosses(this);
        if (TypePos > 1)
            --TypePos;
        markFrom(TypePos - 1);
        if (TypePos <= text.size())
            ShowKeyPic(this, m_kind, text.at(TypePos - 1).unicode());
        return;  // text2 deletes its last character
    }
    if (TypePos > text.size() || text.at(TypePos - 1).unicode() != code) {
        PlayEffect(QStringLiteral("sound\\cw.wav"));
        MarkWrongKey(this, m_kind, code);
        k.swallowed = true;
        return;
    }
    PlayKeySound(code, keySoundFlag());
    ClearKeyCrosses(this);
    markFrom(TypePos);
    ++TypePos;
    ShowKeyPic(this, m_kind, TypePos > text.size() ? 13 : text.at(TypePos - 1).unicode());
    // the character goes on into text2
}

void KeyDrillWindow::syncInput() {
    const QString typed = Text1->text().left(qMax(0, TypePos - 1));
    if (text2->text() == typed)
        return;
    const SelfEdit edit(m_selfEdit);
    text2->setText(typed);
    text2->setSelStart(typed.size());
}

void KeyDrillWindow::onChange() {
    if (m_selfEdit.busy())
        return;
    const QString typed = Text1->text().left(qMax(0, TypePos - 1));
    const QString now = text2->text();
    if (now == typed)
        return;  // a key judged in KeyPress
    // Text that came without a key stroke: judge what was added after the typed part as if
    // each character had been typed; anything else is undone.
    const QString added = now.startsWith(typed) ? now.mid(typed.size()) : QString();
    syncInput();
    QPointer<KeyDrillWindow> self(this);
    for (const QChar c : added) {
        KeyStroke k;
        k.text = QString(c);
        k.ascii = c.unicode();
        onKeyPress(k);
        if (!self)
            return;
        if (!k.swallowed)
            syncInput();
    }
}

// The caret stays at the end, also after a Backspace: a click there before the next
// Backspace would otherwise let the box delete nothing while TypePos steps back.
void KeyDrillWindow::onSelChange() {
    if (m_selfEdit.busy())
        return;
    if (text2->selStart() != text2->length() || text2->selLength() != 0)
        text2->setSelStart(text2->length());
}
