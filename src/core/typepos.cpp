/*
 * Defines the shared drill position, starting at the first character.
 */
#include "core/typepos.h"

qint16 TypePos = 1;
