/*
 * Lists the font families with a mark for Chinese support, then splits such a list in two. The
 * split works on the list it is given, so it needs no font database.
 */
#include "services/fonts.h"

#include <QFontDatabase>

namespace {
bool isChineseChar(QChar c) {
    const char16_t u = c.unicode();
    // Ideographs, compatibility ideographs, CJK punctuation and full-width forms. Only one UTF-16
    // unit is seen, so any character beyond U+FFFF counts as Chinese by its high surrogate.
    return (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0x3000 && u <= 0x303F) ||
           (u >= 0xFF00 && u <= 0xFFEF) || c.isHighSurrogate();
}
} // namespace

TestAnswers<QList<InstalledFont>>& InstalledFontsAnswers() {
    static TestAnswers<QList<InstalledFont>> answers;
    return answers;
}

QList<InstalledFont> InstalledFonts() {
    if (InstalledFontsAnswers().answering())
        return InstalledFontsAnswers().answer();
    QList<InstalledFont> fonts;
    for (const QString& family : QFontDatabase::families()) {
        // Private families are the platform's internal ones, not meant for choosing.
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const auto systems = QFontDatabase::writingSystems(family);
        fonts.append({family, systems.contains(QFontDatabase::SimplifiedChinese) ||
                                  systems.contains(QFontDatabase::TraditionalChinese)});
    }
    return fonts;
}

FontLists SplitFontLists(const QList<InstalledFont>& fonts) {
    FontLists lists;
    for (const InstalledFont& f : fonts) {
        // The empty test also protects at(0) below, which needs at least one character.
        if (f.family.isEmpty() || f.family.startsWith(u'@'))
            continue;
        if (f.chinese || isChineseChar(f.family.at(0)))
            lists.chinese << f.family;
        else
            lists.english << f.family;
    }
    return lists;
}
