// The key-and-mouse storm: every window of the form registry, opened as the main window
// opens it, gets a long run of random keys, input-method commits, mouse clicks and moves,
// closes and reopenings, while every question the program asks (message boxes, file, font
// and colour choosers, the picture box, the ready prompt, the printer, the result window,
// failing writes) is answered at random. Nothing may crash, hang, wait in a dialog of its
// own, or leave a window of the program behind.
//
// The run is reproducible from its seed, printed at the start:
//     JIANTU_STORM_SEED=<n>     the seed; without it the short run (no JIANTU_STORM_STEPS)
//                               uses a fixed seed, so that `make test` always runs the same
//                               storm, and the longer runs take a fresh one from the clock
//     JIANTU_STORM_STEPS=<n>    events per window (default 300)
//     JIANTU_STORM_FORM=<name>  only that window
//     JIANTU_STORM_HANG=<s>     seconds without progress that count as a hang (default 60)
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "core/random.h"
#include "core/textfile.h"
#include "services/choosers.h"
#include "shell/commands.h"
#include "shell/drawnbutton.h"
#include "shell/formregistry.h"
#include "shell/frmmain.h"
#include "shell/mainwindow_access.h"
#include "shell/ready.h"
#include "shell/typebox.h"
#include "speedtest/testrst.h"
#include "testenv.h"

