/*
 * Runs the apple game's window: it lays out the picture boxes, turns timer ticks and keys into
 * calls on AppleGame, and brings the answers to the screen. The rules hold positions and counts;
 * the window adds only frame flags, a paint counter and the eater's phase. A clock tick fills free
 * slots and redraws their boxes, which stay hidden until a move tick places and shows them. A lost
 * move tick hands over to the eater's timer, whose last phase ends the game. startGame() must
 * clear what the previous game left in boxes, timers and counters.
 */
#include "games/frmgameapp.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "core/picturebox.h"
#include "core/settings.h"
#include "services/picturelib.h"
#include "services/sound.h"


namespace {
constexpr QPoint kBoardAt(67, 56);
constexpr QPoint kEaterAt(570, 59);
constexpr int kEaterStepPixels = 4;
constexpr int kEaterStepMs = 15;
} // namespace

frmGameApp::frmGameApp(QWidget* parent)
    : GameWindow(parent, QStringLiteral("gameapp"), QPoint(7, 30)) {
    setObjectName(QStringLiteral("frmGameApp"));
    setWindowTitle(QStringLiteral("吃苹果"));

    // The big apple is painted before AppleGame is made, because its size sets the column width
    // and the gap between apples. Without a size the default 49 by 50 stays.
    Pic_apple = new PictureBox(this);
    Pic_apple->setObjectName(QStringLiteral("Pic_apple"));
    Pic_apple->setAttribute(Qt::WA_TransparentForMouseEvents);
    Pic_apple->move(569, 319);
    PaintBoxBitmap(Pic_apple, QStringLiteral("applea5"));
    Pic_apple->hide();

    AppleGeometry geometry;
    if (Pic_apple->width() > 0 && Pic_apple->height() > 0) {
        geometry.gridWidth = Pic_apple->width();
        geometry.gridHeight = Pic_apple->height();
    }
    const QPixmap blank = LibraryBitmap(QStringLiteral("applenul"));
    if (!blank.isNull())
        geometry.appleHeight = blank.height();
    // Style and character count are read once, here; start() takes only the minutes, so a changed
    // setting needs a newly built window.
    m_game = std::make_unique<AppleGame>(Settings.GameApp.Style != 0, Settings.GameApp.CharNums, geometry);

    Pg3 = new PictureBox(this);
    Pg3->setObjectName(QStringLiteral("Pg3"));
    Pg3->setAttribute(Qt::WA_TransparentForMouseEvents);
    Pg3->setPicture(FormPicture(QStringLiteral("gameapp_board")));
    Pg3->setGeometry(QRect(kBoardAt, QSize(geometry.boardWidth, geometry.boardHeight)));
    Pg3->hide();
    for (int i = 0; i < AppleGame::kSlots; ++i) {
        // As children of the board the boxes use a slot's left and top directly, and Qt clips them
        // at its edge, so an apple still below the board is out of sight.
        Pic_char[i] = new PictureBox(Pg3);
        Pic_char[i]->setObjectName(QStringLiteral("Pic_char%1").arg(i));
        Pic_char[i]->hide();
    }
    Pg2 = new PictureBox(this);
    Pg2->setObjectName(QStringLiteral("Pg2"));
    Pg2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Pg2->setPicture(FormPicture(QStringLiteral("gameapp_title")));
    Pg2->move(67, 10);

    for (int i = 0; i < AppleGame::kWolves; ++i) {
        Pic_wolf[i] = new PictureBox(this);
        Pic_wolf[i]->setObjectName(QStringLiteral("Pic_wolf%1").arg(i));
        Pic_wolf[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        Pic_wolf[i]->move(276 + 40 * i, 14);
        PaintBoxBitmap(Pic_wolf[i], QStringLiteral("applea1"));
        Pic_wolf[i]->hide();
    }
    Pic_eat = new PictureBox(this);
    Pic_eat->setObjectName(QStringLiteral("Pic_eat"));
    Pic_eat->setAttribute(Qt::WA_TransparentForMouseEvents);
    Pic_eat->move(kEaterAt);
    PaintBoxBitmap(Pic_eat, QStringLiteral("applex1"));
    Pic_eat->hide();

    Text1->setText(QString::number(Settings.GameApp.GameTime));

    Timer_spare = Timer1;
    Timer_wolf = new QTimer(this);
    Timer_wolf->setInterval(300);
    connect(Timer_wolf, &QTimer::timeout, this, &frmGameApp::wolfTick);
    Timer_apple = new QTimer(this);
    Timer_apple->setInterval(200);
    connect(Timer_apple, &QTimer::timeout, this, &frmGameApp::appleTick);
    Timer_move = new QTimer(this);
    Timer_move->setTimerType(Qt::PreciseTimer);
    Timer_move->setInterval(AppleGame::moveInterval(Settings.GameApp.Speed));
    connect(Timer_move, &QTimer::timeout, this, &frmGameApp::moveTick);
    // The rules move on each tick, the pictures only on every m_paintEvery-th. Speed 99 gives 2 ms
    // and 16 / 2 = 8, a repaint each 16 ms; speed 50 gives 100 ms and 16 / 100 = 0, which qMax
    // lifts to 1 so that the modulo in moveTick() cannot divide by zero.
    m_paintEvery = qMax(1, 16 / Timer_move->interval());
    Timer_eat = new QTimer(this);
    connect(Timer_eat, &QTimer::timeout, this, &frmGameApp::eaterTick);
}

frmGameApp::~frmGameApp() = default;

void frmGameApp::opened() {
    if (m_game->chinese())
        useWubiInputMethod();  // without one the user is told; the game can still be played
    else
        useEnglishLayout();
    startMusic(QStringLiteral("bgapple.wav"));
}

void frmGameApp::startGame(int minutes) {
    Pg2->hide();
    Pg3->show();
    Pic_eat->hide();
    Pic_apple->show();
    for (int i = 0; i < AppleGame::kWolves; ++i) {
        Pic_wolf[i]->hide();
        Pic_wolf[i]->setPicture(picture(QStringLiteral("applea1")));
        m_wolfFrame[i] = false;
    }
    hideUsedSlots();
    m_game->start(minutes);
    Lb_time->setText(m_game->timeText());
    m_tick = 0;
    // If a game starts while the eater is still walking, his timer would otherwise run on and end
    // the new game through finishLoss().
    Timer_eat->stop();
    startClock();
    Timer_move->start();
    Timer_apple->start();
    Timer_wolf->start();
}

void frmGameApp::setGamePaused(bool paused) {
    m_game->setPaused(paused);
    if (paused) {
        Timer_spare->stop();
        Timer_move->stop();
    } else {
        Timer_spare->start();
        // After the seventh wolf the move timer stays off: startEater() stopped it, and the apples
        // must stand still while the eater walks.
        if (!m_game->losing())
            Timer_move->start();
    }
}

void frmGameApp::stopTimers() {
    Timer_spare->stop();
    Timer_move->stop();
    Timer_apple->stop();
    Timer_wolf->stop();
    Timer_eat->stop();
}

void frmGameApp::stopGame() {
    stopTimers();
    hideUsedSlots();
    m_game->stop();
}

// The board stays as the game ended (the apples, the wolves, the eaten big apple) while the
// question is asked.
void frmGameApp::haltGame() { stopTimers(); }

void frmGameApp::hideUsedSlots() {
    for (int i = 0; i < m_game->usedSlots(); ++i)
        Pic_char[i]->hide();
}

void frmGameApp::drawApple(int i) {
    const AppleSlot& s = m_game->slot(i);
    PictureBox* box = Pic_char[i];
    if (!m_game->chinese()) {
        // The picture number is the letter's distance from A: C gives apple2.
        box->setPicture(picture(QStringLiteral("apple%1").arg(s.ch.ch.unicode() - u'A')));
        return;
    }
    // The blank apple with the code letters over the character, in blue, on its label.
    QPixmap pm = picture(QStringLiteral("applenul"));
    if (pm.isNull()) {
        pm = QPixmap(46, 52);
        pm.fill(Qt::transparent);
    }
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0, 0, 255));
    const QFont code = englishFont(12);
    p.setFont(code);
    const QRect label(2, 15, pm.width() - 4, 16);
    p.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter, s.ch.code.toUpper());
    p.setFont(chineseFont(16));
    p.drawText(QRect(2, 30, pm.width() - 4, 18), Qt::AlignHCenter | Qt::AlignVCenter, QString(s.ch.ch));
    // The painter must let go of pm before the pixmap is passed on.
    p.end();
    box->setPicture(pm);
}

