// Reading what fcitx5 and ibus answer: the input-method lists, the group, the engine list,
// the printed settings; typical replies, empty ones, and entries of the wrong shape. The
// D-Bus replies also go over a real connection to a server of the test's own, so that the
// plain values are what the frameworks' signatures arrive as.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusServer>
#include <QDBusVariant>
#include <QScopeGuard>
#include <QtTest>

#include "services/inputmethod.h"
#include "services/inputmethod_replies.h"
#include "testenv.h"

using Descriptions = QHash<QString, QString>;

namespace {

// A layout as one line, for readable comparisons.
QStringList lines(const QList<KeyboardLayout>& layouts) {
    // A plain layout is printed by its id alone, so its description takes no part in a comparison;
    // an input method prints as "wbx | Wubi 五笔字型". The order of the list is kept, which lets the
    // tests check it.
    QStringList out;
    for (const KeyboardLayout& l : layouts)
        out << l.id + (l.isInputMethod ? QStringLiteral(" | ") + l.description : QStringLiteral(" (plain)"));
    return out;
}

// One fcitx5 input method as AvailableInputMethods lists it.
QVariantList fcitxIm(const QString& unique, const QString& name, const QString& nativeName) {
    // A structure is written here as a list of its fields. Only the first three vary; the other
    // four are fixed filler, and the expected descriptions never contain them.
    return {unique, name, nativeName, QStringLiteral("icon"), QStringLiteral("label"),
            QStringLiteral("zh_CN"), true};
}

// One ibus engine description (the fields after the description are not read).
QVariantList ibusEngine(const QString& name, const QString& longName, const QString& description) {
    // The name sits at index 2, after the type name and the attachments, followed by the long name
    // and the description. This is the order the streaming operator of EngineDesc writes as well.
    return {QStringLiteral("IBusEngineDesc"), QVariantMap{}, name, longName, description,
            QStringLiteral("zh_CN"), QStringLiteral("GPL"), QStringLiteral("author"),
            QStringLiteral("icon"), QStringLiteral("us"), 0u};
}

// ---- a server speaking the frameworks' signatures -------------------------------------

struct FcitxIm {
    // The fields stand in wire order, and both operators below stream them in this order, which
    // gives the signature (ssssssb).
    QString unique, name, nativeName, icon, label, language;
    bool configurable = false;
};
// One entry of a group, (ss) on the wire: the input method's unique name and the layout set for
// it, which may be empty.
struct GroupItem {
    QString im, layout;
};
// Holds only the three fields that differ between engines. The writing operator adds the rest as
// constants, so a value read back keeps just these three.
struct EngineDesc {
    QString name, longName, description;
};

// The begin and end calls make the seven values one structure. Without them they would be
// marshalled as loose values and the list would no longer have the signature a(ssssssb).
QDBusArgument& operator<<(QDBusArgument& a, const FcitxIm& im) {
    a.beginStructure();
    a << im.unique << im.name << im.nativeName << im.icon << im.label << im.language << im.configurable;
    a.endStructure();
    return a;
}
// qDBusRegisterMetaType needs both directions, so this operator has to exist although the tests
// take the replies apart through PlainDBusValue. Fields must be read in the order they were
// written.
const QDBusArgument& operator>>(const QDBusArgument& a, FcitxIm& im) {
    a.beginStructure();
    a >> im.unique >> im.name >> im.nativeName >> im.icon >> im.label >> im.language >> im.configurable;
    a.endStructure();
    return a;
}
// Marshals to (ss); a list of these is the second value that InputMethodGroupInfo returns.
QDBusArgument& operator<<(QDBusArgument& a, const GroupItem& item) {
    a.beginStructure();
    a << item.im << item.layout;
    a.endStructure();
    return a;
}
// The counterpart needed for registering GroupItem; it reads the two strings in the same order.
const QDBusArgument& operator>>(const QDBusArgument& a, GroupItem& item) {
    a.beginStructure();
    a >> item.im >> item.layout;
    a.endStructure();
    return a;
}
// IBusEngineDesc as ibus sends it: (sa{sv}ssssssssusssssss) with its later fields.
QDBusArgument& operator<<(QDBusArgument& a, const EngineDesc& e) {
    // Eight strings follow the attachments, then the number, then seven more strings. A change in
    // the count or order here changes the signature and no longer matches the one given above.
    a.beginStructure();
    // The map has one entry, so a variant nested in the attachments also goes over the wire, where
    // the lists built by hand use an empty map.
    a << QStringLiteral("IBusEngineDesc") << QVariantMap{{QStringLiteral("k"), 1}} << e.name
      << e.longName << e.description << QStringLiteral("zh_CN") << QStringLiteral("GPL")
      << QStringLiteral("author") << QStringLiteral("icon") << QStringLiteral("us") << 0u
      << QString() << QStringLiteral("五") << QString() << QString() << QString()
      << QStringLiteral("1.0") << QString();
    a.endStructure();
    return a;
}
// The type name and the attachments are read into locals and dropped. They still have to be read,
// since the fields can only be reached in order.
const QDBusArgument& operator>>(const QDBusArgument& a, EngineDesc& e) {
    QString type;
    QVariantMap attachments;
    a.beginStructure();
    a >> type >> attachments >> e.name >> e.longName >> e.description;
    // Steps over every field after the description, whatever its type and however many there are,
    // so that the structure is left at its end.
    while (!a.atEnd())
        a.asVariant();
    a.endStructure();
    return a;
}

} // namespace

