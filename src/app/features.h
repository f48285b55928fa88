// Every window the program can open: the frame's own dialogs and each feature's windows.
// Called once before the main window is built (and by tests that open windows by name).
#pragma once

void RegisterAllFeatures();
