/*
 * Ties each key of the settings file to a field of the settings record through one constant table.
 * Reading walks the table and fills a record from a file, or from an empty one to get the
 * defaults. Writing goes the other way: the field is set in the global record, its address is
 * looked up in the table, and the row supplies the section, key and text to write. All writes end
 * in the WriteSetting overload that takes text, which also tells the test watcher.
 */
#include "core/settings.h"

#include "core/apppaths.h"
#include "core/inifile.h"

#include <type_traits>

namespace {

// Derives the setting type from the field's C++ type at compile time. The SETTING macro passes in
// the member's own type, so changing a member from qint16 to qint32 in the record changes how its
// key is read without touching the table.
template <class T>
constexpr SettingType settingTypeOf() {
    if constexpr (std::is_same_v<T, qint16>)
        return SettingType::Int16;
    else if constexpr (std::is_same_v<T, qint32>)
        return SettingType::Int32;
    else {
        // Depends on T, so it fires only when a field of another type, such as bool, is put in the
        // table.
        static_assert(std::is_same_v<T, QString>, "a setting is an int16, an int32 or a text");
        return SettingType::Text;
    }
}

// One row of the table: section, key, default, reading rule; the field is the record's
// member of the same section and key.
#define SETTING(section, key, defaultValue, read)                                         \
    SettingKey {                                                                          \
        #section, #key, defaultValue,                                                     \
            settingTypeOf<std::remove_cvref_t<decltype(SettingsRecord().section.key)>>(), \
            [](SettingsRecord& r) -> SettingField { return &r.section.key; },             \
            SettingRead::read                                                             \
    }

// The macro turns the member names into the file's names, so renaming a member also renames its
// key. SETTING(GamePol, Speed, "50", Plain) yields section "GamePol", key "Speed" and a function
// returning &r.GamePol.Speed. Defaults are text even for numbers; readKey parses them. The reading
// rule matters only for text fields.
const SettingKey kKeys[] = {
    SETTING(SysPara, FontC, "宋体", Plain),
    SETTING(SysPara, FontE, "Courier New", Plain),
    SETTING(SysPara, Music, "0", Plain),
    SETTING(SysPara, MusicEffect, "1", Plain),
    SETTING(SysPara, MusicKey, "1", Plain),
    SETTING(SysPara, ActiveKey, "122", Plain),  // F11
    SETTING(SysPara, CloseKey, "123", Plain),   // F12

    SETTING(EngChar, Lesson, "0.txt", Plain),
    SETTING(EngChar, ContinueLast, "1", Plain),
    SETTING(EngChar, CursorTip, "1", Plain),
    SETTING(EngChar, CurWord, "1", Plain),
    SETTING(EngChar, WordNums, "0", Plain),
    SETTING(EngChar, NumCurWord, "1", Plain),
    SETTING(EngChar, NumWordNums, "0", Plain),

    SETTING(EngWord, Lesson, "0.txt", Plain),
    SETTING(EngWord, StartChar, "A", FirstChar),
    SETTING(EngWord, EndChar, "A", FirstChar),
    SETTING(EngWord, ContinueLast, "1", Plain),
    SETTING(EngWord, CursorTip, "1", Plain),
    SETTING(EngWord, Speech, "1", Plain),
    SETTING(EngWord, CurWord, "1", Plain),
    SETTING(EngWord, WordNums, "0", Plain),

    SETTING(EngArt, Lesson, "1", Plain),
    SETTING(EngArt, LessonType, "0", Plain),
    SETTING(EngArt, ContinueLast, "1", Plain),
    SETTING(EngArt, CursorTip, "1", Plain),
    SETTING(EngArt, CurWord, "1", Plain),

    SETTING(WuBi, Lesson, "1", Plain),
    SETTING(WuBi, ContinueLast, "1", Plain),
    SETTING(WuBi, CursorTip, "1", Plain),
    SETTING(WuBi, CodeTip, "1", Plain),
    SETTING(WuBi, Wb86, "1", Plain),  // non-zero: 86, zero: 98
    SETTING(WuBi, CurWord, "1", Plain),

    SETTING(WuBiArt, Lesson, "1", Plain),
    SETTING(WuBiArt, LessonType, "0", Plain),
    SETTING(WuBiArt, ContinueLast, "1", Plain),
    SETTING(WuBiArt, CursorTip, "1", Plain),
    SETTING(WuBiArt, CodeTip, "1", Plain),
    SETTING(WuBiArt, CurWord, "1", Plain),

    SETTING(Intest, CursorTip, "1", NumberText),
    SETTING(Intest, Style, "0", Plain),
    SETTING(Intest, LastUserName, "Tovi", Plain),

    SETTING(GameApp, Style, "1", Plain),
    SETTING(GameApp, Speed, "50", Plain),
    SETTING(GameApp, CharNums, "5", Plain),
    SETTING(GameApp, GameTime, "1", Plain),

    SETTING(GameMou, Style, "1", Plain),
    SETTING(GameMou, Speed, "50", Plain),
    SETTING(GameMou, CharNums, "5", Plain),
    SETTING(GameMou, GameTime, "1", Plain),
    SETTING(GameMou, OverTime, "6", Plain),

    SETTING(GamePol, Style, "1", Plain),
    SETTING(GamePol, Speed, "50", Plain),
    SETTING(GamePol, PolWaitTime, "5", Plain),
    SETTING(GamePol, StopTime, "3", Plain),
    SETTING(GamePol, ContinueLast, "1", Plain),
    SETTING(GamePol, CurWord, "1", Plain),

    SETTING(GameFrog, Lesson, "0.txt", Plain),
    SETTING(GameFrog, Speed, "50", Plain),
    SETTING(GameFrog, CurWord, "1", Plain),
    SETTING(GameFrog, ContinueLast, "1", Plain),

    SETTING(Learner, Record, "1", Plain),
};

#undef SETTING

} // namespace

