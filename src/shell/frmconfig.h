// The function settings dialog "功能设置": the options of every practice window, one tab for
// each page the features registered (shell/settingspage.h). It fills the pages from Settings
// when it opens; "确定" has them store what changed (and the keys stored every time) in their
// storing order; "取消" and the close box store nothing.
#pragma once

#include <QDialog>
#include <QList>

#include "shell/settingspage.h"

class QPushButton;
class TabStrip;

class frmConfig : public QDialog {
    Q_OBJECT
public:
    // With the registered pages.
    explicit frmConfig(QWidget* parent = nullptr);
    // With the given pages (those not given are absent).
    explicit frmConfig(const QList<SettingsPageEntry>& pages, QWidget* parent = nullptr);

    // Stores the pages' values; false when a page's check stopped it (what was stored
    // before the check stays stored).
    bool store();

    TabStrip* SSTab1;
    QPushButton* Command1;  // 确定
    QPushButton* Command2;  // 取消

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls(QList<SettingsPageEntry> pages);
    void fill();

    QList<SettingsPage*> m_storeOrder;
};
