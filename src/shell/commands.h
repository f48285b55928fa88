// The main window's commands: one table that the menus, the tool bar and the routing all read.
//
// A row of the table is a menu title, a separator (in a menu or on the tool bar) or a command.
// A command has a menu item (control name "mnuCh_1"), a tool-bar button (key "wubi") or both,
// and opens a form by name, or a form chosen from the settings record at the moment of the
// command. Positions count from 1: the menus on the menu bar left to right, the rows of a menu
// top down, the rows of the tool bar left to right (separators take a position like the rest).
// A new command is one row of the table in commands.cpp.
#pragma once

#include <QString>
#include <span>

struct SettingsRecord;

enum class FormKind { Practice, FreeStanding, Modal, Help, About, Exit };

// The form of a command whose form depends on the settings.
using FormChooser = const char* (*)(const SettingsRecord&);

struct CommandRow {
    enum Type { MenuTitle, Separator, Command };
    Type type = Command;
    // A menu title: the menu's control name ("mnuCh"). A command: its menu item's control
    // name ("mnuCh_1"), or nullptr when it has none.
    const char* name = nullptr;
    // The menu the row sits in ("mnuCh") and its position there (nullptr: in no menu). A menu
    // title's position is its place on the menu bar.
    const char* menu = nullptr;
    int position = 0;
    const char* caption = nullptr;  // the menu's title or the item's caption
    // Its place on the tool bar (0: none); for a command's button its key ("wubi"), picture
    // (a form picture), caption under the picture and tool tip.
    int toolPosition = 0;
    const char* key = nullptr;
    const char* picture = nullptr;
    const char* buttonCaption = nullptr;
    const char* tip = nullptr;
    // What a command opens: a form by name (the help file for Help), or the form chooser's.
    FormKind kind = FormKind::Practice;
    const char* form = nullptr;
    FormChooser choose = nullptr;

    // The same row with a tool-bar button.
    constexpr CommandRow onToolBar(int place, const char* buttonKey, const char* buttonPicture,
                                   const char* captionUnder, const char* toolTip) const {
        CommandRow r = *this;
        r.toolPosition = place;
        r.key = buttonKey;
        r.picture = buttonPicture;
        r.buttonCaption = captionUnder;
        r.tip = toolTip;
        return r;
    }
};

// Every row of the table, in the order it is written.
std::span<const CommandRow> CommandTable();

struct CommandTarget {
    FormKind kind;
    QString form;  // form name for Practice/FreeStanding/Modal/About, help file for Help
};

// command: a menu item's control name ("mnuCh_1") or a tool-bar button's key ("wubi").
// Reads Settings (WuBi.Wb86, Intest.Style, EngChar.Lesson) at the moment of the call.
// An unknown command gives kind Exit with an empty form; callers check form/kind.
CommandTarget TargetForCommand(const QString& command, bool* known = nullptr);
