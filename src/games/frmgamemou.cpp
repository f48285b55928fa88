/*
 * Runs the mole game's window: it owns the boxes and timers, passes ticks and keys to MoleGame and
 * draws what comes back. A move tick may put a mole in a hole; drawMole() keeps its picture,
 * showCountdown() adds the number, and the slot's own timer then counts it down. A hit stops that
 * timer and starts the whack frames, after which the hole is given back to the rules. Slots index
 * the countdown timers, while holes index the boxes, kept pictures and frame counts, so the two
 * numbers must not be mixed.
 */
#include "games/frmgamemou.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "core/picturebox.h"
#include "core/settings.h"
#include "services/picturelib.h"
#include "services/sound.h"
#include "shell/mainwindow_access.h"


const QPoint frmGameMou::kHolePlaces[MoleGame::kHoles] = {
    {11, 18}, {438, 119}, {13, 115}, {112, 21}, {438, 26},
    {115, 116}, {221, 24}, {334, 114}, {224, 117}, {331, 23}};

namespace {
const QPoint kFlowerPlaces[MoleGame::kFlowers] = {{71, 15}, {138, 21}, {199, 15}, {265, 19},
                                                  {334, 17}, {406, 20}, {470, 20}, {541, 20}};
constexpr int kWhackFrameMs = 90;
} // namespace

frmGameMou::frmGameMou(QWidget* parent)
    : GameWindow(parent, QStringLiteral("gamemou"), QPoint(7, 27)) {
    setObjectName(QStringLiteral("frmGameMou"));
    setWindowTitle(QStringLiteral("打地鼠"));
    m_game = std::make_unique<MoleGame>(Settings.GameMou.Style != 0, Settings.GameMou.CharNums,
                                        Settings.GameMou.OverTime);

    for (int n = 0; n < MoleGame::kFlowers; ++n) {
        Pic_wolf[n] = new PictureBox(this);
        Pic_wolf[n]->setObjectName(QStringLiteral("Pic_wolf%1").arg(n));
        Pic_wolf[n]->setAttribute(Qt::WA_TransparentForMouseEvents);
        Pic_wolf[n]->move(kFlowerPlaces[n]);
        PaintBoxBitmap(Pic_wolf[n], QStringLiteral("mymousehua%1").arg(n));
        Pic_wolf[n]->hide();
    }
    ds3 = new PictureBox(this);
    ds3->setObjectName(QStringLiteral("ds3"));
    ds3->setAttribute(Qt::WA_TransparentForMouseEvents);
    ds3->setPicture(FormPicture(QStringLiteral("gamemou_lawn")));
    ds3->setGeometry(69, 157, 541, 195);
    ds3->hide();
    for (int h = 0; h < MoleGame::kHoles; ++h) {
        Pic_char[h] = new PictureBox(ds3);
        Pic_char[h]->setObjectName(QStringLiteral("Pic_char%1").arg(h));
        Pic_char[h]->move(kHolePlaces[h]);
        Pic_char[h]->hide();
    }
    ds2 = new PictureBox(this);
    ds2->setObjectName(QStringLiteral("ds2"));
    ds2->setAttribute(Qt::WA_TransparentForMouseEvents);
    ds2->setPicture(FormPicture(QStringLiteral("gamemou_title")));
    ds2->move(66, 12);

    Text1->setText(QString::number(Settings.GameMou.GameTime));

    Timer_spare = Timer1;
    for (int i = 0; i < MoleGame::kSlots; ++i) {
        Timer_mouse[i] = new QTimer(this);
        Timer_mouse[i]->setInterval(1000);
        // A timer per slot gives each mole a full second from the moment it pops up, whatever the
        // game clock's phase. i is captured by copy, since the loop variable is gone when the
        // timer fires.
        connect(Timer_mouse[i], &QTimer::timeout, this, [this, i] { moleTick(i); });
    }
    Timer_move = new QTimer(this);
    Timer_move->setInterval(MoleGame::moveInterval(Settings.GameMou.Speed));
    connect(Timer_move, &QTimer::timeout, this, &frmGameMou::moveTick);
    Timer_whack = new QTimer(this);
    Timer_whack->setInterval(kWhackFrameMs);
    connect(Timer_whack, &QTimer::timeout, this, &frmGameMou::whackTick);
}

