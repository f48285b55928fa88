/*
 * Runs a timed free-typing window on the clock of PracticeWindow. Button clicks pass through
 * clicked, which asks buttonOffered whether the present m_running state allows the action. Each
 * edit of Text2 reaches onChange, which recounts the text, subtracts the count of the loaded file
 * and colours what arrived; clockTick turns that count and the elapsed time into a speed. Edits
 * made by the program itself are wrapped in SelfEdit, so that their Change events update the
 * remembered length and nothing else.
 */
#include "speedtest/frmfreein.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <climits>

#include "services/choosers.h"
#include "services/picturelib.h"
#include "services/sound.h"
#include "core/apppaths.h"
#include "shell/drawnbutton.h"
#include "shell/statuswidgets.h"
#include "core/inputbox.h"
#include "core/messages.h"
#include "core/picturebox.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "speedtest/litbutton.h"
#include "speedtest/rtf.h"
#include "speedtest/samplepage.h"
#include "speedtest/scoring.h"


// The two null rows keep the index equal to the number in the picture names, and the same index
// runs through m_buttons, buttonOffered and clicked. Loops over the table therefore start at 2.
const frmFreeIn::ButtonSpec frmFreeIn::kButtons[11] = {
    {nullptr, nullptr, 0, 0},
    {nullptr, nullptr, 0, 0},
    {"free1", "开始", 9, 9},
    {"free3", "暂停", 39, 9},
    {"free5", "停止", 69, 9},
    {"free8", "打开文件", 9, 192},
    {"free10", "存盘", 9, 221},
    {"free12", "发送", 9, 250},
    {"free14", "字体", 9, 281},
    {"free16", "字体颜色", 9, 311},
    {"free18", "背景颜色", 9, 342},
};

namespace {

QVector<RtfRun> ToRtfRuns(const InputBox* box) {
    QVector<RtfRun> out;
    const QString text = box->text();
    for (const TextRun& r : box->runs()) {
        RtfRun run;
        run.text = text.mid(r.start, r.length);
        run.style.family = r.font.family();
        // pointSizeF is -1 for a font sized in pixels; its size is then converted at 96 pixels to
        // the inch, so 16 pixels give 12 points.
        run.style.pointSize = r.font.pointSizeF() > 0 ? r.font.pointSizeF()
                                                      : r.font.pixelSize() * 72.0 / 96.0;
        run.style.bold = r.font.bold();
        run.style.italic = r.font.italic();
        run.style.underline = r.font.underline();
        run.style.strikeOut = r.font.strikeOut();
        run.style.color = r.color;
        out << run;
    }
    return out;
}

} // namespace

