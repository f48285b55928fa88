// Registers the speed-test and records windows with the main window's form registry.
#pragma once

void RegisterSpeedtestFeature();
