#include "speedtest/frmintest.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

#include "services/choosers.h"
#include "services/picturelib.h"
#include "services/sound.h"
#include "core/apppaths.h"
#include "core/inputbox.h"
#include "core/messages.h"
#include "core/picturebox.h"
#include "shell/ready.h"
#include "core/settings.h"
#include "speedtest/litbutton.h"
#include "speedtest/testrst.h"
#include "shell/drawnbutton.h"
#include "shell/statuswidgets.h"


namespace {

QString ChooseSample(QWidget* parent) {
    return ChooseOpenFile(parent, QStringLiteral("选择对照的文件"),
                          ProgramFile(QStringLiteral("Samples")), QStringLiteral("*.txt"));
}

constexpr int kBoxFontPixels = 14;

bool CursorTipOn() { return Settings.Intest.CursorTip.trimmed().toInt() == 1; }

} // namespace

frmIntestBase::frmIntestBase(Layout layout, QWidget* parent)
    : PracticeWindow(parent), m_layout(layout) {
    const QString form = layout == Layout::MultiLine ? QStringLiteral("frmIntest")
                                                     : QStringLiteral("frmIntest1");
    setObjectName(form);
    setWindowTitle(QStringLiteral("内部文章对照测试"));
    setMouseTracking(true);

    // Background picture, and its plain colour beyond it when the window is larger.
    const QPixmap background = FormPicture(form);
    if (!background.isNull()) {
        FormCanvas::ExtendBackground(this, background);
        FormCanvas::of(this)->drawPixmap(QPoint(0, 0), background);
    }
    resize(background.isNull() ? QSize(620, 378) : background.size());

    // The line pairs, placed for the layout.
    for (int i = 0; i < kLines; ++i) {
        const int sampleSlot = layout == Layout::MultiLine ? 2 * i : i;
        const int inputSlot = layout == Layout::MultiLine ? 2 * i + 1 : i + kLines;

        InputBox* s = new InputBox(this);
        s->setObjectName(QStringLiteral("Text1_%1").arg(i));
        s->setMultiLine(false);
        s->setFrameShape(QFrame::NoFrame);  // the background draws the frames
        s->setReadOnly(true);
        s->setFocusPolicy(Qt::NoFocus);
        s->setGeometry(kBoxLeft, kSlotTops[sampleSlot], kBoxWidth, 20);
        s->setBoxFont(chineseFont(kBoxFontPixels));
        Text1[i] = s;

        InputBox* t = new InputBox(this);
        t->setObjectName(QStringLiteral("Text2_%1").arg(i));
        t->setMultiLine(false);
        t->setFrameShape(QFrame::NoFrame);
        t->setGeometry(kBoxLeft, kSlotTops[inputSlot], kBoxWidth, 19);
        t->setToolTip(QStringLiteral("用户输入区"));
        t->setBoxFont(chineseFont(kBoxFontPixels));
        t->setEnabled(false);
        t->setTabMovesFocus(false);  // Tab is discarded like Enter and never leaves the line
        Text2[i] = t;
        connect(t, &InputBox::KeyDown, this, [this, i](KeyStroke& k) { onKeyDown(i, k); });
        connect(t, &InputBox::KeyPress, this, [this, i](KeyStroke& k) { onKeyPress(i, k); });
        connect(t, &InputBox::Change, this, [this, i] { onChange(i); });
        connect(t, &InputBox::SelChange, this, [this, i] { onSelChange(i); });
    }

    // The displays in the left column, beside the captions of the background.
    Label2 = MakeStatusLabel(this, 14, 178, 82);
    Label3 = MakeStatusLabel(this, 14, 226, 82);
    Label7 = MakeStatusLabel(this, 14, 274, 82);
    Label5 = MakeStatusLabel(this, 14, 322, 82);

    // The start button, lit only under the pointer.
    m_startButton = MakeLitButton(this, kStartSpot, QStringLiteral("start3"),
                                  QStringLiteral("开始测试"), QStringLiteral("Picture2"));
    Picture2 = m_startButton->litPicture();
    connect(m_startButton, &DrawnButton::clicked, this, [this] {
        m_startButton->leave();
        startTest();
    });
}

frmIntestBase::~frmIntestBase() = default;

void frmIntestBase::opened() {
    QPointer<frmIntestBase> self(this);
    useWubiInputMethod();
    if (self && isVisible())
        startMusic();
}

void frmIntestBase::closing() {
    m_running = false;
    m_file.close();
}

// ---------------------------------------------------------------------------------------
// Starting and ending a test

