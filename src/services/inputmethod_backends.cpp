#include "services/inputmethod_backends.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QHash>
#include <QGuiApplication>
#include <QInputMethod>
#include <QProcess>
#include <QTimer>
#include <QStandardPaths>

#include "services/inputmethod_replies.h"
#include "services/log.h"

namespace {

const char* kFcitxService = "org.fcitx.Fcitx5";
const char* kFcitxPath = "/controller";
const char* kFcitxInterface = "org.fcitx.Fcitx.Controller1";
const int kCallTimeoutMs = 1500;

// Whether a call was answered; a call that failed is logged with its error.
bool answered(const QDBusMessage& reply, const char* framework, const QString& method) {
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qCWarning(lcServices, "%s %s failed: %s: %s", framework, qUtf8Printable(method),
              qUtf8Printable(reply.errorName()), qUtf8Printable(reply.errorMessage()));
    return false;
}

// Whether the fcitx5 controller can be called; when it cannot, the reason is logged.
bool reachable(const QDBusInterface& controller) {
    if (controller.isValid())
        return true;
    qCWarning(lcServices, "fcitx5 controller %s not reachable: %s", kFcitxPath,
              qUtf8Printable(controller.lastError().message()));
    return false;
}

class Fcitx5Backend : public InputMethodBackend {
public:
    QString name() const override { return QStringLiteral("fcitx5"); }

    QList<KeyboardLayout> layouts() override {
        QList<KeyboardLayout> out;
        QDBusInterface controller(kFcitxService, kFcitxPath, kFcitxInterface,
                                  QDBusConnection::sessionBus());
        if (!reachable(controller))
            return out;
        controller.setTimeout(kCallTimeoutMs);

        // Names and native names of every input method fcitx5 knows.
        QHash<QString, QString> descriptions;
        const QDBusMessage all = controller.call(QStringLiteral("AvailableInputMethods"));
        if (answered(all, "fcitx5", QStringLiteral("AvailableInputMethods")) && !all.arguments().isEmpty())
            descriptions = Fcitx5Descriptions(PlainDBusValue(all.arguments().at(0)));

        // The user's current group, in its order.
        const QDBusMessage current = controller.call(QStringLiteral("CurrentInputMethodGroup"));
        if (!answered(current, "fcitx5", QStringLiteral("CurrentInputMethodGroup")) || current.arguments().isEmpty())
            return out;
        const QString group = current.arguments().at(0).toString();
        const QDBusMessage info = controller.call(QStringLiteral("InputMethodGroupInfo"), group);
        if (!answered(info, "fcitx5", QStringLiteral("InputMethodGroupInfo")) || info.arguments().size() < 2)
            return out;
        return Fcitx5GroupLayouts(PlainDBusValue(info.arguments().at(1)), descriptions);
    }

    bool activate(const KeyboardLayout& layout) override {
        const bool ok = setCurrentIM(layout.id);
        // fcitx5 switches the input context that has the focus. When no text box of ours has
        // it yet (a window that chooses its input method while it opens), the choice is made
        // again as soon as one does.
        QObject* focus = QGuiApplication::focusObject();
        const bool textFocused = focus && QGuiApplication::inputMethod() &&
                                 QGuiApplication::inputMethod()->queryFocusObject(Qt::ImEnabled, QVariant()).toBool();
        QObject::disconnect(m_pending);
        if (!textFocused && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            const QString id = layout.id;
            m_pending = QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, qGuiApp, [this, id](QObject* obj) {
                if (!obj || !QGuiApplication::inputMethod()->queryFocusObject(Qt::ImEnabled, QVariant()).toBool())
                    return;
                QObject::disconnect(m_pending);
                // Give the toolkit a moment to tell fcitx5 about the new focus.
                QTimer::singleShot(80, qGuiApp, [id] { setCurrentIM(id); });
            });
        }
        return ok;
    }

    ~Fcitx5Backend() override { QObject::disconnect(m_pending); }

private:
    static bool setCurrentIM(const QString& id) {
        QDBusInterface controller(kFcitxService, kFcitxPath, kFcitxInterface,
                                  QDBusConnection::sessionBus());
        if (!reachable(controller))
            return false;
        controller.setTimeout(kCallTimeoutMs);
        return answered(controller.call(QStringLiteral("SetCurrentIM"), id), "fcitx5",
                        QStringLiteral("SetCurrentIM ") + id);
    }

    QMetaObject::Connection m_pending;
};

class IBusBackend : public InputMethodBackend {
public:
    explicit IBusBackend(const QDBusConnection& bus) : m_bus(bus) {}
    ~IBusBackend() override { QDBusConnection::disconnectFromBus(m_bus.name()); }

