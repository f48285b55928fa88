#include "core/settings.h"

#include "core/apppaths.h"
#include "core/inifile.h"

SettingsRecord Settings;
QString IniPath;

namespace {

// int16 fields: a number outside the 16-bit range leaves the field at 0.
void readInt16(const IniFile& ini, const char* section, const char* key, qint16& field) {
    const qint64 v = ini.readInt(section, key, field);
    field = (v < -32768 || v > 32767) ? 0 : static_cast<qint16>(v);
}

// int32 fields: likewise for the 32-bit range.
void readInt32(const IniFile& ini, const char* section, const char* key, qint32& field) {
    const qint64 v = ini.readInt(section, key, field);
    field = (v < INT32_MIN || v > INT32_MAX) ? 0 : static_cast<qint32>(v);
}

void readText(const IniFile& ini, const char* section, const char* key, QString& field) {
    field = ini.readString(section, key, field);
}

void readFirstChar(const IniFile& ini, const char* section, const char* key, QString& field) {
    const QString v = ini.readString(section, key, field);
    if (v.isEmpty())
        field = QString();
    else
        field = v.left(v.at(0).isHighSurrogate() && v.size() > 1 ? 2 : 1);
}

} // namespace

void LoadSettings() {
    IniPath = DataFile(QStringLiteral("zimbrel.ini"));
    const IniFile ini = IniFile::load(IniPath);
    SettingsRecord& s = Settings;
    s = SettingsRecord();  // defaults

    readText(ini, "SysPara", "FontC", s.SysPara.FontC);
    readText(ini, "SysPara", "FontE", s.SysPara.FontE);
    readInt16(ini, "SysPara", "Music", s.SysPara.Music);
    readInt16(ini, "SysPara", "MusicEffect", s.SysPara.MusicEffect);
    readInt16(ini, "SysPara", "MusicKey", s.SysPara.MusicKey);
    readInt16(ini, "SysPara", "ActiveKey", s.SysPara.ActiveKey);
    readInt16(ini, "SysPara", "CloseKey", s.SysPara.CloseKey);

    readText(ini, "EngChar", "Lesson", s.EngChar.Lesson);
    readInt16(ini, "EngChar", "ContinueLast", s.EngChar.ContinueLast);
    readInt16(ini, "EngChar", "CursorTip", s.EngChar.CursorTip);
    readInt32(ini, "EngChar", "CurWord", s.EngChar.CurWord);
    readInt32(ini, "EngChar", "WordNums", s.EngChar.WordNums);
    readInt32(ini, "EngChar", "NumCurWord", s.EngChar.NumCurWord);
    readInt32(ini, "EngChar", "NumWordNums", s.EngChar.NumWordNums);

    readText(ini, "EngWord", "Lesson", s.EngWord.Lesson);
    readFirstChar(ini, "EngWord", "StartChar", s.EngWord.StartChar);
    readFirstChar(ini, "EngWord", "EndChar", s.EngWord.EndChar);
    readInt16(ini, "EngWord", "ContinueLast", s.EngWord.ContinueLast);
    readInt16(ini, "EngWord", "CursorTip", s.EngWord.CursorTip);
    readInt16(ini, "EngWord", "Speech", s.EngWord.Speech);
    readInt32(ini, "EngWord", "CurWord", s.EngWord.CurWord);
    readInt32(ini, "EngWord", "WordNums", s.EngWord.WordNums);

    readText(ini, "EngArt", "Lesson", s.EngArt.Lesson);
    readText(ini, "EngArt", "LessonType", s.EngArt.LessonType);
    readInt16(ini, "EngArt", "ContinueLast", s.EngArt.ContinueLast);
    readInt16(ini, "EngArt", "CursorTip", s.EngArt.CursorTip);
    readInt32(ini, "EngArt", "CurWord", s.EngArt.CurWord);

    readText(ini, "WuBi", "Lesson", s.WuBi.Lesson);
    readInt16(ini, "WuBi", "ContinueLast", s.WuBi.ContinueLast);
    readInt16(ini, "WuBi", "CursorTip", s.WuBi.CursorTip);
    readInt16(ini, "WuBi", "CodeTip", s.WuBi.CodeTip);
    readInt16(ini, "WuBi", "Wb86", s.WuBi.Wb86);
    readInt32(ini, "WuBi", "CurWord", s.WuBi.CurWord);

    readText(ini, "WuBiArt", "Lesson", s.WuBiArt.Lesson);
    readText(ini, "WuBiArt", "LessonType", s.WuBiArt.LessonType);
    readInt16(ini, "WuBiArt", "ContinueLast", s.WuBiArt.ContinueLast);
    readInt16(ini, "WuBiArt", "CursorTip", s.WuBiArt.CursorTip);
    readInt16(ini, "WuBiArt", "CodeTip", s.WuBiArt.CodeTip);
    readInt32(ini, "WuBiArt", "CurWord", s.WuBiArt.CurWord);

    // The cursor tip of the test is read as a number and kept as its decimal text.
    qint32 testCursorTip = 1;
    readInt32(ini, "Intest", "CursorTip", testCursorTip);
    s.Intest.CursorTip = QString::number(testCursorTip);
    readInt16(ini, "Intest", "Style", s.Intest.Style);
    readText(ini, "Intest", "LastUserName", s.Intest.LastUserName);

    readInt16(ini, "GameApp", "Style", s.GameApp.Style);
    readInt16(ini, "GameApp", "Speed", s.GameApp.Speed);
    readInt16(ini, "GameApp", "CharNums", s.GameApp.CharNums);
    readInt16(ini, "GameApp", "GameTime", s.GameApp.GameTime);

    readInt16(ini, "GameMou", "Style", s.GameMou.Style);
    readInt16(ini, "GameMou", "Speed", s.GameMou.Speed);
    readInt16(ini, "GameMou", "CharNums", s.GameMou.CharNums);
    readInt16(ini, "GameMou", "GameTime", s.GameMou.GameTime);
    readInt16(ini, "GameMou", "OverTime", s.GameMou.OverTime);

    readInt16(ini, "GamePol", "Style", s.GamePol.Style);
    readInt16(ini, "GamePol", "Speed", s.GamePol.Speed);
    readInt16(ini, "GamePol", "PolWaitTime", s.GamePol.PolWaitTime);
    readInt16(ini, "GamePol", "StopTime", s.GamePol.StopTime);
    readInt16(ini, "GamePol", "ContinueLast", s.GamePol.ContinueLast);
    readInt32(ini, "GamePol", "CurWord", s.GamePol.CurWord);

    readText(ini, "GameFrog", "Lesson", s.GameFrog.Lesson);
    readInt16(ini, "GameFrog", "Speed", s.GameFrog.Speed);
    readInt32(ini, "GameFrog", "CurWord", s.GameFrog.CurWord);
    readInt16(ini, "GameFrog", "ContinueLast", s.GameFrog.ContinueLast);
}

void WriteSetting(const QString& section, const QString& key, const QString& value) {
    if (IniPath.isEmpty())
        IniPath = DataFile(QStringLiteral("zimbrel.ini"));
    IniFile::writeKey(IniPath, section, key, value);  // a failed write is not reported
}

void WriteSetting(const QString& section, const QString& key, qint64 value) {
    WriteSetting(section, key, QString::number(value));
}
