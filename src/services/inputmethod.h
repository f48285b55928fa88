// Switching the active input method by a part of its description.
//
// The platform's input methods come from fcitx5, else ibus, else none; the plain keyboard
// layout always counts, described as "English (American)".
#pragma once

#include <QList>
#include <QString>

#include "core/testanswers.h"

class QWidget;

struct KeyboardLayout {
    QString id;            // the back-end's name for it (fcitx5 unique name, ibus engine)
    bool isInputMethod;    // false: a plain keyboard layout
    QString description;   // input methods only
};

class InputMethodBackend {
public:
    virtual ~InputMethodBackend() = default;
    virtual QString name() const = 0;
    // The user's layouts in the platform's order.
    virtual QList<KeyboardLayout> layouts() = 0;
    virtual bool activate(const KeyboardLayout& layout) = 0;
};

// True when one of the first ten layouts whose description contains text (case-sensitive)
// was found and activated.
bool SelectInputMethod(const QString& text);

// Activates a Wubi input method for the code version (86 or 98): among the first ten layouts
// the first whose description holds "五笔" and, for 98, "98" (for 86: no "98", so an
// 86 window never takes a 98 input method while an 86 one is there); without such a one, the
// first whose description holds "五笔". Returns whether one was activated.
bool ActivateWubiInputMethod(int version);
// The same; when there is none, tells the user "没有安装五笔输入法！" and returns false.
bool SelectWubiInputMethod(QWidget* parent, int version = 86);
void ReportNoWubiInputMethod(QWidget* parent);

// The back-end in use: the first of fcitx5, ibus, none that is running, or the test's.
InputMethodBackend& CurrentInputMethodBackend();
// Tests replace the back-end with a fixed list (core/testanswers.h).
BackendSlot<InputMethodBackend>& InputMethodSlot();
