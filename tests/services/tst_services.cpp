// Sound rules, input-method selection, picture library.
#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <QGuiApplication>
#include <QtTest>

#include "services/inputmethod.h"
#include "services/mediamodule.h"
#include "services/picturelib.h"
#include "services/sound.h"
#include "core/picturebox.h"
#include "core/picturecodec.h"
#include "core/settings.h"
#include "testenv.h"

// The slots run in this order in one process and share its settings, message answers, input
// methods and picture caches. Most set up what they need through scope objects.
class ServicesTest : public QObject {
    Q_OBJECT
private slots:
    void answerScopesRestoreWhatWasBefore();
    void soundSwitches();
    void soundModuleLoadsAndPlaysSafely();
    void selectInputMethod_data();
    void selectInputMethod();
    void wubiFailureMessage();
    void wubiVersionPreference_data();
    void wubiVersionPreference();
    void boxTakesTheBitmapSize();
    void unknownNameLeavesPicture();
    void missingLibraryReportedEachCall();
    void namesIgnoreCase();
    void rawPicturesRoundTrip();
    void damagedRawPicturesAreRefused_data();
    void damagedRawPicturesAreRefused();
    void startUpPicturesOutliveTheirFile();
    void libraryRewrittenInPlaceIsReadAgain();
};

// A guard takes its unused answers with it: nothing leaks into the next question.
void ServicesTest::answerScopesRestoreWhatWasBefore() {
    // Answers No to every question and records it. It stays in force below the inner guard and
    // must be back when that one ends.
    MessageRecorder outer(QMessageBox::No);
    auto ask = [] { return ShowMessage(nullptr, QMessageBox::Information, "t", "x"); };
    {
        // The guard has to be held in a variable; as a temporary it would end with this statement
        // and the outer answers would be back at once.
        const auto inner = ScopedAnswers(MessageBoxAnswers(),
                                         [](const MessageRequest&) { return QMessageBox::Yes; });
        // A next answer goes before the handler and is used up by one question: the first ask
        // gives Retry, the second gives the handler's Yes.
        MessageBoxAnswers().setNextAnswer(QMessageBox::Retry);
        QCOMPARE(ask(), QMessageBox::Retry);
        QCOMPARE(ask(), QMessageBox::Yes);
        MessageBoxAnswers().setNextAnswer(QMessageBox::Abort);  // never asked for
    }
    // Neither the inner Yes nor the unused Abort is left.
    QCOMPARE(ask(), QMessageBox::No);
    // Three questions were asked, but the two inside the block went to the inner handler, so the
    // outer recorder holds one.
    QCOMPARE(outer.entries.size(), 1);

    QString activated;
    {
        // The two scopes are nested with opposite contents: without a 五笔 method outside, with one
        // inside. The search has to fail, succeed and fail again as the inner one comes and goes.
        InputMethodsScope none(TestLayouts(false));
        QVERIFY(!SelectInputMethod(QStringLiteral("五笔")));
        {
            InputMethodsScope wubi(TestLayouts(true), &activated);
            QVERIFY(SelectInputMethod(QStringLiteral("五笔")));
        }
        QVERIFY(!SelectInputMethod(QStringLiteral("五笔")));
    }
    // Only the inner scope was given the string, and it keeps its value after that scope has
    // ended.
    QCOMPARE(activated, QStringLiteral("wbx"));
}

// The sound module is found from the test program's place, as the program finds it; its
// player takes missing files, folders and junk quietly, and the same file again.
void ServicesTest::soundModuleLoadsAndPlaysSafely() {
    // Checked for null before the version is read, and the version is compared before a function
    // of the table is called.
    const MediaApi* media = Media();
    QVERIFY(media);
    QCOMPARE(media->version, kMediaApiVersion);
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.wav"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The first four bytes are those of a wave file, so the junk is recognized only further in.
    junk.write("RIFF not really a wave");
    junk.close();
    // The player created by the module belongs to the caller, here to the unique_ptr.
    std::unique_ptr<SoundPlayer> player(media->newSoundPlayer());
    QVERIFY(player);
    // Each path is played once and then looped, eight calls in all, and the junk file comes twice
    // in a row. Nothing is compared: the test passes if no call crashes or hangs.
    for (const QString& path : {dir.filePath("missing.wav"), dir.path(), junk.fileName(), junk.fileName()}) {
        player->play(path, false);
        player->play(path, true);
    }
    player->stop();
    // Delivers what the calls have queued while the player still exists.
    QCoreApplication::processEvents();
}