namespace {

quint64 envNumber(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

// The seed of the short run, the same every time.
constexpr quint64 kFixedSeed = 20240301;

// JIANTU_STORM_SEED when given; else the fixed seed for the short run, and a fresh seed
// from the clock for the longer runs (JIANTU_STORM_STEPS given), which are there to find
// what the fixed run does not.
quint64 stormSeed() {
    if (qEnvironmentVariableIsSet("JIANTU_STORM_STEPS"))
        return envNumber("JIANTU_STORM_SEED", quint64(QDateTime::currentMSecsSinceEpoch()));
    return envNumber("JIANTU_STORM_SEED", kFixedSeed);
}

// A hash that stays the same from run to run (qHash is seeded per process).
quint64 stableHash(const QString& text) {
    quint64 h = 1469598103934665603ull;
    for (const QChar c : text)
        h = (h ^ c.unicode()) * 1099511628211ull;
    return h;
}

// Where the storm is, for the hang watchdog (another thread) and the failure messages.
struct Progress {
    std::atomic<quint64> step{0};
    std::atomic<bool> done{false};
    char form[64] = {};
    quint64 seed = 0;
};
Progress g_progress;

// Fails the run when the storm stops moving: an endless loop or a wait that no event ends.
void watchHangs(int seconds) {
    quint64 last = g_progress.step.load();
    auto since = std::chrono::steady_clock::now();
    while (!g_progress.done.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const quint64 now = g_progress.step.load();
        if (now != last) {
            last = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(seconds)) {
            std::fprintf(stderr, "STORM HANG: window %s, step %llu, seed %llu (JIANTU_STORM_SEED=%llu)\n",
                         g_progress.form, static_cast<unsigned long long>(now),
                         static_cast<unsigned long long>(g_progress.seed),
                         static_cast<unsigned long long>(g_progress.seed));
            std::fflush(stderr);
            std::abort();
        }
    }
}

const Qt::Key kSpecialKeys[] = {
    Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backspace,
    Qt::Key_Escape, Qt::Key_Space, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Home, Qt::Key_End,
    Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
    Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7,
    Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12, Qt::Key_Shift,
    Qt::Key_Control, Qt::Key_CapsLock, Qt::Key_Semicolon, Qt::Key_Comma, Qt::Key_Period,
    Qt::Key_Slash, Qt::Key_Apostrophe, Qt::Key_BracketLeft, Qt::Key_Minus, Qt::Key_Equal,
};

const char16_t* const kCommits[] = {
    u"中", u"国", u"的", u"中国", u"我们是", u"千里之行始于足下", u"，", u"。", u"a", u"A",
    u"ab", u"Hello world", u"工", u"𠀀", u"", u"\r\n", u"\t", u" ",
};

class Storm {
public:
    Storm(frmMain* main, quint64 seed) : m_main(main), m_seed(seed) {}

    // Runs the storm on one window; every fault goes to failures.
    void run(const QString& form, FormKind kind, int steps, QStringList* failures);
    qint64 events = 0;

    // The random source of the seams, one per window run.
    QRandomGenerator rng;
    QStringList sampleFiles;

private:
    QWidget* open();
    void closeWindow();
    void oneEvent();
    QWidget* keyTarget() const;
    QWidget* mouseTop();
    QPoint aimAtControl(QWidget* top, QPoint fallback);
    void checkNestedLoop();

    frmMain* m_main;
    quint64 m_seed;
    QString m_form;
    FormKind m_kind = FormKind::Practice;
    QPointer<QWidget> m_window;
    bool m_inEvent = false;
    QElapsedTimer m_eventTime;
    int m_step = 0;
    QStringList* m_failures = nullptr;
};

QWidget* Storm::open() {
    QWidget* w = nullptr;
    switch (m_kind) {
    case FormKind::FreeStanding:
    case FormKind::Modal:
        // As the main window opens them, except that a modal dialog runs without a loop of
        // its own (open() in place of exec()), so the storm keeps its hands on it.
        w = CreateForm(m_form, m_main);
        if (!w)
            break;
        w->setObjectName(m_form);
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* d = qobject_cast<QDialog*>(w); d && m_kind == FormKind::Modal) {
            QObject::connect(d, &QDialog::finished, d, &QObject::deleteLater);
            d->open();
        } else {
            if (m_kind == FormKind::FreeStanding) {
                w->setWindowFlag(Qt::Tool, true);
            } else {
                w->setWindowModality(Qt::ApplicationModal);
                w->setWindowFlag(Qt::Dialog, true);
            }
            w->show();
        }
        break;
    default:
        w = OpenPracticeWindow(m_form);
        break;
    }
    m_window = w;
    return w;
}

void Storm::closeWindow() {
    if (!m_window)
        return;
    if (m_kind == FormKind::Practice)
        CloseWindow(m_window);
    else if (auto* d = qobject_cast<QDialog*>(m_window.data()))
        d->reject();
    else
        m_window->close();
}

QWidget* Storm::keyTarget() const {
    QWidget* f = QApplication::focusWidget();
    if (f && f->isVisible())
        return f;
    if (QWidget* m = QApplication::activeModalWidget())
        return m;
    return m_window;
}

// The window the mouse goes to: a dialog of the window's own when one is up, else the window.
QWidget* Storm::mouseTop() {
    if (QWidget* m = QApplication::activeModalWidget())
        return m;
    if (QWidget* p = QApplication::activePopupWidget())
        return p;
    QList<QWidget*> tops;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t != m_main && t != m_window && qobject_cast<QDialog*>(t))
            tops << t;
    if (!tops.isEmpty() && rng.bounded(3) == 0)
        return tops.at(rng.bounded(int(tops.size())));
    return m_window;
}

void Storm::checkNestedLoop() {
    // The storm sends every event from its own loop; a timer that fires while an event is
    // being handled runs inside a loop some handler started. A dialog shown by such a loop
    // would wait for a user in the field.
    if (!m_inEvent || m_eventTime.elapsed() < 500)
        return;
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activePopupWidget();
    if (!w) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->isModal())
                w = t;
    }
    if (!w || w == m_window)
        return;
    *m_failures << QStringLiteral("%1, step %2: %3 \"%4\" waits for the user in a loop of its own "
                                  "(JIANTU_STORM_SEED=%5)")
                       .arg(m_form)
                       .arg(m_step)
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle())
                       .arg(m_seed);
    if (auto* d = qobject_cast<QDialog*>(w))
        d->done(QDialog::Rejected);  // some dialogs refuse reject()
    else
        w->close();
}