// Defined after the table, which the record's constructor reads.
SettingsRecord Settings;
QString IniPath;

namespace {

// A number outside the field's range leaves the field at 0.
void assignInt(const SettingField& f, qint64 v) {
    // The fallback is 0, not the key's default: 40000 for a qint16 field stores 0.
    if (auto p = std::get_if<qint16*>(&f))
        **p = (v < -32768 || v > 32767) ? 0 : static_cast<qint16>(v);
    else if (auto p = std::get_if<qint32*>(&f))
        **p = (v < INT32_MIN || v > INT32_MAX) ? 0 : static_cast<qint32>(v);
}

QString firstChar(const QString& v) {
    // A character outside the basic plane takes two UTF-16 units, and both are kept so that it is
    // not cut in half. "ABC" gives "A"; an empty text stays empty.
    return v.left(v.size() > 1 && v.at(0).isHighSurrogate() ? 2 : 1);
}

// Fills one field from the file (or the default when the file lacks the key).
void readKey(const SettingKey& k, const IniFile& ini, SettingsRecord& r) {
    const QString section = QString::fromLatin1(k.section);
    const QString key = QString::fromLatin1(k.key);
    // Defaults may hold non-ASCII text, such as the FontC font name, so they are read as UTF-8;
    // section and key names are plain identifiers.
    const QString def = QString::fromUtf8(k.defaultValue);
    const SettingField f = k.field(r);
    // Numeric fields finish here, so the switch below can take the QString pointer from the
    // variant without checking.
    if (k.type != SettingType::Text) {
        assignInt(f, ini.readInt(section, key, IniFile::parseLeadingInt(def)));
        return;
    }
    QString& text = *std::get<QString*>(f);
    switch (k.read) {
    case SettingRead::Plain:
        text = ini.readString(section, key, def);
        break;
    case SettingRead::FirstChar:
        text = firstChar(ini.readString(section, key, def));
        break;
    case SettingRead::NumberText: {
        qint32 n = 0;
        // Goes through a temporary qint32 to get the same range rule as numeric fields; a number
        // that does not fit becomes the text "0".
        assignInt(SettingField(&n), ini.readInt(section, key, IniFile::parseLeadingInt(def)));
        text = QString::number(n);
        break;
    }
    }
}

// Writes the key whose field in Settings was just set.
void writeField(const void* field, const char* sectionSpelling) {
    // The field is recognised by its address, so callers must pass a reference to a member of the
    // global Settings. A copy of the value, or a field of another record, finds no row: debug
    // builds stop at the assertion, others write nothing.
    const SettingKey* k = FindSettingKey(field);
    Q_ASSERT_X(k, "StoreSetting", "the field is not a field of Settings");
    if (k)
        WriteSetting(QString::fromLatin1(sectionSpelling ? sectionSpelling : k->section),
                     QString::fromLatin1(k->key), k->text(Settings));
}

} // namespace

