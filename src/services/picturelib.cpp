#include "services/picturelib.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QResource>
#include <memory>

#include "core/apppaths.h"
#include "core/messages.h"
#include "core/picturebox.h"
#include "core/picturecodec.h"
#include "services/resourcecheck.h"

namespace {

// A resource file registered under its own root, reloaded when the file changes.
class ResourceFile {
public:
    ResourceFile(const char* fileName, const char* root) : m_fileName(fileName), m_root(root) {}
    ~ResourceFile() { reset(); }
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    bool present() { return QFileInfo::exists(ProgramFile(m_fileName)); }

    QPixmap picture(const QString& name) {
        if (!open())
            return QPixmap();
        const QString key = name.toLower();
        auto it = m_cache.constFind(key);
        if (it != m_cache.constEnd())
            return *it;
        const QPixmap pm = readPicture(QString(":%1/%2").arg(m_root, key));
        m_cache.insert(key, pm);  // a miss is remembered as a null picture
        return pm;
    }

    void reset() {
        if (!m_registered.isEmpty())
            QResource::unregisterResource(m_data, m_root);
        m_registered.clear();
        m_data = nullptr;
        m_file.reset();  // unmaps the file
        m_stamp = QDateTime();
        m_rejected.clear();
        m_cache.clear();
    }

    bool open() {
        const QString path = ProgramFile(m_fileName);
        const QFileInfo info(path);
        if (!info.exists()) {
            reset();
            return false;
        }
        if (m_registered == path && m_stamp == info.lastModified())
            return true;
        if (m_rejected == path && m_rejectedStamp == info.lastModified())
            return false;  // already found damaged; not read again until it changes
        reset();
        m_rejected = path;
        m_rejectedStamp = info.lastModified();
        // The file is mapped, not read, so that only the pages of the pictures used are
        // loaded, and checked whole before Qt is given it: a damaged file is reported as
        // unreadable instead of being followed outside its bounds. Every use looks at the
        // file's time stamp first, so a file changed on disk is let go before it is read again.
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly) || file->size() <= 0)
            return false;
        const uchar* mapped = file->map(0, file->size(), QFileDevice::MapPrivateOption);
        if (!mapped)
            return false;
        const QByteArray data =
            QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file->size());
        if (!IsWholeResourceData(data))
            return false;
        if (!QResource::registerResource(mapped, m_root))
            return false;
        m_file = std::move(file);
        m_data = mapped;
        m_rejected.clear();
        m_registered = path;
        m_stamp = info.lastModified();
        return true;
    }

private:
    // The pictures shown while the program starts are stored as plain pixels and read with
    // one copy; every other picture is a PNG file stored under a name without a suffix.
    static QPixmap readPicture(const QString& path) {
        const QResource stored(path);
        if (!stored.isValid())
            return QPixmap();
        if (stored.compressionAlgorithm() == QResource::NoCompression &&
            IsRawPicture(stored.data(), stored.size()))
            return QPixmap::fromImage(DecodeRawPicture(stored.data(), stored.size()));
        return QPixmap::fromImage(ReadPngPicture(path));
    }

    QString m_fileName;
    QString m_root;
    QString m_registered;
    QString m_rejected;  // a damaged file, and its time stamp when found so
    QDateTime m_rejectedStamp;
    std::unique_ptr<QFile> m_file;  // the registered file, open and mapped while registered
    const uchar* m_data = nullptr;  // its bytes
    QDateTime m_stamp;
    QHash<QString, QPixmap> m_cache;
};

ResourceFile& library() {
    static ResourceFile f("mybmp.dll", "/mybmp");
    return f;
}

ResourceFile& forms() {
    static ResourceFile f("forms.rcc", "/forms");
    return f;
}

// Windows read the library while they are being built, before they are shown; a box over
// such a window would stand at the top left of the screen. It goes over the nearest shown
// window instead (the main window, as a rule).
QWidget* shownWindow(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->window()->isVisible())
            return p->window();
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops)
        if (top->isVisible() && top->objectName() == QLatin1String("frmMain"))
            return top;
    for (QWidget* top : tops)
        if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
            return top;
    return nullptr;
}

void reportMissingLibrary(QWidget* parent) {
    parent = shownWindow(parent);
    ShowMessage(parent, QMessageBox::Critical, QStringLiteral("错误信息"),
                QStringLiteral("mybmp.dll文件不存在！"));
}

void reportUnreadableLibrary(QWidget* parent) {
    parent = shownWindow(parent);
    ShowMessage(parent, QMessageBox::Critical, QStringLiteral("错误报告"),
                QStringLiteral("图片库 mybmp.dll 无法读取，文件可能已损坏。"));
}

} // namespace

void PaintFormBitmap(QWidget* window, const QString& name) {
    if (!window)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!library().present()) {
        QApplication::restoreOverrideCursor();
        reportMissingLibrary(window);
        return;
    }
    if (!library().open()) {
        QApplication::restoreOverrideCursor();
        reportUnreadableLibrary(window);
        return;
    }
    const QPixmap pm = library().picture(name);
    if (!pm.isNull())
        FormCanvas::of(window)->drawPixmap(QPoint(0, 0), pm);
    QApplication::restoreOverrideCursor();
}

void PaintBoxBitmap(PictureBox* box, const QString& name) {
    if (!box)
        return;
    if (!library().present()) {
        reportMissingLibrary(box->window());
        return;
    }
    if (!library().open()) {
        reportUnreadableLibrary(box->window());
        return;
    }
    const QPixmap pm = library().picture(name);
    if (pm.isNull())
        return;  // an unknown name leaves the box as it was
    box->setPicture(pm);
}

QPixmap LibraryBitmap(const QString& name) { return library().picture(name); }

bool PictureLibraryPresent() { return library().present(); }

QPixmap FormPicture(const QString& name) { return forms().picture(name); }

void ResetPictureCaches() {
    library().reset();
    forms().reset();
}
