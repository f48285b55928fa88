#include "core/messages.h"

#include <QAbstractButton>

TestAnswers<QMessageBox::StandardButton, MessageRequest>& MessageBoxAnswers() {
    static TestAnswers<QMessageBox::StandardButton, MessageRequest> answers;
    return answers;
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
    return ShowMessage(parent, icon, title, text, buttons, {});
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        const MessageButtonTexts& buttonTexts) {
    auto& answers = MessageBoxAnswers();
    if (answers.answering())
        return answers.answer(MessageRequest{parent, icon, title, text, buttons, buttonTexts});
    QMessageBox box(icon, title, text, buttons, parent);
    for (const auto& [button, label] : buttonTexts) {
        if (QAbstractButton* b = box.button(button))
            b->setText(label);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