frmGameMou::~frmGameMou() = default;

void frmGameMou::opened() {
    if (m_game->chinese()) {
        // This game cannot be played without the Wubi input method: the window closes.
        QPointer<frmGameMou> self(this);
        // self becomes null if the window is destroyed during the call, and a window that is no
        // longer visible is not closed again. The return also skips the music.
        if (!useWubiInputMethod()) {
            if (self && isVisible())
                CloseWindow(this);
            return;
        }
    } else {
        useEnglishLayout();
    }
    startMusic(QStringLiteral("bgmouse.wav"));
}

void frmGameMou::startGame(int minutes) {
    ds2->hide();
    ds3->show();
    // Whacks end before start(), so that releaseHole() reaches the old game. A leftover frame
    // count would later hide and release a hole that the new game may be using.
    endWhacks();
    m_game->start(minutes);
    Lb_time->setText(m_game->timeText());
    for (int i = 0; i < MoleGame::kSlots; ++i)
        Timer_mouse[i]->stop();
    for (PictureBox* box : Pic_char)
        box->hide();
    for (PictureBox* flower : Pic_wolf)
        flower->hide();
    startClock();
    Timer_move->start();
}

void frmGameMou::setGamePaused(bool paused) {
    m_game->setPaused(paused);
    if (paused) {
        Timer_spare->stop();
        Timer_move->stop();
        for (QTimer* t : Timer_mouse)
            t->stop();
        return;
    }
    Timer_spare->start();
    Timer_move->start();
    // Only slots that hold a mole count again. start() begins a whole interval, so a mole paused
    // 0.7 s into its second waits another full second.
    for (int i = 0; i < MoleGame::kSlots; ++i)
        if (!m_game->slot(i).isFree())
            Timer_mouse[i]->start();
}

void frmGameMou::stopGame() {
    Timer_spare->stop();
    Timer_move->stop();
    for (QTimer* t : Timer_mouse)
        t->stop();
    endWhacks();
    m_game->stop();
    for (PictureBox* box : Pic_char)
        box->hide();
}

// The lawn is cleared and the window shows itself stopped before the question is asked; the
// eaten flowers stay until the next start.
void frmGameMou::haltGame() {
    stopGame();
    showStopped();
}

// Cuts the whack frames short and gives their holes back, which whackTick() would otherwise do
// when a frame count reaches 0.
void frmGameMou::endWhacks() {
    Timer_whack->stop();
    for (int h = 0; h < MoleGame::kHoles; ++h)
        if (m_whackFrame[h]) {
            m_whackFrame[h] = 0;
            Pic_char[h]->hide();
            m_game->releaseHole(h);
        }
}

void frmGameMou::moveTick() {
    const int i = m_game->moveTick();
    if (i < 0)
        return;
    drawMole(i);
    Pic_char[m_game->slot(i).hole]->show();
    Timer_mouse[i]->start();
}

void frmGameMou::drawMole(int i) {
    const MoleSlot& s = m_game->slot(i);
    QPixmap pm;
    if (!m_game->chinese()) {
        pm = picture(QStringLiteral("mymouse%1").arg(s.ch.ch.unicode() - u'A'));
    } else {
        // The blank mole's placard: the character in blue at 30, 2, the code letters in
        // white on the next line from the left edge.
        pm = picture(QStringLiteral("mymousenul"));
        if (pm.isNull()) {
            pm = QPixmap(94, 76);
            pm.fill(Qt::transparent);
        }
        QPainter p(&pm);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QFont hanzi = chineseFont(21);
        p.setFont(hanzi);
        p.setPen(QColor(0, 0, 255));
        const QFontMetrics fm(hanzi);
        // drawText() at a point takes the baseline, so the ascent is added to turn the wanted top
        // edge into one.
        p.drawText(QPoint(30, 2 + fm.ascent()), QString(s.ch.ch));
        const QFont code = englishFont(12);
        p.setFont(code);
        p.setPen(Qt::white);
        p.drawText(QPoint(4, 2 + fm.height() + QFontMetrics(code).ascent()), s.ch.code.toUpper());
    }
    // The picture is kept without its number, so a later second needs only the badge drawn again,
    // not the character and its code.
    m_mole[s.hole] = pm;
    showCountdown(i);
}

