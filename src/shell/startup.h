// Start-up: settings, Wubi tables, splash, main window.
#pragma once

class QApplication;
class QWidget;

// Runs the start-up steps in order (an error in one step does not stop the next) and returns
// when the main window is on the screen.
void StartProgram();
// The program's entry point: QApplication, StartProgram, the event loop.
int RunProgram(int argc, char** argv);

// Shows a window in front of the others, restoring it when it is minimised (the activation
// hot key's action on the main window).
void BringToFront(QWidget* window);
