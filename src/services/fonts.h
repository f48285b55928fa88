// The fonts installed, for the font lists of the system settings panel.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/testanswers.h"

struct InstalledFont {
    QString family;
    bool chinese;  // the font writes Chinese
};

// The installed font families in the platform's order.
QList<InstalledFont> InstalledFonts();
// Tests answer with a fixed list (core/testanswers.h).
TestAnswers<QList<InstalledFont>>& InstalledFontsAnswers();

// The panel's two lists: names beginning with "@" (vertical variants) are left out; a name
// whose first character is Chinese, or a font that writes Chinese, goes to the Chinese list;
// every other name to the English list. Both keep the given order.
struct FontLists {
    QStringList chinese;
    QStringList english;
};
FontLists SplitFontLists(const QList<InstalledFont>& fonts);
