// What the input-method frameworks answer, read into the program's layouts.
//
// The back-ends (inputmethod_backends.cpp) first turn a D-Bus reply into plain values with
// PlainDBusValue: arrays and structures become QVariantList, dictionaries QVariantMap, and
// variants are unwrapped. The readers below take those plain values (or the text a tool
// printed) and never touch the bus. An entry of the wrong shape or type is passed over; a
// reply that is not a list at all reads as empty.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "services/inputmethod.h"

// A D-Bus argument (QDBusArgument, QDBusVariant, or a basic value) as plain values.
QVariant PlainDBusValue(const QVariant& value);

// fcitx5 AvailableInputMethods, a(ssssssb): unique name, name, native name, icon, label,
// language, configurable. The description of each input method by its unique name: its
// name and native name ("Wubi 五笔字型"), or its name alone when it has no native name.
QHash<QString, QString> Fcitx5Descriptions(const QVariant& inputMethods);

// fcitx5 InputMethodGroupInfo's second value, a(ss): input method, keyboard layout, in the
// group's order. "keyboard-*" are plain layouts; an input method without a description is
// described by its unique name.
QList<KeyboardLayout> Fcitx5GroupLayouts(const QVariant& items,
                                         const QHash<QString, QString>& descriptions);

// The ibus "Engines" property, av of IBusEngineDesc structures (type name, attachments,
// name, long name, description, ...). The description of each engine by its name: long
// name and description.
QHash<QString, QString> IBusDescriptions(const QVariant& engines);

// What `gsettings get` prints for a string array: ['xkb:us::eng', 'table:wubi-jidian86'],
// or @as [] for an empty one.
QStringList GSettingsStringList(const QString& printed);

// The user's ibus layouts: the preloaded engines in their order (the plain US layout when
// there are none), "xkb:*" plain. The wubi tables name themselves in Chinese only under a
// Chinese locale, so a "table:wubi*" engine whose description lacks "五笔" gets it added.
QList<KeyboardLayout> IBusLayouts(const QStringList& preloadEngines,
                                  const QHash<QString, QString>& descriptions);

// What `ibus address` prints: the address, or empty when ibus runs nowhere ("(null)").
QString IBusAddressFromOutput(const QString& printed);
