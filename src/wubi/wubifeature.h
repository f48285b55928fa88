// Registers the Wubi drill and dictionary windows with the main window's form registry, and
// the page "五笔打字" with the function settings dialog.
#pragma once

void RegisterWubiFeature();
