#include "english/englishfeature.h"

#include "english/englishsettings.h"
#include "english/frmengchar.h"
#include "english/frmengword.h"
#include "shell/formregistry.h"

void RegisterEnglishFeature() {
    RegisterFormClass<frmEngChar>("frmEngChar");
    RegisterFormClass<frmEngChar1>("frmEngChar1");
    RegisterFormClass<frmEngWord>("frmEngWord");
    // The word drills' tab comes first and stores after the key drills', which store first.
    RegisterSettingsPageClass<WordDrillSettingsPage>("英文单词", 1, 2);
    RegisterSettingsPageClass<KeyDrillSettingsPage>("键位练习", 6, 1);
}