void frmIntestBase::startTest() {
    stopClock();
    const QString path = ChooseSample(this);
    if (path.trimmed().isEmpty())
        return;  // a running test goes on, its display frozen

    QPointer<frmIntestBase> self(this);
    m_running = false;
    for (InputBox* t : Text2)
        t->setEnabled(false);
    // A refused sample starts no test; the user is told why.
    QString why;
    if (!m_file.open(path, &why)) {
        abandonTest();
        ShowMessage(this, QMessageBox::Information, QStringLiteral("系统提示"), why);
        return;
    }
    LoadSamplePage();
    const qint64 total = CountSampleChars();
    if (total > kMaxSampleChars) {
        abandonTest();
        ShowMessage(this, QMessageBox::Information, QStringLiteral("系统提示"),
                    SampleTooLongText(total));
        return;
    }
    if (total == 0) {
        abandonTest();
        ShowMessage(this, QMessageBox::Information, QStringLiteral("系统提示"),
                    QStringLiteral("所选文件中没有可以对照录入的文字。"));
        return;
    }
    m_total = total;
    Label5->setText(QString::number(total));
    Label2->clear();
    Label3->clear();
    Label7->clear();
    m_counters = TypingCounters();

    ShowReady();
    if (!self)
        return;

    startClock();
    m_lines[m_current].previousLength = 0;
    Label2->setText(QStringLiteral("00:00"));
    m_running = true;
    m_busy = false;
    ActivateInputLine(0);
}

// A start that failed leaves an empty window with no test.
void frmIntestBase::abandonTest() {
    m_file.close();
    {
        const SelfEdit edit(m_selfEdit);
        for (int i = 0; i < kLines; ++i) {
            Text1[i]->clear();
            Text1[i]->clearHighlight();
            Text2[i]->clear();
            Text2[i]->setEnabled(false);
            m_lines[i] = ComparisonLine();
        }
    }
    m_total = 0;
    m_counters = TypingCounters();
    m_running = false;
    Label2->clear();
    Label3->clear();
    Label5->clear();
    Label7->clear();
}

void frmIntestBase::endTest() {
    for (InputBox* t : Text2)
        t->setEnabled(false);
    stopClock();
    m_running = false;
    FillTestResult(clockStart(), CurrentTime(), m_counters.correct, m_counters.typed,
                   AccuracyText(m_counters.correct, m_counters.typed));
    ShowTestResult(this);
}

void frmIntestBase::clockTick() {
    Label2->setText(elapsedText());
}

// ---------------------------------------------------------------------------------------
// Pages and lines

void frmIntestBase::LoadSamplePage() {
    {
        const SelfEdit edit(m_selfEdit);
        for (int i = 0; i < kLines; ++i) {
            Text1[i]->clearHighlight();
            Text1[i]->clear();
            Text2[i]->clear();
            m_lines[i] = ComparisonLine();
        }
        const QStringList page = ::LoadSamplePage(m_file);
        for (int i = 0; i < page.size(); ++i) {
            const QFont font = SampleLineUsesEnglishFont(page[i]) ? englishFont(kBoxFontPixels)
                                                                  : chineseFont(kBoxFontPixels);
            Text1[i]->setBoxFont(font);
            Text2[i]->setBoxFont(font);
            Text1[i]->setText(page[i]);
            m_lines[i].reset(page[i]);
        }
        m_lines[0].restart();
    }
    highlightNext(0);
}

qint64 frmIntestBase::CountSampleChars() { return ::CountSampleChars(m_file); }

void frmIntestBase::ActivateInputLine(int n) {
    m_current = n;
    for (int i = 0; i < kLines; ++i)
        Text2[i]->setEnabled(i == n);
    Text2[n]->setFocus();
    caretToEnd(Text2[n]);
}

void frmIntestBase::highlightNext(int n) {
    InputBox* s = Text1[n];
    const ComparisonLine& l = m_lines[n];
    const bool ahead = l.nextPosition <= l.sampleLength();
    if (CursorTipOn() && ahead)
        s->setHighlight(l.nextPosition - 1, 1);
    else
        s->clearHighlight();
    // Marked or not, the next character and the text after it stay in view.
    if (ahead)
        s->keepAhead(l.nextPosition - 1);
}

void frmIntestBase::updateDisplay() {
    Label3->setText(QString::number(m_counters.typed));
    if (m_counters.typed > 0)
        Label7->setText(AccuracyText(m_counters.correct, m_counters.typed));
}

void frmIntestBase::caretToEnd(InputBox* box) {
    if (box->selLength() == 0 && box->selStart() == box->length())
        return;
    const SelfEdit edit(m_selfEdit);
    box->setSelStart(box->length());
    box->ensureVisible();
}