void frmGameApp::spareTick() {
    const AppleGame::Second second = m_game->spareTick();
    Lb_time->setText(m_game->timeText());
    if (second.won) {
        endGame(QStringLiteral("sound\\win.wav"), QStringLiteral("applewin"));
        return;
    }
    for (int i : second.filled) {
        // The box may still show the eaten apple at its old place. Once hidden, it is moved to the
        // new apple's place by showSlots() before it is shown again.
        Pic_char[i]->hide();
        drawApple(i);
    }
}

void frmGameApp::moveTick() {
    const AppleGame::Move move = m_game->moveTick();
    for (int k = 0; k < move.escaped.size(); ++k) {
        Pic_char[move.escaped.at(k)]->hide();
        // Wolves are numbered from firstWolf, since wolves() is already back at 0 after a loss.
        // With firstWolf 5 and three escapes, wolves 5 and 6 appear; the third, 7, lies past the
        // array and is skipped.
        const int wolf = move.firstWolf + k;
        if (wolf < AppleGame::kWolves)
            Pic_wolf[wolf]->show();
    }
    ++m_tick;
    showSlots(m_tick % m_paintEvery == 0);
    if (move.lost)
        startEater();
}

// Puts the apples' pictures where the rules say. moves: also the rising apples (only on
// the ticks that paint); apples that appear or leave are always shown at once.
void frmGameApp::showSlots(bool moves) {
    for (int i = 0; i < m_game->usedSlots(); ++i) {
        const AppleSlot& s = m_game->slot(i);
        PictureBox* box = Pic_char[i];
        // An eaten slot keeps the picture and place that typedChar() left until spareTick() fills
        // it again.
        if (s.eaten)
            continue;
        if (!s.visible) {
            if (box->isVisible())
                box->hide();
            continue;
        }
        // A hidden box is placed even on a tick that does not paint, so that it does not appear at
        // its previous apple's place.
        if (!box->isVisible() || moves)
            box->move(s.left, s.shownTop);
        if (!box->isVisible())
            box->show();
    }
}

