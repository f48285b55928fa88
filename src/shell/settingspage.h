// A page of the function settings dialog "功能设置" (frmConfig), and the pages registered.
//
// Each feature registers its pages from its registration function, with the tab's caption,
// its place among the tabs and its place in the storing order:
//     RegisterSettingsPageClass<WubiSettingsPage>("五笔打字", 3, 4);
// The dialog lays the registered pages out in tab order, fills each from the settings record
// when it opens, and on "确定" asks each, in storing order, to store what changed. A page that
// is not registered is simply absent; positions need not follow on from each other.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

struct SettingsRecord;

// What stops the storing: the message the user is told and the control that takes the focus.
struct SettingsProblem {
    QString message;
    QWidget* field = nullptr;
    explicit operator bool() const { return !message.isEmpty(); }
};

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr) : QWidget(parent) {}

    // Shows the record's keys in the controls; a value a control cannot show leaves it
    // empty or as it is.
    virtual void fill(const SettingsRecord& s) = 0;
    // What the controls hold that cannot be stored; nothing by default.
    virtual SettingsProblem check() const { return {}; }
    // Stores the page's keys into Settings (StoreSetting), those that changed and those
    // stored every time, in the page's order. A page with a check asks check() at its place
    // in that order and returns false on a problem, leaving stored what it stored before;
    // the dialog then tells the problem and stores nothing further.
    virtual bool store() = 0;
};

using SettingsPageFactory = std::function<SettingsPage*()>;

struct SettingsPageEntry {
    QString caption;     // the tab's caption
    int tabPosition;     // place among the tabs, 1 = first
    int storePosition;   // place in the storing order, 1 = first
    SettingsPageFactory make;
};

// Registers a page; a page registered again under the same caption replaces the first.
void RegisterSettingsPage(const QString& caption, int tabPosition, int storePosition,
                          SettingsPageFactory make);
// The registered pages, in tab order.
QList<SettingsPageEntry> RegisteredSettingsPages();

template <class Page>
void RegisterSettingsPageClass(const QString& caption, int tabPosition, int storePosition) {
    RegisterSettingsPage(caption, tabPosition, storePosition, [] { return new Page; });
}
