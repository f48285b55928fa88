// Where the program finds its files.
//
// The program folder holds everything shipped beside the executable (tables, lessons,
// pictures, sounds, help). The data folder holds the two files the program writes
// (zimbrel.ini, record.mdb): the program folder when it is writable, else the per-user
// data folder. An installed program (executable in <prefix>/bin, its files in
// <prefix>/share/jiantu) always keeps them in the per-user data folder.
#pragma once

#include <QString>
#include <functional>

// Program folder (no trailing separator). Computed once from the executable's place.
QString AppPath();
// Folder for zimbrel.ini and record.mdb.
QString DataPath();
// AppPath() joined with a relative name; "\" separators in the name are turned into "/".
QString ProgramFile(const QString& relative);
// DataPath() joined with a file name.
QString DataFile(const QString& name);

// The program folder for an executable in the given folder: that folder itself when it
// holds the program's files (the build folder or a copy of it), else the installed data
// folder beside it (../share/jiantu) when that one holds them, else the folder itself.
QString ProgramFolderFor(const QString& executableFolder);

// When the data folder moved to the per-user folder because the program folder cannot be
// written, the settings and records found in the program folder are copied there first
// (never over files already there), and the user is told once where they are kept from now
// on. Returns that Chinese text the first time it is asked for, then an empty text.
QString TakeDataFolderNotice();

// Tests and tools point the program at another folder. An empty data folder means
// "decide from the program folder".
void SetAppPath(const QString& programFolder, const QString& dataFolder = QString());

// Tests decide, without touching file permissions or the real home folder, whether the
// program folder counts as writable and where the per-user folder is. Empty arguments
// restore the real checks. Takes effect at the next SetAppPath.
void SetDataFolderProbe(std::function<bool(const QString& folder)> writable,
                        const QString& userFolder = QString());
