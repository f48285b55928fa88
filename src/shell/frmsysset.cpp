#include "shell/frmsysset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>

#include "core/messages.h"
#include "core/settings.h"
#include "services/fonts.h"
#include "services/hotkey.h"
#include "services/picturelib.h"
#include "services/sound.h"
#include "shell/drawnbutton.h"
#include "shell/mainwindow_access.h"


namespace {
const QRect kButtonRegions[3] = {{272, 40, 80, 18}, {272, 68, 80, 18}, {272, 96, 80, 18}};
const char* const kLitPictures[3] = {"xtsz1", "xtsz2", "xtsz3"};

void selectText(QComboBox* c, const QString& text) { c->setCurrentIndex(c->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive)); }
} // namespace

// ---- hot-key field ------------------------------------------------------------------------

HotKeyField::HotKeyField(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void HotKeyField::setValue(int value) {
    m_value = value;
    setText(HotKeyText(value & 0xff, (value >> 8) & 0xff));
}

void HotKeyField::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const int code = VirtualKeyOfKeyEvent(*e);  // from the key symbols the window system reports
    const int flags = HotKeyFlagsOf(e->modifiers());
    const QString text = HotKeyText(code, flags);
    if (!text.isEmpty()) {
        m_value = flags * 256 + code;
        setText(text);
    }
    e->accept();
}

// ---- the panel -------------------------------------------------------------------------------

frmSysSet::frmSysSet(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("frmSysSet");
    setWindowTitle(QStringLiteral("系统设置"));
    setModal(true);
    setFixedSize(371, 182);

    cboC = new QComboBox(this);
    cboC->setObjectName("cboC");
    cboC->setGeometry(100, 42, 134, 22);
    CboE = new QComboBox(this);
    CboE->setObjectName("CboE");
    CboE->setGeometry(100, 68, 134, 22);
    for (QComboBox* c : {cboC, CboE})
        c->setMaxVisibleItems(15);
    rtActive = new HotKeyField(this);
    rtActive->setObjectName("rtActive");
    rtActive->setGeometry(93, 119, 80, 21);
    rtClose = new HotKeyField(this);
    rtClose->setObjectName("rtClose");
    rtClose->setGeometry(93, 146, 80, 21);
    auto box = [this](const char* name, int x, int y) {
        auto* c = new QCheckBox(this);
        c->setObjectName(name);
        c->move(x, y);
        c->resize(c->sizeHint().width(), 20);
        return c;
    };
    ckMusic = box("ckMusic", 239, 120);
    ckMusicEffect = box("ckMusicEffect", 239, 147);
    ckMusicKey = box("ckMusicKey", 271, 147);

    PaintFormBitmap(this, QStringLiteral("xtsz"));
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new DrawnButton(this, kButtonRegions[i]);
        buttons[i]->setObjectName(QStringLiteral("button%1").arg(i + 1));
        buttons[i]->setLitPicture(LibraryBitmap(QString::fromLatin1(kLitPictures[i])));
    }
    connect(buttons[0], &DrawnButton::clicked, this, &frmSysSet::confirm);
    connect(buttons[1], &DrawnButton::clicked, this, &QDialog::reject);
    connect(buttons[2], &DrawnButton::clicked, this, &frmSysSet::restoreDefaults);

    const SettingsRecord& s = Settings;
    ckMusic->setChecked(s.SysPara.Music != 0);
    ckMusicEffect->setChecked(s.SysPara.MusicEffect != 0);
    ckMusicKey->setChecked(s.SysPara.MusicKey != 0);
    rtActive->setValue(s.SysPara.ActiveKey);
    rtClose->setValue(s.SysPara.CloseKey);
    const FontLists fonts = SplitFontLists(InstalledFonts());
    cboC->addItems(fonts.chinese);
    CboE->addItems(fonts.english);
    selectText(cboC, s.SysPara.FontC);
    selectText(CboE, s.SysPara.FontE);
}

qint16 frmSysSet::hoverButton() const {
    for (int i = 0; i < 3; ++i)
        if (buttons[i]->isLit())
            return qint16(i + 1);
    return 0;
}

void frmSysSet::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QWidget* main = MainWindow())
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void frmSysSet::keyPressEvent(QKeyEvent* e) {
    // Only the drawn buttons close the panel.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmSysSet::confirm() {
    SettingsRecord& s = Settings;
    const int activeKey = rtActive->value();
    // The seven keys, every time, in this order.
    StoreSetting(s.SysPara.FontC, cboC->currentText());
    StoreSetting(s.SysPara.FontE, CboE->currentText());
    StoreSetting(s.SysPara.Music, ckMusic->isChecked() ? 1 : 0);
    StoreSetting(s.SysPara.MusicEffect, ckMusicEffect->isChecked() ? 1 : 0);
    StoreSetting(s.SysPara.MusicKey, ckMusicKey->isChecked() ? 1 : 0);
    StoreSetting(s.SysPara.ActiveKey, activeKey);
    StoreSetting(s.SysPara.CloseKey, rtClose->value());
    if (!ckMusic->isChecked())
        StopSound();
    hide();  // the note about the hot key comes over the main window
    ApplyActivationHotKey(s.SysPara.ActiveKey, parentWidget());
    accept();
}

void frmSysSet::restoreDefaults() {
    ckMusic->setChecked(false);
    ckMusicEffect->setChecked(true);
    ckMusicKey->setChecked(true);
    selectText(CboE, QStringLiteral("Courier New"));
    selectText(cboC, QStringLiteral("宋体"));
    rtActive->setValue(122);
    rtClose->setValue(123);
}

void ApplyActivationHotKey(int value, QWidget* parent) {
    static bool toldUnavailable = false;
    switch (ActivationHotKey().setHotKey(value)) {
    case HotKeyService::Result::Set:
    case HotKeyService::Result::Removed:
        break;
    case HotKeyService::Result::Taken:
        ShowMessage(parent, QMessageBox::Warning, QStringLiteral("系统提示"),
                    QStringLiteral("热键 %1 已被其他程序占用，本程序无法使用它。\n设置已保存，请换一个热键。")
                        .arg(HotKeyText(value & 0xff, (value >> 8) & 0xff)));
        break;
    case HotKeyService::Result::Typing:
        ShowMessage(parent, QMessageBox::Warning, QStringLiteral("系统提示"),
                    QStringLiteral("热键 %1 是打字要用的键，不能用作热键（字母和数字键请与 Ctrl 或 Alt 组合）。\n设置已保存，但此热键不起作用。")
                        .arg(HotKeyText(value & 0xff, (value >> 8) & 0xff)));
        break;
    case HotKeyService::Result::Unavailable:
        if (!toldUnavailable) {
            toldUnavailable = true;
            ShowMessage(parent, QMessageBox::Information, QStringLiteral("系统提示"),
                        QStringLiteral("当前桌面会话不支持全局热键，本次运行中热键不起作用。\n设置已保存。"));
        }
        break;
    }
}
