// The keystroke recorder: every typing window reports the keys it judges here, and the
// recorder keeps them in the learner's store (learner/learnerstore.h).
//
// One recorder serves the whole program (Learner()); tests put their own in its place
// (LearnerSlot()). Keys are held in memory and written in batches: kFlushMs after the first
// key waiting, when a session ends, and when the program quits. A store that cannot be written
// is told once (until a write succeeds again) through the notice handler, in Chinese; the keys
// wait in memory and are written when the store works again, and practice goes on.
//
// Settings.Learner.Record switches recording off: then beginSession returns 0 and nothing is
// kept (a session already begun stops taking keys).
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>

#include "core/testanswers.h"
#include "learner/learnerstore.h"

class KeystrokeRecorder : public QObject {
    Q_OBJECT
public:
    using SessionId = quint64;
    static constexpr int kFlushMs = 2000;

    // The store's file: LearnerStore::defaultPath() when empty. It is opened at the first write.
    explicit KeystrokeRecorder(const QString& path = QString(), QObject* parent = nullptr);
    ~KeystrokeRecorder() override;

    // Begins a session; 0 (a session that records nothing) when recording is switched off.
    SessionId beginSession(const SessionInfo& info);
    void recordKey(SessionId id, const Keystroke& key);
    void recordKey(SessionId id, qint64 ms, const QString& expected, const QString& typed,
                   bool correct, KeyKind kind = KeyKind::Key);
    // Ends the session, keeps its result line (may be empty) and writes what waits. Returns the
    // session as recorded (empty for 0 or an unknown id), for its figures and result line.
    SessionRecord endSession(SessionId id, const QString& resultLine = QString());
    // A session still open, or nullptr.
    const SessionRecord* session(SessionId id) const;

    // Writes every key waiting; false when the store failed (the keys keep waiting).
    bool flush();
    // Keys waiting in memory for the store.
    int pendingKeys() const;

    // Everything stored, with the keys still waiting (for figures that include the current
    // practice).
    bool loadAll(QVector<SessionRecord>* sessions);
    // Deletes everything stored; sessions still open are kept and written again whole.
    bool deleteAll();

    // Where notices go (failures of the store, a damaged file set aside); without a handler
    // they queue up for takeNotices().
    void setNoticeHandler(std::function<void(const QString&)> handler);
    QStringList takeNotices();

    LearnerStore& store() { return m_store; }

private:
    struct Live {
        SessionRecord record;
        int stored = 0;        // keys already written
        bool ending = false;   // ended, its end not yet written
    };
    bool recording() const;
    void schedule();
    bool openStore();
    void notify(const QString& text);
    void storeFailed();

    QString m_path;
    LearnerStore m_store;
    std::map<SessionId, Live> m_live;
    SessionId m_nextId = 1;
    QTimer m_timer;
    bool m_failing = false;
    std::function<void(const QString&)> m_noticeHandler;
    QStringList m_notices;
};

// The program's recorder (or a test's, while LearnerSlot() holds one).
KeystrokeRecorder& Learner();
BackendSlot<KeystrokeRecorder>& LearnerSlot();
