/*
 * Runs the shared panel of a game window and leaves the game itself to virtual calls. Clicks come
 * from the three drawn buttons, mouse moves light or hide their pictures through updateHover(),
 * and keys and input-method commits meet in typeText(), which hands characters to typedChar(). The
 * pause flag, the last mouse position and the accepted time limit are kept between calls. A won or
 * lost game goes through endGame(), which halts, asks, stops and then starts again or shows the
 * stopped panel.
 */
#include "games/gamewindow.h"

#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>

#include "core/messages.h"
#include "core/picturebox.h"
#include "games/gamechars.h"
#include "services/picturelib.h"
#include "services/sound.h"
#include "shell/drawnbutton.h"
#include "shell/statuswidgets.h"
#include "shell/typebox.h"

namespace {
constexpr QPoint kPauseSpot(6, 67);
constexpr QPoint kStopSpot(6, 107);

PictureBox* makeButtonPicture(QWidget* parent, const char* name, QPoint at, const QString& picture) {
    auto* box = new PictureBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAttribute(Qt::WA_TransparentForMouseEvents);  // the window sees the mouse
    box->move(at);
    PaintBoxBitmap(box, picture);
    box->hide();
    return box;
}
} // namespace

GameWindow::GameWindow(QWidget* parent, const QString& background, QPoint startSpot)
    : PracticeWindow(parent) {
    // Without tracking, Qt reports moves only while a mouse button is down, and the hover pictures
    // would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);

    const QPixmap bg = FormPicture(background);
    if (!bg.isNull()) {
        FormCanvas::ExtendBackground(this, bg);
        FormCanvas::of(this)->drawPixmap(QPoint(0, 0), bg);
    }
    resize(bg.isNull() ? QSize(629, 374) : bg.size());

    Pic_start = makeButtonPicture(this, "Pic_start", startSpot, QStringLiteral("pps1"));
    Pic_pause = makeButtonPicture(this, "Pic_pause", kPauseSpot, QStringLiteral("pps3"));
    Pic_stop = makeButtonPicture(this, "Pic_stop", kStopSpot, QStringLiteral("pps5"));
    // The click area is taken from the picture, so the pictures must exist first. An empty picture
    // falls back to 54 by 32, which keeps its button clickable.
    auto spot = [](PictureBox* b) { return QRect(b->pos(), b->size().isEmpty() ? QSize(54, 32) : b->size()); };
    m_start = new DrawnButton(this, spot(Pic_start));
    m_pause = new DrawnButton(this, spot(Pic_pause));
    m_stop = new DrawnButton(this, spot(Pic_stop));
    connect(m_start, &DrawnButton::clicked, this, [this] { clickStart(); });
    connect(m_pause, &DrawnButton::clicked, this, [this] { if (Pic_pause->isVisible()) clickPause(); });
    connect(m_stop, &DrawnButton::clicked, this, [this] { clickStop(); });

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(14, 157, 30, 20);
    Text1->setFrame(false);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setMaxLength(4);
    Text1->setToolTip(QStringLiteral("限时（分钟）"));
    Lb_time = MakeStatusLabel(this, 18, 207, 44);
    Lb_Rate = MakeStatusLabel(this, 12, 257, 52);
    QFont rateFont = Lb_Rate->font();
    rateFont.setPixelSize(12);  // "100.00%" fits the well
    Lb_Rate->setFont(rateFont);
    Lb_Ok = MakeStatusLabel(this, 16, 306, 44);
    for (QLabel* l : {Lb_time, Lb_Rate, Lb_Ok})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    Lb_time->setObjectName(QStringLiteral("Lb_time"));
    Lb_Rate->setObjectName(QStringLiteral("Lb_Rate"));
    Lb_Ok->setObjectName(QStringLiteral("Lb_Ok"));
}

void GameWindow::clickStart() {
    if (gameRunning())
        return;
    // The time limit is read at every start; once a game has started the box is locked and
    // its number serves every later game.
    if (!m_started) {
        // A rejected limit leaves m_started false, so the box stays editable and the next click
        // reads it again.
        const std::optional<int> minutes = ParseGameMinutes(Text1->text());
        if (!minutes) {
            ShowMessage(this, QMessageBox::Warning, QStringLiteral("系统提示"), BadGameTimeMessage());
            Text1->setFocus();
            Text1->selectAll();
            return;
        }
        m_minutes = *minutes;
        m_started = true;
        Text1->setEnabled(false);
    }
    PaintBoxBitmap(Pic_start, QStringLiteral("pps2"));
    Pic_start->show();
    // Clears a pause left from the previous game, so the first pause click in the new one pauses.
    setPauseFace(false);
    startGame(m_minutes);
    setFocus();
}

