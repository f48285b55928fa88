// Every message box of the program goes through ShowMessage, so tests can answer them
// without a modal loop and can check what the user would have been told.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

struct MessageRequest {
    QWidget* parent;
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Shows a modal message box; returns the button pressed.
QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Tests install a handler that answers instead of a real box; nullptr restores the real box.
using MessageHandler = std::function<QMessageBox::StandardButton(const MessageRequest&)>;
void SetMessageHandler(MessageHandler handler);
