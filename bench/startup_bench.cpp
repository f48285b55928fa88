// Start-up time: from starting the process to its main window mapped on the screen, for the
// program and for two yardsticks started the same way (the same platform plug-in, environment
// and process start), taken in turns so that all meet the same load:
//  - a bare Qt widget window of the same size (bare_window.cpp), the measure;
//  - the least any program that starts as this one must can do (floor_window.cpp): a splash
//    painted with a line of Chinese, then a main window with a Chinese menu bar.
// All end themselves once their main window is exposed: the program through its
// JIANTU_EXIT_WHEN_SHOWN hook, the yardsticks likewise.
// Prints the median of each and their ratios, and the same for the processor time of each
// run (steadier than the clock on a shared machine); the last line holds the figures as
// name=value pairs. The first argument is the number of rounds (default 15); a second one
// names another build of the program to time instead of this one.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Start {
    double wallMs = -1;  // from starting the process to its first line (the window exposed)
    double cpuMs = -1;   // processor time of the whole process, user and system, to its end
};

// Starts the program with the environment, reads its first line, waits for its end.
Start startOnce(const QString& program, const QProcessEnvironment& env) {
    Start r;
    int out[2];
    if (pipe(out) != 0)
        return r;
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> envBytes;
    for (const QString& e : env.toStringList())
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        close(out[0]);
        close(out[1]);
        char* argv[] = {const_cast<char*>(path.constData()), nullptr};
        execve(path.constData(), argv, envp.data());
        _exit(127);
    }
    close(out[1]);
    char c;
    bool gotLine = false;
    while (read(out[0], &c, 1) == 1)
        if (c == '\n') {
            gotLine = true;
            break;
        }
    const double wall = double(t.nsecsElapsed()) / 1e6;
    while (read(out[0], &c, 1) == 1) {
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !gotLine)
        return r;
    r.wallMs = wall;
    r.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(3, QByteArray(argv[1]).toInt()) : 15;
    const QString bareProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window");
    const QString floorProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/floor_window");
    // The second argument may name another build of the program, to compare two versions.
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                     : QCoreApplication::applicationDirPath() + QStringLiteral("/../jiantu/jiantu");

    // A home of its own, so that no settings of the user's are read or written.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("JIANTU_EXIT_WHEN_SHOWN"), QStringLiteral("1"));

    // One unmeasured start of each, so that all find their files in the disk cache.
    const QString programs[3] = {bareProgram, floorProgram, program};
    for (const QString& p : programs)
        startOnce(p, env);
    std::vector<double> wall[3], cpu[3];
    for (int i = 0; i < rounds; ++i) {
        for (int k = 0; k < 3; ++k) {
            const Start s = startOnce(programs[k], env);
            if (s.wallMs < 0) {
                std::fprintf(stderr, "startup_bench: a start of %s failed\n", qPrintable(programs[k]));
                return 1;
            }
            wall[k].push_back(s.wallMs);
            cpu[k].push_back(s.cpuMs);
        }
    }
    const double bw = median(wall[0]), fw = median(wall[1]), pw = median(wall[2]);
    const double bc = median(cpu[0]), fc = median(cpu[1]), pc = median(cpu[2]);
    std::printf("platform %s, %d rounds, medians to the main window exposed: bare Qt window %.1f ms, "
                "splash and Chinese menu bar (floor) %.1f ms, program %.1f ms; program/bare %.2f "
                "(goal: at most 1.20), floor/bare %.2f, program/floor %.2f\n",
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"))), rounds, bw, fw, pw, pw / bw,
                fw / bw, pw / fw);
    std::printf("processor time of the whole run: bare %.1f ms, floor %.1f ms, program %.1f ms; "
                "program/bare %.2f, floor/bare %.2f, program/floor %.2f\n",
                bc, fc, pc, pc / bc, fc / bc, pc / fc);
    std::printf("rounds=%d bare_ms=%.1f floor_ms=%.1f program_ms=%.1f ratio=%.2f floor_ratio=%.2f "
                "program_floor_ratio=%.2f bare_cpu_ms=%.1f floor_cpu_ms=%.1f program_cpu_ms=%.1f "
                "cpu_ratio=%.2f floor_cpu_ratio=%.2f program_floor_cpu_ratio=%.2f\n",
                rounds, bw, fw, pw, pw / bw, fw / bw, pw / fw, bc, fc, pc, pc / bc, fc / bc, pc / fc);
    return 0;
}
