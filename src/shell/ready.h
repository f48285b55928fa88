// The ready prompt shown before a timed test starts: its clock runs only after the user
// has pressed Enter. Every other key is ignored, and so is the mouse.
#pragma once

#include <QDialog>

#include "core/testanswers.h"

class ready : public QDialog {
    Q_OBJECT
public:
    explicit ready(QWidget* parent = nullptr);
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;  // Esc and the window manager's close do not dismiss it
};

// Shows the ready prompt modal, centred on the main window; returns after Enter.
void ShowReady();
// Tests answer the prompt instead of the user (core/testanswers.h).
TestAnswers<void>& ReadyPromptAnswers();
