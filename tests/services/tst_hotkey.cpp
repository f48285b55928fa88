// The activation hot key: the text of a combination and the grabs on the window system.
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>
#include <xcb/xcb.h>

#include "services/hotkey.h"

namespace {

// The X11 layer as a double: a keyboard where 'a' is key 38 and F11 key 95 (and 'q' has two
// keys), NumLock on Mod2, and keys other programs hold.
class RecordingGrabber : public KeyGrabber {
public:
    QList<QPair<quint8, quint16>> held;     // what this program holds now
    QList<QPair<quint8, quint16>> heldByOthers;
    QStringList calls;
    bool isAvailable = true;

    bool available() const override { return isAvailable; }
    QList<quint8> keyCodes(quint32 sym) override {
        if (sym == 'a') return {38};
        if (sym == 'q') return {24, 200};
        if (sym == 0xffbe + 10) return {95};
        if (sym == '1') return {10};
        return {};
    }
    quint16 numLockMask() override { return X11Mask::Mod2; }
    bool grab(quint8 code, quint16 mods) override {
        calls << QStringLiteral("grab %1 %2").arg(code).arg(mods);
        if (heldByOthers.contains({code, mods}))
            return false;
        held.append({code, mods});
        return true;
    }
    void ungrab(quint8 code, quint16 mods) override {
        calls << QStringLiteral("ungrab %1 %2").arg(code).arg(mods);
        held.removeAll({code, mods});
    }
    // A German keyboard map in part: key 11 is 2 " ², key 67 F1 (and the terminal switch
    // Ctrl+Alt makes of it), key 38 a A.
    QList<quint32> keySyms(quint8 code) override {
        if (code == 11) return {0x32, 0x22, 0xb2};
        if (code == 67) return {0xffbe, 0x1008fe01};
        if (code == 38) return {0x61, 0x41};
        return {};
    }
};

xcb_key_press_event_t keyPress(quint8 code, quint16 state) {
    xcb_key_press_event_t e{};
    e.response_type = XCB_KEY_PRESS;
    e.detail = code;
    e.state = state;
    return e;
}

} // namespace

class HotKeyTest : public QObject {
    Q_OBJECT
private slots:
    void hotKeyText_data();
    void hotKeyText();
    void grabsEveryLockVariantAndReleases();
    void keyHeldElsewhereIsReleasedAndReported();
    void onlyTheGrabbedCombinationActivates();
    void withoutWindowSystemNothingIsGrabbed();
    void typingKeysAreNotGrabbed();
    void keyTranslation_data();
    void keyTranslation();
    void keyEventsReadTheKeyboardMap();
};

// What the hot-key fields make of a key: the Qt key, the key symbol the X server delivered
// and the symbols of the same hardware key in the keyboard map.
void HotKeyTest::keyTranslation_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<uint>("keySym");
    QTest::addColumn<QList<uint>>("keySyms");
    QTest::addColumn<int>("virtualKey");
    const QList<uint> f1{0xffbe, 0x1008fe01};
    QTest::newRow("F1") << int(Qt::Key_F1) << 0xffbeu << f1 << 112;
    // Ctrl+Alt+F1 to F12 come as the terminal switches XF86Switch_VT_1 to 12, without a Qt key.
    QTest::newRow("Ctrl+Alt+F1: XF86Switch_VT_1") << 0 << 0x1008fe01u << f1 << 112;
    QTest::newRow("Ctrl+Alt+F5: XF86Switch_VT_5") << 0 << 0x1008fe05u << QList<uint>{0xffc2, 0x1008fe05} << 116;
    QTest::newRow("Ctrl+Alt+F12: XF86Switch_VT_12") << 0 << 0x1008fe0cu << QList<uint>{0xffc9, 0x1008fe0c} << 123;
    QTest::newRow("XF86Switch_VT_13 is not one") << 0 << 0x1008fe0du << QList<uint>{0x1008fe0d} << 0;
    QTest::newRow("F12 as a Qt key only") << int(Qt::Key_F12) << 0u << QList<uint>{} << 123;
    // Shift with a digit: the digit the key carries, on any layout.
    QTest::newRow("US Shift+1: !") << int(Qt::Key_Exclam) << 0x21u << QList<uint>{0x31, 0x21} << 49;
    QTest::newRow("US Shift+9: (") << int(Qt::Key_ParenLeft) << 0x28u << QList<uint>{0x39, 0x28} << 57;
    QTest::newRow("German Shift+2: \"") << int(Qt::Key_QuoteDbl) << 0x22u << QList<uint>{0x32, 0x22, 0xb2} << 50;
    QTest::newRow("German Shift+3: §") << int(Qt::Key_section) << 0xa7u << QList<uint>{0x33, 0xa7, 0xb3} << 51;
    QTest::newRow("German Shift+7: /") << int(Qt::Key_Slash) << 0x2fu << QList<uint>{0x37, 0x2f, 0x7b} << 55;
    QTest::newRow("German Shift+0: =") << int(Qt::Key_Equal) << 0x3du << QList<uint>{0x30, 0x3d, 0x7d} << 48;
    QTest::newRow("UK Shift+3: £") << int(Qt::Key_sterling) << 0xa3u << QList<uint>{0x33, 0xa3} << 51;
    QTest::newRow("French Shift+1: 1") << int(Qt::Key_1) << 0x31u << QList<uint>{0x26, 0x31} << 49;
    QTest::newRow("French 1 key unshifted: &") << int(Qt::Key_Ampersand) << 0x26u << QList<uint>{0x26, 0x31} << 49;
    QTest::newRow("French Shift+2: 2") << int(Qt::Key_2) << 0x32u << QList<uint>{0xe9, 0x32, 0x7e} << 50;
    QTest::newRow("Shift+A") << int(Qt::Key_A) << 0x41u << QList<uint>{0x61, 0x41} << 65;
    // Keys that carry no digit stay refused, also where the US table would have taken them.
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0x2cu << QList<uint>{0x2c, 0x3c} << 0;
    QTest::newRow("German Shift+ß: ?") << int(Qt::Key_Question) << 0x3fu << QList<uint>{0xdf, 0x3f, 0x5c} << 0;
    QTest::newRow("keypad Home (KP_7 is no digit key)") << int(Qt::Key_Home) << 0xff95u
                                                        << QList<uint>{0xff95, 0xffb7} << 0;
    QTest::newRow("German Shift+6 is &, not the US Shift+7") << int(Qt::Key_Ampersand) << 0x26u
                                                            << QList<uint>{0x36, 0x26} << 54;
    // Without a keyboard map (no X server): the US layout.
    QTest::newRow("no map: Shift+1") << int(Qt::Key_Exclam) << 0u << QList<uint>{} << 49;
    QTest::newRow("no map: Shift+0") << int(Qt::Key_ParenRight) << 0u << QList<uint>{} << 48;
    QTest::newRow("no map: a quote") << int(Qt::Key_QuoteDbl) << 0u << QList<uint>{} << 0;
    QTest::newRow("no map: nothing") << 0 << 0u << QList<uint>{} << 0;
}