// Puts the line's own text back into its box after an edit the test does not allow
// (editing inside the line, undo, dragging text in).
void frmIntestBase::putBack(int box) {
    const ComparisonLine& l = m_lines[box];
    InputBox* t = Text2[box];
    const SelfEdit edit(m_selfEdit);
    const QString now = t->text();
    int keep = 0;
    while (keep < now.size() && keep < l.input.size() && now.at(keep) == l.input.at(keep))
        ++keep;
    // Only the damaged tail is rewritten, so the marks of the rest stay.
    t->select(keep, now.size() - keep);
    t->setSelText(l.input.mid(keep));
    for (int p = keep; p < l.input.size(); ++p)
        t->setCharColor(p, 1, MarkColor(p < l.sample.size() && l.input.at(p) == l.sample.at(p)));
    t->setSelStart(t->length());
}

// ---------------------------------------------------------------------------------------
// Typing

void frmIntestBase::onKeyDown(int box, KeyStroke& k) {
    if (box != m_current || !m_running)
        return;
    if (k.key == Qt::Key_Backspace) {
        // The whole Backspace is handled here, the deletion included, so that nothing that
        // follows (a key, an input-method commit) is taken for a part of it.
        m_busy = true;
        backspace();
        m_busy = false;
    }
}

void frmIntestBase::onKeyPress(int box, KeyStroke& k) {
    PlayEffect(QStringLiteral("sound\\type.wav"));
    if (box != m_current || !m_running) {
        k.swallowed = true;
        return;
    }
    switch (k.ascii) {
    case 13:  // Enter never makes a line break
    case 9:   // Tab
    case 8:   // Backspace: done in the key-down handler
    case 27:
        k.swallowed = true;
        return;
    default:
        if (m_lines[m_current].complete())
            k.swallowed = true;
        return;
    }
}

void frmIntestBase::backspace() {
    const int n = m_current;
    if (m_lines[n].nextPosition == 1 && m_lines[n].input.isEmpty()) {
        // At the start of the line: back to the line above, unless this is the page's first.
        if (n == 0)
            return;
        Text1[n]->clearHighlight();
        ActivateInputLine(n - 1);
        m_lines[n - 1].backspaceFromNextLineKeyDown(m_counters);
    } else {
        m_lines[n].backspaceKeyDown(m_counters);
    }
    // The deletion of the current line's last character.
    InputBox* t = Text2[m_current];
    if (t->length() > 0) {
        const SelfEdit edit(m_selfEdit);
        t->select(t->length() - 1, 1);
        t->setSelText(QString());
        t->setSelStart(t->length());
    }
    m_lines[m_current].deletionDone(t->text(), m_counters);
    updateDisplay();
    highlightNext(m_current);
}

void frmIntestBase::onChange(int box) {
    if (m_selfEdit.busy())
        return;
    if (box != m_current || !m_running) {
        if (m_lines[box].input != Text2[box]->text())
            putBack(box);
        return;
    }
    const ComparisonLine& l = m_lines[box];
    const QString text = Text2[box]->text();
    if (text == l.input)
        return;
    if (m_busy || !text.startsWith(l.input)) {
        // Only typing at the end counts; any other edit of the line is undone.
        putBack(box);
        return;
    }
    newInput();
}

void frmIntestBase::newInput() {
    const int n = m_current;
    InputBox* t = Text2[n];
    ComparisonLine& l = m_lines[n];
    {
        const SelfEdit edit(m_selfEdit);
        const NewInputResult r = l.newInput(t->text(), m_counters);
        if (r.cut > 0) {
            t->select(l.input.size(), t->length() - l.input.size());
            t->setSelText(QString());
        }
        for (const CharMark& m : r.marks) {
            t->setCharColor(m.position - 1, 1, MarkColor(m.match));
            PlayEffect(MarkEffect(m.match));
        }
        t->setSelStart(t->length());
        t->ensureVisible();
    }

    highlightNext(n);
    updateDisplay();
    if (m_counters.typed >= m_total) {
        endTest();
        return;
    }
    if (!l.complete())
        return;
    Text1[n]->clearHighlight();
    if (n + 1 < kLines && !m_lines[n + 1].sample.isEmpty()) {
        m_lines[n + 1].restart();
        ActivateInputLine(n + 1);
        highlightNext(n + 1);
        return;
    }
    LoadSamplePage();
    if (m_lines[0].sample.isEmpty()) {
        endTest();  // the sample ran out (cannot happen while the counts agree)
        return;
    }
    ActivateInputLine(0);
}

void frmIntestBase::onSelChange(int box) {
    // The caret stays at the end of the current line: no editing inside it, no selection.
    if (m_selfEdit.busy() || box != m_current)
        return;
    caretToEnd(Text2[box]);
}
