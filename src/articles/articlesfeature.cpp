/*
 * Registers two window classes and two settings pages by string; renaming a class leaves its
 * registered name as it was.
 */
#include "articles/articlesfeature.h"

#include "articles/articlesettings.h"
#include "articles/frmengart.h"
#include "articles/frmwubiart.h"
#include "shell/formregistry.h"

void RegisterArticlesFeature() {
    RegisterFormClass<frmWubiArt>("frmWubiArt");
    RegisterFormClass<frmEngArt>("frmEngArt");
    RegisterSettingsPageClass<EnglishArticleSettingsPage>("英文文章", 2, 3);
    RegisterSettingsPageClass<ChineseArticleSettingsPage>("中文文章", 4, 5);
}