void ServicesTest::soundSwitches() {
    TestProgramFolder folder(false);
    SoundRecorder sounds;
    // A reference, so clearing it empties the recorder's own list, and each part below counts from
    // zero.
    QVector<RecordingSoundPlayer::Call>& log = sounds.calls;

    // Both switches start on. Each later part changes just one of them, so the earlier values
    // carry over.
    Settings.SysPara.Music = 1;
    Settings.SysPara.MusicEffect = 1;
    // A bare file name is looked up in the program's music folder, and music is played as a loop.
    PlayMusic("bg2.wav");
    QCOMPARE(log.size(), 1);
    QVERIFY(log[0].loop);
    QVERIFY(log[0].path.endsWith("/music/bg2.wav"));
    // The backslash in the name becomes a slash: "sound\\type.wav" ends up as
    // /music/sound/type.wav. One call is logged, with no separate stop before it.
    PlayEffect("sound\\type.wav");  // the player stops the loop to play the effect
    QCOMPARE(log.size(), 2);
    QVERIFY(!log[1].loop);
    QVERIFY(log[1].path.endsWith("/music/sound/type.wav"));

    // Effects off: an effect request stops the music instead.
    log.clear();
    // Music stays switched on here, so the stop comes from the effect request alone.
    Settings.SysPara.MusicEffect = 0;
    PlayEffect("sound\\cw.wav");
    QCOMPARE(log.size(), 1);
    QVERIFY(log[0].stop);

    // Music off: PlayMusic silences whatever plays.
    log.clear();
    Settings.SysPara.Music = 0;
    PlayMusic("bgapple.wav");
    QCOMPARE(log.size(), 1);
    QVERIFY(log[0].stop);

    // The key-sound hook never ends another sound.
    log.clear();
    // The switch is on and still neither a play nor a stop is logged.
    Settings.SysPara.MusicKey = 1;
    PlayKeySound('a', 1);
    QVERIFY(log.isEmpty());
}

// An empty "activated" means that nothing was switched. It goes with found being false.
void ServicesTest::selectInputMethod_data() {
    QTest::addColumn<QList<KeyboardLayout>>("layouts");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("activated");
    const KeyboardLayout de{"keyboard-de", false, {}};
    const KeyboardLayout us{"keyboard-us", false, {}};
    const KeyboardLayout pinyin{"pinyin", true, "Pinyin 拼音"};
    const KeyboardLayout wubi{"wbx", true, "Wubi 五笔字型"};
    QTest::newRow("wubi found") << QList<KeyboardLayout>{us, pinyin, wubi} << "五笔" << true << "wbx";
    QTest::newRow("no wubi") << QList<KeyboardLayout>{us, pinyin} << "五笔" << false << "";
    // "English" is matched by kind, not by description: pinyin is passed over as an input method,
    // and of the plain layouts the first in the list wins, the German one before the US one.
    QTest::newRow("first plain layout counts as English") << QList<KeyboardLayout>{pinyin, de, us} << "English" << true << "keyboard-de";
    QTest::newRow("case-sensitive") << QList<KeyboardLayout>{pinyin, us} << "english" << false << "";
    // Ten fillers, im0 to im9, put the 五笔 entry in eleventh place.
    QList<KeyboardLayout> eleven;
    for (int i = 0; i < 10; ++i)
        eleven << KeyboardLayout{QString("im%1").arg(i), true, "Pinyin"};
    eleven << wubi;
    QTest::newRow("eleventh never considered") << eleven << "五笔" << false << "";
    // Taking away im0 moves the 五笔 entry to tenth place, the last one searched. The two rows pin
    // the limit from both sides.
    eleven.removeAt(0);
    QTest::newRow("tenth is considered") << eleven << "五笔" << true << "wbx";
}

void ServicesTest::selectInputMethod() {
    QFETCH(QList<KeyboardLayout>, layouts);
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, activated);
    // Starts empty and is written only on activation, so comparing it also shows that a failed
    // search switched nothing.
    QString active;
    InputMethodsScope inputMethods(layouts, &active);
    QCOMPARE(SelectInputMethod(text), found);
    QCOMPARE(active, activated);
}

void ServicesTest::wubiFailureMessage() {
    // A single plain layout leaves no 五笔 method to find.
    InputMethodsScope inputMethods(QList<KeyboardLayout>{{"keyboard-us", false, {}}});
    MessageRecorder messages;
    QVERIFY(!SelectWubiInputMethod(nullptr));
    // One failure gives exactly one message. SelectInputMethod only returns false; it is this
    // function that tells the user.
    QCOMPARE(messages.entries.size(), 1);
    QCOMPARE(messages.entries[0].text, QString("没有安装五笔输入法！"));
    QCOMPARE(messages.entries[0].title, QString("错误提示"));
    QCOMPARE(messages.entries[0].icon, QMessageBox::Critical);
}

