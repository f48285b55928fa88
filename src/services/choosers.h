// The platform's file, font and colour choosers. Windows ask through these so that tests
// can answer in place of the user (core/testanswers.h).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "core/testanswers.h"

class QWidget;

// The path chosen, empty when cancelled. filter: "Text(*.txt);;Rtf(*.rtf)" and the like.
QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter);
QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter);
// The font accepted, nothing when cancelled.
std::optional<QFont> ChooseFont(QWidget* parent, const QString& caption, const QFont& initial);
// The colour accepted, an invalid colour when cancelled.
QColor ChooseColor(QWidget* parent, const QColor& initial);

struct FileQuestion {
    QWidget* parent;
    QString caption;
    QString folder;
    QString filter;
    bool save;  // a save chooser (else an open chooser)
};
// The answer to a file question is the path (empty: cancelled).
TestAnswers<QString, FileQuestion>& FileChooserAnswers();
// The question is the initial font; the answer the font accepted, or nothing.
TestAnswers<std::optional<QFont>, QFont>& FontChooserAnswers();
// The question is the initial colour; the answer the colour, or an invalid one.
TestAnswers<QColor, QColor>& ColorChooserAnswers();
