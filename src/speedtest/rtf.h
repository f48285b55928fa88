// A small reader and writer of rich-text files (RTF) for free input.
//
// The writer stores text with its character formats: font name and size, bold, italic,
// underline, strike-through and colour; characters outside ASCII are written as \uN with a
// "?" fallback, so any reader shows them. The reader understands the same subset and opens
// simple files written by common word processors: it reads the font and colour tables,
// decodes \'xx bytes in the code page of the document or of the font (GBK for Chinese),
// takes \uN characters, and passes over destinations it does not know (pictures, styles,
// document information, \* groups). Paragraph formatting is not kept.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVector>

struct RtfCharStyle {
    QString family;          // empty: the reader's default font
    double pointSize = 12;   // stored in half points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color;            // invalid: automatic colour

    bool operator==(const RtfCharStyle& o) const {
        return family == o.family && pointSize == o.pointSize && bold == o.bold &&
               italic == o.italic && underline == o.underline && strikeOut == o.strikeOut &&
               color == o.color;
    }
    bool operator!=(const RtfCharStyle& o) const { return !(*this == o); }
};

// A stretch of text in one format. Line ends in the text are CR LF.
struct RtfRun {
    QString text;
    RtfCharStyle style;
};

// Whether the bytes are an RTF document (they begin with "{\rtf", after optional spaces).
bool LooksLikeRtf(const QByteArray& data);

// Writes an RTF document holding the runs. Line ends (CR LF, CR or LF) become paragraphs.
QByteArray WriteRtf(const QVector<RtfRun>& runs);

// Reads an RTF document into runs; adjacent runs of the same format are joined and line
// ends come back as CR LF. False (and runs left empty) when the data is not an RTF
// document. A document cut short is read as far as it goes.
bool ReadRtf(const QByteArray& data, QVector<RtfRun>* runs);

// The text of the runs, joined.
QString RtfRunsText(const QVector<RtfRun>& runs);
