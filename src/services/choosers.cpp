/*
 * Each chooser first asks whether a test is answering and, if so, returns that answer without
 * opening a dialog; otherwise it runs the Qt dialog and waits for the user. The answer objects are
 * function-local statics, so tests and choosers share one object, made at its first use.
 */
#include "services/choosers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

TestAnswers<QString, FileQuestion>& FileChooserAnswers() {
    static TestAnswers<QString, FileQuestion> answers;
    return answers;
}

TestAnswers<std::optional<QFont>, QFont>& FontChooserAnswers() {
    static TestAnswers<std::optional<QFont>, QFont> answers;
    return answers;
}

TestAnswers<QColor, QColor>& ColorChooserAnswers() {
    static TestAnswers<QColor, QColor> answers;
    return answers;
}

QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) {
    // The last field, false here and true in ChooseSaveFile, is how an answer can tell the two
    // questions apart.
    if (FileChooserAnswers().answering())
        return FileChooserAnswers().answer(FileQuestion{parent, caption, folder, filter, false});
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) {
    if (FileChooserAnswers().answering())
        return FileChooserAnswers().answer(FileQuestion{parent, caption, folder, filter, true});
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

std::optional<QFont> ChooseFont(QWidget* parent, const QString& caption, const QFont& initial) {
    // The question carries the initial font only; parent and caption are not passed on.
    if (FontChooserAnswers().answering())
        return FontChooserAnswers().answer(initial);
    // getFont returns a font even when cancelled, so only ok separates a choice from a cancel.
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent, caption);
    if (!ok)
        return std::nullopt;
    return font;
}

QColor ChooseColor(QWidget* parent, const QColor& initial) {
    if (ColorChooserAnswers().answering())
        return ColorChooserAnswers().answer(initial);
    return QColorDialog::getColor(initial, parent);  // invalid when cancelled
}