// Half of the clicks go to a point inside a control of the window (a drawn button's region,
// a button, a box, a list) so that the storm gets past the first screen of every window.
QPoint Storm::aimAtControl(QWidget* top, QPoint fallback) {
    QList<QRect> controls;
    for (const DrawnButton* b : top->findChildren<DrawnButton*>())
        if (b->isEnabled() && b->region().width() > 2 && b->region().height() > 2)
            controls << b->region().adjusted(1, 1, -1, -1);
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0
            && w->focusPolicy() != Qt::NoFocus)
            controls << QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    }
    if (controls.isEmpty())
        return fallback;
    const QRect r = controls.at(rng.bounded(int(controls.size())));
    return QPoint(r.left() + rng.bounded(r.width()), r.top() + rng.bounded(r.height()));
}

void Storm::oneEvent() {
    const int kind = rng.bounded(100);
    QWidget* target = nullptr;
    // Marks the time an event is being handled (see checkNestedLoop).
    struct Handling {
        explicit Handling(Storm* s) : storm(s) {
            storm->m_inEvent = true;
            storm->m_eventTime.start();
        }
        ~Handling() { storm->m_inEvent = false; }
        Storm* storm;
    };
    if (kind >= 87) {  // time passes: timers, deferred deletions, paints
        QTest::qWait(rng.bounded(1, 30));
        return;
    }
    const Handling handling(this);
    if (kind < 42) {  // a key
        target = keyTarget();
        if (!target)
            return;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        const int pick = rng.bounded(10);
        if (pick < 5) {
            const int letter = rng.bounded(36);
            const Qt::Key key = letter < 26 ? Qt::Key(Qt::Key_A + letter) : Qt::Key(Qt::Key_0 + letter - 26);
            if (rng.bounded(8) == 0)
                mods = Qt::ControlModifier;
            else if (rng.bounded(6) == 0)
                mods = Qt::ShiftModifier;
            QTest::keyClick(target, key, mods);
        } else if (pick < 9) {
            const Qt::Key key = kSpecialKeys[rng.bounded(int(std::size(kSpecialKeys)))];
            if (rng.bounded(10) == 0)
                mods = Qt::ShiftModifier;
            QTest::keyClick(target, key, mods);
        } else {
            // A Chinese character as a key with text, as some input methods deliver it.
            const char16_t* c = kCommits[rng.bounded(4)];
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString::fromUtf16(c), Qt::NoModifier);
        }
    } else if (kind < 58) {  // an input-method commit
        target = keyTarget();
        if (!target)
            return;
        QString text;
        const int pick = rng.bounded(10);
        if (pick == 0)
            text = QString(2000 + rng.bounded(3000), QChar(u'字'));  // a very long commit
        else if (pick == 1)
            text = QStringLiteral("第一行\r\n第二行");
        else
            text = QString::fromUtf16(kCommits[rng.bounded(int(std::size(kCommits)))]);
        QInputMethodEvent preedit(QStringLiteral("zg"), {});
        if (rng.bounded(4) == 0)
            QCoreApplication::sendEvent(target, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(target, &commit);
    } else if (kind < 86) {  // a click or a move at a random point
        QWidget* top = mouseTop();
        if (!top || !top->isVisible() || top->width() < 1 || top->height() < 1)
            return;
        QPoint p(rng.bounded(top->width()), rng.bounded(top->height()));
        if (kind < 74 && rng.bounded(2) == 0)
            p = aimAtControl(top, p);
        QWidget* child = top->childAt(p);
        target = child ? child : top;
        const QPoint local = target->mapFrom(top, p);
        if (kind < 74) {
            const Qt::MouseButton button = rng.bounded(6) == 0 ? Qt::RightButton : Qt::LeftButton;
            if (rng.bounded(8) == 0)
                QTest::mouseDClick(target, button, Qt::NoModifier, local);
            else
                QTest::mouseClick(target, button, Qt::NoModifier, local);
        } else {
            QTest::mouseMove(target, local);
        }
    } else {  // close and reopen
        closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!m_window)
            open();
    }
}

