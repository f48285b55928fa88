// A pause that keeps window events running (animations, lit buttons).
#pragma once

// Lets pending events run for about the given time, then returns.
void PauseWithEvents(int milliseconds);
