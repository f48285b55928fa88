// Registers the frame's own dialogs (the two settings dialogs) with the form registry.
#pragma once

void RegisterShellForms();
