// The Wubi 98 input method the program builds from its own 98 code table, for users whose
// system offers Wubi 86 input methods only.
#pragma once

class QWidget;

// Tells the user "没有安装五笔输入法！" and offers, with the button "安装五笔98输入法", to
// install the program's 98 input method (InstallWubi98InputMethod).
void OfferWubi98InputMethod(QWidget* parent);

// Builds the input method from the loaded 98 tables, installs it into the user's own data
// folders for fcitx5 and ibus, and tells the user in Chinese what was installed, what failed
// and how to add it to the input-method group; offers to restart fcitx5 when it runs.
// Returns whether at least one framework got it.
bool InstallWubi98InputMethod(QWidget* parent);