// The macro specializes a template of Qt's in the global namespace, so these lines must stay
// outside the unnamed namespace. QVariant::fromValue and the D-Bus registration rely on the types
// being known as metatypes.
Q_DECLARE_METATYPE(FcitxIm)
Q_DECLARE_METATYPE(GroupItem)
Q_DECLARE_METATYPE(EngineDesc)

class FakeFrameworks : public QObject, protected QDBusContext {
    Q_OBJECT
public slots:
    // The slot's name is the D-Bus method name, and QtDBus marshals the returned list as the
    // single value of the reply. That works only once the list type has been registered.
    QList<FcitxIm> AvailableInputMethods() {
        return {{"wbx", "Wubi", "五笔字型", "fcitx-wubi", "五", "zh_CN", true},
                {"keyboard-us", "English (US)", "", "input-keyboard", "en", "en", false},
                {"jiantu-wubi98", "五笔98 (键途)", "", "fcitx-wubi", "五", "zh_CN", true}};
    }
    // Two values: the group's default layout and its items.
    void InputMethodGroupInfo(const QString& group) {
        // The middle item has a layout of its own, "us", and the others an empty one, so both
        // forms cross the connection.
        const QList<GroupItem> items{{"keyboard-us", ""}, {"wbx", "us"}, {"jiantu-wubi98", ""}};
        // A slot's return type gives only one reply value, so the two-value reply is sent by hand.
        // Marking the reply as delayed keeps QtDBus from also sending its own empty one when the
        // slot returns.
        setDelayedReply(true);
        connection().send(message().createReply(
            QVariantList{QStringLiteral("us (%1)").arg(group), QVariant::fromValue(items)}));
    }
    // What org.freedesktop.DBus.Properties.Get answers for "Engines": a variant of av.
    QDBusVariant Engines() {
        // Each engine is wrapped in a variant of its own, which makes the list av. The variant
        // returned around it makes the reply's signature plain v, so a reader has two layers to
        // unwrap.
        QList<QDBusVariant> engines;
        for (const EngineDesc& e : {EngineDesc{"table:wubi-jidian86", "WubiJiDian86", "Table Input Method for IBus."},
                                    EngineDesc{"xkb:us::eng", "English (US)", "English (US)"}})
            engines << QDBusVariant(QVariant::fromValue(e));
        return QDBusVariant(QVariant::fromValue(engines));
    }
};

