// Warnings about what failed in src/core/ and why, in the logging category jiantu.core.
// Nothing is logged while keys are typed.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)
