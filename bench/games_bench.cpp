// The two games at top speed (Speed 100, nine characters in play), each played for a given
// number of seconds (60 by default) by a quick simulated player, headless, in real time:
// prints the process CPU time per second of play for each game, and checks that no timer
// runs and no CPU is spent while no game runs.
// Last line: apple_cpu_pct=... mole_cpu_pct=... idle_timers=... idle_cpu_pct=...
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

#include "core/apppaths.h"
#include "core/picturebox.h"
#include "core/random.h"
#include "core/settings.h"
#include "games/frmgameapp.h"
#include "games/frmgamemou.h"
#include "services/inputmethod.h"
#include "services/sound.h"
#include "shell/typebox.h"

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

class SilentPlayer : public SoundPlayer {
public:
    void play(const QString&, bool) override {}
    void stop() override {}
};

class PlainLayout : public InputMethodBackend {
public:
    QString name() const override { return QStringLiteral("bench"); }
    QList<KeyboardLayout> layouts() override { return {{QStringLiteral("us"), false, QString()}}; }
    bool activate(const KeyboardLayout&) override { return true; }
};

// Runs the event loop for the given seconds; returns the CPU seconds spent.
double runFor(double seconds) {
    const double before = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    return cpuSeconds() - before;
}

int activeTimers(QObject* w) {
    int n = 0;
    for (QTimer* t : w->findChildren<QTimer*>())
        n += t->isActive();
    return n;
}

struct Played {
    double cpuPct = 0;
    int games = 1;
    int hits = 0;
    int idleTimers = 0;
};

// Plays one game window: the player types what it sees every 40 ms (now and then a wrong
// key); a lost game is started again at once.
template <class Window, class Visible>
Played play(double seconds, Visible targets) {
    Played result;
    Window w;
    w.resize(800, 500);
    w.show();
    QApplication::processEvents();
    result.idleTimers = activeTimers(&w);
    const auto typeBox = ScopedAnswers(TypeBoxAnswers(), [&](const TypeBoxQuestion&) {
        ++result.games;
        return qint32(6);
    });
    QTimer player;
    player.setInterval(40);
    QObject::connect(&player, &QTimer::timeout, [&] {
        const QString seen = targets(w);
        for (QChar c : seen)
            if (RandomNumber() < 0.9)
                w.typeText(QString(c));
        if (RandomNumber() < 0.05)
            w.typeText(QStringLiteral("z"));
    });
    w.clickStart();
    player.start();
    const double cpu = runFor(seconds);
    player.stop();
    result.hits = w.game().hits();
    w.clickStop();
    result.idleTimers += activeTimers(&w);
    result.cpuPct = cpu / seconds * 100.0;
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? qMax(1.0, std::atof(argv[1])) : 60.0;

    // The built program folder beside the bench folder; settings go to a scratch folder.
    QTemporaryDir data;
    SetAppPath(QDir(QCoreApplication::applicationDirPath() + "/../jiantu").absolutePath(), data.path());
    SoundPlayerSlot().replace(std::make_unique<SilentPlayer>());
    InputMethodSlot().replace(std::make_unique<PlainLayout>());
    Settings.GameApp = {0, 100, 9, 99};
    Settings.GameMou = {0, 100, 9, 99, 6};

    const Played apple = play<frmGameApp>(seconds, [](frmGameApp& w) {
        QString seen;
        for (int i = 0; i < w.game().usedSlots(); ++i)
            if (w.Pic_char[i]->isVisible() && !w.game().slot(i).isFree())
                seen += w.game().slot(i).ch.ch;
        return seen;
    });
    std::printf("apple: %.1f s at speed 100, %d game(s), %d hits, %.2f %% CPU\n", seconds,
                apple.games, apple.hits, apple.cpuPct);
    const Played mole = play<frmGameMou>(seconds, [](frmGameMou& w) {
        QString seen;
        for (int i = 0; i < w.game().usedSlots(); ++i)
            if (!w.game().slot(i).isFree() && w.game().slot(i).countdown <= 4)
                seen += w.game().slot(i).ch.ch;
        return seen;
    });
    std::printf("mole: %.1f s at speed 100, %d game(s), %d hits, %.2f %% CPU\n", seconds,
                mole.games, mole.hits, mole.cpuPct);

    // Both windows open, no game running.
    frmGameApp idleApple;
    frmGameMou idleMole;
    idleApple.show();
    idleMole.show();
    QApplication::processEvents();
    const int idleTimers = apple.idleTimers + mole.idleTimers + activeTimers(&idleApple) + activeTimers(&idleMole);
    const double idleSeconds = qMin(5.0, seconds);
    const double idleCpu = runFor(idleSeconds) / idleSeconds * 100.0;
    std::printf("idle: %d timer(s) running, %.2f %% CPU\n", idleTimers, idleCpu);
    std::printf("apple_cpu_pct=%.2f mole_cpu_pct=%.2f idle_timers=%d idle_cpu_pct=%.2f\n",
                apple.cpuPct, mole.cpuPct, idleTimers, idleCpu);
    return 0;
}
