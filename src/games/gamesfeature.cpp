/*
 * Adds two window classes by name and two settings page classes by title, with two numbers each,
 * to the shell's registries.
 */
#include "games/gamesfeature.h"

#include "games/frmgameapp.h"
#include "games/frmgamemou.h"
#include "games/gamesettings.h"
#include "shell/formregistry.h"

void RegisterGamesFeature() {
    RegisterFormClass<frmGameApp>("frmGameApp");
    RegisterFormClass<frmGameMou>("frmGameMou");
    RegisterSettingsPageClass<AppleGameSettingsPage>("吃苹果", 7, 7);
    RegisterSettingsPageClass<MoleGameSettingsPage>("打地鼠", 8, 8);
}
