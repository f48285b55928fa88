// Reading and writing the program's text files.
//
// Files are read as UTF-8 (with or without a byte-order mark) and, when they are not valid
// UTF-8, as GB18030, so files carried over from Chinese Windows systems open unchanged.
// Files are written as UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/testanswers.h"

QString DecodeText(const QByteArray& bytes);
// Decodes each line on its own (UTF-8, else GB18030), so one stray byte changes one line
// and not the whole file. For files edited by hand, such as the settings.
QString DecodeTextByLine(const QByteArray& bytes);
// Decodes one line the same way, a byte-order mark at its start included (only a file's
// first bytes can be one).
QString DecodeTextLine(const QByteArray& bytes);
QByteArray EncodeText(const QString& text);  // UTF-8, no byte-order mark

// Every line end (CR LF, lone LF, lone CR) becomes CR LF.
QString NormalizeLineEnds(const QString& text);

// Reads a whole text file; false when it cannot be opened. Line ends are left as stored
// unless normalize is true.
bool ReadTextFile(const QString& path, QString* text, bool normalize = true);

// Writes through a temporary file renamed over the target, so a failed write never leaves
// a damaged file behind. False when the file could not be written.
bool WriteTextFile(const QString& path, const QString& text);
bool WriteBytesFile(const QString& path, const QByteArray& bytes);
// Tests make a write fail once its bytes have gone out, as a full disk does
// (core/testanswers.h): the question is the path, the answer true for a failure.
TestAnswers<bool, QString>& WriteFailureAnswers();

// Removes the temporary files a write to path left behind when the program was killed
// during it (path + "." + six letters or digits). Only call it while no write to path can
// be running. Returns how many were removed.
int RemoveStaleTempFiles(const QString& path);
