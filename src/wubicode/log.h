// Warnings about what failed in src/wubicode/ and why, in the logging category jiantu.wubicode.
// Nothing is logged while keys are typed.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWubiCode)
