// Linked into the tests that open windows: every window is registered before the test's
// main(), as the program registers them before its main window is built.
#include "app/features.h"

namespace {
const bool g_registered = (RegisterAllFeatures(), true);
}