void Storm::run(const QString& form, FormKind kind, int steps, QStringList* failures) {
    m_form = form;
    m_kind = kind;
    m_failures = failures;
    rng.seed(m_seed ^ stableHash(form));
    qstrncpy(g_progress.form, form.toLatin1().constData(), sizeof g_progress.form);

    QTimer nested;
    QObject::connect(&nested, &QTimer::timeout, [this] { checkNestedLoop(); });
    nested.start(100);

    if (!open()) {
        *failures << form + QStringLiteral(": the registered window did not open");
        return;
    }
    QTest::qWait(20);  // first paint: the window's opening actions run
    for (m_step = 0; m_step < steps; ++m_step) {
        g_progress.step.fetch_add(1);
        if (!m_window) {  // it closed itself (a finished lesson, Esc ...): open it again
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!open()) {
                *failures << form + QStringLiteral(": the window did not open again");
                return;
            }
        }
        oneEvent();
        ++events;
    }
    closeWindow();
    QTest::qWait(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestStorm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWindow();
    void cleanupTestCase();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::thread m_watchdog;
};

void TestStorm::initTestCase() {
    m_folder = std::make_unique<TestProgramFolder>();
    // The whole program folder: lessons, samples, tables, word libraries, music.
    const QDir program(QStringLiteral(JIANTU_PROGRAM_DIR));
    for (const QFileInfo& e : program.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries))
        if (!e.isExecutable() || e.isDir())
            m_folder->copyFromProgram(e.fileName());
    InstallQuietServices(true);
}

void TestStorm::cleanupTestCase() {
    g_progress.done = true;
    if (m_watchdog.joinable())
        m_watchdog.join();
}

