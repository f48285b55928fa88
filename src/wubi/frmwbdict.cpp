#include "wubi/frmwbdict.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "services/picturelib.h"
#include "core/messages.h"
#include "core/picturebox.h"
#include "core/settings.h"
#include "shell/wubiview.h"
#include "wubicode/wubidata.h"


namespace {

const QColor kBackground(255, 224, 192);
const QColor kCaption(0, 0, 192);

QString versionName(int version) {
    return version == 86 ? QStringLiteral("86版") : QStringLiteral("98版");
}

} // namespace

frmWbDict::frmWbDict(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmWbDict"));
    setWindowTitle(QStringLiteral("五笔字典"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    // Three rows on the left (character, code, radicals), each caption beside its box; the
    // three buttons stacked on the right, one beside each row.
    setFixedSize(380, 156);
    const int rowCentre[3] = {36, 78, 120};
    const int captionX = 20, captionWidth = 64, boxX = 92;
    const int buttonX = 262, buttonWidth = 98, buttonHeight = 32;
    auto rowRect = [&](int row, int x, int w, int h) {
        return QRect(x, rowCentre[row] - h / 2, w, h);
    };

    auto caption = [this](const QString& name, const QString& text, const QRect& at, bool blue) {
        QLabel* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(at);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (blue) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, kCaption);
            l->setPalette(p);
        }
        return l;
    };
    Label1 = caption(QStringLiteral("Label1"), QStringLiteral("输入汉字"),
                     rowRect(0, captionX, captionWidth, 24), false);
    lblCode = caption(QStringLiteral("lblCode"), QStringLiteral("五笔编码"),
                      rowRect(1, captionX, captionWidth, 24), true);
    Label2 = caption(QStringLiteral("Label2"), QStringLiteral("字根拆分"),
                     rowRect(2, captionX, captionWidth, 24), true);

    txtHz = new QLineEdit(this);
    txtHz->setObjectName(QStringLiteral("txtHz"));
    txtHz->setMaxLength(1);
    QFont big = txtHz->font();
    big.setPointSize(16);
    txtHz->setFont(big);
    txtHz->setGeometry(rowRect(0, boxX, 44, 38));
    txtHz->setAlignment(Qt::AlignCenter);

    Command1 = new QPushButton(QStringLiteral("86编码"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(rowRect(0, buttonX, buttonWidth, buttonHeight));
    Command2 = new QPushButton(QStringLiteral("98编码"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(rowRect(1, buttonX, buttonWidth, buttonHeight));
    Command3 = new QPushButton(QStringLiteral("取 消"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(rowRect(2, buttonX, buttonWidth, buttonHeight));
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    Command3->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { lookUp(86); });
    connect(Command2, &QPushButton::clicked, this, [this] { lookUp(98); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::close);

    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setReadOnly(true);
    txtCode->setGeometry(rowRect(1, boxX, 120, 30));

    picZg = new PictureBox(this);
    picZg->setObjectName(QStringLiteral("picZg"));
    picZg->setBackgroundColor(kBackground);
    picZg->setGeometry(rowRect(2, boxX + 2, 4 * kRadicalCell, kRadicalCell));
    picZg->clearPicture();

    pic86 = new PictureBox(this);
    pic86->setObjectName(QStringLiteral("pic86"));
    pic86->setPicture(FormPicture(QStringLiteral("radicalgrid86")));
    pic86->hide();
    pic98 = new PictureBox(this);
    pic98->setObjectName(QStringLiteral("pic98"));
    pic98->setPicture(FormPicture(QStringLiteral("radicalgrid98")));
    pic98->hide();
    // The character box has the keys as soon as the window is up.
    txtHz->setFocus();
}

void frmWbDict::lookUp(int version) {
    m_version = version == 98 ? 98 : 86;
    ShowCode();
}

void frmWbDict::ShowCode() {
    const qint16 configured = Settings.WuBi.Wb86;
    // What the rest of the program works with, put back should the configured version's
    // tables fail to load again.
    const WubiDataSnapshot before = SaveWubiData();

    Settings.WuBi.Wb86 = m_version == 86 ? 1 : 0;
    QString code;
    const bool asked = LoadWubiTablesOrTell(this);
    if (asked) {
        const WubiCode c = WubiWordCode(txtHz->text());
        code = c.code;
        ShowRadicals(picZg, c.radicals, (m_version == 86 ? pic86 : pic98)->image());
    } else {
        picZg->clearPicture();
        picZg->update();
    }
    txtCode->setText(code);

    Settings.WuBi.Wb86 = configured;
    if (!LoadWubiTables()) {
        RestoreWubiData(before);
        // Asked for the configured version itself: its missing file has just been reported.
        if (!asked && (configured != 0) == (m_version == 86)) return;
        const int wanted = configured != 0 ? 86 : 98;
        const QString file = configured != 0 ? QStringLiteral("wb86.dat") : QStringLiteral("wb98.dat");
        const int kept = LoadedWubiVersion();
        const QString keptText = kept == 0
            ? QStringLiteral("目前没有载入任何五笔码表，五笔练习和编码提示暂不可用。")
            : QStringLiteral("程序继续使用查询前载入的%1码表。").arg(versionName(kept));
        ShowMessage(this, QMessageBox::Warning, QStringLiteral("系统提示"),
                    QStringLiteral("字根文件 %1 不存在，无法重新载入当前设置的%2码表。\n%3")
                        .arg(file, versionName(wanted), keptText));
    }
}
