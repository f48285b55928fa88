#include "shell/frmconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/inifile.h"
#include "core/messages.h"
#include "core/settings.h"
#include "shell/tabstrip.h"
#include "shell/updown.h"
#include "shell/wubiview.h"
#include "wubicode/wubidata.h"


namespace {

const char* const kWordLibraries[] = {"新版小学英语", "新版初中英语", "新版高中英语", "大学1~4级英语",
                                      "大学5~6级英语", "GRE词汇进阶", "新编GMAT词汇", "托福600分词汇"};
const char* const kArticleTypes[] = {"格言", "散文", "诗词", "小说", "笑话", "杂项"};

qint64 number(const QString& text) { return IniFile::parseLeadingInt(text.trimmed()); }

template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QCheckBox* check(QWidget* parent, const char* name, const char* caption) {
    return named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

QRadioButton* option(QWidget* parent, const char* name, const char* caption) {
    return named(new QRadioButton(QString::fromUtf8(caption), parent), name);
}

QComboBox* dropDownList(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = named(new QComboBox(parent), name);
    c->addItems(items);
    c->setMaxVisibleItems(12);
    return c;
}

template <size_t N>
QStringList texts(const char* const (&list)[N]) {
    QStringList out;
    for (const char* t : list)
        out << QString::fromUtf8(t);
    return out;
}

QLabel* label(QWidget* parent, const char* caption) {
    return new QLabel(QString::fromUtf8(caption), parent);
}

// A read-only number field with its arrows.
QWidget* spinPair(QWidget* parent, const char* fieldName, QLineEdit** field, const char* arrowsName,
                  UpDown** arrows, int minimum, int maximum, const char* unit = nullptr) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    *field = named(new QLineEdit(box), fieldName);
    (*field)->setFixedWidth(40);
    *arrows = named(new UpDown(*field, minimum, maximum, box), arrowsName);
    row->addWidget(*field);
    row->addWidget(*arrows);
    if (unit) {
        row->addSpacing(4);
        row->addWidget(label(box, unit));
    }
    row->addStretch(1);
    return box;
}

// Selects a list position; a position outside the list leaves the list without a selection.
void selectPosition(QComboBox* c, qint64 position) {
    c->setCurrentIndex(position >= 0 && position < c->count() ? int(position) : -1);
}

// Check-box values as the settings store keeps them.
int value(const QCheckBox* c) { return c->isChecked() ? 1 : 0; }

// A flag key stored when the check box no longer says what the key says.
void storeFlagIfChanged(qint16& field, const QCheckBox* c) {
    if ((field != 0) != c->isChecked())
        StoreSetting(field, value(c));
}

// Article type and lesson of one article section: each change first sends the position
// back to the start of the lesson.
void storeLessonChoice(QString& lessonType, QString& lesson, qint32& curWord, const QComboBox* typeList,
                       const QLineEdit* lessonField) {
    const int type = typeList->currentIndex();
    if (type >= 0 && type != number(lessonType)) {
        StoreSetting(curWord, 1);
        StoreSetting(lessonType, QString::number(type));
    }
    const QString chosen = lessonField->text().trimmed();
    if (chosen != lesson) {
        StoreSetting(curWord, 1);
        StoreSetting(lesson, chosen);
    }
}

} // namespace

frmConfig::frmConfig(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("frmConfig");
    setWindowTitle(QStringLiteral("功能设置"));
    setModal(true);
    buildControls();
    fill();
}

