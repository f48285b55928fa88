// Installing a table input method into the user's own data folders, for fcitx5 (its table
// add-on) and for ibus (ibus-table).
//
// Everything goes below the user's data folder (XDG_DATA_HOME, else ~/.local/share):
//   fcitx5/table/<id>.main.dict      built by libime_tabledict (Debian package libime-bin)
//   fcitx5/inputmethod/<id>.conf     the input method's description for fcitx5
//   ibus-table/byo-tables/<id>.db    built by ibus-table-createdb (Debian package ibus-table)
// and, since the ibus-table engine opens a user's table from ~/.ibus/byo-tables, a link there
// to the database. System files and the user's input-method groups are never touched: the
// user adds the new input method to a group with the framework's own settings.
#pragma once

#include <QList>
#include <QString>

struct TableImeSources {
    QString id;           // file names; letters, digits and "-" only
    QString name;         // the name the frameworks list, e.g. "五笔98 (键途)"
    QString fcitx5Table;  // the text libime_tabledict reads
    QString ibusSource;   // the source ibus-table-createdb reads
};

struct ImeInstallReport {
    QString framework;  // "fcitx5" or "ibus"
    bool installed = false;
    QString detail;     // in Chinese: what was installed, or what went wrong
};

// Installs for fcitx5 and for ibus; a framework whose tool is missing or fails is reported
// and leaves the files installed before as they were.
QList<ImeInstallReport> InstallTableIme(const TableImeSources& sources);

// The description fcitx5 reads from fcitx5/inputmethod/<id>.conf.
QString Fcitx5TableImeConf(const TableImeSources& sources);

// Where the files go (for the messages and the tests).
QString Fcitx5TableDictPath(const QString& id);
QString Fcitx5ImeConfPath(const QString& id);
QString IBusTablePath(const QString& id);

// True when fcitx5 runs on the session bus; RestartFcitx5 asks it to restart, so that it reads
// newly installed input methods.
bool Fcitx5Running();
bool RestartFcitx5();