// The table-driven slots feed the readers with values built by hand. The last slot sends the same
// kinds of value over a connection and expects the same results, which ties the hand-built shapes
// to what QtDBus really delivers.
class ImRepliesTest : public QObject {
    Q_OBJECT
private slots:
    void fcitx5Descriptions_data();
    void fcitx5Descriptions();
    void fcitx5Group_data();
    void fcitx5Group();
    void ibusDescriptions_data();
    void ibusDescriptions();
    void ibusLayouts_data();
    void ibusLayouts();
    void printedSettingsAndAddress();
    void wubiChosenFromWhatWasRead_data();
    void wubiChosenFromWhatWasRead();
    void plainValuesUnwrapVariants();
    void repliesOverAConnection();
};

void ImRepliesTest::fcitx5Descriptions_data() {
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<Descriptions>("expected");
    // Name and native name are joined by a space, giving "Wubi 五笔字型". With an empty native name
    // the space is left out too, so keyboard-us gives "English (US)" with nothing after it.
    QTest::newRow("typical") << QVariant(QVariantList{
        fcitxIm("wbx", "Wubi", "五笔字型"), fcitxIm("pinyin", "Pinyin", "拼音"),
        fcitxIm("keyboard-us", "English (US)", ""), fcitxIm("jiantu-wubi98", "五笔98 (键途)", "")})
        << Descriptions{{"wbx", "Wubi 五笔字型"}, {"pinyin", "Pinyin 拼音"},
                        {"keyboard-us", "English (US)"}, {"jiantu-wubi98", "五笔98 (键途)"}};
    QTest::newRow("empty list") << QVariant(QVariantList{}) << Descriptions{};
    // An invalid QVariant stands for a call without an answer; it reads like an empty list.
    QTest::newRow("no reply") << QVariant() << Descriptions{};
    QTest::newRow("a string, not a list") << QVariant(QStringLiteral("wbx")) << Descriptions{};
    // The good entry comes last, so the row also shows that a bad entry is skipped by itself and
    // does not end the reading.
    QTest::newRow("entries of the wrong shape passed over") << QVariant(QVariantList{
        QStringLiteral("wbx"),                                         // not a structure
        QVariantList{QStringLiteral("short"), QStringLiteral("Short")},  // too few fields
        QVariantList{42, QStringLiteral("Number"), QString()},          // unique name a number
        fcitxIm("", "Nameless", ""),                                   // empty unique name
        QVariantList{QStringLiteral("odd"), QStringLiteral("Odd"), 5},  // native name a number
        fcitxIm("wbx", "Wubi", "五笔字型")})
        << Descriptions{{"wbx", "Wubi 五笔字型"}};
    // Marks the lower limit: two fields are refused in the row before, three are accepted, and the
    // missing icon, label, language and flag do not matter.
    QTest::newRow("the first three fields are enough")
        << QVariant(QVariantList{QVariantList{QStringLiteral("wbx"), QStringLiteral("Wubi"), QString()}})
        << Descriptions{{"wbx", "Wubi"}};
}

void ImRepliesTest::fcitx5Descriptions() {
    QFETCH(QVariant, reply);
    QFETCH(Descriptions, expected);
    QCOMPARE(Fcitx5Descriptions(reply), expected);
}

