#include "shell/frmconfig.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

#include "core/messages.h"
#include "core/settings.h"
#include "shell/tabstrip.h"

frmConfig::frmConfig(QWidget* parent) : frmConfig(RegisteredSettingsPages(), parent) {}

frmConfig::frmConfig(const QList<SettingsPageEntry>& pages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("frmConfig");
    setWindowTitle(QStringLiteral("功能设置"));
    setModal(true);
    buildControls(pages);
    fill();
}

void frmConfig::buildControls(QList<SettingsPageEntry> pages) {
    setFixedSize(386, 228);
    SSTab1 = new TabStrip(4, this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setGeometry(6, 6, 374, 184);

    std::stable_sort(pages.begin(), pages.end(), [](const SettingsPageEntry& a, const SettingsPageEntry& b) {
        return a.tabPosition < b.tabPosition;
    });
    QList<QPair<int, SettingsPage*>> byStore;
    for (const SettingsPageEntry& entry : pages) {
        SettingsPage* page = entry.make();
        SSTab1->addTab(page, entry.caption);
        byStore.append({entry.storePosition, page});
    }
    std::stable_sort(byStore.begin(), byStore.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, page] : byStore)
        m_storeOrder << page;

    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command2->setObjectName("Command2");
    for (QPushButton* b : {Command1, Command2}) {
        b->setAutoDefault(false);  // Enter does not press them
        b->setDefault(false);
        b->setFixedSize(75, 25);
    }
    Command1->move(width() - 2 * 75 - 6 - 8, height() - 25 - 8);
    Command2->move(width() - 75 - 6, height() - 25 - 8);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (store())
            accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Each control takes its key; a value a control cannot show leaves it empty.
void frmConfig::fill() {
    for (SettingsPage* page : m_storeOrder)
        page->fill(Settings);
    SSTab1->setCurrentIndex(0);
}

bool frmConfig::store() {
    for (SettingsPage* page : m_storeOrder) {
        if (page->store())
            continue;
        const SettingsProblem problem = page->check();
        // A title and an OK button, no icon.
        ShowMessage(this, QMessageBox::NoIcon, QStringLiteral("错误提示"), problem.message, QMessageBox::Ok);
        for (int i = 0; i < SSTab1->count(); ++i)
            if (SSTab1->widget(i) == page)
                SSTab1->setCurrentIndex(i);
        if (problem.field)
            problem.field->setFocus();
        return false;
    }
    return true;
}

void frmConfig::keyPressEvent(QKeyEvent* e) {
    // Neither Enter nor Esc closes the dialog.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
