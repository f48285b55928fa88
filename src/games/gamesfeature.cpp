#include "games/gamesfeature.h"

#include "games/frmgameapp.h"
#include "games/frmgamemou.h"
#include "shell/formregistry.h"

void RegisterGamesFeature() {
    RegisterFormClass<frmGameApp>("frmGameApp");
    RegisterFormClass<frmGameMou>("frmGameMou");
}