void ServicesTest::wubiVersionPreference_data() {
    QTest::addColumn<QList<KeyboardLayout>>("layouts");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("activated");
    const KeyboardLayout us{"keyboard-us", false, {}};
    const KeyboardLayout wbx{"wbx", true, "Wubi 五笔字型"};
    const KeyboardLayout wb98{"jiantu-wubi98", true, "五笔98 (键途)"};
    const KeyboardLayout ibus98{"table:jiantu-wubi98", true, "五笔98 (键途) 五笔字型98版"};
    const KeyboardLayout pinyin98{"py98", true, "Pinyin 98 拼音"};
    // For 98 an entry with both 五笔 and 98 in its texts is preferred, even if another 五笔 one comes
    // earlier.
    QTest::newRow("98 taken over an earlier 86") << QList<KeyboardLayout>{us, wbx, wb98} << 98 << "jiantu-wubi98";
    QTest::newRow("98 falls back to any wubi") << QList<KeyboardLayout>{us, wbx} << 98 << "wbx";
    // The pinyin entry has 98 in its name but no 五笔, so it does not count and the search falls
    // back to wbx.
    QTest::newRow("98 needs wubi, not just 98") << QList<KeyboardLayout>{pinyin98, wbx} << 98 << "wbx";
    QTest::newRow("ibus 98 table") << QList<KeyboardLayout>{us, ibus98} << 98 << "table:jiantu-wubi98";
    // For 86 an entry naming 98 is passed over as long as another 五笔 one follows.
    QTest::newRow("86 passes over an earlier 98") << QList<KeyboardLayout>{us, wb98, wbx} << 86 << "wbx";
    // The preference is not a requirement: a 五笔 method of the other version is better than none.
    QTest::newRow("86 takes the 98 one when alone") << QList<KeyboardLayout>{us, wb98} << 86 << "jiantu-wubi98";
    QTest::newRow("none") << QList<KeyboardLayout>{us, pinyin98} << 98 << "";
    // The finished list is us, wbx, im0 to im8 and then wb98. The 98 entry lies past the tenth
    // place and wbx within it, so the fallback is taken.
    QList<KeyboardLayout> late{us};
    for (int i = 0; i < 9; ++i)
        late << KeyboardLayout{QString("im%1").arg(i), true, "Pinyin"};
    late.insert(1, wbx);
    late << wb98;  // eleventh: the platform never hands it over
    QTest::newRow("98 beyond the tenth not seen") << late << 98 << "wbx";
}

void ServicesTest::wubiVersionPreference() {
    QFETCH(QList<KeyboardLayout>, layouts);
    QFETCH(int, version);
    QFETCH(QString, activated);
    QString active;
    InputMethodsScope inputMethods(layouts, &active);
    MessageRecorder messages;
    // The result is true whenever something was activated, also after a fallback to the other
    // version.
    QCOMPARE(SelectWubiInputMethod(nullptr, version), !activated.isEmpty());
    QCOMPARE(active, activated);
    // A fallback is silent; the message comes only when there is no 五笔 method at all.
    QCOMPARE(messages.entries.size(), activated.isEmpty() ? 1 : 0);
}

void ServicesTest::boxTakesTheBitmapSize() {
    TestProgramFolder folder;
    MessageRecorder messages;
    PictureBox box;
    // Starts at a size other than the picture's, so the comparison below can pass only if painting
    // resized the box.
    box.resize(400, 300);
    PaintBoxBitmap(&box, "ready");
    QCOMPARE(box.size(), QSize(282, 45));
    QCOMPARE(box.image().size(), QSize(282, 45));
    QVERIFY(messages.entries.isEmpty());
}

void ServicesTest::unknownNameLeavesPicture() {
    TestProgramFolder folder;
    MessageRecorder messages;
    PictureBox box;
    PaintBoxBitmap(&box, "led");
    // Kept as a QImage, because pixmaps cannot be compared pixel by pixel.
    const QImage before = box.image().toImage();
    // A name the library does not hold leaves the box as it was and is not reported, unlike a
    // missing library.
    PaintBoxBitmap(&box, "no-such-picture");
    QCOMPARE(box.image().toImage(), before);
    QVERIFY(messages.entries.isEmpty());
}

