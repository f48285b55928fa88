// Shared test fixtures: a private program folder, and guards that answer the program's
// questions to the user and the platform (core/testanswers.h) while they live: message
// boxes, the clock, sound and input methods. Each guard restores what was there before
// when it goes out of scope, also when a failed check leaves the test early.
#pragma once

#include <QDateTime>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

#include "core/clock.h"
#include "core/messages.h"
#include "services/inputmethod.h"
#include "services/sound.h"
#include "services/speech.h"

// A program folder of the test's own in a temporary directory, made the program's folder
// for the test's lifetime. Settings are reset to their defaults and loaded from it.
class TestProgramFolder {
public:
    // withContent: copy the built pictures and sounds (mybmp.dll, forms.rcc, music/) into it.
    explicit TestProgramFolder(bool withContent = true);
    ~TestProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const;
    // Copies a file or folder of the built program folder (build/jiantu) into this one.
    void copyFromProgram(const QString& relative);
    // Writes a text file (UTF-8) into the folder, creating sub-folders.
    void writeFile(const QString& relative, const QByteArray& bytes);
private:
    QTemporaryDir m_dir;
};

// Answers every message box instead of showing it, and remembers what was asked.
// MessageBoxAnswers().setNextAnswer() still answers single boxes first.
class MessageRecorder {
public:
    explicit MessageRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok);
    struct Entry {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        MessageButtonTexts buttonTexts = {};
    };
    QVector<Entry> entries;
    QStringList texts() const;
    QMessageBox::StandardButton answer;
private:
    TestAnswers<QMessageBox::StandardButton, MessageRequest>::Scope m_scope;
};

// The program's clock, moved by hand.
class TestClock {
public:
    explicit TestClock(const QDateTime& start = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0)));
    QDateTime now;
    void pass(int seconds) { now = now.addSecs(seconds); }
private:
    TestAnswers<QDateTime>::Scope m_scope;
};

// Records what would have been played.
class RecordingSoundPlayer : public SoundPlayer {
public:
    struct Call { QString path; bool loop; bool stop; };
    explicit RecordingSoundPlayer(QVector<Call>* log) : m_log(log) {}
    void play(const QString& path, bool loop) override { m_log->push_back({path, loop, false}); }
    void stop() override { m_log->push_back({QString(), false, true}); }
private:
    QVector<Call>* m_log;
};

// Records the words it is asked to speak ("word@rate"); with no list it is silent.
class RecordingSpeech : public SpeechEngine {
public:
    explicit RecordingSpeech(QStringList* words = nullptr) : m_words(words) {}
    void speak(const QString& text, int rate) override {
        if (m_words) m_words->push_back(text + "@" + QString::number(rate));
    }
private:
    QStringList* m_words;
};

// A fixed list of layouts; remembers which one was activated.
class FakeInputMethods : public InputMethodBackend {
public:
    explicit FakeInputMethods(QList<KeyboardLayout> list, QString* activated = nullptr)
        : m_list(std::move(list)), m_activated(activated) {}
    QString name() const override { return QStringLiteral("fake"); }
    QList<KeyboardLayout> layouts() override { return m_list; }
    bool activate(const KeyboardLayout& l) override {
        if (m_activated) *m_activated = l.id;
        return true;
    }
private:
    QList<KeyboardLayout> m_list;
    QString* m_activated;
};

// Plays nothing and records what would have been played.
class SoundRecorder {
public:
    SoundRecorder();
    QVector<RecordingSoundPlayer::Call> calls;
private:
    BackendSlot<SoundPlayer>::Scope m_scope;
};

// The plain US layout, and a Wubi input method ("wbx", "五笔字型") after it when asked.
QList<KeyboardLayout> TestLayouts(bool withWubi);

// Gives the program a fixed list of layouts; `activated` learns the one switched to.
class InputMethodsScope {
public:
    explicit InputMethodsScope(QList<KeyboardLayout> layouts, QString* activated = nullptr);
private:
    BackendSlot<InputMethodBackend>::Scope m_scope;
};

// Installs, for the rest of the test program, a silent sound player, a silent speech engine
// and an input-method list with a Wubi input method, so that windows under test neither
// sound nor complain. Call from initTestCase(); guards above change them for a while.
void InstallQuietServices(bool withWubi = true);
