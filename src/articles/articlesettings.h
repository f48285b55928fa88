// The article windows' pages of the function settings dialog, "英文文章" and "中文文章": both
// choose an article type and a lesson, with their switches beside.
#pragma once

#include "shell/settingspage.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;

class ArticleSettingsPage : public SettingsPage {
protected:
    // The controls' object names: the type list, the lesson field and its arrows.
    ArticleSettingsPage(const char* typeListName, const char* lessonFieldName, const char* arrowsName);
    // A check box in the row under the group, after those added before.
    QCheckBox* addCheck(const char* name, const char* caption);

    void fillLesson(const QString& lessonType, const QString& lesson);
    // Type and lesson: each change first sends the position back to the start of the lesson.
    void storeLesson(QString& lessonType, QString& lesson, qint32& curWord);

    QComboBox* typeList;
    QLineEdit* lessonField;

private:
    QHBoxLayout* m_checkRow;
};

class EnglishArticleSettingsPage : public ArticleSettingsPage {
public:
    EnglishArticleSettingsPage();
    void fill(const SettingsRecord& s) override;
    bool store() override;

private:
    QCheckBox* EngArtCheck1;
    QCheckBox* EngArtCheck3;
};

class ChineseArticleSettingsPage : public ArticleSettingsPage {
public:
    ChineseArticleSettingsPage();
    void fill(const SettingsRecord& s) override;
    bool store() override;

private:
    QCheckBox* wubiartCheck1;
    QCheckBox* wubiartCheck2;
    QCheckBox* wubiartCheck3;
};
