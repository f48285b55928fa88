// Every message box of the program goes through ShowMessage, so tests can answer them
// without a modal loop and can check what the user would have been told.
#pragma once

#include <QMessageBox>
#include <QString>

#include "core/testanswers.h"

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

// Tests answer the boxes instead of the user (core/testanswers.h).
TestAnswers<QMessageBox::StandardButton, MessageRequest>& MessageBoxAnswers();
