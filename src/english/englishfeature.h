// Registers the English key and word drill windows with the main window's form registry.
#pragma once

void RegisterEnglishFeature();