void TestStorm::everyWindow() {
    const quint64 seed = stormSeed();
    const int steps = int(envNumber("JIANTU_STORM_STEPS", 300));
    const QString only = qEnvironmentVariable("JIANTU_STORM_FORM");
    g_progress.seed = seed;
    std::printf("storm: JIANTU_STORM_SEED=%llu JIANTU_STORM_STEPS=%d\n",
                static_cast<unsigned long long>(seed), steps);
    std::fflush(stdout);
    m_watchdog = std::thread(watchHangs, int(envNumber("JIANTU_STORM_HANG", 60)));

    frmMain main;
    main.show();
    SetMainWindow(&main);
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // How the main window opens each form: the kind of the command that names it; a form
    // that no command names opens as a practice window.
    QHash<QString, FormKind> kinds;
    for (const QAction* a : main.findChildren<QAction*>()) {
        bool known = false;
        const CommandTarget t = TargetForCommand(a->objectName(), &known);
        if (known && !t.form.isEmpty())
            kinds.insert(t.form, t.kind);
    }

    Storm storm(&main, seed);
    QDirIterator it(m_folder->path(), {QStringLiteral("*.txt"), QStringLiteral("*.rtf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        storm.sampleFiles << it.next();
    storm.sampleFiles.sort();
    QVERIFY(!storm.sampleFiles.isEmpty());

    // Every question is answered at random from the storm's generator.
    auto& rng = storm.rng;
    // How often each question came, printed at the end: a storm that never reaches a
    // question is a storm to make rougher.
    QMap<QString, int> asked;
    const auto messages = ScopedAnswers(MessageBoxAnswers(), [&](const MessageRequest& r) {
        ++asked[QStringLiteral("message boxes")];
        QList<QMessageBox::StandardButton> offered;
        for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
            if (r.buttons & bit)
                offered << QMessageBox::StandardButton(bit);
        return offered.isEmpty() ? QMessageBox::Ok : offered.at(rng.bounded(int(offered.size())));
    });
    const auto typeBoxes = ScopedAnswers(TypeBoxAnswers(), [&](const TypeBoxQuestion& q) {
        ++asked[QStringLiteral("picture boxes")];
        const qint32 answers[] = {6, 2, 7};
        return answers[rng.bounded(q.mode == 7 ? 3 : 2)];
    });
    const auto readies = ScopedAnswers(ReadyPromptAnswers(), [&] { ++asked[QStringLiteral("ready prompts")]; });
    const auto results = ScopedAnswers(TestResultAnswers(), [&](QWidget*) { ++asked[QStringLiteral("results")]; });
    const auto printers = ScopedAnswers(PrinterAnswers(), [&](const PageDrawer&) {
        ++asked[QStringLiteral("printers")];
        return rng.bounded(2) == 0;
    });
    // A path whose parent is a file: no write there can succeed, whoever runs the test.
    const QString blocked = m_folder->file("mybmp.dll") + "/inside-a-file.txt";
    const auto files = ScopedAnswers(FileChooserAnswers(), [&](const FileQuestion& q) {
        ++asked[QStringLiteral("file choosers")];
        switch (rng.bounded(5)) {
        case 0: return QString();  // cancelled
        case 1: return q.save ? blocked : m_folder->file("no/such/file.txt");
        case 2: return q.save ? blocked : m_folder->file("mybmp.dll");  // not a text at all
        default:
            return q.save ? m_folder->file(QStringLiteral("saved%1.txt").arg(rng.bounded(3)))
                          : storm.sampleFiles.at(rng.bounded(int(storm.sampleFiles.size())));
        }
    });
    const auto fonts = ScopedAnswers(FontChooserAnswers(), [&](const QFont& initial) -> std::optional<QFont> {
        ++asked[QStringLiteral("font choosers")];
        if (rng.bounded(3) == 0)
            return std::nullopt;
        QFont f(rng.bounded(2) ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("No Such Font"));
        f.setPointSize(rng.bounded(1, 73));
        return rng.bounded(4) == 0 ? initial : f;
    });
    const auto colours = ScopedAnswers(ColorChooserAnswers(), [&](const QColor&) {
        ++asked[QStringLiteral("colour choosers")];
        return rng.bounded(3) == 0 ? QColor() : QColor::fromRgb(rng.generate());
    });
    const auto writes = ScopedAnswers(WriteFailureAnswers(), [&](const QString&) {
        ++asked[QStringLiteral("file writes")];
        return rng.bounded(10) == 0;
    });
    const auto randoms = ScopedAnswers(RandomAnswers(), SeededRandom(seed));

    QStringList failures;
    const QWidgetList tops = QApplication::topLevelWidgets();
    const QSet<QWidget*> before(tops.begin(), tops.end());
    QElapsedTimer total;
    total.start();
    int windows = 0;
    for (const QString& form : RegisteredForms()) {
        if (!only.isEmpty() && form != only)
            continue;
        QElapsedTimer t;
        t.start();
        const qint64 eventsBefore = storm.events;
        storm.run(form, kinds.value(form, FormKind::Practice), steps, &failures);
        ++windows;
        std::printf("storm: %-12s %lld events, %.1f s\n", qPrintable(form),
                    static_cast<long long>(storm.events - eventsBefore), t.elapsed() / 1000.0);
        std::fflush(stdout);
        // Closing the window takes its dialogs with it.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (before.contains(w) || QByteArray(w->metaObject()->className()).startsWith('Q'))
                continue;  // the frame's own, and Qt's tool tips and menus
            failures << QStringLiteral("%1: %2 \"%3\" is left behind after the window closed (JIANTU_STORM_SEED=%4)")
                            .arg(form, QString::fromLatin1(w->metaObject()->className()), w->windowTitle())
                            .arg(seed);
            delete w;
        }
    }
    std::printf("storm: %d windows, %lld events, %.1f s (JIANTU_STORM_SEED=%llu)\n", windows,
                static_cast<long long>(storm.events), total.elapsed() / 1000.0,
                static_cast<unsigned long long>(seed));
    QStringList counts;
    for (auto a = asked.cbegin(); a != asked.cend(); ++a)
        counts << a.key() + u' ' + QString::number(a.value());
    std::printf("storm: questions answered: %s\n", qPrintable(counts.join(QStringLiteral(", "))));
    SetMainWindow(nullptr);
    QVERIFY2(windows > 0, "no registered window to storm");
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

QTEST_MAIN(TestStorm)
#include "tst_storm.moc"
