// The main window, for windows that centre themselves on it or open others in it.
#pragma once

#include <QString>

class QWidget;

// The main window, or nullptr before it exists (and in tests that run windows alone).
QWidget* MainWindow();
void SetMainWindow(QWidget* window);

// Closes the open practice window (its closing actions run) and opens the named one
// maximised inside the main window. Returns the new window, or nullptr when it could not
// be opened. Without a main window the form opens as a top-level window (tests).
QWidget* OpenPracticeWindow(const QString& formName);
// The practice window that is open, or nullptr.
QWidget* ActivePracticeWindow();

// Closes a window (its closing handler runs).
void CloseWindow(QWidget* window);
