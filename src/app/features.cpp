/*
 * Runs the registration function of the shell and then those of the five features; a new feature
 * needs its own call here.
 */
#include "app/features.h"

#include "articles/articlesfeature.h"
#include "english/englishfeature.h"
#include "games/gamesfeature.h"
#include "shell/shellforms.h"
#include "speedtest/speedtestfeature.h"
#include "wubi/wubifeature.h"

void RegisterAllFeatures() {
    RegisterShellForms();
    RegisterWubiFeature();
    RegisterArticlesFeature();
    RegisterEnglishFeature();
    RegisterSpeedtestFeature();
    RegisterGamesFeature();
}
