// Warnings about what failed in src/shell/ and why, in the logging category jiantu.shell.
// Nothing is logged while keys are typed.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcShell)
