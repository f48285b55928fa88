#include "shell/settingscontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/inifile.h"
#include "core/settings.h"
#include "shell/updown.h"

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption) {
    return Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const char* caption) {
    return Named(new QRadioButton(QString::fromUtf8(caption), parent), name);
}

QComboBox* MakeDropDownList(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = Named(new QComboBox(parent), name);
    c->addItems(items);
    c->setMaxVisibleItems(12);
    return c;
}

QLabel* MakeLabel(QWidget* parent, const char* caption) { return new QLabel(QString::fromUtf8(caption), parent); }

QStringList Utf8Texts(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

SpinPair MakeSpinPair(QWidget* parent, const char* fieldName, const char* arrowsName, int minimum, int maximum,
                      const char* unit) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* field = Named(new QLineEdit(box), fieldName);
    field->setFixedWidth(40);
    auto* arrows = Named(new UpDown(field, minimum, maximum, box), arrowsName);
    row->addWidget(field);
    row->addWidget(arrows);
    if (unit) {
        row->addSpacing(4);
        row->addWidget(MakeLabel(box, unit));
    }
    row->addStretch(1);
    return {box, field, arrows};
}

void LayOutOptionPage(QWidget* page, const char* groupCaption, QRadioButton* first, QRadioButton* second,
                      const QList<QCheckBox*>& checks) {
    auto* group = new QGroupBox(QString::fromUtf8(groupCaption), page);
    auto* gv = new QVBoxLayout(group);
    gv->setContentsMargins(10, 4, 10, 6);
    first->setParent(group);
    second->setParent(group);
    gv->addWidget(first);
    gv->addWidget(second);
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(6, 4, 6, 4);
    h->addWidget(group, 0, Qt::AlignTop);
    auto* cv = new QVBoxLayout;
    cv->setContentsMargins(12, 10, 0, 0);
    for (QCheckBox* c : checks) {
        c->setParent(page);
        cv->addWidget(c);
    }
    cv->addStretch(1);
    h->addLayout(cv, 1);
}

qint64 SettingNumber(const QString& text) { return IniFile::parseLeadingInt(text.trimmed()); }

void SelectListPosition(QComboBox* list, qint64 position) {
    list->setCurrentIndex(position >= 0 && position < list->count() ? int(position) : -1);
}

int CheckBoxValue(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

void StoreFlagIfChanged(qint16& field, const QCheckBox* box) {
    if ((field != 0) != box->isChecked())
        StoreSetting(field, CheckBoxValue(box));
}
