// The activation hot key: the text of a combination and the grabs on the window system.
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
};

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
