// Warnings about what failed in src/english/ and why, in the logging category jiantu.english.
// Nothing is logged while keys are typed.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEnglish)
