/*
 * Activates an input method by testing the descriptions of the current back-end's layouts. The
 * selectors differ in the condition they pass to activateFirst, which does the search and the
 * switch.
 */
#include "services/inputmethod.h"

#include "services/inputmethod_backends.h"
#include "core/messages.h"

#include <functional>

BackendSlot<InputMethodBackend>& InputMethodSlot() {
    static BackendSlot<InputMethodBackend> slot;
    return slot;
}

// A replacement is looked for on each call; the platform's back-end is detected once, when first
// needed, and kept.
InputMethodBackend& CurrentInputMethodBackend() {
    if (InputMethodBackend* replacement = InputMethodSlot().replacement())
        return *replacement;
    static std::unique_ptr<InputMethodBackend> platform = DetectInputMethodBackend();
    return *platform;
}

namespace {

// The description a layout is chosen by, as the platform hands it over.
QString describe(const KeyboardLayout& layout) {
    const QString description = layout.isInputMethod ? layout.description
                                                     : QStringLiteral("English (American)");
    // The limit is 255 bytes, not characters: at three bytes each, 85 Chinese characters fit.
    return QString::fromUtf8(description.toUtf8().left(255));
}

// The first of the first ten layouts that `wanted` accepts, activated.
bool activateFirst(const std::function<bool(const QString&)>& wanted) {
    InputMethodBackend& b = CurrentInputMethodBackend();
    const QList<KeyboardLayout> list = b.layouts();
    const int count = qMin(10, int(list.size()));  // the platform hands over ten at most
    for (int i = 0; i < count; ++i) {
        // The first match decides: if its activation fails, later layouts are not tried.
        if (wanted(describe(list.at(i))))
            return b.activate(list.at(i));
    }
    return false;
}

} // namespace

bool SelectInputMethod(const QString& text) {
    return activateFirst([&](const QString& d) { return d.contains(text, Qt::CaseSensitive); });
}

bool ActivateWubiInputMethod(int version) {
    const QString wubi = QStringLiteral("五笔");
    const QString v98 = QStringLiteral("98");
    const bool want98 = version == 98;
    // With "五笔98" before "五笔86", version 86 takes the second; with "五笔98" alone, the fallback
    // below takes that.
    if (activateFirst([&](const QString& d) { return d.contains(wubi) && d.contains(v98) == want98; }))
        return true;
    return SelectInputMethod(wubi);
}

void ReportNoWubiInputMethod(QWidget* parent) {
    ShowMessage(parent, QMessageBox::Critical, QStringLiteral("错误提示"),
                QStringLiteral("没有安装五笔输入法！"));
}

bool SelectWubiInputMethod(QWidget* parent, int version) {
    if (ActivateWubiInputMethod(version))
        return true;
    ReportNoWubiInputMethod(parent);
    return false;
}
