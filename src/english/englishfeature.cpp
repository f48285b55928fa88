#include "english/englishfeature.h"

#include "english/frmengchar.h"
#include "english/frmengword.h"
#include "shell/formregistry.h"

void RegisterEnglishFeature() {
    RegisterFormClass<frmEngChar>("frmEngChar");
    RegisterFormClass<frmEngChar1>("frmEngChar1");
    RegisterFormClass<frmEngWord>("frmEngWord");
}
