#include "wubi/frmwubi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include "services/inputmethod.h"
#include "services/picturelib.h"
#include "services/sound.h"
#include "shell/formregistry.h"
#include "shell/inputbox.h"
#include "shell/picturebox.h"
#include "shell/settings.h"
#include "wubi/wubidata.h"
#include "wubi/wubidrill.h"

JIANTU_REGISTER_FORM("frmWubi", frmWubi);
JIANTU_REGISTER_FORM("frmWubi98", frmWubi98);

namespace {

const QColor kBackground(255, 224, 192);
const QColor kSelected(0, 0, 0);
const QColor kUnselected(0, 0, 192);

const char16_t* const kDrillCaptions[kWubiDrillKinds] = {
    u"口诀", u"字根", u"一级", u"二级", u"三级", u"四级", u"二字词", u"三字词", u"四字词"};
const char16_t* const kZoneCaptions[6] = {u"横区", u"竖区", u"撇区", u"捺区", u"折区", u"全部"};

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

frmWubi::frmWubi(QWidget* parent, bool wb86) : QWidget(parent), m_wb86(wb86) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("五笔打字练习"));
    setObjectName(wb86 ? QStringLiteral("frmWubi") : QStringLiteral("frmWubi98"));
    buildControls();

    PlayMusic(QStringLiteral("bg2.wav"));
    text1->clear();
    const int start = StartingDrillKind(Settings.WuBi.ContinueLast, Settings.WuBi.Lesson);
    Settings.WuBi.Lesson = QString::number(start);
    m_firstActivation = true;
    m_zone = kWubiAllZones;
}

void frmWubi::buildControls() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    resize(800, 540);

    for (int k = 0; k < kWubiDrillKinds; ++k) {
        QLabel* l = new QLabel(QString::fromUtf16(kDrillCaptions[k]), this);
        l->setObjectName(QStringLiteral("lblCmd%1").arg(k));
        l->setFont(heiti(15.75));
        setTextColor(l, kUnselected);
        l->setCursor(Qt::PointingHandCursor);
        l->setGeometry(24 + k * 84, 16, 80, 30);
        l->installEventFilter(this);
        lblCmd[k] = l;
    }

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(24, 56, 560, 30);
    for (int z = 0; z < 6; ++z) {
        QRadioButton* o = new QRadioButton(QString::fromUtf16(kZoneCaptions[z]), Frame1);
        o->setObjectName(QStringLiteral("opQu%1").arg(z));
        o->setGeometry(z * 90, 4, 86, 22);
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
    text1->setWordWrap(true);
    text1->setGeometry(24, 92, 740, 66);

    Picture3 = new PictureBox(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(24, 104, 36, 36);
    Picture3->hide();

    Text2 = new InputBox(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMultiLine(false);
    QFont answerFont = heiti(18);
    answerFont.setFamilies(QStringList{Settings.SysPara.FontC} + answerFont.families());
    Text2->setBoxFont(answerFont);
    Text2->setGeometry(24, 166, 240, 40);
    connect(Text2, &InputBox::Change, this, &frmWubi::onAnswerChange);
    connect(Text2, &InputBox::KeyDown, this, &frmWubi::onAnswerKeyDown);
    connect(Text2, &InputBox::KeyPress, this, &frmWubi::onAnswerKeyPress);
    Text2->installEventFilter(this);

    chkShow = new QCheckBox(QStringLiteral("显示编码及字根拆分"), this);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    chkShow->setGeometry(290, 174, 260, 24);
    chkShow->setFocusPolicy(Qt::NoFocus);
    connect(chkShow, &QCheckBox::toggled, this, [this] { updateCodeDisplay(); });

    Label3 = new QLabel(QStringLiteral("编码："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(heiti(12));
    Label3->setGeometry(24, 216, 500, 24);
    Label3->hide();

    Label1 = new QLabel(QStringLiteral("字根拆分："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(heiti(12));
    Label1->setGeometry(24, 246, 110, 24);
    Label1->hide();

    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(134, 249, 4 * kRadicalCell, kRadicalCell);
    Picture2->hide();

    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPicture(FormPicture(m_wb86 ? QStringLiteral("radicalgrid86")
                                            : QStringLiteral("radicalgrid98")));
    Picture1->hide();

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(24, 284, 625, 225);
    const QPixmap keys = FormPicture(m_wb86 ? QStringLiteral("wubikeys86")
                                            : QStringLiteral("wubikeys98"));
    if (!keys.isNull()) Image1->setPixmap(keys);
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
    return QWidget::eventFilter(watched, event);
}

void frmWubi::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_firstActivation) firstActivation();
}

bool frmWubi::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && Text2) Text2->setFocus();
    return QWidget::event(e);
}

void frmWubi::firstActivation() {
    m_firstActivation = false;
    Text2->setFocus();
    selectDrill(Settings.WuBi.Lesson.toInt());
    if (Settings.WuBi.CodeTip != 0) {
        if (chkShow->isChecked())
            updateCodeDisplay();
        else
            chkShow->setChecked(true);
    }
}

void frmWubi::closeEvent(QCloseEvent* e) {
    if (Settings.WuBi.ContinueLast != 0)
        WriteSetting(QStringLiteral("WuBi"), QStringLiteral("Lesson"), QString::number(m_kind));
    e->accept();
}

void frmWubi::selectDrill(int kind) {
    if (kind < 0 || kind >= kWubiDrillKinds) return;
    for (int k = 0; k < kWubiDrillKinds; ++k)
        setTextColor(lblCmd[k], k == kind ? kSelected : kUnselected);
    m_kind = kind;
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
    text1->setText(QStringLiteral("没有%1可练习：五笔码表文件 %2 未能载入。").arg(what, file));
    text1->show();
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
            text1->setText(m_item);
        } else {
            showNoData(QStringLiteral("口诀"));
        }
        SelectInputMethod(QStringLiteral("English"));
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
            text1->hide();
        } else {
            Picture3->hide();
            showNoData(QStringLiteral("字根"));
        }
        Picture3->update();
        SelectInputMethod(QStringLiteral("English"));
    } else {
        random.reseed();
        const QString list = DrillList(m_kind);
        const int w = DrillWordLength(m_kind);
        m_item = w == 1 ? ChooseListChar(list, random.next())
                        : ChooseListWord(list, w, random.next());
        if (m_item.isEmpty())
            showNoData(w == 1 ? QStringLiteral("汉字") : QStringLiteral("词组"));
        else
            text1->setText(m_item);
        SelectWubiInputMethod(this);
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
        const QString code = WubiWordCode(m_item, Picture1->image(), Picture2);
        Label3->setText(QStringLiteral("编码：") + code);
    }
    Text2->setFocus();
}

void frmWubi::onAnswerChange() {
    const QString a = Text2->text().trimmed();
    if (a.isEmpty()) return;
    m_answerJudged = true;
    bool right = false;
    if (m_kind == DrillRadical)
        right = m_radicalKey >= 0 && a == QString(QChar(u'a' + m_radicalKey));
    else if (m_kind == DrillRhyme)
        right = m_rhymeIndex >= 0 && a == QString(QChar(u'a' + m_rhymeIndex));
    else
        right = !m_item.isEmpty() && a == m_item;
    if (!right) {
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