void ImRepliesTest::fcitx5Group_data() {
    QTest::addColumn<QVariant>("items");
    QTest::addColumn<QStringList>("expected");
    // Builds one group item as the list its (ss) structure is read into; the layout is empty
    // unless given.
    const auto item = [](const QString& im, const QString& layout = QString()) {
        return QVariant(QVariantList{im, layout});
    };
    // Ids beginning with "keyboard-" come out as plain layouts, the others as input methods. One
    // without a description, unknown-im, is kept with its id in place of the text. The layout "us"
    // given for wbx leaves no trace in the result.
    QTest::newRow("typical, in the group's order")
        << QVariant(QVariantList{item("keyboard-us"), item("wbx", "us"), item("jiantu-wubi98"), item("unknown-im")})
        << QStringList{"keyboard-us (plain)", "wbx | Wubi 五笔字型", "jiantu-wubi98 | 五笔98 (键途)",
                       "unknown-im | unknown-im"};
    QTest::newRow("empty group") << QVariant(QVariantList{}) << QStringList{};
    QTest::newRow("no reply") << QVariant() << QStringList{};
    // Skipped are an empty name, a number as name, a bare string and an empty list. The last entry
    // has no layout field and is still taken, so the name alone is enough.
    QTest::newRow("wrong shapes passed over")
        << QVariant(QVariantList{item(""), QVariantList{7, QString()}, QStringLiteral("wbx"), QVariantList{},
                                 QVariantList{QStringLiteral("keyboard-de")}})
        << QStringList{"keyboard-de (plain)"};
}

void ImRepliesTest::fcitx5Group() {
    QFETCH(QVariant, items);
    QFETCH(QStringList, expected);
    // unknown-im and keyboard-de are absent here, so a missing description must not drop an item.
    // The hash has no order, so the order of the result can come only from the items.
    const Descriptions descriptions{{"wbx", "Wubi 五笔字型"}, {"jiantu-wubi98", "五笔98 (键途)"},
                                    {"keyboard-us", "English (US)"}};
    QCOMPARE(lines(Fcitx5GroupLayouts(items, descriptions)), expected);
}

void ImRepliesTest::ibusDescriptions_data() {
    QTest::addColumn<QVariant>("engines");
    QTest::addColumn<Descriptions>("expected");
    // Long name and description are joined by a space even when they are equal, hence "English
    // (US) English (US)".
    QTest::newRow("typical") << QVariant(QVariantList{
        ibusEngine("xkb:us::eng", "English (US)", "English (US)"),
        ibusEngine("table:wubi-jidian86", "WubiJiDian86", "Table Input Method for IBus.")})
        << Descriptions{{"xkb:us::eng", "English (US) English (US)"},
                        {"table:wubi-jidian86", "WubiJiDian86 Table Input Method for IBus."}};
    QTest::newRow("empty") << QVariant(QVariantList{}) << Descriptions{};
    QTest::newRow("no property") << QVariant() << Descriptions{};
    QTest::newRow("a number, not a list") << QVariant(3) << Descriptions{};
    // Refused are an entry cut off after its name, a name that is a number, an empty name and a
    // bare string. The last engine has an empty description but keeps the joining space, so its
    // text ends in a blank, unlike the fcitx5 reading.
    QTest::newRow("wrong shapes passed over") << QVariant(QVariantList{
        QVariantList{QStringLiteral("IBusEngineDesc"), QVariantMap{}, QStringLiteral("cut-short")},
        QVariantList{QStringLiteral("IBusEngineDesc"), QVariantMap{}, 9, QStringLiteral("L"), QStringLiteral("D")},
        ibusEngine("", "Nameless", "none"),
        QStringLiteral("table:wubi-jidian86"),
        ibusEngine("table:wubi-haifeng86", "五笔海峰86", "")})
        << Descriptions{{"table:wubi-haifeng86", "五笔海峰86 "}};
}

void ImRepliesTest::ibusDescriptions() {
    QFETCH(QVariant, engines);
    QFETCH(Descriptions, expected);
    QCOMPARE(IBusDescriptions(engines), expected);
}

