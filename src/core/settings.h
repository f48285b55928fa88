// The settings record and its file zimbrel.ini.
//
// LoadSettings fills the process-wide record Settings once at start-up; afterwards every
// window reads the record, and a writer sets the field and writes the key (StoreSetting does
// both) so that the record and the file agree.
//
// Every key is described once, in the table of settings.cpp: its section, its key, its
// default and the field of the record that holds it (the field's type is the key's type).
// Loading, the defaults of a fresh record and typed writing all follow that table; the
// fields below only give the record its shape.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <span>
#include <variant>

struct SettingsRecord {
    // A record holding every key's default.
    SettingsRecord();

    struct {
        QString FontC{};
        QString FontE{};
        qint16 Music{};
        qint16 MusicEffect{};
        qint16 MusicKey{};
        qint16 ActiveKey{};
        qint16 CloseKey{};
    } SysPara;
    struct {
        QString Lesson{};
        qint16 ContinueLast{};
        qint16 CursorTip{};
        qint32 CurWord{};
        qint32 WordNums{};
        qint32 NumCurWord{};
        qint32 NumWordNums{};
    } EngChar;
    struct {
        QString Lesson{};
        QString StartChar{};
        QString EndChar{};
        qint16 ContinueLast{};
        qint16 CursorTip{};
        qint16 Speech{};
        qint32 CurWord{};
        qint32 WordNums{};
    } EngWord;
    struct {
        QString Lesson{};
        QString LessonType{};
        qint16 ContinueLast{};
        qint16 CursorTip{};
        qint32 CurWord{};
    } EngArt;
    struct {
        QString Lesson{};
        qint16 ContinueLast{};
        qint16 CursorTip{};
        qint16 CodeTip{};
        qint16 Wb86{};
        qint32 CurWord{};
    } WuBi;
    struct {
        QString Lesson{};
        QString LessonType{};
        qint16 ContinueLast{};
        qint16 CursorTip{};
        qint16 CodeTip{};
        qint32 CurWord{};
    } WuBiArt;
    struct {
        QString CursorTip{};  // a number kept as its decimal text
        qint16 Style{};
        QString LastUserName{};
    } Intest;
    struct {
        qint16 Style{};
        qint16 Speed{};
        qint16 CharNums{};
        qint16 GameTime{};
    } GameApp;
    struct {
        qint16 Style{};
        qint16 Speed{};
        qint16 CharNums{};
        qint16 GameTime{};
        qint16 OverTime{};
    } GameMou;
    struct {
        qint16 Style{};
        qint16 Speed{};
        qint16 PolWaitTime{};
        qint16 StopTime{};
        qint16 ContinueLast{};
        qint32 CurWord{};
    } GamePol;
    struct {
        QString Lesson{};
        qint16 Speed{};
        qint32 CurWord{};
        qint16 ContinueLast{};
    } GameFrog;
    struct {
        qint16 Record{};  // non-zero: every typing window's keys are kept (learner/)
    } Learner;
};

extern SettingsRecord Settings;

// One key of the settings file.
enum class SettingType { Int16, Int32, Text };
using SettingField = std::variant<qint16*, qint32*, QString*>;
enum class SettingRead {
    Plain,        // as the field's type says
    FirstChar,    // text: only the first character of the value is kept
    NumberText,   // text: read as an integer, kept as its decimal text
};
struct SettingKey {
    const char* section;
    const char* key;
    const char* defaultValue;                  // as it would stand in the file
    SettingType type;                          // the type of its field
    SettingField (*field)(SettingsRecord&);    // where the key lives in a record
    SettingRead read;

    // The field's value in a record, as it is written to the file.
    QString text(const SettingsRecord& r) const;
};

// Every key, in file order (section by section).
std::span<const SettingKey> SettingKeys();
// The key whose field in Settings is the given one, or nullptr.
const SettingKey* FindSettingKey(const void* fieldOfSettings);

// Full path of zimbrel.ini, computed by LoadSettings.
extern QString IniPath;

// Computes IniPath and fills every field of Settings from the file (defaults where the
// file or a key is missing). Never writes the file.
void LoadSettings();

// Stores one key in the settings file. A failed write is logged (jiantu.core), not shown to
// the user; the old file stays.
void WriteSetting(const QString& section, const QString& key, const QString& value);
void WriteSetting(const QString& section, const QString& key, qint64 value);

// Typed writing of one field of Settings: sets the field and writes its key. The section is
// written as the table names it unless another spelling is given (sections match without
// regard to case, so both address the same section).
void StoreSetting(qint16& field, qint64 value, const char* sectionSpelling = nullptr);
void StoreSetting(qint32& field, qint64 value, const char* sectionSpelling = nullptr);
void StoreSetting(QString& field, const QString& value, const char* sectionSpelling = nullptr);
// As StoreSetting, only when the value differs from the field; true when it stored.
bool StoreSettingIfChanged(qint16& field, qint64 value, const char* sectionSpelling = nullptr);
bool StoreSettingIfChanged(qint32& field, qint64 value, const char* sectionSpelling = nullptr);
bool StoreSettingIfChanged(QString& field, const QString& value,
                           const char* sectionSpelling = nullptr);

// Tests watch the keys written, in order (section as written, key, value); the file is
// written as well. nullptr removes the watcher.
using SettingWriteWatcher =
    std::function<void(const QString& section, const QString& key, const QString& value)>;
void SetSettingWriteWatcher(SettingWriteWatcher watcher);
