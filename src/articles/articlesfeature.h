// Registers the article windows with the main window's form registry.
#pragma once

void RegisterArticlesFeature();
