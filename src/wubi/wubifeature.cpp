/*
 * Ties each window class to the string name it is opened by, and hands over the settings page.
 */
#include "wubi/wubifeature.h"

#include "wubi/frmwbdict.h"
#include "wubi/frmwubi.h"
#include "wubi/wubisettings.h"
#include "shell/formregistry.h"

void RegisterWubiFeature() {
    RegisterFormClass<frmWubi>("frmWubi");
    RegisterFormClass<frmWubi98>("frmWubi98");
    RegisterFormClass<frmWbDict>("frmWbDict");
    RegisterSettingsPageClass<WubiSettingsPage>("五笔打字", 3, 4);
}
