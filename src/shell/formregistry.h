// The windows the main window can open, by form name ("frmWubi", "frmIntest", ...).
//
// Each feature registers its windows in its own registration function (src/<feature>/
// <feature>feature.cpp), which the program calls before the main window is built:
//     RegisterFormClass<frmIntest>("frmIntest");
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

template <class Form>
bool RegisterFormClass(const QString& name) {
    return RegisterForm(name, [](QWidget* parent) -> QWidget* { return new Form(parent); });
}
