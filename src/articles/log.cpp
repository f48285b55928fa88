/*
 * Defines the logging category jiantu.articles that this folder's warnings go through.
 */
#include "articles/log.h"

Q_LOGGING_CATEGORY(lcArticles, "jiantu.articles")
