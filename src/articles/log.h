// Warnings about what failed in src/articles/ and why, in the logging category jiantu.articles.
// Nothing is logged while keys are typed.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcArticles)