void ImRepliesTest::ibusLayouts_data() {
    QTest::addColumn<QStringList>("preload");
    QTest::addColumn<QStringList>("expected");
    // The result is never empty: without preloaded engines the US layout stands in.
    QTest::newRow("nothing preloaded: the US layout alone") << QStringList{} << QStringList{"xkb:us::eng (plain)"};
    // An "xkb:" engine is a plain layout even though it has a description below. pinyin has none
    // and shows its id instead.
    QTest::newRow("in the user's order")
        << QStringList{"table:jiantu-wubi98", "xkb:de::ger", "pinyin"}
        << QStringList{"table:jiantu-wubi98 | 五笔98 (键途) 五笔字型98版", "xkb:de::ger (plain)", "pinyin | pinyin"};
    // The added 五笔 lets a search for that word find a table whose own texts are in English only.
    QTest::newRow("wubi table named in English gets 五笔")
        << QStringList{"table:wubi-jidian86"}
        << QStringList{"table:wubi-jidian86 | WubiJiDian86 Table Input Method for IBus. 五笔"};
    // The description already contains 五笔, so nothing is appended and the word does not appear
    // twice.
    QTest::newRow("wubi table named in Chinese keeps its name")
        << QStringList{"table:wubi-haifeng86"} << QStringList{"table:wubi-haifeng86 | 五笔海峰86 码表"};
    // The steps combine: the missing description is first replaced by the id, then 五笔 is appended
    // to it.
    QTest::newRow("wubi table ibus does not describe") << QStringList{"table:wubi98"}
                                                       << QStringList{"table:wubi98 | table:wubi98 五笔"};
    // Being a table is not enough for the addition. Neither id contains "wubi", and both stay as
    // they are.
    QTest::newRow("other tables get nothing added") << QStringList{"table:jiantu-other", "table:cangjie5"}
                                                    << QStringList{"table:jiantu-other | table:jiantu-other",
                                                                   "table:cangjie5 | table:cangjie5"};
}

void ImRepliesTest::ibusLayouts() {
    QFETCH(QStringList, preload);
    QFETCH(QStringList, expected);
    // Engines such as table:wubi98 and pinyin are left out, so that the rows naming them exercise
    // the fallback to the id.
    const Descriptions descriptions{
        {"table:wubi-jidian86", "WubiJiDian86 Table Input Method for IBus."},
        {"table:wubi-haifeng86", "五笔海峰86 码表"},
        {"table:jiantu-wubi98", "五笔98 (键途) 五笔字型98版"},
        {"xkb:de::ger", "German German"}};
    QCOMPARE(lines(IBusLayouts(preload, descriptions)), expected);
}

void ImRepliesTest::printedSettingsAndAddress() {
    // The text is what a command prints, with its closing line break, which must not end up in the
    // last entry.
    QCOMPARE(GSettingsStringList("['xkb:us::eng', 'table:wubi-jidian86']\n"),
             (QStringList{"xkb:us::eng", "table:wubi-jidian86"}));
    // An empty list is printed with its type in front. The "@as" must not be taken for an entry.
    QCOMPARE(GSettingsStringList("@as []\n"), QStringList{});
    QCOMPARE(GSettingsStringList(""), QStringList{});
    // An error text instead of a list gives no entries, so the caller sees the same as for an
    // empty setting.
    QCOMPARE(GSettingsStringList("No such schema “org.freedesktop.ibus.general”\n"), QStringList{});

    // Only the line break is removed; the commas and equal signs inside the address belong to it.
    QCOMPARE(IBusAddressFromOutput("unix:path=/tmp/ibus-x,guid=0123\n"), QStringLiteral("unix:path=/tmp/ibus-x,guid=0123"));
    // The printed "(null)" counts as no address and is not passed on as one.
    QCOMPARE(IBusAddressFromOutput("(null)\n"), QString());
    QCOMPARE(IBusAddressFromOutput(""), QString());
}

