// Warnings about what failed in src/services/ and why, in the logging category jiantu.services.
// Nothing is logged while keys are typed.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcServices)
