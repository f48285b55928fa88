#include "articles/articlesfeature.h"

#include "articles/frmengart.h"
#include "articles/frmwubiart.h"
#include "shell/formregistry.h"

void RegisterArticlesFeature() {
    RegisterFormClass<frmWubiArt>("frmWubiArt");
    RegisterFormClass<frmEngArt>("frmEngArt");
}