// The descriptions read decide which input method a Wubi window of each version takes.
void ImRepliesTest::wubiChosenFromWhatWasRead_data() {
    QTest::addColumn<QList<KeyboardLayout>>("layouts");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("activated");
    // The 98 method stands before the 86 one. Taking simply the first 五笔 match would give the
    // wrong one for version 86.
    const QList<KeyboardLayout> fcitx = Fcitx5GroupLayouts(
        QVariantList{QVariantList{"keyboard-us", ""}, QVariantList{"jiantu-wubi98", ""}, QVariantList{"wbx", ""}},
        Fcitx5Descriptions(QVariantList{fcitxIm("wbx", "Wubi", "五笔字型"), fcitxIm("jiantu-wubi98", "五笔98 (键途)", "")}));
    QTest::newRow("fcitx5, 86") << fcitx << 86 << "wbx";
    QTest::newRow("fcitx5, 98") << fcitx << 98 << "jiantu-wubi98";
    // English names: the 86 table is found through the 五笔 added to it.
    const Descriptions ibusNames = IBusDescriptions(QVariantList{
        ibusEngine("table:wubi-jidian86", "WubiJiDian86", "Table Input Method for IBus."),
        ibusEngine("table:jiantu-wubi98", "五笔98 (键途)", "")});
    // Here too the 98 table comes first, so the row for 86 has to pass over it.
    const QStringList preload{"xkb:us::eng", "table:jiantu-wubi98", "table:wubi-jidian86"};
    QTest::newRow("ibus, 86") << IBusLayouts(preload, ibusNames) << 86 << "table:wubi-jidian86";
    QTest::newRow("ibus, 98") << IBusLayouts(preload, ibusNames) << 98 << "table:jiantu-wubi98";
    // With no 98 table preloaded, the 86 one is taken rather than none.
    QTest::newRow("ibus, 98 without a 98 table")
        << IBusLayouts({"xkb:us::eng", "table:wubi-jidian86"}, ibusNames) << 98 << "table:wubi-jidian86";
}

void ImRepliesTest::wubiChosenFromWhatWasRead() {
    QFETCH(QList<KeyboardLayout>, layouts);
    QFETCH(int, version);
    QFETCH(QString, activated);
    // Declared before the scope that keeps its address, so it is still alive when the scope is
    // destroyed.
    QString active;
    InputMethodsScope inputMethods(layouts, &active);
    QVERIFY(ActivateWubiInputMethod(version));
    QCOMPARE(active, activated);
}

void ImRepliesTest::plainValuesUnwrapVariants() {
    // Nested variants are opened down to the value, here one layer and then two. A value without a
    // variant comes back unchanged, and an invalid one stays invalid.
    QCOMPARE(PlainDBusValue(QVariant::fromValue(QDBusVariant(QStringLiteral("wbx")))), QVariant(QStringLiteral("wbx")));
    const QVariant nested = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(7))));
    QCOMPARE(PlainDBusValue(nested), QVariant(7));
    QCOMPARE(PlainDBusValue(QVariant(QStringList{"a"})), QVariant(QStringList{"a"}));
    QVERIFY(!PlainDBusValue(QVariant()).isValid());
}

