// Typing a long Chinese article into the shared input box: for each character an input-method
// commit, its colour, the moving highlight in the reference box, and a repaint of both boxes.
// Prints the median and 99th-percentile time per character at the start and at the end.
#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/inputbox.h"

namespace {
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5))];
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

    std::vector<double> times;
    times.reserve(total);
    QElapsedTimer t;
    for (int i = 0; i < total; ++i) {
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
    }
    const std::vector<double> first(times.begin(), times.begin() + std::min(window, total));
    const std::vector<double> last(times.end() - std::min(window, total), times.end());
    if (qEnvironmentVariableIsSet("BENCH_SPIKES"))
        for (int i = 0; i < total; ++i)
            if (times[i] > 3000) std::fprintf(stderr, "spike %d %.0f\n", i, times[i]);
    std::printf("chars=%d p50_start_us=%.1f p99_start_us=%.1f p50_end_us=%.1f p99_end_us=%.1f\n", total,
                percentile(first, 0.5), percentile(first, 0.99), percentile(last, 0.5), percentile(last, 0.99));
    return 0;
}
