/*
 * Holds each session in m_live from beginSession until a flush has stored its end, and passes the
 * store only what it lacks. recordKey appends to the session and starts a timer; the timer,
 * endSession and the destructor all lead to flush(), which builds one batch of every session with
 * unwritten keys or an unwritten end. After a successful write the ended sessions leave m_live and
 * the others move their stored count forward; after a failed one everything stays and the timer
 * starts again. A session's store id and its stored count belong together, so whatever invalidates
 * one resets both.
 */
#include "learner/recorder.h"

#include <QCoreApplication>

#include "core/settings.h"

KeystrokeRecorder::KeystrokeRecorder(const QString& path, QObject* parent)
    : QObject(parent), m_path(path) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kFlushMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { flush(); });
}

// Sessions still open are written with their keys but without an end, since only endSession sets
// ending.
KeystrokeRecorder::~KeystrokeRecorder() {
    m_timer.stop();
    flush();
}

bool KeystrokeRecorder::recording() const { return Settings.Learner.Record != 0; }

KeystrokeRecorder::SessionId KeystrokeRecorder::beginSession(const SessionInfo& info) {
    if (!recording())
        return 0;
    // Ids start at 1, so 0 is never in m_live and every lookup with it finds nothing.
    const SessionId id = m_nextId++;
    Live& live = m_live[id];
    live.record.info = info;
    if (!live.record.info.started.isValid())
        live.record.info.started = QDateTime::currentDateTime();
    return id;
}

void KeystrokeRecorder::recordKey(SessionId id, const Keystroke& key) {
    if (!recording())
        return;
    const auto it = m_live.find(id);
    if (it == m_live.end() || it->second.ending)
        return;
    SessionRecord& r = it->second.record;
    // A session without a start of its own starts at its first key.
    if (r.info.startMs < 0)
        r.info.startMs = key.ms;
    // The key is appended before its time is checked, so the comparison is between the last two
    // entries: after a key at 500 ms, one reported at 480 is stored as 500. A time before the
    // session's start is raised to the start.
    r.keys.push_back(key);
    // The clock is monotonic; a window's late report never runs time backwards.
    if (r.keys.size() > 1 && r.keys.back().ms < r.keys[r.keys.size() - 2].ms)
        r.keys.back().ms = r.keys[r.keys.size() - 2].ms;
    else if (r.keys.back().ms < r.info.startMs)
        r.keys.back().ms = r.info.startMs;
    schedule();
}

void KeystrokeRecorder::recordKey(SessionId id, qint64 ms, const QString& expected,
                                  const QString& typed, bool correct, KeyKind kind) {
    recordKey(id, Keystroke{ms, expected, typed, correct, kind});
}

SessionRecord KeystrokeRecorder::endSession(SessionId id, const QString& resultLine) {
    // The recording switch is not asked here, so a session begun before it was turned off can
    // still be closed and stored.
    const auto it = m_live.find(id);
    if (it == m_live.end() || it->second.ending)
        return SessionRecord();
    Live& live = it->second;
    // From here recordKey and session() treat the id as unknown, while flush() takes the session
    // even when no key is waiting.
    live.ending = true;
    live.record.ended = true;
    live.record.result = resultLine;
    // Copied before the flush, because a successful flush erases the entry and leaves the
    // reference dangling.
    SessionRecord copy = live.record;
    flush();
    return copy;
}

const SessionRecord* KeystrokeRecorder::session(SessionId id) const {
    const auto it = m_live.find(id);
    return it == m_live.end() || it->second.ending ? nullptr : &it->second.record;
}

int KeystrokeRecorder::pendingKeys() const {
    int n = 0;
    for (const auto& [id, live] : m_live)
        n += int(live.record.keys.size()) - live.stored;
    return n;
}

void KeystrokeRecorder::schedule() {
    // A running timer is left alone; restarting it on each key would let steady typing put the
    // write off without end. Keys at 0, 500 and 1900 ms all go out at about 2000.
    if (!m_timer.isActive())
        m_timer.start();
}

