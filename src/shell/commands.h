// Which window each command of the main window opens, and how.
#pragma once

#include <QString>

enum class FormKind { Practice, FreeStanding, Modal, Help, About, Exit };

struct CommandTarget {
    FormKind kind;
    QString form;  // form name for Practice/FreeStanding/Modal, help file for Help
};

// command: a menu item's control name ("mnuCh_1") or a tool-bar button's key ("wubi").
// Reads Settings (WuBi.Wb86, Intest.Style, EngChar.Lesson) at the moment of the call.
// An unknown command gives kind Exit with an empty form; callers check form/kind.
CommandTarget TargetForCommand(const QString& command, bool* known = nullptr);