QString SettingKey::text(const SettingsRecord& r) const {
    // The row's accessor takes a non-const record because loading writes through it; here the
    // pointer is only read.
    const SettingField f = field(const_cast<SettingsRecord&>(r));
    if (auto p = std::get_if<qint16*>(&f)) return QString::number(**p);
    if (auto p = std::get_if<qint32*>(&f)) return QString::number(**p);
    return *std::get<QString*>(f);
}

SettingsRecord::SettingsRecord() {
    // An empty file lacks every key, so readKey falls back to the default each time and the table
    // stays the only source of defaults.
    const IniFile empty;
    for (const SettingKey& k : kKeys)
        readKey(k, empty, *this);
}

std::span<const SettingKey> SettingKeys() {
    return kKeys;
}

const SettingKey* FindSettingKey(const void* fieldOfSettings) {
    for (const SettingKey& k : kKeys) {
        const SettingField f = k.field(Settings);
        // Strips the pointer type held in the variant so that fields of all three types can be
        // compared by address.
        const void* p = std::visit([](auto* q) -> const void* { return q; }, f);
        if (p == fieldOfSettings)
            return &k;
    }
    return nullptr;
}

void LoadSettings() {
    IniPath = DataFile(QStringLiteral("zimbrel.ini"));
    const IniFile ini = IniFile::load(IniPath);
    // Every field is assigned, so loading again replaces values set only in memory, and keys
    // absent from the file return to their defaults.
    for (const SettingKey& k : kKeys)
        readKey(k, ini, Settings);
}

namespace {
SettingWriteWatcher& writeWatcher() {
    // Created on first use, so it is ready even if a setting is written during static
    // initialization.
    static SettingWriteWatcher watcher;
    return watcher;
}
} // namespace

void SetSettingWriteWatcher(SettingWriteWatcher watcher) { writeWatcher() = std::move(watcher); }

void WriteSetting(const QString& section, const QString& key, const QString& value) {
    // The watcher is called before the file is touched, so it also sees writes that then fail.
    if (writeWatcher())
        writeWatcher()(section, key, value);
    // Allows a write before LoadSettings has run; a path that is already set is kept.
    if (IniPath.isEmpty())
        IniPath = DataFile(QStringLiteral("zimbrel.ini"));
    IniFile::writeKey(IniPath, section, key, value);  // a failed write is logged, not shown
}

void WriteSetting(const QString& section, const QString& key, qint64 value) {
    WriteSetting(section, key, QString::number(value));
}

void StoreSetting(qint16& field, qint64 value, const char* sectionSpelling) {
    // The field must be set first, because writeField takes the text from Settings and not from
    // value. The file therefore receives what the field really holds.
    field = static_cast<qint16>(value);
    writeField(&field, sectionSpelling);
}

void StoreSetting(qint32& field, qint64 value, const char* sectionSpelling) {
    field = static_cast<qint32>(value);
    writeField(&field, sectionSpelling);
}

void StoreSetting(QString& field, const QString& value, const char* sectionSpelling) {
    field = value;
    writeField(&field, sectionSpelling);
}

bool StoreSettingIfChanged(qint16& field, qint64 value, const char* sectionSpelling) {
    // An equal value causes neither a file write nor a watcher call.
    if (field == value)
        return false;
    StoreSetting(field, value, sectionSpelling);
    return true;
}

bool StoreSettingIfChanged(qint32& field, qint64 value, const char* sectionSpelling) {
    if (field == value)
        return false;
    StoreSetting(field, value, sectionSpelling);
    return true;
}

bool StoreSettingIfChanged(QString& field, const QString& value, const char* sectionSpelling) {
    // The comparison is exact, so a change of letter case alone is stored.
    if (field == value)
        return false;
    StoreSetting(field, value, sectionSpelling);
    return true;
}
