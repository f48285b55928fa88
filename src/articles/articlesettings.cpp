/*
 * Builds the two article pages and carries their values between the controls and the settings. The
 * base page owns the type list, the lesson field and the check row, and the derived constructors
 * add their check boxes to that row. fill reads the record it is given, while store writes into
 * the global Settings, whatever record was shown before. Both leave type and lesson to fillLesson
 * and storeLesson, the latter also resetting the position when either changes.
 */
#include "articles/articlesettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/settings.h"
#include "shell/settingscontrols.h"

ArticleSettingsPage::ArticleSettingsPage(const char* typeListName, const char* lessonFieldName,
                                         const char* arrowsName) {
    auto* group = new QGroupBox(QStringLiteral("课程设置"), this);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 6);
    // The index in this list is what LessonType stores, from 0 for 格言 to 5 for 杂项, so reordering
    // the entries would change the meaning of saved settings.
    typeList =
        MakeDropDownList(group, typeListName, Utf8Texts({"格言", "散文", "诗词", "小说", "笑话", "杂项"}));
    grid->addWidget(MakeLabel(group, "类型:"), 0, 0);
    grid->addWidget(typeList, 0, 1);
    grid->addWidget(MakeLabel(group, "课程:"), 0, 3);
    const SpinPair lesson = MakeSpinPair(group, lessonFieldName, arrowsName, 1, 30);
    lessonField = lesson.field;
    grid->addWidget(lesson.row, 0, 4);
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnStretch(5, 1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->addWidget(group);
    m_checkRow = new QHBoxLayout;
    m_checkRow->addStretch(1);
    v->addLayout(m_checkRow);
    v->addStretch(1);
}

QCheckBox* ArticleSettingsPage::addCheck(const char* name, const char* caption) {
    QCheckBox* c = MakeCheckBox(this, name, caption);
    // The stretch stays the last item: with one box added the count is 2, so the next box goes in
    // at index 1, between the first and the stretch.
    m_checkRow->insertWidget(m_checkRow->count() - 1, c);
    return c;
}

void ArticleSettingsPage::fillLesson(const QString& lessonType, const QString& lesson) {
    SelectListPosition(typeList, SettingNumber(lessonType));
    lessonField->setText(lesson);
}

void ArticleSettingsPage::storeLesson(QString& lessonType, QString& lesson, qint32& curWord) {
    // With nothing chosen the index is -1 and the stored type is left alone. With "2" stored and
    // index 3 chosen, curWord becomes 1 and then lessonType "3".
    const int type = typeList->currentIndex();
    if (type >= 0 && type != SettingNumber(lessonType)) {
        StoreSetting(curWord, 1);
        StoreSetting(lessonType, QString::number(type));
    }
    // Lessons are compared as text, not as numbers, so "05" differs from "5" and would send the
    // position back to 1.
    const QString chosen = lessonField->text().trimmed();
    if (chosen != lesson) {
        StoreSetting(curWord, 1);
        StoreSetting(lesson, chosen);
    }
}

EnglishArticleSettingsPage::EnglishArticleSettingsPage()
    : ArticleSettingsPage("EngArtCombo", "EngArtText", "UpDown2") {
    EngArtCheck1 = addCheck("EngArtCheck1", "继续上次练习");
    EngArtCheck3 = addCheck("EngArtCheck3", "光标提示");
}

void EnglishArticleSettingsPage::fill(const SettingsRecord& s) {
    EngArtCheck1->setChecked(s.EngArt.ContinueLast != 0);
    EngArtCheck3->setChecked(s.EngArt.CursorTip != 0);
    fillLesson(s.EngArt.LessonType, s.EngArt.Lesson);
}

bool EnglishArticleSettingsPage::store() {
    SettingsRecord& s = Settings;
    StoreFlagIfChanged(s.EngArt.ContinueLast, EngArtCheck1);
    StoreFlagIfChanged(s.EngArt.CursorTip, EngArtCheck3);
    storeLesson(s.EngArt.LessonType, s.EngArt.Lesson, s.EngArt.CurWord);
    return true;
}

ChineseArticleSettingsPage::ChineseArticleSettingsPage()
    : ArticleSettingsPage("wubiartCombo", "wubiartText", "UpDown1") {
    wubiartCheck1 = addCheck("wubiartCheck1", "继续上次练习");
    wubiartCheck2 = addCheck("wubiartCheck2", "五笔编码提示");
    wubiartCheck3 = addCheck("wubiartCheck3", "光标提示");
}

void ChineseArticleSettingsPage::fill(const SettingsRecord& s) {
    wubiartCheck1->setChecked(s.WuBiArt.ContinueLast != 0);
    wubiartCheck2->setChecked(s.WuBiArt.CodeTip != 0);
    wubiartCheck3->setChecked(s.WuBiArt.CursorTip != 0);
    fillLesson(s.WuBiArt.LessonType, s.WuBiArt.Lesson);
}

bool ChineseArticleSettingsPage::store() {
    SettingsRecord& s = Settings;
    StoreFlagIfChanged(s.WuBiArt.ContinueLast, wubiartCheck1);
    StoreFlagIfChanged(s.WuBiArt.CodeTip, wubiartCheck2);
    StoreFlagIfChanged(s.WuBiArt.CursorTip, wubiartCheck3);
    storeLesson(s.WuBiArt.LessonType, s.WuBiArt.Lesson, s.WuBiArt.CurWord);
    return true;
}
