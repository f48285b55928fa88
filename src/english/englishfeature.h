// Registers the English key and word drill windows with the main window's form registry, and
// their pages "英文单词" and "键位练习" with the function settings dialog.
#pragma once

void RegisterEnglishFeature();
