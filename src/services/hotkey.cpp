/*
 * Translates between Qt keys, X key symbols and the key codes a hot key is stored with, and keeps
 * one hot key grabbed on the X root window. setHotKey turns the stored value into key codes and a
 * modifier mask and grabs every combination through the KeyGrabber; nativeEventFilter then
 * recognises the key press and emits activated(). m_grabs records what is held, so that it can be
 * given back before another key is set, the grabber is replaced or the service ends.
 */
#include "services/hotkey.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include "services/log.h"

QString HotKeyText(int keyCode, int flags) {
    QString prefix;
    if (flags & HotKeyFlag::Ctrl)
        prefix += QStringLiteral("Ctrl+");
    if (flags & HotKeyFlag::Shift)
        prefix += QStringLiteral("Shift+");
    if (flags & HotKeyFlag::Alt)
        prefix += QStringLiteral("Alt+");
    // Codes 112 to 123 are F1 to F12: 116 - 111 gives F5.
    if (keyCode >= 112 && keyCode <= 123)
        return prefix + QLatin1Char('F') + QString::number(keyCode - 111);
    if ((keyCode >= 48 && keyCode <= 57) || (keyCode >= 65 && keyCode <= 90))
        return prefix + QChar(keyCode);
    // An empty text means the code is not a supported key; setHotKey relies on this.
    return QString();
}

int VirtualKeyOfQtKey(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;  // Qt uses the same codes
    // With Shift held a digit key reports its symbol (US layout).
    static const char shiftedDigits[] = ")!@#$%^&*(";
    // The position in the string is the digit: '%' stands at index 5 and gives '5', code 53.
    for (int d = 0; d < 10; ++d)
        if (qtKey == shiftedDigits[d])
            return '0' + d;
    return 0;
}

namespace {
// X11 key symbols (X11/keysymdef.h, X11/XF86keysym.h).
constexpr quint32 kXkDigit0 = 0x30, kXkDigit9 = 0x39;
constexpr quint32 kXkF1 = 0xffbe, kXkF12 = 0xffc9;
constexpr quint32 kXf86SwitchVt1 = 0x1008fe01, kXf86SwitchVt12 = 0x1008fe0c;
} // namespace

int VirtualKeyOfKey(int qtKey, quint32 keySym, const QList<quint32>& keySymsOfKey) {
    // Function keys, also as the terminal switches Ctrl+Alt turns them into.
    if (keySym >= kXf86SwitchVt1 && keySym <= kXf86SwitchVt12)
        return 112 + int(keySym - kXf86SwitchVt1);
    // Both symbol ranges are contiguous, so the offset gives the key: 0xffc2 - 0xffbe = 4, and 112
    // + 4 is F5.
    if (keySym >= kXkF1 && keySym <= kXkF12)
        return 112 + int(keySym - kXkF1);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VirtualKeyOfQtKey(qtKey);
    // Letters and digits as delivered.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    if (keySym >= kXkDigit0 && keySym <= kXkDigit9)
        return int(keySym);
    // A digit key under Shift (or under the level it types unshifted): the digit it carries.
    for (quint32 sym : keySymsOfKey)
        if (sym >= kXkDigit0 && sym <= kXkDigit9)
            return int(sym);
    // The US table must not be used here. On a layout where Shift turns '&' into 1, the loop finds
    // 0x31 and returns 49, while the table would read '&' as 7.
    if (!keySymsOfKey.isEmpty())
        return 0;  // the keyboard map says which key this is, and it has no digit
    return VirtualKeyOfQtKey(qtKey);
}

int VirtualKeyOfKeyEvent(const QKeyEvent& event) {
    const quint32 keyCode = event.nativeScanCode();
    // X key codes fit in 8 bits. For any other scan code the list stays empty, and VirtualKeyOfKey
    // may fall back on the US table.
    const QList<quint32> syms =
        keyCode > 0 && keyCode < 256 ? ActivationHotKey().keySymsOfKeyCode(keyCode) : QList<quint32>();
    return VirtualKeyOfKey(event.key(), event.nativeVirtualKey(), syms);
}

int HotKeyFlagsOf(Qt::KeyboardModifiers modifiers) {
    int flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= HotKeyFlag::Shift;
    if (modifiers & Qt::ControlModifier)
        flags |= HotKeyFlag::Ctrl;
    if (modifiers & Qt::AltModifier)
        flags |= HotKeyFlag::Alt;
    return flags;
}

quint32 KeySymOfVirtualKey(int keyCode) {
    if (keyCode >= 112 && keyCode <= 123)
        return 0xffbe + (keyCode - 112);  // XK_F1 ...
    if (keyCode >= 48 && keyCode <= 57)
        return keyCode;                   // XK_0 ... XK_9
    // The unshifted key symbol is the lower-case letter: 65 becomes 97. Shift is carried by the
    // modifier mask instead.
    if (keyCode >= 65 && keyCode <= 90)
        return keyCode + 32;              // XK_a ... XK_z
    return 0;
}

