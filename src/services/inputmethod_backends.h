// The platform back-ends behind SelectInputMethod.
#pragma once

#include <memory>

#include "services/inputmethod.h"

// fcitx5 over the session bus: the input methods of the user's current group.
std::unique_ptr<InputMethodBackend> MakeFcitx5Backend();   // nullptr when fcitx5 is not running
// ibus over its own bus: the user's preloaded engines.
std::unique_ptr<InputMethodBackend> MakeIBusBackend();     // nullptr when ibus is not running
// No framework: the plain keyboard layout alone.
std::unique_ptr<InputMethodBackend> MakePlainLayoutBackend();

// The first of fcitx5, ibus and the plain layout that is available.
std::unique_ptr<InputMethodBackend> DetectInputMethodBackend();
