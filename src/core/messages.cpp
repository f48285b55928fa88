#include "core/messages.h"

namespace {
MessageHandler& handler() {
    static MessageHandler h;
    return h;
}
} // namespace

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
    if (handler())
        return handler()(MessageRequest{parent, icon, title, text, buttons});
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void SetMessageHandler(MessageHandler h) { handler() = std::move(h); }
