// Registers the Wubi drill and dictionary windows with the main window's form registry.
#pragma once

void RegisterWubiFeature();
