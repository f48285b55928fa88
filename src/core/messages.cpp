#include "core/messages.h"

TestAnswers<QMessageBox::StandardButton, MessageRequest>& MessageBoxAnswers() {
    static TestAnswers<QMessageBox::StandardButton, MessageRequest> answers;
    return answers;
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
    auto& answers = MessageBoxAnswers();
    if (answers.answering())
        return answers.answer(MessageRequest{parent, icon, title, text, buttons});
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
