// Every message box of the program goes through ShowMessage, so tests can answer them
// without a modal loop and can check what the user would have been told.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>

#include "core/testanswers.h"

struct MessageRequest {
    QWidget* parent;
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    // Buttons that carry a text of their own in place of the standard one.
    QList<QPair<QMessageBox::StandardButton, QString>> buttonTexts = {};
};
using MessageButtonTexts = QList<QPair<QMessageBox::StandardButton, QString>>;

// Shows a modal message box; returns the button pressed.
QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
// The same with buttons renamed, e.g. {{QMessageBox::Yes, "安装五笔98输入法"}}.
QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        const MessageButtonTexts& buttonTexts);

// Tests answer the boxes instead of the user (core/testanswers.h).
TestAnswers<QMessageBox::StandardButton, MessageRequest>& MessageBoxAnswers();
