// Where the program finds its files.
//
// The program folder holds everything shipped beside the executable (tables, lessons,
// pictures, sounds, help). The data folder holds the two files the program writes
// (zimbrel.ini, record.mdb): the program folder when it is writable, else the per-user
// data folder.
#pragma once

#include <QString>

// Program folder (no trailing separator). Computed once from the executable's place.
QString AppPath();
// Folder for zimbrel.ini and record.mdb.
QString DataPath();
// AppPath() joined with a relative name; "\" separators in the name are turned into "/".
QString ProgramFile(const QString& relative);
// DataPath() joined with a file name.
QString DataFile(const QString& name);

// Tests and tools point the program at another folder. An empty data folder means
// "decide from the program folder".
void SetAppPath(const QString& programFolder, const QString& dataFolder = QString());
