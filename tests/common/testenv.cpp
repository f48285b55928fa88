/*
 * Gives a test its own program folder and swaps in fakes for the program's services. The guards
 * hold a scope object that keeps the fake in place while they live, and the fakes write into
 * fields of the guard or through a caller's pointer. InstallQuietServices replaces the backends
 * directly instead, so its fakes outlast the call.
 */
#include "testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "services/picturelib.h"
#include "core/apppaths.h"
#include "core/settings.h"

TestProgramFolder::TestProgramFolder(bool withContent) {
    if (withContent) {
        copyFromProgram("mybmp.dll");
        copyFromProgram("forms.rcc");
    }
    // The path is set before LoadSettings, which is to read from this folder; the record is reset
    // first so that no value from an earlier test remains.
    SetAppPath(m_dir.path(), m_dir.path());
    ResetPictureCaches();
    Settings = SettingsRecord();
    LoadSettings();
}

TestProgramFolder::~TestProgramFolder() {
    ResetPictureCaches();
}

QString TestProgramFolder::file(const QString& relative) const {
    return m_dir.path() + "/" + QString(relative).replace('\\', '/');
}

static void copyRecursively(const QString& from, const QString& to) {
    QFileInfo info(from);
    if (info.isDir()) {
        QDir().mkpath(to);
        for (const QFileInfo& e : QDir(from).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries))
            copyRecursively(e.filePath(), to + "/" + e.fileName());
    } else if (info.exists()) {
        // QFile::copy does not overwrite, so an older copy is removed first. It also carries over
        // the source's permissions, so a read-only file is made writable afterwards.
        QFile::remove(to);
        QFile::copy(from, to);
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
}

void TestProgramFolder::copyFromProgram(const QString& relative) {
    copyRecursively(QStringLiteral(JIANTU_PROGRAM_DIR) + "/" + relative, file(relative));
}

void TestProgramFolder::writeFile(const QString& relative, const QByteArray& bytes) {
    const QString path = file(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The handler reads answer at each call, so a test may change it between two boxes.
MessageRecorder::MessageRecorder(QMessageBox::StandardButton a)
    : answer(a), m_scope(MessageBoxAnswers(), [this](const MessageRequest& r) {
          entries.push_back({r.icon, r.title, r.text, r.buttons, r.buttonTexts});
          return answer;
      }) {}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const Entry& e : entries) out << e.text;
    return out;
}

// Time stands still until the test changes now, which is read afresh at each query.
TestClock::TestClock(const QDateTime& start)
    : now(start), m_scope(ClockAnswers(), [this] { return now; }) {}

SoundRecorder::SoundRecorder()
    : m_scope(SoundPlayerSlot(), std::make_unique<RecordingSoundPlayer>(&calls)) {}

QList<KeyboardLayout> TestLayouts(bool withWubi) {
    QList<KeyboardLayout> list{{QStringLiteral("keyboard-us"), false, QString()}};
    if (withWubi)
        list << KeyboardLayout{QStringLiteral("wbx"), true, QStringLiteral("五笔字型")};
    return list;
}

// The fake keeps the activated pointer, so the string must outlive this guard.
InputMethodsScope::InputMethodsScope(QList<KeyboardLayout> layouts, QString* activated)
    : m_scope(InputMethodSlot(), std::make_unique<FakeInputMethods>(std::move(layouts), activated)) {}

void InstallQuietServices(bool withWubi) {
    // Static because the installed player keeps a pointer to it after this function returns.
    static QVector<RecordingSoundPlayer::Call> discarded;
    SoundPlayerSlot().replace(std::make_unique<RecordingSoundPlayer>(&discarded));
    InputMethodSlot().replace(std::make_unique<FakeInputMethods>(TestLayouts(withWubi)));
    SpeechEngineSlot().replace(std::make_unique<RecordingSpeech>());
}
