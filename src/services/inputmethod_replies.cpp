#include "services/inputmethod_replies.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QRegularExpression>

namespace {

QVariant readArgument(const QDBusArgument& arg) {
    switch (arg.currentType()) {
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType:
        return PlainDBusValue(arg.asVariant());
    case QDBusArgument::ArrayType: {
        QVariantList list;
        arg.beginArray();
        while (!arg.atEnd())
            list << readArgument(arg);
        arg.endArray();
        return list;
    }
    case QDBusArgument::StructureType: {
        QVariantList fields;
        arg.beginStructure();
        while (!arg.atEnd())
            fields << readArgument(arg);
        arg.endStructure();
        return fields;
    }
    case QDBusArgument::MapType: {
        QVariantMap map;
        arg.beginMap();
        while (!arg.atEnd()) {
            arg.beginMapEntry();
            const QVariant key = readArgument(arg);
            const QVariant value = readArgument(arg);
            arg.endMapEntry();
            map.insert(key.toString(), value);
        }
        arg.endMap();
        return map;
    }
    case QDBusArgument::MapEntryType:
    case QDBusArgument::UnknownType:
        break;
    }
    // A type the readers have no use for: stepped over.
    arg.asVariant();
    return QVariant();
}

// The entries of a list; nothing when the value is not a list.
QVariantList listOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    QVariantList out;
    if (value.typeId() == QMetaType::QStringList) {
        for (const QString& s : value.toStringList())
            out << s;
    }
    return out;
}

// Whether entry i of a structure is a string; then *out is it.
bool stringAt(const QVariantList& fields, int i, QString* out) {
    if (i >= fields.size() || fields.at(i).typeId() != QMetaType::QString)
        return false;
    *out = fields.at(i).toString();
    return true;
}

} // namespace

QVariant PlainDBusValue(const QVariant& value) {
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return PlainDBusValue(value.value<QDBusVariant>().variant());
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return readArgument(value.value<QDBusArgument>());
    return value;
}

QHash<QString, QString> Fcitx5Descriptions(const QVariant& inputMethods) {
    QHash<QString, QString> descriptions;
    for (const QVariant& entry : listOf(inputMethods)) {
        const QVariantList fields = listOf(entry);
        QString unique, name, nativeName;
        if (!stringAt(fields, 0, &unique) || unique.isEmpty() || !stringAt(fields, 1, &name)
            || !stringAt(fields, 2, &nativeName))
            continue;
        descriptions.insert(unique, nativeName.isEmpty() ? name : name + QLatin1Char(' ') + nativeName);
    }
    return descriptions;
}

QList<KeyboardLayout> Fcitx5GroupLayouts(const QVariant& items,
                                         const QHash<QString, QString>& descriptions) {
    QList<KeyboardLayout> out;
    for (const QVariant& item : listOf(items)) {
        QString im;
        if (!stringAt(listOf(item), 0, &im) || im.isEmpty())
            continue;
        const bool plain = im.startsWith(QStringLiteral("keyboard-"));
        out << KeyboardLayout{im, !plain, plain ? QString() : descriptions.value(im, im)};
    }
    return out;
}

QHash<QString, QString> IBusDescriptions(const QVariant& engines) {
    QHash<QString, QString> descriptions;
    for (const QVariant& engine : listOf(engines)) {
        const QVariantList fields = listOf(engine);
        QString name, longName, description;
        if (!stringAt(fields, 2, &name) || name.isEmpty() || !stringAt(fields, 3, &longName)
            || !stringAt(fields, 4, &description))
            continue;
        descriptions.insert(name, longName + QLatin1Char(' ') + description);
    }
    return descriptions;
}

QStringList GSettingsStringList(const QString& printed) {
    static const QRegularExpression item(QStringLiteral("'([^']*)'"));
    QStringList out;
    for (auto it = item.globalMatch(printed); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QList<KeyboardLayout> IBusLayouts(const QStringList& preloadEngines,
                                  const QHash<QString, QString>& descriptions) {
    QStringList engines = preloadEngines;
    if (engines.isEmpty())
        engines << QStringLiteral("xkb:us::eng");
    QList<KeyboardLayout> out;
    for (const QString& engine : engines) {
        const bool plain = engine.startsWith(QStringLiteral("xkb:"));
        QString description = descriptions.value(engine, engine);
        if (engine.startsWith(QStringLiteral("table:wubi")) && !description.contains(QStringLiteral("五笔")))
            description += QStringLiteral(" 五笔");
        out << KeyboardLayout{engine, !plain, plain ? QString() : description};
    }
    return out;
}

QString IBusAddressFromOutput(const QString& printed) {
    const QString address = printed.trimmed();
    return address.startsWith(QStringLiteral("(null)")) ? QString() : address;
}