// ---- X11 ----------------------------------------------------------------------------------

namespace {

// Talks to the X server over Qt's own connection, which it borrows and does not close; the symbol
// table is its own and freed with it.
class X11KeyGrabber : public KeyGrabber {
public:
    X11KeyGrabber() {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        m_conn = x11 ? x11->connection() : nullptr;  // null under offscreen and Wayland
        if (m_conn) {
            // Only the first screen's root window is used.
            xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
            m_root = screen ? screen->root : 0;
            m_syms = xcb_key_symbols_alloc(m_conn);
        }
    }
    ~X11KeyGrabber() override {
        if (m_syms)
            xcb_key_symbols_free(m_syms);
    }

    // grab() and ungrab() do not check this themselves, so a caller must have seen it true first.
    bool available() const override { return m_conn && m_root && m_syms; }

    QList<quint8> keyCodes(quint32 keySym) override {
        QList<quint8> codes;
        if (!available())
            return codes;
        // The list ends with XCB_NO_SYMBOL, may be null when no key matches, and is freed by the
        // caller.
        xcb_keycode_t* list = xcb_key_symbols_get_keycode(m_syms, keySym);
        for (xcb_keycode_t* c = list; c && *c != XCB_NO_SYMBOL; ++c)
            if (!codes.contains(*c))
                codes.append(*c);
        free(list);
        return codes;
    }

    quint16 numLockMask() override {
        if (!available())
            return 0;
        const QList<quint8> numLock = keyCodes(0xff7f);  // XK_Num_Lock
        quint16 mask = 0;
        xcb_get_modifier_mapping_reply_t* reply =
            xcb_get_modifier_mapping_reply(m_conn, xcb_get_modifier_mapping(m_conn), nullptr);
        if (!reply)
            return X11Mask::Mod2;
        // The map has eight rows of perModifier key codes, one for each modifier from Shift to
        // Mod5. Num Lock found in row 4 gives 1 << 4 = 16, which is Mod2; if it is in no row the
        // mask stays 0.
        const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
        const int perModifier = reply->keycodes_per_modifier;
        for (int m = 0; m < 8 && !mask; ++m)
            for (int i = 0; i < perModifier; ++i)
                if (numLock.contains(map[m * perModifier + i]))
                    mask = quint16(1 << m);
        free(reply);
        return mask;
    }

