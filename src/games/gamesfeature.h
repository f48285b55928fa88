// Registers the two games with the main window's form registry.
#pragma once

void RegisterGamesFeature();
