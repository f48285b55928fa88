#include "speedtest/speedtestfeature.h"

#include "speedtest/frmfreein.h"
#include "speedtest/frmintest.h"
#include "speedtest/frmouttest.h"
#include "speedtest/frmtestrec.h"
#include "speedtest/speedtestsettings.h"
#include "shell/formregistry.h"

void RegisterSpeedtestFeature() {
    RegisterFormClass<frmIntest>("frmIntest");
    RegisterFormClass<frmIntest1>("frmIntest1");
    RegisterFormClass<frmOutTest>("frmOutTest");
    RegisterFormClass<frmFreeIn>("frmFreeIn");
    RegisterFormClass<frmTestRec>("frmTestRec");
    RegisterSettingsPageClass<SpeedTestSettingsPage>("速度测试", 5, 6);
}