void frmConfig::buildControls() {
    setFixedSize(386, 228);
    SSTab1 = named(new TabStrip(4, this), "SSTab1");
    SSTab1->setGeometry(6, 6, 374, 184);

    // 英文单词
    {
        auto* page = new QWidget;
        auto* group = new QGroupBox(QStringLiteral("词库设置"), page);
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(8, 4, 8, 6);
        EngWordCombo1 = dropDownList(group, "EngWordCombo1", texts(kWordLibraries));
        QStringList letters;
        for (char c = 'A'; c <= 'Z'; ++c)
            letters << QString(QChar(c));
        EngWordCombo2 = dropDownList(group, "EngWordCombo2", letters);
        EngWordCombo3 = dropDownList(group, "EngWordCombo3", letters);
        grid->addWidget(label(group, "词库:"), 0, 0);
        grid->addWidget(EngWordCombo1, 0, 1, 1, 4);
        grid->addWidget(label(group, "范围:"), 1, 0);
        auto* range = new QHBoxLayout;
        range->addWidget(label(group, "从"));
        range->addWidget(EngWordCombo2);
        range->addSpacing(8);
        range->addWidget(label(group, "到"));
        range->addWidget(EngWordCombo3);
        range->addStretch(1);
        grid->addLayout(range, 1, 1, 1, 4);
        grid->setColumnStretch(4, 1);
        EngWordCheck1 = check(page, "EngWordCheck1", "继续上次练习");
        EngWordCheck2 = check(page, "EngWordCheck2", "即时发音");
        EngWordCheck3 = check(page, "EngWordCheck3", "光标提示");
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(6, 4, 6, 4);
        v->addWidget(group);
        auto* checks = new QHBoxLayout;
        checks->addWidget(EngWordCheck1);
        checks->addWidget(EngWordCheck2);
        checks->addWidget(EngWordCheck3);
        v->addLayout(checks);
        v->addStretch(1);
        SSTab1->addTab(page, QStringLiteral("英文单词"));
    }
    // 英文文章 and 中文文章 share their shape.
    auto articlePage = [](const char* comboName, QComboBox** combo, const char* fieldName, QLineEdit** field,
                              const char* arrowsName, UpDown** arrows, QList<QCheckBox*> checks) {
        auto* page = new QWidget;
        auto* group = new QGroupBox(QStringLiteral("课程设置"), page);
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(8, 4, 8, 6);
        *combo = dropDownList(group, comboName, texts(kArticleTypes));
        grid->addWidget(label(group, "类型:"), 0, 0);
        grid->addWidget(*combo, 0, 1);
        grid->addWidget(label(group, "课程:"), 0, 3);
        grid->addWidget(spinPair(group, fieldName, field, arrowsName, arrows, 1, 30), 0, 4);
        grid->setColumnMinimumWidth(2, 16);
        grid->setColumnStretch(5, 1);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(6, 4, 6, 4);
        v->addWidget(group);
        auto* row = new QHBoxLayout;
        for (QCheckBox* c : checks) {
            c->setParent(page);
            row->addWidget(c);
        }
        row->addStretch(1);
        v->addLayout(row);
        v->addStretch(1);
        return page;
    };
    EngArtCheck1 = check(nullptr, "EngArtCheck1", "继续上次练习");
    EngArtCheck3 = check(nullptr, "EngArtCheck3", "光标提示");
    SSTab1->addTab(articlePage("EngArtCombo", &EngArtCombo, "EngArtText", &EngArtText, "UpDown2", &UpDown2,
                               {EngArtCheck1, EngArtCheck3}),
                   QStringLiteral("英文文章"));

    // Pages whose group holds two option buttons, with check boxes beside the group.
    auto optionPage = [](const char* groupCaption, QRadioButton* a, QRadioButton* b, QList<QCheckBox*> checks) {
        auto* page = new QWidget;
        auto* group = new QGroupBox(QString::fromUtf8(groupCaption), page);
        auto* gv = new QVBoxLayout(group);
        gv->setContentsMargins(10, 4, 10, 6);
        a->setParent(group);
        b->setParent(group);
        gv->addWidget(a);
        gv->addWidget(b);
        auto* h = new QHBoxLayout(page);
        h->setContentsMargins(6, 4, 6, 4);
        h->addWidget(group, 0, Qt::AlignTop);
        auto* cv = new QVBoxLayout;
        cv->setContentsMargins(12, 10, 0, 0);
        for (QCheckBox* c : checks) {
            c->setParent(page);
            cv->addWidget(c);
        }
        cv->addStretch(1);
        h->addLayout(cv, 1);
        return page;
    };
    // 五笔打字
    wubiOp86 = option(nullptr, "wubiOp86", "五笔86版");
    wubiOp98 = option(nullptr, "wubiOp98", "五笔98版");
    wubiCheck1 = check(nullptr, "wubiCheck1", "继续上次练习");
    wubiCheck2 = check(nullptr, "wubiCheck2", "提示五笔编码及字根拆分");
    SSTab1->addTab(optionPage("输入方式", wubiOp86, wubiOp98, {wubiCheck1, wubiCheck2}), QStringLiteral("五笔打字"));
    // 中文文章
    wubiartCheck1 = check(nullptr, "wubiartCheck1", "继续上次练习");
    wubiartCheck2 = check(nullptr, "wubiartCheck2", "五笔编码提示");
    wubiartCheck3 = check(nullptr, "wubiartCheck3", "光标提示");
    SSTab1->addTab(articlePage("wubiartCombo", &wubiartCombo, "wubiartText", &wubiartText, "UpDown1", &UpDown1,
                               {wubiartCheck1, wubiartCheck2, wubiartCheck3}),
                   QStringLiteral("中文文章"));
    // 速度测试
    InTestOption1 = option(nullptr, "InTestOption1", "多行对照式");
    InTestOption2 = option(nullptr, "InTestOption2", "上下对照式");
    InTestCheck1 = check(nullptr, "InTestCheck1", "光标提示");
    SSTab1->addTab(optionPage("显示方式", InTestOption1, InTestOption2, {InTestCheck1}), QStringLiteral("速度测试"));
    // 键位练习
    EngCharOption1 = option(nullptr, "EngCharOption1", "常规键盘");
    EngCharOption2 = option(nullptr, "EngCharOption2", "数字小键盘");
    EngCharCheck1 = check(nullptr, "EngCharCheck1", "继续上次练习");
    EngCharCheck2 = check(nullptr, "EngCharCheck2", "光标提示");
    SSTab1->addTab(optionPage("键盘类型", EngCharOption1, EngCharOption2, {EngCharCheck1, EngCharCheck2}),
                   QStringLiteral("键位练习"));

    // The two games.
    struct GameControls {
        QRadioButton** op1; QRadioButton** op2; QSlider** slider;
        QLineEdit** chars; UpDown** charArrows; QLineEdit** time; UpDown** timeArrows;
        QLineEdit** over; UpDown** overArrows;
    };
    auto gamePage = [](const GameControls& g, const char* const names[9]) {
        auto* page = new QWidget;
        auto* group = new QGroupBox(QStringLiteral("练习类型"), page);
        auto* gv = new QVBoxLayout(group);
        gv->setContentsMargins(10, 4, 10, 6);
        *g.op1 = option(group, names[0], "英文字母");
        *g.op2 = option(group, names[1], "中文单字");
        gv->addWidget(*g.op1);
        gv->addWidget(*g.op2);
        auto* grid = new QGridLayout;
        grid->setContentsMargins(12, 0, 0, 0);
        grid->setVerticalSpacing(3);
        *g.slider = named(new QSlider(Qt::Horizontal, page), names[2]);
        (*g.slider)->setRange(1, 100);
        (*g.slider)->setSingleStep(1);
        (*g.slider)->setPageStep(5);
        (*g.slider)->setTickPosition(QSlider::NoTicks);
        grid->addWidget(label(page, "游戏速度"), 0, 0);
        grid->addWidget(*g.slider, 0, 1);
        grid->addWidget(label(page, "字符个数"), 1, 0);
        grid->addWidget(spinPair(page, names[3], g.chars, names[4], g.charArrows, 1, 9), 1, 1);
        grid->addWidget(label(page, "游戏时间"), 2, 0);
        grid->addWidget(spinPair(page, names[5], g.time, names[6], g.timeArrows, 1, 99), 2, 1);
        if (g.over) {
            grid->addWidget(label(page, "消失时间"), 3, 0);
            grid->addWidget(spinPair(page, names[7], g.over, names[8], g.overArrows, 1, 30, "秒"), 3, 1);
        }
        grid->setRowStretch(4, 1);
        auto* h = new QHBoxLayout(page);
        h->setContentsMargins(6, 4, 6, 4);
        h->addWidget(group, 0, Qt::AlignTop);
        h->addLayout(grid, 1);
        return page;
    };
    static const char* const appNames[9] = {"GameAppOp1", "GameAppOp2", "GameAppSl1", "GameAppCharNums", "UpDown3",
                                            "GameAppTime", "UpDown4", "", ""};
    static const char* const mouNames[9] = {"GameMouOp1", "GameMouOp2", "GameMouSl1", "GameMoucharnums", "UpDown5",
                                            "GameMouTime", "UpDown6", "GameMouOver", "UpDown7"};
    SSTab1->addTab(gamePage({&GameAppOp1, &GameAppOp2, &GameAppSl1, &GameAppCharNums, &UpDown3, &GameAppTime,
                             &UpDown4, nullptr, nullptr},
                            appNames),
                   QStringLiteral("吃苹果"));
    SSTab1->addTab(gamePage({&GameMouOp1, &GameMouOp2, &GameMouSl1, &GameMoucharnums, &UpDown5, &GameMouTime,
                             &UpDown6, &GameMouOver, &UpDown7},
                            mouNames),
                   QStringLiteral("打地鼠"));

    Command1 = named(new QPushButton(QStringLiteral("确定"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("取消"), this), "Command2");
    for (QPushButton* b : {Command1, Command2}) {
        b->setAutoDefault(false);  // Enter does not press them
        b->setDefault(false);
        b->setFixedSize(75, 25);
    }
    Command1->move(width() - 2 * 75 - 6 - 8, height() - 25 - 8);
    Command2->move(width() - 75 - 6, height() - 25 - 8);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (store())
            accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Each control takes its key; a value a control cannot show leaves it empty.
void frmConfig::fill() {
    const SettingsRecord& s = Settings;
    (s.EngChar.Lesson == u"0.txt" ? EngCharOption1 : EngCharOption2)->setChecked(true);
    EngCharCheck1->setChecked(s.EngChar.ContinueLast != 0);
    EngCharCheck2->setChecked(s.EngChar.CursorTip != 0);

    selectPosition(EngWordCombo1, number(s.EngWord.Lesson.left(1)));
    EngWordCombo2->setCurrentIndex(EngWordCombo2->findText(s.EngWord.StartChar));
    EngWordCombo3->setCurrentIndex(EngWordCombo3->findText(s.EngWord.EndChar));
    EngWordCheck1->setChecked(s.EngWord.ContinueLast != 0);
    EngWordCheck2->setChecked(s.EngWord.Speech != 0);
    EngWordCheck3->setChecked(s.EngWord.CursorTip != 0);

    EngArtCheck1->setChecked(s.EngArt.ContinueLast != 0);
    EngArtCheck3->setChecked(s.EngArt.CursorTip != 0);
    selectPosition(EngArtCombo, number(s.EngArt.LessonType));
    EngArtText->setText(s.EngArt.Lesson);

    wubiCheck1->setChecked(s.WuBi.ContinueLast != 0);
    wubiCheck2->setChecked(s.WuBi.CodeTip != 0);
    (s.WuBi.Wb86 != 0 ? wubiOp86 : wubiOp98)->setChecked(true);

    wubiartCheck1->setChecked(s.WuBiArt.ContinueLast != 0);
    wubiartCheck2->setChecked(s.WuBiArt.CodeTip != 0);
    wubiartCheck3->setChecked(s.WuBiArt.CursorTip != 0);
    selectPosition(wubiartCombo, number(s.WuBiArt.LessonType));
    wubiartText->setText(s.WuBiArt.Lesson);

    (s.Intest.Style != 0 ? InTestOption2 : InTestOption1)->setChecked(true);
    InTestCheck1->setChecked(number(s.Intest.CursorTip) != 0);

    (s.GameApp.Style != 0 ? GameAppOp2 : GameAppOp1)->setChecked(true);
    GameAppSl1->setValue(s.GameApp.Speed);
    GameAppTime->setText(QString::number(s.GameApp.GameTime));
    GameAppCharNums->setText(QString::number(s.GameApp.CharNums));
    (s.GameMou.Style != 0 ? GameMouOp2 : GameMouOp1)->setChecked(true);
    GameMouSl1->setValue(s.GameMou.Speed);
    GameMouTime->setText(QString::number(s.GameMou.GameTime));
    GameMoucharnums->setText(QString::number(s.GameMou.CharNums));
    GameMouOver->setText(QString::number(s.GameMou.OverTime));

    SSTab1->setCurrentIndex(0);
}

bool frmConfig::store() {
    SettingsRecord& s = Settings;
    // Key drills.
    StoreSetting(s.EngChar.Lesson, EngCharOption1->isChecked() ? QStringLiteral("0.txt") : QStringLiteral("1.txt"));
    storeFlagIfChanged(s.EngChar.ContinueLast, EngCharCheck1);
    storeFlagIfChanged(s.EngChar.CursorTip, EngCharCheck2);

    // Word drills: a new library starts from its beginning.
    const int library = EngWordCombo1->currentIndex();
    if (library >= 0 && library != number(s.EngWord.Lesson)) {
        StoreSetting(s.EngWord.Lesson, QString::number(library) + QStringLiteral(".txt"));
        StoreSetting(s.EngWord.CurWord, 1);
        StoreSetting(s.EngWord.WordNums, 0);
    }
    const QString start = EngWordCombo2->currentText();
    const QString end = EngWordCombo3->currentText();
    if (start.left(1) > end.left(1)) {
        ShowMessage(this, QMessageBox::Critical, QStringLiteral("错误提示"), QStringLiteral("尾字母必须大于等于首字母"),
                    QMessageBox::Ok);
        SSTab1->setCurrentIndex(0);
        EngWordCombo2->setFocus();
        return false;
    }
    if (EngWordCombo2->currentIndex() >= 0)
        StoreSettingIfChanged(s.EngWord.StartChar, start);
    if (EngWordCombo3->currentIndex() >= 0)
        StoreSettingIfChanged(s.EngWord.EndChar, end);
    storeFlagIfChanged(s.EngWord.ContinueLast, EngWordCheck1);
    storeFlagIfChanged(s.EngWord.Speech, EngWordCheck2);
    storeFlagIfChanged(s.EngWord.CursorTip, EngWordCheck3);

    // English articles.
    storeFlagIfChanged(s.EngArt.ContinueLast, EngArtCheck1);
    storeFlagIfChanged(s.EngArt.CursorTip, EngArtCheck3);
    storeLessonChoice(s.EngArt.LessonType, s.EngArt.Lesson, s.EngArt.CurWord, EngArtCombo, EngArtText);

    // Wubi drills; a new code version loads its tables at once.
    storeFlagIfChanged(s.WuBi.ContinueLast, wubiCheck1);
    storeFlagIfChanged(s.WuBi.CodeTip, wubiCheck2);
    if ((s.WuBi.Wb86 != 0) != wubiOp86->isChecked()) {
        StoreSetting(s.WuBi.Wb86, wubiOp86->isChecked() ? -1 : 0);
        LoadWubiTablesOrTell(this);
    }

    // Chinese articles.
    storeFlagIfChanged(s.WuBiArt.ContinueLast, wubiartCheck1);
    storeFlagIfChanged(s.WuBiArt.CodeTip, wubiartCheck2);
    storeFlagIfChanged(s.WuBiArt.CursorTip, wubiartCheck3);
    storeLessonChoice(s.WuBiArt.LessonType, s.WuBiArt.Lesson, s.WuBiArt.CurWord, wubiartCombo, wubiartText);

    // Speed tests: this dialog spells the section InTest.
    StoreSetting(s.Intest.Style, InTestOption1->isChecked() ? 0 : 1, "InTest");
    if (value(InTestCheck1) != number(s.Intest.CursorTip))
        StoreSetting(s.Intest.CursorTip, QString::number(value(InTestCheck1)), "InTest");

    // Games.
    StoreSetting(s.GameApp.Style, GameAppOp1->isChecked() ? 0 : 1);
    StoreSettingIfChanged(s.GameApp.Speed, GameAppSl1->value());
    StoreSettingIfChanged(s.GameApp.CharNums, number(GameAppCharNums->text()));
    StoreSettingIfChanged(s.GameApp.GameTime, number(GameAppTime->text()));
    StoreSetting(s.GameMou.Style, GameMouOp1->isChecked() ? 0 : 1);
    StoreSettingIfChanged(s.GameMou.Speed, GameMouSl1->value());
    StoreSettingIfChanged(s.GameMou.CharNums, number(GameMoucharnums->text()));
    StoreSettingIfChanged(s.GameMou.GameTime, number(GameMouTime->text()));
    StoreSettingIfChanged(s.GameMou.OverTime, number(GameMouOver->text()));
    return true;
}

void frmConfig::keyPressEvent(QKeyEvent* e) {
    // Neither Enter nor Esc closes the dialog.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