    bool grab(quint8 keyCode, quint16 modifiers) override {
        xcb_void_cookie_t cookie = xcb_grab_key_checked(m_conn, 1, m_root, modifiers, keyCode,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's answer, so a refusal is known here and not delivered later as a
        // stray event.
        xcb_generic_error_t* error = xcb_request_check(m_conn, cookie);
        const bool ok = !error;  // BadAccess: another client holds the key
        if (error)
            qCWarning(lcServices, "X could not grab key code %d with modifiers 0x%x: error %d%s", keyCode,
                      modifiers, error->error_code, error->error_code == 10 ? " (BadAccess: another program holds it)" : "");
        free(error);
        return ok;
    }

    void ungrab(quint8 keyCode, quint16 modifiers) override {
        xcb_ungrab_key(m_conn, keyCode, m_root, modifiers);
        // Without the flush the request could stay in the output buffer and the key remain
        // grabbed.
        xcb_flush(m_conn);
    }

    QList<quint32> keySyms(quint8 keyCode) override {
        QList<quint32> syms;
        if (!available())
            return syms;
        // A fresh table: the keyboard map as it is now, after any change of layout.
        xcb_key_symbols_t* table = xcb_key_symbols_alloc(m_conn);
        if (!table)
            return syms;
        const xcb_setup_t* setup = xcb_get_setup(m_conn);
        if (keyCode >= setup->min_keycode && keyCode <= setup->max_keycode) {
            // The columns hold the symbols of the key under its shift levels and groups; empty and
            // repeated ones are skipped.
            for (int column = 0; column < 8; ++column) {
                const xcb_keysym_t sym = xcb_key_symbols_get_keysym(table, keyCode, column);
                if (sym != XCB_NO_SYMBOL && !syms.contains(sym))
                    syms.append(sym);
            }
        }
        xcb_key_symbols_free(table);
        return syms;
    }

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = 0;
    xcb_key_symbols_t* m_syms = nullptr;
};

} // namespace

// ---- the service ----------------------------------------------------------------------------

HotKeyService::HotKeyService(std::unique_ptr<KeyGrabber> grabber) : m_grabber(std::move(grabber)) {
    // Without an application object no filter is installed, and key presses do not reach this
    // service.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

HotKeyService::~HotKeyService() {
    releaseAll();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool HotKeyService::available() const { return m_grabber && m_grabber->available(); }

void HotKeyService::releaseAll() {
    // m_grabs holds only combinations that were granted, so with none held the grabber is not
    // touched and may be null.
    for (const auto& g : std::as_const(m_grabs))
        m_grabber->ungrab(g.first, g.second);
    m_grabs.clear();
}

HotKeyService::Result HotKeyService::setHotKey(int value) {
    // The old key goes first whatever follows, so a call that fails leaves no hot key set.
    releaseAll();
    m_value = 0;
    m_modifiers = 0;
    if (value == 0)
        return Result::Removed;
    // The low byte is the key code and the next byte the flags: 0x0274 splits into 0x74 = 116,
    // which is F5, and flags 0x02.
    const int code = value & 0xff;
    const int flags = (value >> 8) & 0xff;
    // A grabbed letter or digit no longer reaches other programs, so it needs Ctrl or Alt; Shift
    // alone is not enough. Codes from 112 up may stand alone.
    if (code < 112 && !(flags & (HotKeyFlag::Ctrl | HotKeyFlag::Alt)))
        return Result::Typing;
    if (!available())
        return Result::Unavailable;
    const QList<quint8> codes = m_grabber->keyCodes(KeySymOfVirtualKey(code));
    if (HotKeyText(code, flags).isEmpty() || codes.isEmpty())
        return Result::Taken;  // no key of this keyboard produces it
    quint16 mods = 0;
    if (flags & HotKeyFlag::Shift) mods |= X11Mask::Shift;
    if (flags & HotKeyFlag::Ctrl) mods |= X11Mask::Control;
    if (flags & HotKeyFlag::Alt) mods |= X11Mask::Mod1;
    // The key must work whatever NumLock and CapsLock are: grab each of their states.
    const quint16 numLock = m_grabber->numLockMask();
    // X matches a grab's modifiers exactly, lock states included. With a Num Lock mask there are
    // four variants, so a symbol found on two key codes takes eight grabs.
    QList<quint16> variants{0, X11Mask::Lock};
    if (numLock && numLock != X11Mask::Lock)
        variants << numLock << quint16(numLock | X11Mask::Lock);
    for (quint8 c : codes) {
        for (quint16 v : variants) {
            // All or nothing: if the third grab is refused, the two already recorded are released.
            if (!m_grabber->grab(c, mods | v)) {
                releaseAll();
                return Result::Taken;
            }
            m_grabs.append({c, quint16(mods | v)});
        }
    }
    // Set only after the last grab succeeded, so a nonzero m_value means the whole key is held.
    m_value = value;
    m_modifiers = mods;
    return Result::Set;
}

bool HotKeyService::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_grabs.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing
    // the type.
    if ((ev->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(ev);
    // The lock states are left out of the comparison, so a press matches with Num Lock or Caps
    // Lock on.
    const quint16 relevant = X11Mask::Shift | X11Mask::Control | X11Mask::Mod1;
    for (const auto& g : std::as_const(m_grabs)) {
        if (g.first == key->detail && (key->state & relevant) == m_modifiers) {
            // The loop is left right after the signal, so a receiver may set another hot key,
            // which empties m_grabs. Returning true keeps the press from Qt.
            emit activated();
            return true;
        }
    }
    return false;
}

QList<quint32> HotKeyService::keySymsOfKeyCode(quint32 keyCode) const {
    if (!m_grabber || keyCode > 255)
        return {};
    return m_grabber->keySyms(quint8(keyCode));
}

void HotKeyService::setGrabber(std::unique_ptr<KeyGrabber> grabber) {
    // Must run while the old grabber is still there, as it made the grabs. The hot key is not set
    // again on the new one.
    releaseAll();
    m_value = 0;
    m_modifiers = 0;
    m_grabber = std::move(grabber);
}

namespace {
std::unique_ptr<HotKeyService>& serviceSlot() {
    static std::unique_ptr<HotKeyService> service;
    return service;
}
} // namespace

HotKeyService& ActivationHotKey() {
    // Made at first use. The slot is a separate function so that the exit routine can empty it
    // too.
    auto& s = serviceSlot();
    if (!s) {
        s = std::make_unique<HotKeyService>(std::make_unique<X11KeyGrabber>());
        // Released while the display connection is still open.
        qAddPostRoutine([] { serviceSlot().reset(); });
    }
    return *s;
}

void SetKeyGrabber(std::unique_ptr<KeyGrabber> grabber) {
    // A null grabber puts the X11 one back, which is how a test undoes its replacement.
    ActivationHotKey().setGrabber(grabber ? std::move(grabber) : std::make_unique<X11KeyGrabber>());
}
