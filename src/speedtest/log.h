// Warnings about what failed in src/speedtest/ and why, in the logging category jiantu.speedtest.
// Nothing is logged while keys are typed.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSpeedTest)