void HotKeyTest::keyTranslation() {
    QFETCH(int, qtKey);
    QFETCH(uint, keySym);
    QFETCH(QList<uint>, keySyms);
    QFETCH(int, virtualKey);
    QCOMPARE(VirtualKeyOfKey(qtKey, keySym, keySyms), virtualKey);
}

// A key event carries the hardware key code and the key symbol; the symbols of the key come
// from the window system's keyboard map.
void HotKeyTest::keyEventsReadTheKeyboardMap() {
    SetKeyGrabber(std::make_unique<RecordingGrabber>());
    const QKeyEvent shift2(QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, 0x22, X11Mask::Shift,
                           QStringLiteral("\""));
    QCOMPARE(VirtualKeyOfKeyEvent(shift2), 50);
    QCOMPARE(HotKeyText(VirtualKeyOfKeyEvent(shift2), HotKeyFlagsOf(shift2.modifiers())), QString("Shift+2"));
    const QKeyEvent vt1(QEvent::KeyPress, 0, Qt::ControlModifier | Qt::AltModifier, 67, 0x1008fe01,
                        X11Mask::Control | X11Mask::Mod1);
    QCOMPARE(VirtualKeyOfKeyEvent(vt1), 112);
    QCOMPARE(HotKeyText(VirtualKeyOfKeyEvent(vt1), HotKeyFlagsOf(vt1.modifiers())), QString("Ctrl+Alt+F1"));
    // Without native codes (a key sent by a program): the Qt key.
    const QKeyEvent plain(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!"));
    QCOMPARE(VirtualKeyOfKeyEvent(plain), 49);
    SetKeyGrabber(nullptr);
}

void HotKeyTest::typingKeysAreNotGrabbed() {
    auto* x = new RecordingGrabber;
    HotKeyService service{std::unique_ptr<KeyGrabber>(x)};
    QCOMPARE(service.setHotKey('A'), HotKeyService::Result::Typing);
    QCOMPARE(service.setHotKey(256 + '1'), HotKeyService::Result::Typing);  // Shift+1 types "!"
    QVERIFY(x->calls.isEmpty());
    QCOMPARE(service.setHotKey(4 * 256 + '1'), HotKeyService::Result::Set);
    QCOMPARE(service.setHotKey(256 + 122), HotKeyService::Result::Set);  // Shift+F11
}

void HotKeyTest::hotKeyText_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("F11") << 122 << "F11";
    QTest::newRow("F1") << 112 << "F1";
    QTest::newRow("F12") << 123 << "F12";
    QTest::newRow("Ctrl+Shift+A") << 3 * 256 + 65 << "Ctrl+Shift+A";
    QTest::newRow("Alt+1") << 4 * 256 + 49 << "Alt+1";
    QTest::newRow("Ctrl+Alt+F5") << 6 * 256 + 116 << "Ctrl+Alt+F5";
    QTest::newRow("all three in order") << 7 * 256 + 90 << "Ctrl+Shift+Alt+Z";
    QTest::newRow("digit 0") << 48 << "0";
    QTest::newRow("F13 is not one") << 124 << "";
    QTest::newRow("Home is not one") << 2 * 256 + 36 << "";
    QTest::newRow("before the digits") << 47 << "";
    QTest::newRow("between digits and letters") << 64 << "";
    QTest::newRow("after the letters") << 91 << "";
    QTest::newRow("nothing") << 0 << "";
}

