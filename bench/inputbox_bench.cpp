// Typing a long Chinese article into the shared input box: for each character an input-method
// commit, its colour, the moving highlight in the reference box, and a repaint of both boxes.
// Prints the median and 99th-percentile time per character at the start and at the end, on
// the clock and in processor time of the thread (which leaves out waiting for the processor
// on a busy machine). Then the same for a one-line box of the size the test windows use,
// typed line after line.
#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/inputbox.h"

namespace {
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5))];
}

double threadCpuMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1000.0;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int total = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int window = 1000;

    QString article;
    for (int i = 0; i < total; ++i)
        article += QChar(0x4E00 + (i * 37) % 1200);  // a long article uses about 1,200 distinct characters

    QWidget form;
    form.resize(640, 420);
    InputBox reference(&form);
    reference.setGeometry(10, 10, 620, 190);
    reference.setReadOnly(true);
    reference.setText(article);
    InputBox input(&form);
    input.setGeometry(10, 210, 620, 190);
    QFont f("WenQuanYi Micro Hei", 14);
    reference.setBoxFont(f);
    input.setBoxFont(f);
    form.show();
    input.setFocus();
    QApplication::processEvents();

    std::vector<double> times, cpu;
    times.reserve(total);
    cpu.reserve(total);
    QElapsedTimer t;
    for (int i = 0; i < total; ++i) {
        const double c0 = threadCpuMicroseconds();
        t.start();
        const QChar typed = (i % 13 == 5) ? QChar(0x4E00) : article.at(i);  // a few wrong ones
        QInputMethodEvent e;
        e.setCommitString(QString(typed));
        QApplication::sendEvent(&input, &e);
        const int pos = input.length() - 1;
        input.setCharColor(pos, 1, typed == article.at(i) ? QColor(0, 0, 0) : QColor(255, 0, 0));
        reference.setHighlight(pos + 1, 1);
        reference.ensureVisible(pos + 1);
        if (i % 97 == 96) {  // now and then a correction: Backspace and type again
            QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(&input, &bs);
            QInputMethodEvent again;
            again.setCommitString(QString(typed));
            QApplication::sendEvent(&input, &again);
            input.setCharColor(input.length() - 1, 1, typed == article.at(i) ? QColor(0, 0, 0) : QColor(255, 0, 0));
        }
        QApplication::processEvents();  // paints both boxes
        times.push_back(t.nsecsElapsed() / 1000.0);
        cpu.push_back(threadCpuMicroseconds() - c0);
    }
    auto window_ = [&](const std::vector<double>& v, bool start) {
        const size_t n = std::min(size_t(window), v.size());
        return start ? std::vector<double>(v.begin(), v.begin() + n) : std::vector<double>(v.end() - n, v.end());
    };
    if (qEnvironmentVariableIsSet("BENCH_SPIKES"))
        for (int i = 0; i < total; ++i)
            if (times[i] > 3000) std::fprintf(stderr, "spike %d %.0f\n", i, times[i]);
    std::printf("article boxes: clock p50/p99 start %.1f/%.1f end %.1f/%.1f us; processor p50/p99 start %.1f/%.1f end %.1f/%.1f us\n",
                percentile(window_(times, true), 0.5), percentile(window_(times, true), 0.99),
                percentile(window_(times, false), 0.5), percentile(window_(times, false), 0.99),
                percentile(window_(cpu, true), 0.5), percentile(window_(cpu, true), 0.99),
                percentile(window_(cpu, false), 0.5), percentile(window_(cpu, false), 0.99));

    // One-line boxes as in the comparison tests: a 492 x 20 sample line with its moving
    // highlight kept in view, and a 492 x 19 input line typed with key strokes, 70 characters
    // a line, then emptied for the next line.
    QWidget tests;
    tests.resize(640, 120);
    InputBox sampleLine(&tests);
    sampleLine.setGeometry(10, 10, 492, 20);
    sampleLine.setReadOnly(true);
    InputBox inputLine(&tests);
    inputLine.setGeometry(10, 40, 492, 19);
    QFont small("WenQuanYi Micro Hei");
    small.setPixelSize(14);
    sampleLine.setBoxFont(small);
    inputLine.setBoxFont(small);
    tests.show();
    inputLine.setFocus();
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog while typing. ");
    QString line;
    for (int i = 0; i < 70; ++i)
        line += words.at(i % words.size());
    sampleLine.setText(line);
    QApplication::processEvents();
    std::vector<double> oneTimes, oneCpu;
    const int keys = 5000;
    for (int k = 0; k < keys; ++k) {
        const int at = k % 70;
        const double c0 = threadCpuMicroseconds();
        t.start();
        if (at == 0 && k > 0)
            inputLine.clear();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(line.at(at)));
        QApplication::sendEvent(&inputLine, &key);
        sampleLine.setHighlight(at + 1, 1);
        sampleLine.keepAhead(qMin(at + 1, 69));
        QApplication::processEvents();
        oneTimes.push_back(t.nsecsElapsed() / 1000.0);
        oneCpu.push_back(threadCpuMicroseconds() - c0);
    }
    std::printf("one-line boxes: clock p50/p99 %.1f/%.1f us; processor p50/p99 %.1f/%.1f us per key\n",
                percentile(oneTimes, 0.5), percentile(oneTimes, 0.99), percentile(oneCpu, 0.5),
                percentile(oneCpu, 0.99));
    std::printf("chars=%d p50_start_us=%.1f p99_start_us=%.1f p50_end_us=%.1f p99_end_us=%.1f "
                "cpu_p50_start_us=%.1f cpu_p99_start_us=%.1f cpu_p50_end_us=%.1f cpu_p99_end_us=%.1f "
                "oneline_p50_us=%.1f oneline_p99_us=%.1f oneline_cpu_p50_us=%.1f oneline_cpu_p99_us=%.1f\n",
                total, percentile(window_(times, true), 0.5), percentile(window_(times, true), 0.99),
                percentile(window_(times, false), 0.5), percentile(window_(times, false), 0.99),
                percentile(window_(cpu, true), 0.5), percentile(window_(cpu, true), 0.99),
                percentile(window_(cpu, false), 0.5), percentile(window_(cpu, false), 0.99),
                percentile(oneTimes, 0.5), percentile(oneTimes, 0.99), percentile(oneCpu, 0.5),
                percentile(oneCpu, 0.99));
    return 0;
}
