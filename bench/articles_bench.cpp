// Typing a 10,000-character lesson through each whole article window: the Chinese window
// with input-method commits (some wrong characters, some Backspaces), the English window
// with key strokes (some wrong keys, some Backspaces, Enter at every line end). Each step
// includes everything the window does: comparing, colouring, the highlight, the code tip,
// the accuracy, the clock ticks that fall due, and the repaint.
// Prints the median and 99th-percentile time per character over the first and the last
// 1,000 characters; the last line holds the figures as name=value pairs.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "articles/frmengart.h"
#include "articles/frmwubiart.h"
#include "core/apppaths.h"
#include "core/inputbox.h"
#include "core/settings.h"
#include "services/inputmethod.h"
#include "services/sound.h"
#include "shell/typebox.h"
#include "wubicode/wubidata.h"

namespace {

constexpr int kChars = 10000;
constexpr int kWindow = 1000;

class SilentPlayer : public SoundPlayer {
public:
    void play(const QString&, bool) override {}
    void stop() override {}
};

class FixedInputMethods : public InputMethodBackend {
public:
    QString name() const override { return QStringLiteral("bench"); }
    QList<KeyboardLayout> layouts() override {
        return {{QStringLiteral("keyboard-us"), false, QString()}, {QStringLiteral("wbx"), true, QStringLiteral("五笔字型")}};
    }
    bool activate(const KeyboardLayout&) override { return true; }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

struct Figures {
    double p50Start, p99Start, p50End, p99End;
};

Figures summarise(const std::vector<double>& times) {
    const std::vector<double> first(times.begin(), times.begin() + kWindow);
    const std::vector<double> last(times.end() - kWindow, times.end());
    return {percentile(first, 0.5), percentile(first, 0.99), percentile(last, 0.5), percentile(last, 0.99)};
}

void writeFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
}

void commit(QWidget* box, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box, &e);
}

void key(QWidget* box, int k, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(box, &e);
}

double threadCpuMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1000.0;
}

