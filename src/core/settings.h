// The settings record and its file zimbrel.ini.
//
// LoadSettings fills the process-wide record Settings once at start-up; afterwards every
// window reads the record, and a writer sets the field and calls WriteSetting so that the
// record and the file agree.
#pragma once

#include <QString>
#include <QtGlobal>

struct SettingsRecord {
    struct {
        QString FontC = QStringLiteral("宋体");
        QString FontE = QStringLiteral("Courier New");
        qint16 Music = 0;
        qint16 MusicEffect = 1;
        qint16 MusicKey = 1;
        qint16 ActiveKey = 122;
        qint16 CloseKey = 123;
    } SysPara;
    struct {
        QString Lesson = QStringLiteral("0.txt");
        qint16 ContinueLast = 1;
        qint16 CursorTip = 1;
        qint32 CurWord = 1;
        qint32 WordNums = 0;
        qint32 NumCurWord = 1;
        qint32 NumWordNums = 0;
    } EngChar;
    struct {
        QString Lesson = QStringLiteral("0.txt");
        QString StartChar = QStringLiteral("A");
        QString EndChar = QStringLiteral("A");
        qint16 ContinueLast = 1;
        qint16 CursorTip = 1;
        qint16 Speech = 1;
        qint32 CurWord = 1;
        qint32 WordNums = 0;
    } EngWord;
    struct {
        QString Lesson = QStringLiteral("1");
        QString LessonType = QStringLiteral("0");
        qint16 ContinueLast = 1;
        qint16 CursorTip = 1;
        qint32 CurWord = 1;
    } EngArt;
    struct {
        QString Lesson = QStringLiteral("1");
        qint16 ContinueLast = 1;
        qint16 CursorTip = 1;
        qint16 CodeTip = 1;
        qint16 Wb86 = 1;
        qint32 CurWord = 1;
    } WuBi;
    struct {
        QString Lesson = QStringLiteral("1");
        QString LessonType = QStringLiteral("0");
        qint16 ContinueLast = 1;
        qint16 CursorTip = 1;
        qint16 CodeTip = 1;
        qint32 CurWord = 1;
    } WuBiArt;
    struct {
        QString CursorTip = QStringLiteral("1");  // a number kept as text
        qint16 Style = 0;
        QString LastUserName = QStringLiteral("Tovi");
    } Intest;
    struct {
        qint16 Style = 1;
        qint16 Speed = 50;
        qint16 CharNums = 5;
        qint16 GameTime = 1;
    } GameApp;
    struct {
        qint16 Style = 1;
        qint16 Speed = 50;
        qint16 CharNums = 5;
        qint16 GameTime = 1;
        qint16 OverTime = 6;
    } GameMou;
    struct {
        qint16 Style = 1;
        qint16 Speed = 50;
        qint16 PolWaitTime = 5;
        qint16 StopTime = 3;
        qint16 ContinueLast = 1;
        qint32 CurWord = 1;
    } GamePol;
    struct {
        QString Lesson = QStringLiteral("0.txt");
        qint16 Speed = 50;
        qint32 CurWord = 1;
        qint16 ContinueLast = 1;
    } GameFrog;
};

extern SettingsRecord Settings;
// Full path of zimbrel.ini, computed by LoadSettings.
extern QString IniPath;

// Computes IniPath and fills every field of Settings from the file (defaults where the
// file or a key is missing). Never writes the file.
void LoadSettings();

// Stores one key in the settings file. A failed write is not reported; the old file stays.
void WriteSetting(const QString& section, const QString& key, const QString& value);
void WriteSetting(const QString& section, const QString& key, qint64 value);
