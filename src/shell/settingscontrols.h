// The controls the settings pages are made of, and how their values meet the settings record.
// Every control takes its object name, by which the pages' controls are known.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class UpDown;

template <class T>
T* Named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption);
QRadioButton* MakeOption(QWidget* parent, const char* name, const char* caption);
// A drop-down list the user picks from and cannot type into.
QComboBox* MakeDropDownList(QWidget* parent, const char* name, const QStringList& items);
QLabel* MakeLabel(QWidget* parent, const char* caption);
QStringList Utf8Texts(std::initializer_list<const char*> texts);

// A read-only number field with its arrows (stepping within minimum..maximum) and an
// optional unit after them, in a row of its own.
struct SpinPair {
    QWidget* row;
    QLineEdit* field;
    UpDown* arrows;
};
SpinPair MakeSpinPair(QWidget* parent, const char* fieldName, const char* arrowsName, int minimum,
                      int maximum, const char* unit = nullptr);

// Lays out a page whose group box holds two option buttons, with check boxes beside the
// group; the controls become the group's and the page's.
void LayOutOptionPage(QWidget* page, const char* groupCaption, QRadioButton* first, QRadioButton* second,
                      const QList<QCheckBox*>& checks);

// A key's text read as a whole number (leading blanks and trailing text ignored).
qint64 SettingNumber(const QString& text);
// Selects a list position; a position outside the list leaves the list without a selection.
void SelectListPosition(QComboBox* list, qint64 position);
// A check box's value as the settings store keeps it: 1 or 0.
int CheckBoxValue(const QCheckBox* box);
// Stores a flag key when the check box no longer says what the key says.
void StoreFlagIfChanged(qint16& field, const QCheckBox* box);
