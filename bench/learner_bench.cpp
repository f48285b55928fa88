// The learner's record at scale: 1,000,000 keys (or as many as the first argument says) of
// synthetic but realistic practice — English articles and key drills with wrong keys and
// Backspace, Chinese articles typed through an input method (preedit keys, commits of
// characters and words, wrong characters taken back), Wubi drill answers — recorded through
// the keystroke recorder as the windows do (a batch every 20 keys, about two seconds of
// typing, and at each session's end) into a store in a temporary folder. Then every figure is
// rebuilt from the file alone: reading every session and key back and computing the figures
// per key, finger, hand, character, Wubi answer, bigram, session and day with the loaded
// Wubi table.
// The last line: keys=… store_s=… rebuild_s=… file_mb=… (file_mb in MiB, after closing).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "core/apppaths.h"
#include "core/settings.h"
#include "learner/figures.h"
#include "learner/learnerstore.h"
#include "learner/recorder.h"
#include "wubicode/wubidata.h"

namespace {

const char kEnglish[] =
    "the quick brown fox jumps over the lazy dog while a small child reads quietly in the "
    "garden and the old man writes a long letter to his friend across the sea about the "
    "weather the harvest and the price of bread in the market of the town";

// One generator serves the whole run. Its clock ms only moves forward and is never reset between
// sessions, and the fixed seed gives the same practice on each run with the same library and
// tables.
struct Generator {
    std::mt19937 rng{20240301};
    qint64 ms = 0;
    int total = 0;

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    void step(int lo, int hi) { ms += uniform(lo, hi); }

    // Each record goes through here, so total is the number of keys handed to the recorder, which
    // main compares with the number read back. The batch of 20 is counted across sessions, not
    // from each session's start.
    void key(KeystrokeRecorder& rec, KeystrokeRecorder::SessionId id, const QString& expected,
             const QString& typed, bool correct, KeyKind kind) {
        rec.recordKey(id, ms, expected, typed, correct, kind);
        if (++total % 20 == 0)
            rec.flush();
    }

    void english(KeystrokeRecorder& rec, KeystrokeRecorder::SessionId id, int keys) {
        const QString text = QString::fromLatin1(kEnglish);
        int at = uniform(0, int(text.size()) - 1);
        for (int n = 0; n < keys; ++n) {
            // at grows without limit and the remainder wraps it, so the text starts over after its
            // last letter.
            const QString expected = text.mid(at % text.size(), 1);
            step(90, 320);
            if (chance(0.01))
                step(5000, 9000);  // a pause
            // A slip makes two records, the wrong letter and the Backspace, so n goes up here and
            // again in the loop header. at stays put, so the same letter is asked again next.
            if (chance(0.05)) {
                key(rec, id, expected, QString(QChar(u'a' + uniform(0, 25))), false, KeyKind::Key);
                step(120, 300);
                key(rec, id, QString(), QString(), false, KeyKind::Backspace);
                ++n;
                continue;
            }
            key(rec, id, expected, expected, true, KeyKind::Key);
            ++at;
        }
    }

    void chinese(KeystrokeRecorder& rec, KeystrokeRecorder::SessionId id, int keys) {
        // n counts records and moves in the body, since one pass makes several. A pass started
        // with one key left can still add six (three preedits and a three-record slip), so a
        // session may run five over its budget.
        for (int n = 0; n < keys;) {
            const bool word = chance(0.3) && TwoCharWords.size() >= 2;
            QString expected;
            if (word) {
                // The words stand end to end, two characters each: with 10 characters w runs from
                // 0 to 4, and w = 4 takes characters 8 and 9. The size test above keeps the upper
                // bound from falling below 0.
                const int w = uniform(0, int(TwoCharWords.size() / 2) - 1);
                expected = TwoCharWords.mid(2 * w, 2);
            } else {
                // Level 1 gets 60 % of the single characters, and levels 2 and 3 get 20 % each
                // (0.4 × 0.5).
                const QString& level = chance(0.6) ? Level1Chars : (chance(0.5) ? Level2Chars : Level3Chars);
                expected = level.mid(uniform(0, int(level.size()) - 1), 1);
            }
            const int preedits = word ? 3 : uniform(1, 3);
            // The preedit grows by a letter each time: a, ab, abc. These records expect nothing,
            // as no character is committed yet.
            for (int p = 0; p < preedits; ++p, ++n) {
                step(80, 260);
                key(rec, id, QString(), QStringLiteral("abcd").left(p + 1), false, KeyKind::ImePreedit);
            }
            step(80, 260);
            // A wrong commit makes three records: the commit, judged against the first character
            // alone even for a word, the Backspace, and a correction naming the character taken
            // back. The next pass draws new text.
            if (chance(0.03)) {
                const QString wrong = Level1Chars.mid(uniform(0, 24), 1);
                key(rec, id, expected.left(1), wrong, false, KeyKind::ImeCommit);
                step(150, 400);
                key(rec, id, QString(), QString(), false, KeyKind::Backspace);
                key(rec, id, QString(), wrong, false, KeyKind::Correction);
                n += 3;
                continue;
            }
            key(rec, id, expected, expected, true, KeyKind::ImeCommit);
            ++n;
        }
    }

