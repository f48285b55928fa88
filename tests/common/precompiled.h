// The headers most tests read, parsed once for every test program (tests/CMakeLists.txt).
#pragma once

#include <QtTest/QtTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
