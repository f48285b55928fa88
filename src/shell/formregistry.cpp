#include "shell/formregistry.h"

#include <QMap>

namespace {
QMap<QString, FormFactory>& factories() {
    static QMap<QString, FormFactory> map;
    return map;
}
} // namespace

bool RegisterForm(const QString& name, FormFactory factory) {
    factories().insert(name, std::move(factory));
    return true;
}

bool FormRegistered(const QString& name) { return factories().contains(name); }

QWidget* CreateForm(const QString& name, QWidget* parent) {
    auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return nullptr;
    return (*it)(parent);
}

QStringList RegisteredForms() { return factories().keys(); }