bool KeystrokeRecorder::openStore() {
    if (m_store.isOpen())
        return true;
    const bool ok = m_store.open(m_path);
    // Taken whether or not the opening succeeded, so the notice is not lost with a failure.
    const QString notice = m_store.takeNotice();
    if (!notice.isEmpty())
        notify(notice);
    return ok;
}

void KeystrokeRecorder::notify(const QString& text) {
    if (m_noticeHandler)
        m_noticeHandler(text);
    else
        m_notices.append(text);
}

void KeystrokeRecorder::storeFailed() {
    if (!m_failing)
        notify(LearnerStoreFailureText(m_store.error()));
    m_failing = true;
    // A damaged file is set aside at the next opening; any other failure is tried again.
    if (m_store.damaged()) {
        // Closing makes isOpen() false, which is what sends the next openStore() through open()
        // again.
        m_store.close();
        // The new file gets the open sessions whole.
        for (auto& [id, live] : m_live) {
            live.record.id = 0;
            live.stored = 0;
        }
    }
    schedule();
}

bool KeystrokeRecorder::flush() {
    m_timer.stop();
    std::vector<StoreBatchItem> batch;
    // The items point into m_live; a std::map keeps its elements in place, so the pointers hold
    // while the batch is written.
    for (auto& [id, live] : m_live)
        if (live.stored < live.record.keys.size() || live.ending)
            batch.push_back({&live.record, live.stored, live.ending});
    if (batch.empty())
        return true;
    if (!openStore() || !m_store.write(batch)) {
        storeFailed();
        return false;
    }
    m_failing = false;
    // The batch ran to the last key of each session, so stored becomes the full count: with 40 of
    // 55 keys stored, 15 were written and stored is now 55.
    for (auto it = m_live.begin(); it != m_live.end();) {
        if (it->second.ending) {
            it = m_live.erase(it);
        } else {
            it->second.stored = int(it->second.record.keys.size());
            ++it;
        }
    }
    return true;
}

bool KeystrokeRecorder::loadAll(QVector<SessionRecord>* sessions) {
    sessions->clear();
    if (!openStore() || !m_store.loadAll(sessions)) {
        sessions->clear();
        return false;
    }
    // A live session replaces its stored row, which may lack the keys still waiting; one with id 0
    // has no row yet and is appended. Sessions whose end is still unwritten are included too.
    for (const auto& [id, live] : m_live) {
        const auto stored = std::find_if(sessions->begin(), sessions->end(), [&](const SessionRecord& s) {
            return live.record.id != 0 && s.id == live.record.id;
        });
        if (stored != sessions->end())
            *stored = live.record;
        else
            sessions->push_back(live.record);
    }
    return true;
}

bool KeystrokeRecorder::deleteAll() {
    if (!openStore() || !m_store.deleteAll())
        return false;
    // The ids name deleted rows. With both values at 0 the next flush adds each session anew from
    // its first key.
    for (auto& [id, live] : m_live) {
        live.record.id = 0;
        live.stored = 0;
    }
    if (!m_live.empty())
        schedule();
    return true;
}

void KeystrokeRecorder::setNoticeHandler(std::function<void(const QString&)> handler) {
    m_noticeHandler = std::move(handler);
}

QStringList KeystrokeRecorder::takeNotices() { return std::exchange(m_notices, {}); }

BackendSlot<KeystrokeRecorder>& LearnerSlot() {
    static BackendSlot<KeystrokeRecorder> slot;
    return slot;
}

KeystrokeRecorder& Learner() {
    // Asked on every call, so a replacement takes effect even after the program's own recorder
    // exists.
    if (KeystrokeRecorder* r = LearnerSlot().replacement())
        return *r;
    // Lives as long as the application: written out and closed when it quits.
    static KeystrokeRecorder* recorder = [] {
        auto* r = new KeystrokeRecorder(QString(), QCoreApplication::instance());
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, r,
                             [r] { r->flush(); r->store().close(); });
        return r;
    }();
    return *recorder;
}