frmFreeIn::frmFreeIn(QWidget* parent) : PracticeWindow(parent) {
    setObjectName(QStringLiteral("frmFreeIn"));
    setWindowTitle(QStringLiteral("自由录入"));
    setMouseTracking(true);

    const QPixmap background = LibraryBitmap(QStringLiteral("zylr"));
    if (!background.isNull()) {
        FormCanvas::ExtendBackground(this, background);
    }
    resize(background.isNull() ? QSize(630, 375) : background.size());
    PaintFormBitmap(this, QStringLiteral("zylr"));

    Text2 = new InputBox(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMultiLine(true);
    Text2->setFrameShape(QFrame::NoFrame);  // the background draws the frame
    Text2->setBoxFont(chineseFont(16));
    Text2->setGeometry(118, 5, 501, 362);
    Text2->setToolTip(QStringLiteral("用户输入区"));
    // Typing is possible only between start and stop, outside a pause; those methods switch the
    // box on and off.
    Text2->setEnabled(false);
    m_typingColor = Text2->selColor();
    if (!m_typingColor.isValid())
        m_typingColor = QColor(0, 0, 0);
    connect(Text2, &InputBox::KeyDown, this, [this](KeyStroke& k) { onKeyDown(k); });
    connect(Text2, &InputBox::KeyPress, this, [this](KeyStroke& k) { onKeyPress(k); });
    connect(Text2, &InputBox::Change, this, [this] { onChange(); });
    // The box raises SelChange after Change: what was selected before an edit is known when
    // its Change comes.
    connect(Text2, &InputBox::SelChange, this, [this] { m_selectedBefore = Text2->selLength(); });

    Label2 = MakeStatusLabel(this, 29, 60, 80, QStringLiteral("00:00"));
    Label3 = MakeStatusLabel(this, 28, 109, 80, QStringLiteral("0"));
    Label1 = MakeStatusLabel(this, 29, 157, 80, QStringLiteral("0"));

    for (int i = 2; i <= 10; ++i) {
        DrawnButton* button = MakeLitButton(this, QPoint(kButtons[i].left, kButtons[i].top),
                                            QString::fromLatin1(kButtons[i].picture),
                                            QString::fromUtf8(kButtons[i].tooltip),
                                            QStringLiteral("Picture%1").arg(i));
        // i is captured by value, so each button keeps its own number after the loop has moved on.
        connect(button, &DrawnButton::clicked, this, [this, i] { clicked(i); });
        m_buttons[i] = button;
        Picture[i] = button->litPicture();
    }
    // Has to follow the loop, since updateButtons dereferences m_buttons 2 to 10.
    updateButtons();
}

void frmFreeIn::opened() { startMusic(); }

void frmFreeIn::closing() {
    m_running = false;
    updateButtons();
}

bool frmFreeIn::paused() const { return m_running && clockPaused(); }

bool frmFreeIn::buttonOffered(int i) const {
    // Start is offered only while idle; pause, stop, save and send only during a run, which
    // includes a pause because m_running stays true then. Open, font and the two colours (5, 8, 9,
    // 10) are offered in both states.
    switch (i) {
    case 2: return !m_running;
    case 3: case 4: case 6: case 7: return m_running;
    default: return i >= 5 && i <= 10;
    }
}

void frmFreeIn::updateButtons() {
    for (int i = 2; i <= 10; ++i)
        m_buttons[i]->setEnabled(buttonOffered(i));
}

void frmFreeIn::clicked(int i) {
    if (!buttonOffered(i))
        return;
    m_buttons[i]->leave();
    switch (i) {
    case 2: start(); break;
    case 3: pause(); break;
    case 4: stop(); break;
    case 5: open(); break;
    case 6: save(); break;
    case 7: break;  // send: no action
    case 8: chooseFont(); break;
    case 9: chooseFontColor(); break;
    case 10: chooseBackColor(); break;
    }
}

// ---------------------------------------------------------------------------------------
// The clock

void frmFreeIn::start() {
    if (m_running)
        return;
    startClock();
    Label2->setText(QStringLiteral("00:00"));
    // The box is enabled before setFocus below, because Qt gives no focus to a disabled widget.
    // Text and count are left as they are, so a new run goes on from what the box holds.
    Text2->setEnabled(true);
    m_running = true;
    updateButtons();
    Picture[3]->setToolTip(QStringLiteral("暂停"));
    Text2->setFocus();
    Text2->setSelColor(m_typingColor);
}

void frmFreeIn::pause() {
    if (!m_running)
        return;
    // One button does both jobs: the clock's own state decides whether this click pauses or
    // resumes, and the tooltip names what the next click will do.
    if (!clockPaused()) {
        pauseClock();
        Text2->setEnabled(false);
        Picture[3]->setToolTip(QStringLiteral("继续"));
    } else {
        resumeClock();
        Text2->setEnabled(true);
        Picture[3]->setToolTip(QStringLiteral("暂停"));
        Text2->setFocus();
    }
}

void frmFreeIn::stop() {
    if (!m_running)
        return;
    Text2->setEnabled(false);
    stopClock();
    m_running = false;
    updateButtons();
}

void frmFreeIn::clockTick() {
    // The speed waits for the first second since the start or the end of a pause.
    const qint64 sinceStart = ElapsedSeconds(clockStart(), CurrentTime());
    const qint64 elapsed = elapsedSeconds();
    Label2->setText(MinutesSecondsText(elapsed));
    // The count is clamped because SpeedPerMinute is handed an int while m_count has 64 bits.
    // While sinceStart is 0 the speed shown before stays in place.
    if (!Label3->text().isEmpty() && sinceStart != 0)
        Label1->setText(SpeedText(SpeedPerMinute(int(qBound<qint64>(INT_MIN, m_count, qint64(INT_MAX))),
                                                 elapsed)));
}

// ---------------------------------------------------------------------------------------
// Typing

void frmFreeIn::showCount(qint64 count) {
    m_count = count;
    Label3->setText(QString::number(count));
}

// The backspace flag belongs to the deletion the Backspace makes: a Backspace with nothing
// before the caret makes none, and text an input method commits after it (no key of its
// own) is new text like any other.
void frmFreeIn::onKeyDown(KeyStroke& k) {
    // Set afresh at each key down, so any other key clears a flag left over from a Backspace.
    m_backspace = k.key == Qt::Key_Backspace && (Text2->selLength() > 0 || Text2->selStart() > 0);
}

void frmFreeIn::onKeyPress(KeyStroke& k) {
    // Backspace (8), Tab (9) and Return (13) sound like printable keys; other control codes, such
    // as Escape (27), stay silent.
    if (k.ascii >= 32 || k.ascii == 13 || k.ascii == 9 || k.ascii == 8)
        PlayKeySound(k.ascii, 1);
}

void frmFreeIn::onChange() {
    // Replacing 3 selected characters of a 10-character text with 2 new ones leaves 9, and 9 - 10
    // + 3 = 2 characters arrived; the growth alone would give -1.
    const int length = Text2->length();
    // What arrived: the growth, and what it replaced of a selection (by mouse, say).
    const int arrived = length - m_lastLength + m_selectedBefore;
    // Updated ahead of the busy test, so that program edits are followed too. Otherwise the first
    // key after loading 500 characters would seem to bring 501, and the whole file would take the
    // typing colour.
    m_lastLength = length;
    if (m_selfEdit.busy())
        return;
    PlayEffect(QStringLiteral("sound\\type.wav"));
    // The whole text is recounted, so the result is right for any kind of edit. It can be
    // negative: with a base of 100, deleting 10 counted characters of the opened file shows -10.
    showCount(CountTypedChars(Text2->text()) - m_baseCount);
    // A deletion by Backspace brings no text to colour, and returning here leaves the caret where
    // it was made.
    if (m_backspace) {
        m_backspace = false;  // this was its deletion
        return;
    }
    // Held to the end of the function, so that a Change raised by the colouring or caret calls
    // below returns at the busy test instead of running this code again.
    const SelfEdit edit(m_selfEdit);
    if (length > 0) {
        // New text takes the typing colour: the characters just before the caret that
        // arrived with this change (one key, or a whole input-method commit).
        const int caret = Text2->selStart() + Text2->selLength();
        // Two characters typed after a text of 5 put the caret at 7: count is 2, from is 5, and
        // characters 5 and 6 are coloured. The bounds keep count at 1 or more even when arrived is
        // zero or negative, and keep from at or above 0.
        const int count = qBound(1, arrived, caret > 0 ? caret : 1);
        const int from = qMax(0, (caret > 0 ? caret : length) - count);
        Text2->setCharColor(from, qMin(count, length - from), m_typingColor);
    }
    // After every user edit except a Backspace deletion the caret goes to the end, even if the
    // edit was made in the middle.
    Text2->setSelStart(Text2->length());
    Text2->setSelColor(m_typingColor);
}

// ---------------------------------------------------------------------------------------
// Files

namespace {
// More text than this does not belong in a typing box, and would hold the window for long.
constexpr qint64 kMaxFreeInFileBytes = 8 * 1024 * 1024;
} // namespace

bool frmFreeIn::loadFile(const QString& path, QString* why) {
    QByteArray data;
    const QString name = QFileInfo(path).fileName();
    // Reading and parsing work on local variables only, and Text2 is first touched in the SelfEdit
    // block, so each failing return leaves the box as it was.
    const FileProblem problem = ReadFileBytes(path, &data, kMaxFreeInFileBytes);
    if (problem != FileProblem::None) {
        if (why)
            *why = ChosenFileProblemText(problem, name,
                                         QStringLiteral("所选文件“%1”太大（超过 8 MB），不能打开。").arg(name));
        return false;
    }

    QString text;
    QVector<TextRun> runs;
    // The content decides, not the file name: rich text in a file named .txt still opens with its
    // formats.
    if (LooksLikeRtf(data)) {
        QVector<RtfRun> rtf;
        if (!ReadRtf(data, &rtf)) {
            if (why)
                *why = QStringLiteral("所选文件“%1”的格式已损坏，无法打开。").arg(name);
            return false;
        }
        const QFont boxFont = Text2->boxFont();
        for (const RtfRun& r : rtf) {
            // Starts from the box's font, so a run that names no family keeps the one in use.
            QFont font = boxFont;
            if (!r.style.family.isEmpty())
                font.setFamily(r.style.family);
            font.setPointSizeF(r.style.pointSize);
            font.setBold(r.style.bold);
            font.setItalic(r.style.italic);
            font.setUnderline(r.style.underline);
            font.setStrikeOut(r.style.strikeOut);
            const QColor color = r.style.color.isValid() ? r.style.color : QColor(0, 0, 0);
            // text.size() is read before the run is appended and is thus its start: runs of 4 and
            // 6 characters start at 0 and 4.
            runs.push_back(TextRun{int(text.size()), int(r.text.size()), font, color});
            text += r.text;
        }
    } else {
        text = NormalizeLineEnds(DecodeText(data));
    }
    {
        // While this guard lives, onChange takes over the new length but neither counts the file
        // as typed nor plays the sound.
        const SelfEdit edit(m_selfEdit);
        // runs is empty for plain text and also for rich text that yielded no runs.
        if (runs.isEmpty())
            Text2->setText(text);
        else
            Text2->setRuns(text, runs);
        Text2->setSelStart(Text2->length());
        Text2->setSelColor(m_typingColor);
    }
    // From here on onChange subtracts this base: a file of 100 counted characters with 5 typed
    // after it shows 5.
    m_baseCount = CountTypedChars(text);
    showCount(0);
    return true;
}

bool frmFreeIn::saveFile(const QString& path) {
    // The name given decides the format, not the filter picked in the dialog; a name without an
    // ending is written as rich text.
    if (path.right(3) == QLatin1String("txt"))
        return WriteTextFile(path, Text2->text());
    return WriteBytesFile(path, WriteRtf(ToRtfRuns(Text2)));
}

void frmFreeIn::open() {
    const QString path = ChooseOpenFile(this, QStringLiteral("选择打开的文件"), AppPath(),
                                        QStringLiteral("Text(*.txt)"));
    if (path.trimmed().isEmpty())
        return;
    QString why;
    if (!loadFile(path, &why))  // a file that cannot be read leaves the box as it was
        ShowMessage(this, QMessageBox::Critical, QStringLiteral("错误提示"), why);
}

void frmFreeIn::save() {
    const QString path = ChooseSaveFile(this, QStringLiteral("文件保存为"), AppPath(),
                                        QStringLiteral("Text(*.txt);;Rtf(*.rtf)"));
    if (path.trimmed().isEmpty())
        return;
    if (!saveFile(path))
        ShowMessage(this, QMessageBox::Critical, QStringLiteral("错误提示"),
                    QStringLiteral("文件保存失败，请检查文件名和保存位置！"));
}

// ---------------------------------------------------------------------------------------
// Font and colours

void frmFreeIn::chooseFont() {
    const std::optional<QFont> chosen = ::ChooseFont(this, QStringLiteral("字体"), Text2->boxFont());
    if (!chosen)
        return;
    const QFont& font = *chosen;
    // Only family, size and the four style flags are taken over; other attributes of the box's
    // font, such as letter spacing, stay. A chosen font sized in pixels has no point size, hence
    // the second branch below.
    QFont applied = Text2->boxFont();
    if (!font.family().trimmed().isEmpty())
        applied.setFamily(font.family());
    if (font.pointSizeF() > 0)
        applied.setPointSizeF(font.pointSizeF());
    else if (font.pixelSize() > 0)
        applied.setPixelSize(font.pixelSize());
    applied.setBold(font.bold());
    applied.setItalic(font.italic());
    applied.setStrikeOut(font.strikeOut());
    applied.setUnderline(font.underline());
    Text2->setBoxFont(applied);
}

void frmFreeIn::chooseFontColor() {
    const QColor c = ::ChooseColor(this, m_typingColor);
    if (!c.isValid())
        return;
    // start, onChange and loadFile all apply m_typingColor, so it has to be set along with the
    // selection colour, or the next edit would bring the old colour back.
    m_typingColor = c;
    Text2->setSelColor(m_typingColor);
}

void frmFreeIn::chooseBackColor() {
    const QColor c = ::ChooseColor(this, Text2->backgroundColor());
    if (!c.isValid())
        return;
    Text2->setBackgroundColor(c);
}
