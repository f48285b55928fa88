// Registers the two games with the main window's form registry, and their pages "吃苹果" and
// "打地鼠" with the function settings dialog.
#pragma once

void RegisterGamesFeature();
