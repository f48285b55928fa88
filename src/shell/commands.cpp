#include "shell/commands.h"

#include <QHash>

#include "core/settings.h"

CommandTarget TargetForCommand(const QString& command, bool* known) {
    if (known)
        *known = true;
    const SettingsRecord& s = Settings;
    // Menu items and their tool-bar twins.
    if (command == u"mnuCh_1" || command == u"wubi")
        return {FormKind::Practice, s.WuBi.Wb86 != 0 ? "frmWubi" : "frmWubi98"};
    if (command == u"mnuCh_2" || command == u"wubiart")
        return {FormKind::Practice, "frmWubiArt"};
    if (command == u"mnuCh_4" || command == u"exit")
        return {FormKind::Exit, QString()};
    if (command == u"mnuEn_1")
        return {FormKind::Practice, s.EngChar.Lesson == u"0.txt" ? "frmEngChar" : "frmEngChar1"};
    if (command == u"mnuEn_2" || command == u"engword")
        return {FormKind::Practice, "frmEngWord"};
    if (command == u"mnuEn_3" || command == u"engart")
        return {FormKind::Practice, "frmEngArt"};
    if (command == u"mnuGame_1")
        return {FormKind::Practice, "frmGameApp"};
    if (command == u"mnuGame_2")
        return {FormKind::Practice, "frmGameMou"};
    if (command == u"mnuTest_1" || command == u"intest")
        return {FormKind::Practice, s.Intest.Style != 0 ? "frmIntest1" : "frmIntest"};
    if (command == u"mnuTest_2" || command == u"outtest")
        return {FormKind::Practice, "frmOutTest"};
    if (command == u"mnuTest_3")
        return {FormKind::Practice, "frmFreeIn"};
    if (command == u"mnuOther_5" || command == u"wbdict")
        return {FormKind::FreeStanding, "frmWbDict"};
    if (command == u"mnuOther_1" || command == u"testrec")
        return {FormKind::Practice, "frmTestRec"};
    if (command == u"mnuOther_2")
        return {FormKind::Modal, "frmConfig"};
    if (command == u"mnuOther_3")
        return {FormKind::Modal, "frmSysSet"};
    if (command == u"mnuHelp_1")
        return {FormKind::Help, "zimbrel.html"};
    if (command == u"mnuHelp_2")
        return {FormKind::Help, "typeless.html"};
    if (command == u"mnuHelp_3")
        return {FormKind::About, "frmAbout"};
    if (known)
        *known = false;
    return {FormKind::Exit, QString()};
}