void HotKeyTest::hotKeyText() {
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(HotKeyText(value & 0xff, value >> 8), text);
}

void HotKeyTest::grabsEveryLockVariantAndReleases() {
    auto* x = new RecordingGrabber;
    HotKeyService service{std::unique_ptr<KeyGrabber>(x)};
    QCOMPARE(service.setHotKey(3 * 256 + 65), HotKeyService::Result::Set);  // Ctrl+Shift+A
    const quint16 mods = X11Mask::Shift | X11Mask::Control;
    QCOMPARE(x->held, (QList<QPair<quint8, quint16>>{{38, mods}, {38, quint16(mods | X11Mask::Lock)},
                                                    {38, quint16(mods | X11Mask::Mod2)},
                                                    {38, quint16(mods | X11Mask::Lock | X11Mask::Mod2)}}));
    // A new key replaces the old one; a key on two hardware keys is grabbed on both.
    QCOMPARE(service.setHotKey(4 * 256 + 'Q'), HotKeyService::Result::Set);
    QCOMPARE(x->held.size(), 8);
    for (const auto& h : x->held)
        QVERIFY(h.first != 38 && (h.second & X11Mask::Mod1));
    QCOMPARE(service.hotKey(), 4 * 256 + 'Q');
    QCOMPARE(service.setHotKey(0), HotKeyService::Result::Removed);
    QVERIFY(x->held.isEmpty());
    QVERIFY(!service.isGrabbed());
    QCOMPARE(service.setHotKey(122), HotKeyService::Result::Set);
    QCOMPARE(x->held.first(), (QPair<quint8, quint16>{95, 0}));
    // Leaving releases what is held.
    service.setGrabber(std::make_unique<RecordingGrabber>());
    QVERIFY(!service.isGrabbed());
}

void HotKeyTest::keyHeldElsewhereIsReleasedAndReported() {
    auto* x = new RecordingGrabber;
    x->heldByOthers.append({95, X11Mask::Mod2});  // F11 with NumLock on
    HotKeyService service{std::unique_ptr<KeyGrabber>(x)};
    QCOMPARE(service.setHotKey(122), HotKeyService::Result::Taken);
    QVERIFY(x->held.isEmpty());  // the variants grabbed before were let go
    QVERIFY(x->calls.contains("ungrab 95 0"));
    QCOMPARE(service.hotKey(), 0);
    // A key the keyboard does not have cannot be grabbed either.
    QCOMPARE(service.setHotKey(2 * 256 + 'Z'), HotKeyService::Result::Taken);
}

void HotKeyTest::onlyTheGrabbedCombinationActivates() {
    auto* x = new RecordingGrabber;
    HotKeyService service{std::unique_ptr<KeyGrabber>(x)};
    QSignalSpy spy(&service, &HotKeyService::activated);
    auto feed = [&](quint8 code, quint16 state) {
        xcb_key_press_event_t e = keyPress(code, state);
        return service.nativeEventFilter("xcb_generic_event_t", &e, nullptr);
    };
    QVERIFY(!feed(38, X11Mask::Control | X11Mask::Shift));  // nothing grabbed yet
    QCOMPARE(service.setHotKey(3 * 256 + 65), HotKeyService::Result::Set);
    QVERIFY(feed(38, X11Mask::Control | X11Mask::Shift));
    QVERIFY(feed(38, X11Mask::Control | X11Mask::Shift | X11Mask::Mod2 | X11Mask::Lock));
    QVERIFY(!feed(38, X11Mask::Control));
    QVERIFY(!feed(39, X11Mask::Control | X11Mask::Shift));
    xcb_key_press_event_t release = keyPress(38, X11Mask::Control | X11Mask::Shift);
    release.response_type = XCB_KEY_RELEASE;
    QVERIFY(!service.nativeEventFilter("xcb_generic_event_t", &release, nullptr));
    QCOMPARE(spy.count(), 2);
}

void HotKeyTest::withoutWindowSystemNothingIsGrabbed() {
    auto* x = new RecordingGrabber;
    x->isAvailable = false;
    HotKeyService service{std::unique_ptr<KeyGrabber>(x)};
    QCOMPARE(service.setHotKey(122), HotKeyService::Result::Unavailable);
    QVERIFY(x->calls.isEmpty());
    // The real grabber under the offscreen platform: a native interface without a connection.
    SetKeyGrabber(nullptr);
    QVERIFY(!ActivationHotKey().available());
    QCOMPARE(ActivationHotKey().setHotKey(122), HotKeyService::Result::Unavailable);
}

QTEST_MAIN(HotKeyTest)
#include "tst_hotkey.moc"