    void wubi(KeystrokeRecorder& rec, KeystrokeRecorder::SessionId id, int answers) {
        for (int n = 0; n < answers; ++n) {
            const QString asked = Level2Chars.mid(uniform(0, int(Level2Chars.size()) - 1), 1);
            const QString code = LookupWubiChar(asked, nullptr);
            step(600, 2500);
            const bool right = !chance(0.1);
            // The character asked is the expected text and the code is what was typed. A wrong
            // answer keeps the first letter and adds x, so abcd becomes ax.
            key(rec, id, asked, right ? code : code.left(1) + QStringLiteral("x"), right, KeyKind::Key);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi and so runs the minimum of 1,000 keys.
    const int target = argc > 1 ? std::max(1000, atoi(argv[1])) : 1000000;
    QTemporaryDir data;
    SetAppPath(QDir(QCoreApplication::applicationDirPath() + "/../jiantu").absolutePath(), data.path());
    LoadSettings();
    QString error;
    // The generator draws from the level strings these tables fill, and an empty one would give
    // uniform an upper bound of -1.
    if (!LoadWubiTables(&error)) {
        std::fprintf(stderr, "Wubi tables: %s\n", qPrintable(error));
        return 1;
    }
    // The index is fetched and timed before the other clocks start, so its cost stays out of the
    // storing and rebuilding figures.
    QElapsedTimer index;
    index.start();
    const WubiKeyCost& table = WubiKeyCost::loaded();
    const double indexSeconds = index.nsecsElapsed() / 1e9;

    const QString path = data.filePath("learner.db");
    Generator gen;
    QElapsedTimer storing;
    storing.start();
    int sessions = 0;
    {
        // The block ends the recorder's life before the storing time is taken and before the file
        // is opened again for reading.
        KeystrokeRecorder rec(path);
        QDateTime day(QDate(2024, 1, 1), QTime(9, 0));
        while (gen.total < target) {
            // Of ten picks, 0 to 3 are English articles, 4 to 7 Chinese articles, 8 a Wubi drill
            // and 9 English keys.
            const int pick = gen.uniform(0, 9);
            const PracticeKind kind = pick < 4 ? PracticeKind::EnglishArticle
                                      : pick < 8 ? PracticeKind::ChineseArticle
                                      : pick < 9 ? PracticeKind::WubiDrill : PracticeKind::EnglishKeys;
            // Sessions start 600 seconds apart, 144 to a day, so a long run spreads over many
            // days. gen.ms puts the start on the same clock as the keys.
            const auto id = rec.beginSession(
                SessionInfo{QStringLiteral("frmBench"), kind, QStringLiteral("%1.txt").arg(pick),
                            day.addSecs(600LL * sessions), gen.ms});
            // At least 1 here by the loop condition. It trims the last session, though the final
            // pass may still overshoot the target, so later sums use gen.total.
            const int left = target - gen.total;
            switch (kind) {
            case PracticeKind::ChineseArticle: gen.chinese(rec, id, std::min(left, gen.uniform(300, 900))); break;
            case PracticeKind::WubiDrill: gen.wubi(rec, id, std::min(left, gen.uniform(50, 150))); break;
            default: gen.english(rec, id, std::min(left, gen.uniform(200, 800))); break;
            }
            // Looked up before endSession, while the session is still open, to put its key count
            // in the result line.
            const SessionRecord* open = rec.session(id);
            const QString line = open ? QStringLiteral("成绩 %1").arg(open->keys.size()) : QString();
            rec.endSession(id, line);
            ++sessions;
        }
        if (!rec.takeNotices().isEmpty()) {
            std::fprintf(stderr, "the store failed\n");
            return 1;
        }
    }
    const double storeSeconds = storing.nsecsElapsed() / 1e9;

    QElapsedTimer rebuilding;
    rebuilding.start();
    LearnerStore store;
    QVector<SessionRecord> all;
    if (!store.open(path) || !store.loadAll(&all)) {
        std::fprintf(stderr, "reading back: %s\n", qPrintable(store.error()));
        return 1;
    }
    // Read from the running clock, which goes on through ComputeFigures, so the figures' own time
    // is the difference of the two readings.
    const double readSeconds = rebuilding.nsecsElapsed() / 1e9;
    const LearnerFigures figures = ComputeFigures(all, &table);
    const double rebuildSeconds = rebuilding.nsecsElapsed() / 1e9;
    store.close();

    qint64 keys = 0;
    for (const SessionRecord& s : all)
        keys += s.keys.size();
    // QFileInfo gives size 0 for a file that does not exist, so the sum also holds when closing
    // has removed the write-ahead log.
    const double mb = double(QFileInfo(path).size() + QFileInfo(path + "-wal").size()) / (1024.0 * 1024.0);
    std::printf("sessions %d, keys read back %lld; figures: %lld keys, %lld characters, %lld Wubi "
                "answers, %lld bigrams, %lld days\n",
                sessions, keys, qint64(figures.keys.size()), qint64(figures.characters.size()),
                qint64(figures.wubi.size()), qint64(figures.bigrams.size()), qint64(figures.days.size()));
    std::printf("reading %.3f s, figures %.3f s; Wubi key-cost index %.3f s (once per table)\n",
                readSeconds, rebuildSeconds - readSeconds, indexSeconds);
    std::printf("file %.1f MiB, %.1f MiB per million keys\n", mb, mb * 1000000.0 / std::max(1, gen.total));
    std::printf("keys=%d store_s=%.2f rebuild_s=%.3f file_mb=%.1f\n", gen.total, storeSeconds,
                rebuildSeconds, mb);
    // The exit status is a check too: it is 0 only when as many keys came back as were recorded.
    return keys == gen.total ? 0 : 1;
}
