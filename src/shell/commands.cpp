/*
 * Builds the command table as compile-time data and looks commands up in it. Small constexpr
 * helpers make the rows: some say what a command opens, Item() wraps that into a menu item, and
 * onToolBar() returns a copy with the button data added. CommandTable() hands out the finished
 * rows, while TargetForCommand() searches the same rows and turns a match into the form to open.
 * The table stays constant at run time; only the form choosers depend on Settings.
 */
#include "shell/commands.h"

#include "core/settings.h"

namespace {

// What a command opens, passed to Item() as one value. A fixed form sets form, a
// settings-dependent one sets choose, and Exit sets neither.
struct Opens {
    FormKind kind;
    const char* form;
    FormChooser choose;
};

constexpr Opens Practice(const char* form) { return {FormKind::Practice, form, nullptr}; }
// A lambda in the table lands here by converting to a function pointer, which it can do only while
// it captures nothing.
constexpr Opens Practice(FormChooser choose) { return {FormKind::Practice, nullptr, choose}; }
constexpr Opens FreeStanding(const char* form) { return {FormKind::FreeStanding, form, nullptr}; }
constexpr Opens Modal(const char* form) { return {FormKind::Modal, form, nullptr}; }
constexpr Opens Help(const char* file) { return {FormKind::Help, file, nullptr}; }
constexpr Opens About() { return {FormKind::About, "frmAbout", nullptr}; }
constexpr Opens Exit() { return {FormKind::Exit, nullptr, nullptr}; }

constexpr CommandRow Menu(int position, const char* name, const char* caption) {
    return {.type = CommandRow::MenuTitle, .name = name, .position = position, .caption = caption};
}

constexpr CommandRow Item(const char* menu, int position, const char* name, const char* caption, Opens opens) {
    return {.type = CommandRow::Command, .name = name, .menu = menu, .position = position, .caption = caption,
            .kind = opens.kind, .form = opens.form, .choose = opens.choose};
}

constexpr CommandRow MenuSeparator(const char* menu, int position) {
    return {.type = CommandRow::Separator, .menu = menu, .position = position};
}

constexpr CommandRow ToolSeparator(int position) {
    return {.type = CommandRow::Separator, .toolPosition = position};
}

// Buttons and tool separators share one count: buttons take 1, 2, 4, 5, 7, 8, 10, 11 and 13,
// separators 3, 6, 9 and 12, so a button put in the middle shifts the numbers after it. Lookups
// match names and keys, so these must stay unique; their digits need not follow the position
// (mnuOther_5 is at position 1).
constexpr CommandRow kCommands[] = {
    Menu(1, "mnuCh", "中文打字(&C)"),
    Menu(2, "mnuEn", "英文打字(&E)"),
    Menu(3, "mnuGame", "打字游戏(&G)"),
    Menu(4, "mnuTest", "速度测试(&T)"),
    Menu(5, "mnuOther", "其它功能(&O)"),
    Menu(6, "mnuHelp", "帮助(&H)"),

    Item("mnuCh", 1, "mnuCh_1", "五笔打字",
         Practice([](const SettingsRecord& s) { return s.WuBi.Wb86 != 0 ? "frmWubi" : "frmWubi98"; }))
        .onToolBar(1, "wubi", "tb_wubi", "五笔打字", "五笔打字练习"),
    Item("mnuCh", 2, "mnuCh_2", "文章练习", Practice("frmWubiArt"))
        .onToolBar(2, "wubiart", "tb_wubiart", "中文文章", "中文文章练习"),
    MenuSeparator("mnuCh", 3),
    Item("mnuCh", 4, "mnuCh_4", "退出(&X)", Exit())
        .onToolBar(13, "exit", "tb_exit", "退出系统", "退出系统"),

    Item("mnuEn", 1, "mnuEn_1", "键位练习",
         Practice([](const SettingsRecord& s) { return s.EngChar.Lesson == u"0.txt" ? "frmEngChar" : "frmEngChar1"; })),
    Item("mnuEn", 2, "mnuEn_2", "单词练习", Practice("frmEngWord"))
        .onToolBar(4, "engword", "tb_engword", "英文单词", "英文单词练习"),
    Item("mnuEn", 3, "mnuEn_3", "文章练习", Practice("frmEngArt"))
        .onToolBar(5, "engart", "tb_engart", "英文文章", "英文文章练习"),

    Item("mnuGame", 1, "mnuGame_1", "吃苹果", Practice("frmGameApp")),
    Item("mnuGame", 2, "mnuGame_2", "打地鼠", Practice("frmGameMou")),

    Item("mnuTest", 1, "mnuTest_1", "内部对照",
         Practice([](const SettingsRecord& s) { return s.Intest.Style != 0 ? "frmIntest1" : "frmIntest"; }))
        .onToolBar(7, "intest", "tb_intest", "内部对照", "内部对照测试"),
    Item("mnuTest", 2, "mnuTest_2", "外部对照", Practice("frmOutTest"))
        .onToolBar(8, "outtest", "tb_outtest", "外部对照", "外部对照测试"),
    Item("mnuTest", 3, "mnuTest_3", "自由录入", Practice("frmFreeIn")),

    Item("mnuOther", 1, "mnuOther_5", "五笔字典", FreeStanding("frmWbDict"))
        .onToolBar(10, "wbdict", "tb_wbdict", "五笔字典", "五笔字典"),
    Item("mnuOther", 2, "mnuOther_1", "打字成绩", Practice("frmTestRec"))
        .onToolBar(11, "testrec", "tb_testrec", "打字成绩", "打字成绩"),
    Item("mnuOther", 3, "mnuOther_2", "功能设置", Modal("frmConfig")),
    Item("mnuOther", 4, "mnuOther_3", "系统设置", Modal("frmSysSet")),

    Item("mnuHelp", 1, "mnuHelp_1", "使用说明", Help("zimbrel.html")),
    Item("mnuHelp", 2, "mnuHelp_2", "打字教程", Help("typeless.html")),
    MenuSeparator("mnuHelp", 3),
    Item("mnuHelp", 4, "mnuHelp_3", "关于...", About()),

    // The tool bar's groups: Chinese, English, tests, dictionary and records, leaving.
    ToolSeparator(3),
    ToolSeparator(6),
    ToolSeparator(9),
    ToolSeparator(12),
};

} // namespace

std::span<const CommandRow> CommandTable() { return kCommands; }

CommandTarget TargetForCommand(const QString& command, bool* known) {
    for (const CommandRow& row : kCommands) {
        if (row.type != CommandRow::Command)
            continue;
        // Many rows have no key. The null tests keep such a row from matching an empty command,
        // since a null QLatin1String equals an empty string.
        if ((row.name && command == QLatin1String(row.name)) || (row.key && command == QLatin1String(row.key))) {
            if (known)
                *known = true;
            // A chooser goes before the fixed form: "wubi" gives "frmWubi98" while WuBi.Wb86 is 0
            // and "frmWubi" otherwise.
            const char* form = row.choose ? row.choose(Settings) : row.form;
            return {row.kind, form ? QString::fromLatin1(form) : QString()};
        }
    }
    // The exit command returns this same target, so only known tells the two apart.
    if (known)
        *known = false;
    return {FormKind::Exit, QString()};
}