// Runs one step per character, timing each with the repaint it causes: the time on the
// clock, and the processor time of this thread (which leaves out the waits for the
// processor on a busy machine).
std::vector<double> run(const std::function<void(int)>& step, std::vector<double>* cpu) {
    std::vector<double> times;
    times.reserve(kChars);
    cpu->reserve(kChars);
    QElapsedTimer t;
    for (int i = 0; i < kChars; ++i) {
        const double c0 = threadCpuMicroseconds();
        t.start();
        step(i);
        QApplication::processEvents();
        times.push_back(double(t.nsecsElapsed()) / 1000.0);
        cpu->push_back(threadCpuMicroseconds() - c0);
    }
    return times;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    SetAppPath(dir.path(), dir.path());
    LoadSettings();
    SoundPlayerSlot().replace(std::make_unique<SilentPlayer>());
    InputMethodSlot().replace(std::make_unique<FixedInputMethods>());
    const auto typeBox = ScopedAnswers(TypeBoxAnswers(), [](const TypeBoxQuestion&) { return qint32(7); });

    // The real Wubi table, so that the code tip looks characters up as it does for users.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../jiantu/");
    QFile::copy(program + QStringLiteral("wb86.dat"), dir.filePath(QStringLiteral("wb86.dat")));
    Settings.WuBi.Wb86 = 1;
    LoadWubiTables();
    QString hanzi;
    for (const QString& line : WubiTableText.split(u'\n'))
        if (!line.isEmpty() && hanzi.size() < 1200)
            hanzi += line.at(0);
    if (hanzi.isEmpty())
        for (int i = 0; i < 1200; ++i)
            hanzi += QChar(0x4E00 + i);

    // A Chinese lesson a little longer than what is typed, in lines of 40 characters.
    QString chinese;
    for (int i = 0; i < kChars + 50; ++i) {
        chinese += hanzi.at((i * 37) % hanzi.size());
        if (i % 40 == 39)
            chinese += QStringLiteral("\r\n");
    }
    writeFile(dir.filePath(QStringLiteral("chinese/article/0/1.txt")), chinese);
    // An English lesson in lines of 60 characters.
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog and types on ");
    QString english;
    for (int i = 0; english.size() < kChars + 200; ++i) {
        english += words.at(i % words.size());
        if (i % 60 == 59)
            english += QStringLiteral("\r\n");
    }
    writeFile(dir.filePath(QStringLiteral("english/article/0/1.txt")), english);
    Settings.WuBiArt.ContinueLast = Settings.EngArt.ContinueLast = 0;

    // Chinese: one commit per character, a wrong one every 13th; every 97th a Backspace and
    // the right one again.
    auto* zh = new frmWubiArt;
    zh->resize(1000, 640);
    zh->show();
    QApplication::processEvents();
    const QString reference = zh->lessonText();
    std::vector<double> zhCpu, enCpu;
    const std::vector<double> zhTimes = run([&](int i) {
        const QChar right = reference.at(i);
        if (i % 97 == 96) {
            commit(zh->Text2, QString(hanzi.at(5)));
            key(zh->Text2, Qt::Key_Backspace, QStringLiteral("\b"));
        }
        commit(zh->Text2, QString(i % 13 == 5 ? hanzi.at((i + 1) % hanzi.size()) : right));
    }, &zhCpu);
    const int zhTyped = zh->Text2->length();
    zh->close();
    QApplication::processEvents();

    // English: one key stroke per character, Enter at each line end, a wrong letter every
    // 13th; every 97th a wrong letter taken back with Backspace first.
    auto* en = new frmEngArt;
    en->resize(1000, 640);
    en->show();
    QApplication::processEvents();
    const QString text = en->lessonText();
    int at = 0;
    const std::vector<double> enTimes = run([&](int i) {
        if (text.at(at) == u'\r') {
            key(en->Text2, Qt::Key_Return, QStringLiteral("\r"));
            at += 2;
            return;
        }
        if (i % 97 == 96) {
            key(en->Text2, Qt::Key_Z, QStringLiteral("z"));
            key(en->Text2, Qt::Key_Backspace, QStringLiteral("\b"));
        }
        const QString typed = i % 13 == 5 ? QStringLiteral("z") : QString(text.at(at));
        key(en->Text2, Qt::Key_A, typed);
        ++at;
    }, &enCpu);
    const int enPosition = en->typing().position();
    en->close();
    QApplication::processEvents();

    const Figures z = summarise(zhTimes), e = summarise(enTimes);
    const Figures zc = summarise(zhCpu), ec = summarise(enCpu);
    std::printf("Chinese window: %d characters in the input at the end\n", zhTyped);
    std::printf("English window: typing position %d at the end\n", enPosition);
    std::printf("processor time of the thread (us): zh p50/p99 start %.1f/%.1f end %.1f/%.1f, "
                "en p50/p99 start %.1f/%.1f end %.1f/%.1f\n",
                zc.p50Start, zc.p99Start, zc.p50End, zc.p99End, ec.p50Start, ec.p99Start, ec.p50End, ec.p99End);
    if (qEnvironmentVariableIsSet("BENCH_SPIKES"))
        for (int i = 0; i < kChars; ++i)
            if (zhTimes[size_t(i)] > 3000 || enTimes[size_t(i)] > 3000)
                std::fprintf(stderr, "spike %d zh %.0f/%.0f en %.0f/%.0f\n", i, zhTimes[size_t(i)], zhCpu[size_t(i)],
                             enTimes[size_t(i)], enCpu[size_t(i)]);
    std::printf("chars=%d zh_p50_start_us=%.1f zh_p99_start_us=%.1f zh_p50_end_us=%.1f zh_p99_end_us=%.1f "
                "en_p50_start_us=%.1f en_p99_start_us=%.1f en_p50_end_us=%.1f en_p99_end_us=%.1f "
                "zh_cpu_p99_start_us=%.1f zh_cpu_p99_end_us=%.1f en_cpu_p99_start_us=%.1f en_cpu_p99_end_us=%.1f\n",
                kChars, z.p50Start, z.p99Start, z.p50End, z.p99End, e.p50Start, e.p99Start, e.p50End, e.p99End,
                zc.p99Start, zc.p99End, ec.p99Start, ec.p99End);
    return 0;
}
