// Registers the speed-test and records windows with the main window's form registry, and the
// page "速度测试" with the function settings dialog.
#pragma once

void RegisterSpeedtestFeature();