    QString name() const override { return QStringLiteral("ibus"); }

    QList<KeyboardLayout> layouts() override {
        const QHash<QString, QString> descriptions =
            IBusDescriptions(PlainDBusValue(property(QStringLiteral("Engines"))));
        // The user's own list is the preloaded engines of the ibus settings; without one,
        // only the plain layout counts.
        return IBusLayouts(preloadEngines(), descriptions);
    }

    bool activate(const KeyboardLayout& layout) override {
        QDBusInterface ibus(QStringLiteral("org.freedesktop.IBus"), QStringLiteral("/org/freedesktop/IBus"),
                            QStringLiteral("org.freedesktop.IBus"), m_bus);
        ibus.setTimeout(kCallTimeoutMs);
        return answered(ibus.call(QStringLiteral("SetGlobalEngine"), layout.id), "ibus",
                        QStringLiteral("SetGlobalEngine ") + layout.id);
    }

private:
    // The engine list the user chose, from the ibus settings (gsettings).
    static QStringList preloadEngines() {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
        if (exe.isEmpty())
            return {};
        QProcess p;
        p.start(exe, {QStringLiteral("get"), QStringLiteral("org.freedesktop.ibus.general"),
                      QStringLiteral("preload-engines")});
        if (!p.waitForFinished(2000)) {
            qCWarning(lcServices, "gsettings get org.freedesktop.ibus.general preload-engines: %s",
                      p.state() == QProcess::NotRunning ? qUtf8Printable(p.errorString()) : "no answer in 2 s");
            p.kill();
            p.waitForFinished(500);
            return {};
        }
        return GSettingsStringList(QString::fromUtf8(p.readAllStandardOutput()));
    }

    QVariant property(const QString& name) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.IBus"), QStringLiteral("/org/freedesktop/IBus"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        m << QStringLiteral("org.freedesktop.IBus") << name;
        const QDBusMessage r = m_bus.call(m, QDBus::Block, kCallTimeoutMs);
        if (!answered(r, "ibus", QStringLiteral("Get ") + name) || r.arguments().isEmpty())
            return QVariant();
        return r.arguments().at(0).value<QDBusVariant>().variant();
    }

    QDBusConnection m_bus;
};

class PlainLayoutBackend : public InputMethodBackend {
public:
    QString name() const override { return QStringLiteral("none"); }
    QList<KeyboardLayout> layouts() override {
        return {KeyboardLayout{QStringLiteral("keyboard"), false, QString()}};
    }
    // Without an input-method framework the keyboard already types plain letters.
    bool activate(const KeyboardLayout&) override { return true; }
};

QString ibusAddress() {
    const QByteArray env = qgetenv("IBUS_ADDRESS");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("ibus"));
    if (exe.isEmpty())
        return QString();
    QProcess p;
    p.start(exe, {QStringLiteral("address")});
    if (!p.waitForFinished(2000)) {
        qCWarning(lcServices, "ibus address: %s",
                  p.state() == QProcess::NotRunning ? qUtf8Printable(p.errorString()) : "no answer in 2 s");
        p.kill();
        p.waitForFinished(500);
        return QString();
    }
    return IBusAddressFromOutput(QString::fromLocal8Bit(p.readAllStandardOutput()));
}

} // namespace

std::unique_ptr<InputMethodBackend> MakeFcitx5Backend() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Asking for an interface would start fcitx5: check that it runs first.
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(QString::fromLatin1(kFcitxService)).value())
        return nullptr;
    return std::make_unique<Fcitx5Backend>();
}

std::unique_ptr<InputMethodBackend> MakeIBusBackend() {
    const QString address = ibusAddress();
    if (address.isEmpty())
        return nullptr;
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("jiantu-ibus"));
    if (!bus.isConnected()) {
        qCWarning(lcServices, "could not connect to ibus at %s: %s", qUtf8Printable(address),
                  qUtf8Printable(bus.lastError().message()));
        QDBusConnection::disconnectFromBus(QStringLiteral("jiantu-ibus"));
        return nullptr;
    }
    return std::make_unique<IBusBackend>(bus);
}

std::unique_ptr<InputMethodBackend> MakePlainLayoutBackend() {
    return std::make_unique<PlainLayoutBackend>();
}

std::unique_ptr<InputMethodBackend> DetectInputMethodBackend() {
    if (auto b = MakeFcitx5Backend())
        return b;
    if (auto b = MakeIBusBackend())
        return b;
    return MakePlainLayoutBackend();
}
