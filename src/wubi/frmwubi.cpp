#include "wubi/frmwubi.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QResizeEvent>

#include "services/picturelib.h"
#include "services/sound.h"
#include "core/inputbox.h"
#include "core/picturebox.h"
#include "core/settings.h"
#include "shell/wubiview.h"
#include "wubicode/wubidata.h"
#include "wubi/wubidrill.h"


namespace {

const QColor kBackground(255, 224, 192);
const QColor kSelected(0, 0, 0);
const QColor kUnselected(0, 0, 192);

const char16_t* const kDrillCaptions[kWubiDrillKinds] = {
    u"口诀", u"字根", u"一级", u"二级", u"三级", u"四级", u"二字词", u"三字词", u"四字词"};
const char16_t* const kZoneCaptions[6] = {u"横区", u"竖区", u"撇区", u"捺区", u"折区", u"全部"};

// The keyboard picture is shown at its own size.
constexpr int kKeyboardWidth = 625;
constexpr int kKeyboardHeight = 225;

QFont heiti(qreal points, bool bold = false) {
    QFont f;
    f.setFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void setTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

} // namespace

frmWubi::frmWubi(QWidget* parent) : frmWubi(parent, true) {}

frmWubi98::frmWubi98(QWidget* parent) : frmWubi(parent, false) {}

frmWubi::frmWubi(QWidget* parent, bool wb86) : PracticeWindow(parent), m_wb86(wb86) {
    setWindowTitle(QStringLiteral("五笔打字练习"));
    setObjectName(wb86 ? QStringLiteral("frmWubi") : QStringLiteral("frmWubi98"));
    buildControls();

    text1->clear();
    const int start = StartingDrillKind(Settings.WuBi.ContinueLast, Settings.WuBi.Lesson);
    Settings.WuBi.Lesson = QString::number(start);
    m_kind = start;  // also what a window closed before it opened resumes with
    m_zone = kWubiAllZones;
}

void frmWubi::buildControls() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);

    for (int k = 0; k < kWubiDrillKinds; ++k) {
        QLabel* l = new QLabel(QString::fromUtf16(kDrillCaptions[k]), this);
        l->setObjectName(QStringLiteral("lblCmd%1").arg(k));
        l->setFont(heiti(15.75));
        setTextColor(l, kUnselected);
        l->setCursor(Qt::PointingHandCursor);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
        lblCmd[k] = l;
    }

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    for (int z = 0; z < 6; ++z) {
        QRadioButton* o = new QRadioButton(QString::fromUtf16(kZoneCaptions[z]), Frame1);
        o->setObjectName(QStringLiteral("opQu%1").arg(z));
        o->setFocusPolicy(Qt::NoFocus);
        connect(o, &QRadioButton::clicked, this, [this, z] { selectZone(z); });
        opQu[z] = o;
    }
    opQu[kWubiAllZones]->setChecked(true);
    Frame1->hide();

    text1 = new QLabel(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setFont(heiti(24, true));
    setTextColor(text1, Qt::black);
    text1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Picture3 = new PictureBox(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->resize(2 * kRadicalCell, 2 * kRadicalCell);
    Picture3->hide();

    Text2 = new InputBox(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMultiLine(false);
    QFont answerFont = heiti(18);
    answerFont.setFamilies(QStringList{Settings.SysPara.FontC} + answerFont.families());
    Text2->setBoxFont(answerFont);
    connect(Text2, &InputBox::Change, this, &frmWubi::onAnswerChange);
    connect(Text2, &InputBox::KeyDown, this, &frmWubi::onAnswerKeyDown);
    connect(Text2, &InputBox::KeyPress, this, &frmWubi::onAnswerKeyPress);
    Text2->installEventFilter(this);

    chkShow = new QCheckBox(QStringLiteral("显示编码及字根拆分"), this);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    chkShow->setFocusPolicy(Qt::NoFocus);
    connect(chkShow, &QCheckBox::toggled, this, [this] { updateCodeDisplay(); });

    Label3 = new QLabel(QStringLiteral("编码："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(heiti(12));
    Label3->hide();

    Label1 = new QLabel(QStringLiteral("字根拆分："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(heiti(12));
    Label1->hide();

    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->resize(4 * kRadicalCell, kRadicalCell);
    Picture2->hide();

    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPicture(FormPicture(m_wb86 ? QStringLiteral("radicalgrid86")
                                            : QStringLiteral("radicalgrid98")));
    Picture1->hide();

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->resize(kKeyboardWidth, kKeyboardHeight);
    const QPixmap keys = FormPicture(m_wb86 ? QStringLiteral("wubikeys86")
                                            : QStringLiteral("wubikeys98"));
    if (!keys.isNull()) Image1->setPixmap(keys);

    // Big enough for every control at its own size; the main window's client area is
    // about this large once a title bar is counted.
    resize(635, 370);
    layoutControls();
}

void frmWubi::resizeEvent(QResizeEvent* e) {
    PracticeWindow::resizeEvent(e);
    layoutControls();
}

void frmWubi::layoutControls() {
    if (!Image1) return;
    // Everything lines up with the keyboard picture, the widest control.
    const int contentWidth = kKeyboardWidth;
    const int left = qMax(0, (width() - contentWidth) / 2);
    const int right = left + contentWidth;

    // Drill captions: one row spread over the picture's width, or two rows should the
    // captions' font be too wide for one.
    QList<int> captionWidths;
    int captionsWidth = 0;
    int captionHeight = 0;
    for (QLabel* l : lblCmd) {
        const QSize hint = l->sizeHint();
        captionWidths << hint.width() + 4;
        captionsWidth += hint.width() + 4;
        captionHeight = qMax(captionHeight, hint.height() + 4);
    }
    const int minCaptionGap = 8;
    const bool oneRow = captionsWidth + (kWubiDrillKinds - 1) * minCaptionGap <= contentWidth;
    const int captionRows = oneRow ? 1 : 2;

    // The item row: the item (or the radical with the zone options) on the left, the
    // answer box on the right; the code display and the check box below them.
    const int answerWidth = 220;
    const int columnGap = 12;
    const int itemWidth = contentWidth - answerWidth - columnGap;
    const int answerHeight = qMax(40, QFontMetrics(Text2->boxFont()).height() + 12);
    const int itemHeight = std::max({answerHeight, text1->fontMetrics().height() + 6,
                                 2 * kRadicalCell + 4});
    const int codeHeight = std::max({chkShow->sizeHint().height(), Label3->sizeHint().height(),
                                 kRadicalCell + 4});

    // Spare height goes into the gaps, up to a point; the rest centres the block.
    const int rowsHeight = captionRows * captionHeight + itemHeight + codeHeight + kKeyboardHeight;
    const int gaps = 4; // after the captions, after the item, after the code, below the picture
    const int spare = qMax(0, height() - rowsHeight);
    const int gap = qBound(2, spare / (gaps + 2), 24);
    int y = qMax(0, (height() - rowsHeight - (gaps - 1) * gap) / 2);

    for (int row = 0; row < captionRows; ++row) {
        const int first = oneRow ? 0 : (row == 0 ? 0 : 5);
        const int last = oneRow ? kWubiDrillKinds : (row == 0 ? 5 : kWubiDrillKinds);
        int rowWidth = 0;
        for (int k = first; k < last; ++k) rowWidth += captionWidths[k];
        const int count = last - first;
        const int between = count > 1 ? qMin(48, (contentWidth - rowWidth) / (count - 1)) : 0;
        int x = left + (contentWidth - rowWidth - between * (count - 1)) / 2;
        for (int k = first; k < last; ++k) {
            lblCmd[k]->setGeometry(x, y, captionWidths[k], captionHeight);
            x += captionWidths[k] + between;
        }
        y += captionHeight;
    }
    y += gap;

    text1->setGeometry(left, y, itemWidth, itemHeight);
    Picture3->move(left, y + (itemHeight - Picture3->height()) / 2);
    {
        // The zone options fill the space between the radical and the answer box.
        const int frameLeft = left + Picture3->width() + 16;
        const int frameWidth = right - answerWidth - columnGap - frameLeft;
        int optionsWidth = 0;
        int frameHeight = 0;
        for (QRadioButton* o : opQu) {
            optionsWidth += o->sizeHint().width();
            frameHeight = qMax(frameHeight, o->sizeHint().height());
        }
        const int spacing = qBound(2, (frameWidth - optionsWidth) / 5, 16);
        int x = 0;
        for (QRadioButton* o : opQu) {
            o->setGeometry(x, 0, o->sizeHint().width(), frameHeight);
            x += o->sizeHint().width() + spacing;
        }
        Frame1->setGeometry(frameLeft, y + (itemHeight - frameHeight) / 2, frameWidth,
                            frameHeight);
    }
    Text2->setGeometry(right - answerWidth, y + (itemHeight - answerHeight) / 2, answerWidth,
                       answerHeight);
    y += itemHeight + gap;

    // The code, then the radical caption and the radicals; for the radical drill the code
    // label holds a rhyme and may take the whole column.
    const int codeWidth = Label3->fontMetrics().horizontalAdvance(QStringLiteral("编码：wwww")) + 8;
    const int splitWidth = Label1->sizeHint().width() + 4;
    Label3->setGeometry(left, y, m_kind == DrillRadical ? itemWidth : codeWidth, codeHeight);
    Label1->setGeometry(left + codeWidth + 16, y, splitWidth, codeHeight);
    Picture2->move(Label1->geometry().right() + 1, y + (codeHeight - Picture2->height()) / 2);
    const QSize checkHint = chkShow->sizeHint();
    chkShow->setGeometry(right - answerWidth, y + (codeHeight - checkHint.height()) / 2,
                         qMin(answerWidth, checkHint.width() + 4), checkHint.height());
    y += codeHeight + gap;

    Image1->move(left, y);
}

bool frmWubi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < kWubiDrillKinds; ++k) {
            if (watched == lblCmd[k] &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                selectDrill(k);
                return true;
            }
        }
    }
    // An input-method composition or commit is a new answer, as a key stroke is: the text
    // of the answer already judged goes first.
    if (watched == Text2 && event->type() == QEvent::InputMethod && m_answerJudged) {
        auto* im = static_cast<QInputMethodEvent*>(event);
        if (!im->commitString().isEmpty() || !im->preeditString().isEmpty()) {
            m_answerJudged = false;
            Text2->clear();
        }
    }
    return PracticeWindow::eventFilter(watched, event);
}

bool frmWubi::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && Text2) Text2->setFocus();
    return PracticeWindow::event(e);
}

void frmWubi::opened() {
    startMusic();
    Text2->setFocus();
    selectDrill(Settings.WuBi.Lesson.toInt());
    if (Settings.WuBi.CodeTip != 0) {
        if (chkShow->isChecked())
            updateCodeDisplay();
        else
            chkShow->setChecked(true);
    }
}

void frmWubi::closing() {
    if (Settings.WuBi.ContinueLast != 0)
        WriteSetting(QStringLiteral("WuBi"), QStringLiteral("Lesson"), QString::number(m_kind));
}

void frmWubi::selectDrill(int kind) {
    if (kind < 0 || kind >= kWubiDrillKinds) return;
    for (int k = 0; k < kWubiDrillKinds; ++k)
        setTextColor(lblCmd[k], k == kind ? kSelected : kUnselected);
    m_kind = kind;
    layoutControls();
    if (kind == DrillRadical) {
        Picture3->show();
        Frame1->show();
        text1->hide();
    } else {
        Picture3->hide();
        Frame1->hide();
        text1->show();
    }
    nextItem();
    Text2->clear();
    m_answerJudged = false;
    Text2->setFocus();
    Settings.WuBi.Lesson = QString::number(kind);
}

void frmWubi::selectZone(int zone) {
    if (zone < 0 || zone > kWubiAllZones) return;
    m_zone = zone;
    if (!opQu[zone]->isChecked()) opQu[zone]->setChecked(true);
    selectDrill(m_kind);
}

void frmWubi::showNoData(const QString& what) {
    const QString file = Settings.WuBi.Wb86 != 0 ? QStringLiteral("wb86.dat")
                                                 : QStringLiteral("wb98.dat");
    // A notice, not an item: smaller, and wrapped within the item's place.
    text1->setFont(heiti(12));
    text1->setWordWrap(true);
    text1->setText(QStringLiteral("没有%1可练习：五笔码表文件 %2 未能载入。").arg(what, file));
    text1->show();
    // Nothing to choose a zone for; the notice takes the zones' place.
    if (m_kind == DrillRadical) Frame1->hide();
}

void frmWubi::showItem(const QString& text) {
    text1->setFont(heiti(24, true));
    text1->setWordWrap(false);
    text1->setText(text);
}

void frmWubi::nextItem() {
    WubiDrillRandom& random = CurrentWubiDrillRandom();
    m_item.clear();
    m_rhymeIndex = -1;
    m_radicalKey = -1;
    m_radicalNumber = -1;

    if (m_kind == DrillRhyme) {
        random.reseed();
        const int index = ChooseRhyme(random.next());
        if (index < KeyRhymes.size()) {
            m_rhymeIndex = index;
            m_item = KeyRhymes.at(index);
            showItem(m_item);
        } else {
            showNoData(QStringLiteral("口诀"));
        }
        useEnglishLayout();
    } else if (m_kind == DrillRadical) {
        const int key = ChooseRadicalKey(m_zone, random.next());
        const int number = key >= 0 ? ChooseRadicalNumber(key, random.next()) : -1;
        Picture3->clearPicture();
        if (key >= 0 && number >= 0) {
            m_radicalKey = key;
            m_radicalNumber = number;
            const QPixmap& grid = Picture1->image();
            const QPixmap cell = grid.copy(number * kRadicalCell, key * kRadicalCell,
                                           kRadicalCell, kRadicalCell);
            if (!cell.isNull())
                Picture3->drawPixmap(QPoint(0, 0), cell.scaled(2 * kRadicalCell, 2 * kRadicalCell));
            Picture3->show();
            Frame1->show();
            text1->hide();
        } else {
            Picture3->hide();
            showNoData(QStringLiteral("字根"));
        }
        Picture3->update();
        useEnglishLayout();
    } else {
        random.reseed();
        const QString list = DrillList(m_kind);
        const int w = DrillWordLength(m_kind);
        m_item = w == 1 ? ChooseListChar(list, random.next())
                        : ChooseListWord(list, w, random.next());
        if (m_item.isEmpty())
            showNoData(w == 1 ? QStringLiteral("汉字") : QStringLiteral("词组"));
        else
            showItem(m_item);
        useWubiInputMethod();
    }
    updateCodeDisplay();
    Text2->setFocus();
}

void frmWubi::updateCodeDisplay() {
    if (!chkShow->isChecked() || m_kind == DrillRhyme) {
        Label1->hide();
        Label3->hide();
        Picture2->hide();
    } else if (m_kind == DrillRadical) {
        Label1->hide();
        Picture2->hide();
        Label3->setText(m_radicalKey >= 0 && m_radicalKey < KeyRhymes.size()
                            ? KeyRhymes.at(m_radicalKey) : QString());
        Label3->show();
    } else {
        Label1->show();
        Label3->show();
        Picture2->show();
        const WubiCode code = WubiWordCode(m_item);
        ShowRadicals(Picture2, code.radicals, Picture1->image());
        Label3->setText(QStringLiteral("编码：") + code.code);
    }
    Text2->setFocus();
}

void frmWubi::onAnswerChange() {
    const WubiAnswer answer =
        JudgeWubiAnswer(m_kind, Text2->text(), m_rhymeIndex, m_radicalKey, m_item);
    if (answer == WubiAnswer::None) return;
    m_answerJudged = true;
    if (answer == WubiAnswer::Wrong) {
        PlayEffect(QStringLiteral("sound\\cw.wav"));
        return;
    }
    PlayEffect(QStringLiteral("sound\\type.wav"));
    nextItem();
}

void frmWubi::onAnswerKeyDown(KeyStroke&) {
    m_answerJudged = false;
    Text2->clear();
}

void frmWubi::onAnswerKeyPress(KeyStroke& key) {
    if (key.ascii == 8) {
        key.swallowed = true;
        Text2->clear();
    }
}