void ServicesTest::missingLibraryReportedEachCall() {
    // Made without the picture library, which is copied in further down.
    TestProgramFolder folder(false);
    MessageRecorder messages;
    PictureBox box;
    QWidget window;
    PaintBoxBitmap(&box, "led");
    PaintFormBitmap(&window, "ready");
    // Two calls give two messages: the first failure does not silence the second, whether a box or
    // a window is painted.
    QCOMPARE(messages.entries.size(), 2);
    QCOMPARE(messages.entries[0].text, QString("mybmp.dll文件不存在！"));
    QCOMPARE(messages.entries[0].title, QString("错误信息"));
    QCOMPARE(messages.entries[1].text, QString("mybmp.dll文件不存在！"));
    QVERIFY(!QGuiApplication::overrideCursor());  // the normal pointer is back
    // The library appearing later is picked up.
    folder.copyFromProgram("mybmp.dll");
    PaintBoxBitmap(&box, "led");
    // The count is unchanged, so the earlier failure was not remembered once the file was there.
    QCOMPARE(messages.entries.size(), 2);
    QVERIFY(!box.image().isNull());
}

void ServicesTest::namesIgnoreCase() {
    TestProgramFolder folder;
    // Without this check two empty pixmaps would compare equal below and hide a failed lookup.
    QVERIFY(!LibraryBitmap("YRN").isNull());
    QCOMPARE(LibraryBitmap("yrn").toImage(), LibraryBitmap("YrN").toImage());
}

namespace {
QImage sample(QImage::Format format) {
    QImage img(7, 5, format);
    // A new QImage has undefined pixels, so it is filled before painting. The rectangles do not
    // cover everything: pixel (6, 0), for one, keeps the fill.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(0, 0, 4, 3, QColor(200, 30, 90));
    // Overlaps the first rectangle in columns 2 to 3 and rows 1 to 2, where the half-transparent
    // green is blended over the red.
    p.fillRect(2, 1, 5, 4, QColor(20, 180, 60, 128));
    return img;
}
} // namespace

void ServicesTest::rawPicturesRoundTrip() {
    // An opaque picture and one with half-transparent pixels keep every pixel and whether
    // they are opaque.
    for (const QImage& img : {sample(QImage::Format_RGB32), sample(QImage::Format_ARGB32)}) {
        // Must stay alive and unchanged while the pointer below is used, since that points into
        // it.
        const QByteArray bytes = EncodeRawPicture(img);
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        QVERIFY(IsRawPicture(data, bytes.size()));
        const QImage back = DecodeRawPicture(data, bytes.size());
        QCOMPARE(back.size(), img.size());
        QCOMPARE(back.hasAlphaChannel(), img.hasAlphaChannel());
        // Both sides are brought to one format first, so only the pixels count and not the format
        // the decoder chose.
        QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), img.convertToFormat(QImage::Format_ARGB32));
    }
    // An empty picture encodes to no bytes at all, not to a header without pixels.
    QVERIFY(EncodeRawPicture(QImage()).isEmpty());
    // A PNG file is no plain-pixel picture; a plain-pixel one is no PNG.
    QTemporaryDir dir;
    const QString png = dir.filePath("a.png");
    QVERIFY(sample(QImage::Format_RGB32).save(png, "PNG"));
    QFile f(png);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = f.readAll();
    QVERIFY(!IsRawPicture(reinterpret_cast<const uchar*>(pngBytes.constData()), pngBytes.size()));
    QCOMPARE(ReadPngPicture(png).size(), QSize(7, 5));
    // The name ends in .png but the contents are plain pixels; the PNG reader goes by the contents
    // and refuses it.
    const QString raw = dir.filePath("b.png");
    QFile r(raw);
    QVERIFY(r.open(QIODevice::WriteOnly));
    r.write(EncodeRawPicture(sample(QImage::Format_RGB32)));
    // Closing writes out what is still buffered, so the reader below sees the whole file.
    r.close();
    QVERIFY(ReadPngPicture(raw).isNull());
}

