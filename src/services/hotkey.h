// The activation hot key: a key combination that, pressed anywhere on the desktop, brings the
// main window to the front.
//
// A combination is kept as one number, modifier flags × 256 + virtual-key code, with the flags
// 1 Shift, 2 Ctrl and 4 Alt and the codes 48-57 (digits), 65-90 (letters) and 112-123 (F1 to
// F12). On X11 the key is grabbed on the root window; elsewhere (Wayland, no display) the
// combination is kept and has no effect in this session.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QKeyEvent;

namespace HotKeyFlag {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace HotKeyFlag

// The text of a combination ("Ctrl+Shift+A", "F11"), or the empty text when the key cannot
// be a hot key.
QString HotKeyText(int keyCode, int flags);
// The virtual-key code of a Qt key (0 for keys that have none here). Shift with a digit is
// taken for the US layout; VirtualKeyOfKeyEvent knows better.
int VirtualKeyOfQtKey(int qtKey);
// The virtual-key code of a key as the window system reports it: the Qt key, the key symbol
// it delivered (X11 keysym; 0 when unknown) and every key symbol the same hardware key
// carries in the keyboard map (all groups and levels; empty when unknown). The X server
// delivers Ctrl+Alt+F1 to F12 as the terminal-switch symbols XF86Switch_VT_1 to 12: they
// are F1 to F12 here. A key that carries a digit is that digit whatever Shift made of it on
// the layout in use ("!" on a US keyboard, "\"" on a German one, "1" on a French one). Without
// key symbols it is VirtualKeyOfQtKey.
int VirtualKeyOfKey(int qtKey, quint32 keySym, const QList<quint32>& keySymsOfKey);
// The same for a key event, with the key symbols of its hardware key from the window system
// (ActivationHotKey's grabber).
int VirtualKeyOfKeyEvent(const QKeyEvent& event);
// The flags of Qt keyboard modifiers.
int HotKeyFlagsOf(Qt::KeyboardModifiers modifiers);

// The window system's side of the hot key, a thin layer over X11 (tests use a double).
class KeyGrabber {
public:
    virtual ~KeyGrabber() = default;
    // Whether global keys can be grabbed in this session at all.
    virtual bool available() const = 0;
    // The hardware key codes that produce the key symbol (empty when none does).
    virtual QList<quint8> keyCodes(quint32 keySym) = 0;
    // The modifier mask NumLock sets (0 when NumLock is on no modifier).
    virtual quint16 numLockMask() = 0;
    // Grabs a key code with exactly these modifiers on the root window; false when another
    // program holds it.
    virtual bool grab(quint8 keyCode, quint16 modifiers) = 0;
    virtual void ungrab(quint8 keyCode, quint16 modifiers) = 0;
    // The key symbols of a hardware key code in the keyboard map as it is now, in the order of
    // the map (group 1's levels first); empty when unknown.
    virtual QList<quint32> keySyms(quint8 keyCode) { Q_UNUSED(keyCode); return {}; }
};

// X11 modifier masks, as the key events carry them.
namespace X11Mask {
constexpr quint16 Shift = 1;
constexpr quint16 Lock = 2;     // CapsLock
constexpr quint16 Control = 4;
constexpr quint16 Mod1 = 8;     // Alt
constexpr quint16 Mod2 = 16;    // NumLock on most keyboards
} // namespace X11Mask

// The key symbol of a virtual-key code (0 when it has none).
quint32 KeySymOfVirtualKey(int keyCode);

class HotKeyService : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Typing: a letter or digit without Ctrl or Alt, which would take the key from every
    // program (a typing tutor above all), so it is not grabbed.
    enum class Result { Set, Removed, Taken, Unavailable, Typing };

    explicit HotKeyService(std::unique_ptr<KeyGrabber> grabber);
    ~HotKeyService() override;

    // Replaces the hot key by a combination (0 removes it). Taken: another program holds the
    // key, and no hot key is set; Unavailable: no global keys in this session; Typing: a key
    // needed for typing, not grabbed.
    Result setHotKey(int value);
    int hotKey() const { return m_value; }
    bool isGrabbed() const { return !m_grabs.isEmpty(); }
    bool available() const;
    // Replaces the window system's side; the hot key is released and none is set.
    void setGrabber(std::unique_ptr<KeyGrabber> grabber);
    // The key symbols of a hardware key code (KeyGrabber::keySyms); empty without a grabber.
    QList<quint32> keySymsOfKeyCode(quint32 keyCode) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated();

private:
    void releaseAll();

    std::unique_ptr<KeyGrabber> m_grabber;
    int m_value = 0;
    quint16 m_modifiers = 0;
    QList<QPair<quint8, quint16>> m_grabs;  // key code, modifiers as grabbed
};

// The program's one hot-key service, with the X11 grabber of this session.
HotKeyService& ActivationHotKey();
// Replaces the grabber (tests use a double); nullptr restores the X11 one. The hot key is
// released first and none is set.
void SetKeyGrabber(std::unique_ptr<KeyGrabber> grabber);