void GameWindow::clickPause() {
    if (!gameRunning())
        return;
    const bool pausing = !m_paused;
    setGamePaused(pausing);
    setPauseFace(pausing);
}

void GameWindow::setPauseFace(bool paused) {
    m_paused = paused;
    PaintBoxBitmap(Pic_pause, paused ? QStringLiteral("pps4") : QStringLiteral("pps3"));
}

QString GameWindow::pauseToolTip() const {
    return m_paused ? QStringLiteral("继续") : QStringLiteral("暂停");
}

void GameWindow::clickStop() {
    stopGame();
    showStopped();
}

void GameWindow::showStopped() {
    PaintBoxBitmap(Pic_start, QStringLiteral("pps1"));
    // Stopping a game brings no mouse event, so the last known position settles the pictures.
    updateHover(m_mouse);
}

// The start picture stays lit during a game wherever the pointer is. The other two light up under
// the pointer while a game runs; one already lit when the game stops stays until the pointer
// leaves it.
void GameWindow::updateHover(const QPoint& p) {
    const bool running = gameRunning();
    Pic_start->setVisible(m_start->contains(p) || running);
    if (!m_pause->contains(p))
        Pic_pause->hide();
    else if (running)
        Pic_pause->show();
    if (!m_stop->contains(p))
        Pic_stop->hide();
    else if (running)
        Pic_stop->show();
}

void GameWindow::endGame(const QString& effect, const QString& picture) {
    haltGame();
    PlayEffect(effect);
    BoxPicture = picture;
    BoxResult = 0;
    const bool again = ShowTypeBox() == 6;
    // Must come before clickStart(), which returns at once while gameRunning() is true.
    stopGame();
    if (again)
        clickStart();
    else
        showStopped();
}

// A miss changes the accuracy as well, so that is rewritten on each call, while the hit count is
// left as it stands.
void GameWindow::showFigures(const QString& accuracy, int hits, bool hit) {
    if (hit)
        Lb_Ok->setText(QString::number(hits));
    Lb_Rate->setText(accuracy);
    Lb_Rate->adjustSize();
}

// Works on UTF-16 units: a character stored as a surrogate pair is dropped, because isPrint() is
// false for each half.
void GameWindow::typeText(const QString& text) {
    for (QChar ch : text)
        if (ch.isPrint() && !ch.isSpace())
            typedChar(ch);
}

void GameWindow::keyPressEvent(QKeyEvent* e) {
    // Every character key is the game's (typed keys never reach the time box meanwhile).
    const QString text = e->text();
    // Space is printable, so it is accepted here and dropped by typeText(). Enter, Backspace and
    // keys without text go on to the base class.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        typeText(text);
        e->accept();
        return;
    }
    PracticeWindow::keyPressEvent(e);
}

void GameWindow::inputMethodEvent(QInputMethodEvent* e) {
    // Text still being composed is ignored; it counts once committed.
    typeText(e->commitString());
    e->accept();
}

QVariant GameWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // The time box ends at y 176, so the reported cursor stands at (14, 296), well below it.
        return QRect(Text1->geometry().bottomLeft() + QPoint(0, 120), QSize(1, 16));
    default:
        return PracticeWindow::inputMethodQuery(query);
    }
}

bool GameWindow::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const QPoint p = he->pos();
        QString tip;
        if (m_start->contains(p)) tip = QStringLiteral("开始");
        else if (m_pause->contains(p)) tip = pauseToolTip();
        else if (m_stop->contains(p)) tip = QStringLiteral("停止");
        if (!tip.isEmpty()) {
            QToolTip::showText(he->globalPos(), tip, this);
            return true;
        }
    }
    if (e->type() == QEvent::MouseMove) {
        m_mouse = static_cast<QMouseEvent*>(e)->position().toPoint();
        updateHover(m_mouse);
    } else if (e->type() == QEvent::Leave) {
        // A point outside the panel, so updateHover() treats the pointer as gone.
        m_mouse = QPoint(-1, -1);
        updateHover(m_mouse);
    }
    return PracticeWindow::event(e);
}

// The reference points into the hash. Use it before the next call, since inserting another picture
// can move the entries.
const QPixmap& GameWindow::picture(const QString& name) {
    auto it = m_pictures.find(name);
    if (it == m_pictures.end())
        it = m_pictures.insert(name, LibraryBitmap(name));
    return *it;
}
