// Start-up: settings, Wubi tables, splash, main window.
#pragma once

class QApplication;

// Runs the start-up steps in order (an error in one step does not stop the next) and returns
// when the main window is on the screen.
void StartProgram();
// The program's entry point: QApplication, StartProgram, the event loop.
int RunProgram(int argc, char** argv);
