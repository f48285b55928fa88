/*
 * Defines the logging category that the lesson file's read warnings use.
 */
#include "english/log.h"

Q_LOGGING_CATEGORY(lcEnglish, "jiantu.english")
