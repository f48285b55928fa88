#include "shell/settingspage.h"

#include <algorithm>

namespace {
QList<SettingsPageEntry>& pages() {
    static QList<SettingsPageEntry> list;
    return list;
}
} // namespace

void RegisterSettingsPage(const QString& caption, int tabPosition, int storePosition,
                          SettingsPageFactory make) {
    QList<SettingsPageEntry>& list = pages();
    list.removeIf([&](const SettingsPageEntry& e) { return e.caption == caption; });
    list.append({caption, tabPosition, storePosition, std::move(make)});
}

QList<SettingsPageEntry> RegisteredSettingsPages() {
    QList<SettingsPageEntry> list = pages();
    std::stable_sort(list.begin(), list.end(), [](const SettingsPageEntry& a, const SettingsPageEntry& b) {
        return a.tabPosition < b.tabPosition;
    });
    return list;
}
