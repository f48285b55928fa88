// Shared test fixtures: a private program folder, recorded message boxes, fake sound and
// input-method back-ends.
#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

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
class MessageRecorder {
public:
    explicit MessageRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok);
    ~MessageRecorder();
    struct Entry { QMessageBox::Icon icon; QString title; QString text; };
    QVector<Entry> entries;
    QStringList texts() const;
    QMessageBox::StandardButton answer;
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

// Installs a silent sound player, a silent speech engine and an input-method list with a
// Wubi input method, so that windows under test neither sound nor complain. Call from
// initTestCase().
void InstallQuietServices(bool withWubi = true);
