// Checks a binary resource file (the picture library mybmp.dll, forms.rcc) before it is
// registered: Qt trusts every offset inside such a file, so one damaged byte could make it
// read outside the file. The check walks the whole tree the way Qt does and accepts a file
// only when every node, name and data block lies inside it.
#pragma once

#include <QByteArray>

// True when data is a whole, readable binary resource file (format versions 1 to 3).
bool IsWholeResourceData(const QByteArray& data);