void ServicesTest::damagedRawPicturesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Each row damages a fresh copy of this valid picture in one place, so a refusal can be traced
    // to that change.
    const QByteArray good = EncodeRawPicture(sample(QImage::Format_RGB32));
    // Overwrites four bytes with a little-endian number. The rows use it for the width at offset 8
    // and the height at offset 12.
    auto with = [&](int at, quint32 value) {
        QByteArray b = good;
        qToLittleEndian<quint32>(value, b.data() + at);
        return b;
    };
    // Overwrites a single byte, for the fields at offsets 4 to 6.
    auto withByte = [&](int at, char value) {
        QByteArray b = good;
        b[at] = value;
        return b;
    };
    // The header takes 16 bytes; what is left here promises pixels that do not follow.
    QTest::newRow("header only") << good.left(16);
    QTest::newRow("shorter than the header") << good.left(9);
    QTest::newRow("last pixel cut") << good.left(good.size() - 1);
    // The length has to fit exactly: a byte too many is refused just as one too few.
    QTest::newRow("a byte too many") << good + 'x';
    QTest::newRow("no width") << with(8, 0);
    QTest::newRow("no height") << with(12, 0);
    QTest::newRow("width past the limit") << with(8, 100000);
    // With the height of 5 the product is 0x140000005, of which 32 bits keep only 0x40000005. A
    // size check done in 32 bits would work with the wrong number.
    QTest::newRow("sides whose product wraps") << with(8, 0x40000001u);
    QTest::newRow("unknown version") << withByte(4, 2);
    QTest::newRow("unknown kind") << withByte(5, 7);
    QTest::newRow("reserved bytes set") << withByte(6, 1);
}

void ServicesTest::damagedRawPicturesAreRefused() {
    QFETCH(QByteArray, bytes);
    // Damage is answered with a null image.
    QVERIFY(DecodeRawPicture(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()).isNull());
}

void ServicesTest::startUpPicturesOutliveTheirFile() {
    // The pictures the program shows while it starts, in the sizes the windows are laid out for.
    QPixmap splash;
    // Declared outside the block, because both the picture and its bytes are compared after the
    // folder is gone.
    QByteArray pixelsWhileMapped;
    {
        TestProgramFolder folder;
        // Empties the caches, so that the pictures are read from this folder and not taken over
        // from an earlier test.
        ResetPictureCaches();
        splash = FormPicture("splash");
        const QImage img = splash.toImage();
        // The bytes are copied here. Wrapping them without a copy would leave a pointer into img,
        // which ends with the block.
        pixelsWhileMapped = QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        QCOMPARE(splash.size(), QSize(391, 181));
        QCOMPARE(FormPicture("mainbg").size(), QSize(643, 402));
        QCOMPARE(FormPicture("appicon").size(), QSize(64, 64));
        QCOMPARE(FormPicture("tb_wubi").size(), QSize(32, 32));
        QCOMPARE(FormPicture("about").size(), QSize(392, 180));  // a PNG one beside them
    }
    // The file is gone and let go of; the picture read from it is whole.
    ResetPictureCaches();
    // Converted anew after the caches were emptied. If the pixmap still depended on the file's
    // memory, this would show other bytes or crash.
    const QImage img = splash.toImage();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()), pixelsWhileMapped);
}

void ServicesTest::libraryRewrittenInPlaceIsReadAgain() {
    // The library is in use when it is overwritten, shorter and damaged, in the same file: the
    // next picture asked for finds it changed and reports it, instead of reading the old bytes.
    TestProgramFolder folder;
    ResetPictureCaches();
    MessageRecorder messages;
    PictureBox box;
    // Brings the library into use before it is changed.
    PaintBoxBitmap(&box, "led");
    QVERIFY(!box.image().isNull());
    const QString path = folder.file("mybmp.dll");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The first 64 bytes are kept, so the start of the file still looks right and only the place
    // of the tree is wrong.
    QByteArray damaged = f.read(64);
    qToBigEndian<quint32>(0x7FFFFFF0, damaged.data() + 8);  // the tree far past the end
    QVERIFY(f.resize(0));
    // Reading has moved the position to 64, and cutting the file does not bring it back. Without
    // the seek the bytes would be written behind a gap of zeros.
    QVERIFY(f.seek(0));
    QCOMPARE(f.write(damaged), qint64(damaged.size()));
    // Sets the time ahead, so the file looks changed even if both versions were written within one
    // step of the file clock. The file must still be open for this.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    // Asks for a picture not shown before in this test, so it cannot be answered from one already
    // read.
    PaintBoxBitmap(&box, "cnchar");
    // Exactly one message, with a text other than the one for a missing file.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("图片库 mybmp.dll 无法读取，文件可能已损坏。")});
    // Later lookups get an empty picture too, not one from the old contents.
    QVERIFY(LibraryBitmap("yrn").isNull());
}

QTEST_MAIN(ServicesTest)
#include "tst_services.moc"