// The mole with its countdown in the top-right corner of its placard: blue, red once it has
// counted below 4.
void frmGameMou::showCountdown(int i) {
    const MoleSlot& s = m_game->slot(i);
    // A copy is painted, or the numbers of successive seconds would pile up on the kept picture. A
    // null picture is passed on as it is, since QPainter cannot draw on it.
    QPixmap pm = m_mole[s.hole];
    if (!pm.isNull()) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF badge(68, 4, 22, 19);
        p.setPen(QPen(QColor(0x79, 0x55, 0x48), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(badge, 9, 9);
        QFont f = englishFont(16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(m_game->countdownRed(i) ? QColor(255, 0, 0) : QColor(0, 0, 255));
        p.drawText(badge, Qt::AlignCenter, QString::number(s.countdown));
    }
    Pic_char[s.hole]->setPicture(pm);
}

void frmGameMou::moleTick(int i) {
    const MoleGame::MoleTick t = m_game->moleTick(i);
    switch (t.kind) {
    case MoleGame::MoleTick::Nothing:
        return;
    case MoleGame::MoleTick::CountedDown:
        showCountdown(i);
        return;
    case MoleGame::MoleTick::Escaped:
        Pic_char[t.hole]->hide();
        Timer_mouse[i]->stop();
        // The flower appears before endGame(), so the last one eaten is already on show when the
        // game ends.
        Pic_wolf[t.flower]->show();
        if (t.lost)
            endGame(QStringLiteral("sound\\mouse1.wav"), QStringLiteral("mousefai"));
        return;
    }
}

void frmGameMou::spareTick() {
    const bool won = m_game->spareTick();
    Lb_time->setText(m_game->timeText());
    if (won)
        endGame(QStringLiteral("sound\\win.wav"), QStringLiteral("mousewin"));
}

void frmGameMou::typedChar(QChar ch) {
    if (!m_game->running())
        return;
    const MoleGame::Whack w = m_game->keyPress(ch);
    if (w.slot >= 0) {
        PlayEffect(QStringLiteral("sound\\mouse2.wav"));
        // Without this stop the timer would go on ticking for a mole that has been whacked.
        Timer_mouse[w.slot]->stop();
        m_whackFrame[w.hole] = 3;
        Pic_char[w.hole]->setPicture(picture(QStringLiteral("mymousemouse3")));
        // One timer serves all whacked moles and is not restarted for a further hit, so that hit's
        // first frame can be cut short: a whack lasts roughly 180 to 270 ms.
        if (!Timer_whack->isActive())
            Timer_whack->start();
    }
    showFigures(m_game->accuracyText(), m_game->hits(), w.slot >= 0);
}

void frmGameMou::whackTick() {
    bool any = false;
    for (int h = 0; h < MoleGame::kHoles; ++h) {
        if (!m_whackFrame[h])
            continue;
        // A count of 3 goes to 2 and then 1, each with its own picture; the third tick reaches 0,
        // hides the box and releases the hole.
        if (--m_whackFrame[h] == 0) {
            Pic_char[h]->hide();
            m_game->releaseHole(h);
            continue;
        }
        Pic_char[h]->setPicture(picture(QStringLiteral("mymousemouse%1").arg(m_whackFrame[h])));
        any = true;
    }
    if (!any)
        Timer_whack->stop();
}
