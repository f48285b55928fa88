#include "shell/shellforms.h"

#include "shell/formregistry.h"
#include "shell/frmconfig.h"
#include "shell/frmsysset.h"

void RegisterShellForms() {
    RegisterFormClass<frmConfig>("frmConfig");
    RegisterFormClass<frmSysSet>("frmSysSet");
}