void frmGameApp::appleTick() {
    m_bigAppleFrame = !m_bigAppleFrame;
    Pic_apple->setPicture(picture(m_bigAppleFrame ? QStringLiteral("applea6") : QStringLiteral("applea5")));
}

void frmGameApp::wolfTick() {
    for (int i = 0; i < AppleGame::kWolves; ++i) {
        if (!Pic_wolf[i]->isVisible())
            continue;
        m_wolfFrame[i] = !m_wolfFrame[i];
        Pic_wolf[i]->setPicture(picture(m_wolfFrame[i] ? QStringLiteral("applea2") : QStringLiteral("applea1")));
    }
}

// The seventh wolf: the eater walks down the right-hand path to the big apple and eats it.
// The clock goes on and keys still count meanwhile; the apples stand still.
void frmGameApp::startEater() {
    Timer_move->stop();
    Timer_apple->stop();
    Timer_wolf->stop();
    Pic_eat->setPicture(picture(QStringLiteral("applex1")));
    Pic_eat->move(kEaterAt);
    Pic_eat->show();
    Pic_eat->raise();
    m_eaterPhase = EaterPhase::Walking;
    Timer_eat->start(kEaterStepMs);
}

void frmGameApp::eaterTick() {
    switch (m_eaterPhase) {
    case EaterPhase::Walking:
        // From y 59 to the big apple's 319 are 260 pixels: 65 steps of 4 at 15 ms, about a second.
        // qMin stops the last step at the big apple even if the distance is no multiple of 4.
        if (Pic_eat->y() < Pic_apple->y()) {
            Pic_eat->move(Pic_eat->x(), qMin(Pic_eat->y() + kEaterStepPixels, Pic_apple->y()));
            return;
        }
        Pic_eat->setPicture(picture(QStringLiteral("applea3")));
        m_eaterPhase = EaterPhase::Eating;
        Timer_eat->start(300);
        return;
    case EaterPhase::Eating:
        Pic_eat->setPicture(picture(QStringLiteral("applea4")));
        m_eaterPhase = EaterPhase::Chewing;
        Timer_eat->start(200);
        return;
    case EaterPhase::Chewing:
        // The timer stops and the rules finish before endGame(), so no further tick can end the
        // game a second time.
        Timer_eat->stop();
        m_game->finishLoss();
        endGame(QStringLiteral("sound\\apple1.wav"), QStringLiteral("applefai"));
        return;
    }
}

void frmGameApp::typedChar(QChar ch) {
    if (!m_game->running())
        return;
    const int eaten = m_game->keyPress(ch);
    if (eaten >= 0) {
        PlayEffect(QStringLiteral("sound\\apple2.wav"));
        Pic_char[eaten]->setPicture(picture(QStringLiteral("applel1")));
    }
    showFigures(m_game->accuracyText(), m_game->hits(), eaten >= 0);
}
