#include "services/inputmethod.h"

#include "services/inputmethod_backends.h"
#include "core/messages.h"

BackendSlot<InputMethodBackend>& InputMethodSlot() {
    static BackendSlot<InputMethodBackend> slot;
    return slot;
}

InputMethodBackend& CurrentInputMethodBackend() {
    if (InputMethodBackend* replacement = InputMethodSlot().replacement())
        return *replacement;
    static std::unique_ptr<InputMethodBackend> platform = DetectInputMethodBackend();
    return *platform;
}

bool SelectInputMethod(const QString& text) {
    InputMethodBackend& b = CurrentInputMethodBackend();
    const QList<KeyboardLayout> list = b.layouts();
    const int count = qMin(10, int(list.size()));  // the platform hands over ten at most
    for (int i = 0; i < count; ++i) {
        const KeyboardLayout& layout = list.at(i);
        QString description = layout.isInputMethod ? layout.description
                                                   : QStringLiteral("English (American)");
        description = QString::fromUtf8(description.toUtf8().left(255));
        if (description.contains(text, Qt::CaseSensitive))
            return b.activate(layout);
    }
    return false;
}

void ReportNoWubiInputMethod(QWidget* parent) {
    ShowMessage(parent, QMessageBox::Critical, QStringLiteral("错误提示"),
                QStringLiteral("没有安装五笔输入法！"));
}

bool SelectWubiInputMethod(QWidget* parent) {
    if (SelectInputMethod(QStringLiteral("五笔")))
        return true;
    ReportNoWubiInputMethod(parent);
    return false;
}