void ImRepliesTest::repliesOverAConnection() {
    // Registration must come before the object is exported and called, because QtDBus takes the
    // signatures of slots and replies from it. Each list type is registered separately from its
    // element type.
    qDBusRegisterMetaType<FcitxIm>();
    qDBusRegisterMetaType<QList<FcitxIm>>();
    qDBusRegisterMetaType<GroupItem>();
    qDBusRegisterMetaType<QList<GroupItem>>();
    qDBusRegisterMetaType<EngineDesc>();
    qDBusRegisterMetaType<QList<QDBusVariant>>();

    // Holds the server's socket. It is declared before the server and so removed after it.
    QTemporaryDir dir;
    // With "unix:dir=" the D-Bus library picks a free socket name in the folder, so the client has
    // to ask the server for the address.
    QDBusServer server(QStringLiteral("unix:dir=") + dir.path());
    QVERIFY2(server.isConnected(), qPrintable(server.lastError().message()));
    FakeFrameworks frameworks;
    bool registered = false;
    // Runs from the event loop when the client connects. The copy is needed because registerObject
    // is not const; it refers to the same connection.
    connect(&server, &QDBusServer::newConnection, this, [&](const QDBusConnection& c) {
        QDBusConnection peer(c);
        registered = peer.registerObject(QStringLiteral("/"), &frameworks, QDBusConnection::ExportAllSlots);
    });
    QDBusConnection client = QDBusConnection::connectToPeer(server.address(), QStringLiteral("im-replies"));
    // A failing check returns from the function at once, and the guard closes the named connection
    // on that way out too.
    const auto cleanup = qScopeGuard([] { QDBusConnection::disconnectFromPeer(QStringLiteral("im-replies")); });
    QVERIFY2(client.isConnected(), qPrintable(client.lastError().message()));
    // Runs the event loop until the server side has accepted the client and exported the object. A
    // call sent earlier could find nothing at "/".
    QTRY_VERIFY(registered);

    const auto call = [&](const QString& method, const QVariantList& args = {}) {
        // There is no bus between the two ends, so the service name stays empty. The interface is
        // empty as well, and the slot is found by its method name.
        QDBusMessage m = QDBusMessage::createMethodCall(QString(), QStringLiteral("/"), QString(), method);
        m.setArguments(args);
        QDBusPendingCall pending = client.asyncCall(m, 5000);
        // The server answers from this thread's event loop, so the call is waited for here.
        (void)QTest::qWaitFor([&] { return pending.isFinished(); }, 5000);
        // If the wait ran out, the message is not a reply message, and the type check after each
        // call reports it.
        return pending.reply();
    };

    const QDBusMessage all = call(QStringLiteral("AvailableInputMethods"));
    QCOMPARE(all.type(), QDBusMessage::ReplyMessage);
    // The signature is checked before the contents: it shows that the fake server really sends a
    // list of structures.
    QCOMPARE(all.signature(), QStringLiteral("a(ssssssb)"));
    // QtDBus hands over a list of structures as a QDBusArgument. PlainDBusValue turns it into the
    // nested lists that the tables above build by hand.
    const Descriptions descriptions = Fcitx5Descriptions(PlainDBusValue(all.arguments().at(0)));
    QCOMPARE(descriptions, (Descriptions{{"wbx", "Wubi 五笔字型"}, {"keyboard-us", "English (US)"},
                                         {"jiantu-wubi98", "五笔98 (键途)"}}));

    const QDBusMessage info = call(QStringLiteral("InputMethodGroupInfo"), {QStringLiteral("默认")});
    QVERIFY2(info.type() == QDBusMessage::ReplyMessage, qPrintable(info.errorMessage()));
    QCOMPARE(info.signature(), QStringLiteral("sa(ss)"));
    // The items are the second value; the first is the group's default layout. The descriptions
    // come from the previous reply, so the two readings are joined as they are in use.
    QCOMPARE(lines(Fcitx5GroupLayouts(PlainDBusValue(info.arguments().at(1)), descriptions)),
             (QStringList{"keyboard-us (plain)", "wbx | Wubi 五笔字型", "jiantu-wubi98 | 五笔98 (键途)"}));

    const QDBusMessage engines = call(QStringLiteral("Engines"));
    QCOMPARE(engines.type(), QDBusMessage::ReplyMessage);
    QCOMPARE(engines.signature(), QStringLiteral("v"));
    // Takes off the outer variant, as reading a property does. The variant around each engine is
    // left for PlainDBusValue.
    const QVariant property = engines.arguments().at(0).value<QDBusVariant>().variant();
    QCOMPARE(IBusDescriptions(PlainDBusValue(property)),
             (Descriptions{{"table:wubi-jidian86", "WubiJiDian86 Table Input Method for IBus."},
                           {"xkb:us::eng", "English (US) English (US)"}}));
}

// The .moc file is included because classes with Q_OBJECT are defined in this source file itself;
// without it their meta-objects would be missing at link time.
QTEST_MAIN(ImRepliesTest)
#include "tst_imreplies.moc"
