/*
 * Holds the one definition of the category that the header declares.
 */
#include "wubicode/log.h"

Q_LOGGING_CATEGORY(lcWubiCode, "jiantu.wubicode")
