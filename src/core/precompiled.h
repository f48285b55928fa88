// The Qt and standard headers most of the program's sources read, parsed once for every
// library of the program (CMakeLists.txt). Sources still include what they use.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
