// Registers the article windows with the main window's form registry, and their pages
// "英文文章" and "中文文章" with the function settings dialog.
#pragma once

void RegisterArticlesFeature();
