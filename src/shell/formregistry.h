// The windows the main window can open, by form name ("frmWubi", "frmIntest", ...).
//
// Each window registers a factory from its own source file:
//     JIANTU_REGISTER_FORM("frmIntest", frmIntest);
// A menu item or tool-bar button whose window is not registered stays disabled.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using FormFactory = std::function<QWidget*(QWidget* parent)>;

bool RegisterForm(const QString& name, FormFactory factory);
bool FormRegistered(const QString& name);
QWidget* CreateForm(const QString& name, QWidget* parent);
QStringList RegisteredForms();

#define JIANTU_REGISTER_FORM(Name, Class) \
    static const bool Class##_registered = \
        RegisterForm(QStringLiteral(Name), [](QWidget* parent) -> QWidget* { return new Class(parent); })
