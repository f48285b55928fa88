#include "speedtest/log.h"

Q_LOGGING_CATEGORY(lcSpeedTest, "jiantu.speedtest")
