// The drill position shared by the typing drills (article, key and word practice): the
// 1-based index of the next character to type in the open drill's practice text. Only one
// drill window is open at a time.
#pragma once

#include <QtGlobal>

extern qint16 TypePos;
