// Typing 2,000 keys (or as many as the first argument says) into the real internal comparison test, as a user does: key presses and
// releases into the active input line, a wrong key every 13th with Backspace after it, each
// key followed by everything the window does for it (comparing, colouring, the highlight and
// scrolling of the sample line, the key sound, the move to the next line and page, the
// repaint). The sound and input-method services are the real ones.
// Prints the processor time of the thread per key (its mean, median and 99th percentile)
// beside the wall-clock figures, which follow the load of a shared machine; the last line
// holds the figures as name=value pairs.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <vector>

#include "core/apppaths.h"
#include "core/inputbox.h"
#include "core/messages.h"
#include "core/settings.h"
#include "services/choosers.h"
#include "shell/ready.h"
#include "speedtest/frmintest.h"

namespace {


double threadCpuMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1000.0;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void press(QWidget* box, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &up);
}

int qtKey(QChar c) {
    if (c.isLetter())
        return Qt::Key_A + (c.toLower().unicode() - 'a');
    if (c == u' ')
        return Qt::Key_Space;
    return Qt::Key_Period;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int kKeys = argc > 1 ? qBound(100, std::atoi(argv[1]), 12000) : 2000;

    // A program folder of its own with the built pictures and sounds.
    QTemporaryDir dir;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../jiantu/");
    for (const char* f : {"mybmp.dll", "forms.rcc"})
        QFile::copy(program + f, dir.filePath(f));
    QDir().mkpath(dir.filePath("music/sound"));
    for (const QString& f : QDir(program + "music/sound").entryList(QDir::Files))
        QFile::copy(program + "music/sound/" + f, dir.filePath("music/sound/" + f));
    SetAppPath(dir.path(), dir.path());
    LoadSettings();
    Settings.SysPara.MusicEffect = 1;
    Settings.Intest.CursorTip = QStringLiteral("1");

    // Lines of 70 characters, longer than the line box, so that the sample scrolls.
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog while typing tests run. ");
    QString sample;
    for (int line = 0; sample.size() < kKeys * 5 / 2; ++line) {
        QString l;
        for (int i = 0; i < 70; ++i)
            l += words.at((line * 7 + i) % words.size());
        sample += l.trimmed() + QStringLiteral("\r\n");
    }
    QDir().mkpath(dir.filePath("Samples"));
    QFile f(dir.filePath("Samples/bench.txt"));
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(sample.toUtf8());
    f.close();

    // Nobody to answer: the sample chooser, the ready prompt and any message box.
    const auto chooser = ScopedAnswers(FileChooserAnswers(),
                                       [&](const FileQuestion&) { return f.fileName(); });
    const auto ready = ScopedAnswers(ReadyPromptAnswers(), [] {});
    const auto boxes = ScopedAnswers(MessageBoxAnswers(),
                                     [](const MessageRequest&) { return QMessageBox::Ok; });

    auto* w = new frmIntest;
    w->resize(635, 400);
    w->show();
    QApplication::processEvents();
    w->startTest();
    if (!w->running()) {
        std::fprintf(stderr, "intest_bench: the test did not start\n");
        return 1;
    }
    QApplication::processEvents();

    std::vector<double> cpu, wall;
    cpu.reserve(kKeys);
    wall.reserve(kKeys);
    QElapsedTimer t;
    QString typedLine;  // what the active line should hold, to know the next key
    int line = w->currentLine();
    for (int k = 0; k < kKeys; ++k) {
        if (w->currentLine() != line) {
            line = w->currentLine();
            typedLine.clear();
        }
        InputBox* box = w->Text2[line];
        const QString reference = w->Text1[line]->text();
        const bool wrong = k % 13 == 5 && !typedLine.endsWith(u'#');
        const bool takeBack = typedLine.endsWith(u'#');
        const double c0 = threadCpuMicroseconds();
        t.start();
        if (takeBack) {
            press(box, Qt::Key_Backspace, QStringLiteral("\b"));
            typedLine.chop(1);
        } else if (wrong) {
            press(box, Qt::Key_NumberSign, QStringLiteral("#"));
            typedLine += u'#';
        } else {
            const QChar c = reference.at(qMin(typedLine.size(), reference.size() - 1));
            press(box, qtKey(c), QString(c));
            typedLine += c;
        }
        QApplication::processEvents();
        wall.push_back(double(t.nsecsElapsed()) / 1000.0);
        cpu.push_back(threadCpuMicroseconds() - c0);
    }
    const int typed = w->counters().typed;
    const bool stillRunning = w->running();
    w->close();
    QApplication::processEvents();

    const double meanCpu = std::accumulate(cpu.begin(), cpu.end(), 0.0) / double(cpu.size());
    std::printf("internal test: %d keys sent, %d characters counted, test %s\n", kKeys, typed,
                stillRunning ? "still running" : "ended");
    std::printf("processor time per key (ms): mean %.3f p50 %.3f p99 %.3f (goal: mean at most 0.15)\n",
                meanCpu / 1000.0, percentile(cpu, 0.5) / 1000.0, percentile(cpu, 0.99) / 1000.0);
    std::printf("wall-clock time per key (ms): p50 %.3f p99 %.3f\n", percentile(wall, 0.5) / 1000.0,
                percentile(wall, 0.99) / 1000.0);
    std::printf("keys=%d cpu_mean_ms=%.3f cpu_p50_ms=%.3f cpu_p99_ms=%.3f wall_p50_ms=%.3f wall_p99_ms=%.3f\n",
                kKeys, meanCpu / 1000.0, percentile(cpu, 0.5) / 1000.0, percentile(cpu, 0.99) / 1000.0,
                percentile(wall, 0.5) / 1000.0, percentile(wall, 0.99) / 1000.0);
    return 0;
}
