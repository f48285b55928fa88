// Shared by the fuzz entry points: a private program and data folder for readers that take
// a file from there, made once per process.
#pragma once

#include <QByteArray>
#include <QString>

// The folder, created on first use and made the program's and data folder.
QString FuzzFolder();
// Writes bytes to a file of that folder and returns its full path.
QString WriteFuzzFile(const QString& name, const QByteArray& bytes);
