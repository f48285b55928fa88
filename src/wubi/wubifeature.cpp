#include "wubi/wubifeature.h"

#include "wubi/frmwbdict.h"
#include "wubi/frmwubi.h"
#include "shell/formregistry.h"

void RegisterWubiFeature() {
    RegisterFormClass<frmWubi>("frmWubi");
    RegisterFormClass<frmWubi98>("frmWubi98");
    RegisterFormClass<frmWbDict>("frmWbDict");
}
