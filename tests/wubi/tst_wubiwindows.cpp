// The Wubi practice window and the Wubi dictionary, driven as a user would.
#include <QtTest>

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <random>

#include "core/inputbox.h"
#include "core/settings.h"
#include "shell/frmmain.h"
#include "shell/mainwindow_access.h"
#include "testenv.h"
#include "typing.h"
#include "wubi/frmwbdict.h"
#include "wubi/frmwubi.h"
#include "wubicode/wubidata.h"
#include "wubi/wubidrill.h"
#include "wubifixtures.h"

using namespace wubitest;

namespace {

// A character is followed by pairs of a letter and a digit: the letter is a code key, the digit
// the column of the radical picture that key's cell is drawn from. 中k0h1k0 thus gives the code khk
// with cells from columns 0, 1 and 0. Expected codes and colours in the tests are worked out from
// this text, so a change here must be carried through to them.
const char kTable86[] = "中k0h1k0 民n0a1 国l0g0y0i3 人w0 工a0 吕k0h2k0 经x1c0a0g0 ";
// 吕 has another code and other columns than in the 86 text, kk instead of khk, so a lookup result
// shows which version answered.
const char kTable98[] = "中k0h1k0 国l0g0y0 人w0 吕k1k2 ";

// Scripted numbers first, then a seeded generator; counts the reseeds.
class ScriptedRandom : public WubiDrillRandom {
public:
    // Values are taken from the front and removed. A test scripts just the first draws it has to
    // know: 0.0 picks the first item of a list, a value close to 1 the last one that can be drawn.
    QList<double> script;
    int reseeds = 0;
    // Only counted: the engine keeps its state, so the number sequence does not depend on how
    // often the drill reseeds.
    void reseed() override { ++reseeds; }
    double next() override {
        if (!script.isEmpty()) return script.takeFirst();
        return m_uniform(m_engine);
    }
private:
    // The fixed seed makes the draws after the script repeatable, so a failing loop fails again at
    // the same step.
    std::mt19937 m_engine{20240601};
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};

} // namespace

class TestWubiWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }

    // The order matters: the folder and its files must exist before the tables are loaded from
    // them, and the version must be chosen in the settings before loading.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>(false);
        m_folder->writeFile("wb86.dat", QByteArray(kTable86));
        m_folder->writeFile("wb98.dat", QByteArray(kTable98));
        // An empty snapshot drops the tables an earlier test left, so LoadWubiTables() below has
        // to succeed from the files just written.
        RestoreWubiData(WubiDataSnapshot());
        Settings.WuBi.Wb86 = 1;
        Settings.SysPara.Music = 1;
        Settings.SysPara.MusicEffect = 1;
        QVERIFY(LoadWubiTables());
        // Set after loading, so these short lists are the ones in force whatever the load has put
        // there.
        useFixtureLists();
        m_sounds.emplace();
        m_activated.clear();
        setInputMethods(true);
        auto random = std::make_unique<ScriptedRandom>();
        // The unique pointer is moved away in the next line. This plain pointer lets tests fill
        // the script and read the reseed count, and is meant for use only until cleanup() takes
        // the generator out again.
        m_random = random.get();
        SetWubiDrillRandom(std::move(random));
        m_messages = std::make_unique<MessageRecorder>();
    }
    void cleanup() {
        // Everything is undone in the reverse order of init(), so the folder goes last, after the
        // recorders and the generator.
        m_messages.reset();
        SetWubiDrillRandom(nullptr);
        m_inputMethods.reset();
        m_sounds.reset();
        m_folder.reset();
    }

    // The kinds run from 0 to 8. A stored lesson is resumed if resuming is on and it names one of
    // them; 9 is just past the end and x is no number, so both fall back to kind 2, as does a
    // valid 6 with resuming off.
    void opensTheStoredDrill_data() {
        QTest::addColumn<int>("continueLast");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<int>("kind");
        QTest::newRow("resume two-character words") << 1 << "6" << 6;
        QTest::newRow("resume off") << 0 << "6" << 2;
        QTest::newRow("9") << 1 << "9" << 2;
        QTest::newRow("x") << 1 << "x" << 2;
    }
    void opensTheStoredDrill() {
        QFETCH(int, continueLast);
        QFETCH(QString, lesson);
        QFETCH(int, kind);
        Settings.WuBi.ContinueLast = qint16(continueLast);
        Settings.WuBi.Lesson = lesson;
        frmWubi* w = open();
        QCOMPARE(w->drillKind(), kind);
        // The kind really opened is written back to the settings in memory, so a stored "x" reads
        // "2" from here on.
        QCOMPARE(Settings.WuBi.Lesson, QString::number(kind));
        // The caption of the running drill is black and the other eight are blue.
        for (int k = 0; k < 9; ++k)
            QCOMPARE(label(w, QString("lblCmd%1").arg(k))->palette().color(QPalette::WindowText),
                     k == kind ? QColor(0, 0, 0) : QColor(0, 0, 192));
        QCOMPARE(w->zone(), 5);
        QVERIFY(w->findChild<QRadioButton*>("opQu5")->isChecked());
        // The background music must be the first sound started, and it must loop.
        QVERIFY(m_sounds->calls.first().path.endsWith("bg2.wav") && m_sounds->calls.first().loop);
        delete w;
    }

    void firstLevelDrillNeverShowsTheLastCharacter() {
        Settings.WuBi.Lesson = "2";
        // Close to 1, so the draw lands on the last item that can come up. The list has 25
        // characters; 经 is number 24, so the draw spans 24 of them: 0.9999999 * 24 gives index 23.
        // With all 25 in play the same number would give 主.
        m_random->script = {0.9999999};
        frmWubi* w = open();
        QCOMPARE(w->item(), QStringLiteral("经"));
        QCOMPARE(m_activated, QStringLiteral("wbx"));
        InputBox* box = answerBox(w);
        // The script is used up by now and the generator takes over. The item must be read anew in
        // each round, because a right answer at once brings up the next character.
        for (int i = 0; i < 300; ++i) {
            const QString item = w->item();
            QVERIFY(item != QStringLiteral("主"));
            CommitText(box, item);
            QVERIFY(m_sounds->calls.last().path.endsWith("type.wav"));
        }
        QVERIFY(m_random->reseeds >= 300);  // reseeded before every character
        delete w;
    }

    void radicalDrillStaysInTheChosenZone() {
        frmWubi* w = open();
        // Switching by a click on the caption takes the same path as the user. The radical drill
        // swaps the text item for a picture and shows the frame with the zone choice.
        QTest::mouseClick(label(w, "lblCmd1"), Qt::LeftButton);
        QCOMPARE(w->drillKind(), 1);
        QVERIFY(w->findChild<QWidget*>("Frame1")->isVisible());
        QVERIFY(!label(w, "text1")->isVisible());
        QTest::mouseClick(w->findChild<QRadioButton*>("opQu4"), Qt::LeftButton);
        QCOMPARE(w->zone(), 4);
        // Taken after the drill and the zone are chosen, so that only the draws of the loop below
        // are compared.
        const int reseeds = m_random->reseeds;
        InputBox* box = answerBox(w);
        auto* picture3 = w->findChild<PictureBox*>("Picture3");
        QSet<QChar> keys;
        for (int i = 0; i < 200; ++i) {
            // The key is a number from 0 for a to 24 for y, and the radical number is a column in
            // that key's row of the picture. Both are read before the key click, since a right
            // answer replaces the radical.
            const int key = w->radicalKey();
            keys.insert(QChar(u'a' + key));
            QVERIFY(w->radicalNumber() >= 0 && w->radicalNumber() < RadicalCounts.at(key));
            // The cell is shown at twice its size.
            const QImage shown = picture3->image().toImage();
            // The points lie near opposite corners of the 36 by 36 picture. As every cell of the
            // test grid has its own colour, both match only if the one right cell fills the whole
            // picture.
            QCOMPARE(shown.pixelColor(2, 2), cellColor(w->radicalNumber(), key));
            QCOMPARE(shown.pixelColor(33, 33), cellColor(w->radicalNumber(), key));
            QTest::keyClick(box, char('a' + key));
            QVERIFY(m_sounds->calls.last().path.endsWith("type.wav"));
        }
        // Zone 4 holds these five keys. Equality checks both sides: no key from another zone came
        // up, and after 200 draws none of the five is missing.
        QCOMPARE(keys, QSet<QChar>({'n', 'b', 'v', 'c', 'x'}));
        QCOMPARE(m_random->reseeds, reseeds);  // radicals draw without reseeding
        // Radicals are answered with plain letter keys, so choosing this drill has switched to the
        // ordinary keyboard layout.
        QCOMPARE(m_activated, QStringLiteral("keyboard-us"));

        // Zone 5 stands for all zones together, which the 25 different keys below confirm. The key
        // set is emptied first, or the zone 4 keys would count as drawn here.
        w->selectZone(5);
        keys.clear();
        // Many more rounds than in zone 4, because 25 keys have to turn up at least once.
        for (int i = 0; i < 2000; ++i) {
            keys.insert(QChar(u'a' + w->radicalKey()));
            QTest::keyClick(box, char('a' + w->radicalKey()));
        }
        QCOMPARE(keys.size(), 25);

        // The code display shows the rhyme of the radical's key.
        w->findChild<QCheckBox*>("chkShow")->setChecked(true);
        QCOMPARE(label(w, "Label3")->text(), KeyRhymes.at(w->radicalKey()));
        QVERIFY(!label(w, "Label1")->isVisible());
        delete w;
    }

    void rhymeAnswersAreExact() {
        Settings.WuBi.Lesson = "0";
        // The first draw picks rhyme 0. The second is used after the right answer: 0.5 * 25 is
        // 12.5, cut down to index 12.
        m_random->script = {0.0, 0.5};
        frmWubi* w = open();
        QCOMPARE(w->item(), QStringLiteral("工戈草头右框七"));
        QCOMPARE(m_activated, QStringLiteral("keyboard-us"));
        InputBox* box = answerBox(w);
        // The capital is wrong although the letter matches. A wrong answer keeps the rhyme and
        // draws nothing, so the 0.5 is still waiting in the script for the next step.
        QTest::keyClick(box, 'A');
        QVERIFY(m_sounds->calls.last().path.endsWith("cw.wav"));
        QCOMPARE(w->rhymeIndex(), 0);
        QTest::keyClick(box, 'a');  // the key press first empties the box
        QVERIFY(m_sounds->calls.last().path.endsWith("type.wav"));
        QCOMPARE(w->rhymeIndex(), 12);
        QCOMPARE(w->item(), KeyRhymes.at(12));
        delete w;
    }

    void codeDisplayShowsCodeAndRadicals() {
        Settings.WuBi.Lesson = "6";
        Settings.WuBi.CodeTip = 1;
        // Picks the first word of TwoCharWords, so 中国 has to stay at the front of the fixture
        // list.
        m_random->script = {0.0};
        frmWubi* w = open();
        QCOMPARE(w->item(), QStringLiteral("中国"));
        QVERIFY(w->findChild<QCheckBox*>("chkShow")->isChecked());
        // A two-character word takes the first two keys of each character: kh from 中 and lg from
        // 国.
        QCOMPARE(label(w, "Label3")->text(), QStringLiteral("编码：khlg"));
        QVERIFY(label(w, "Label1")->isVisible());
        const auto* picture2 = w->findChild<PictureBox*>("Picture2");
        QVERIFY(picture2->isVisible());
        // Pairs of column and row, read off the table text: k0 h1 for 中 and l0 g0 for 国. The row
        // is the key counted from a.
        const int cells[4][2] = {{0, 'k' - 'a'}, {1, 'h' - 'a'}, {0, 'l' - 'a'}, {0, 'g' - 'a'}};
        for (int s = 0; s < 4; ++s)
            QCOMPARE(slotColor(*picture2, s), cellColor(cells[s][0], cells[s][1]));

        // Unticking has to hide the code text and the radical pictures together.
        w->findChild<QCheckBox*>("chkShow")->click();
        QVERIFY(!label(w, "Label3")->isVisible() && !picture2->isVisible());
        delete w;
    }

    void switchingDrillsAndClosingStoresTheKind() {
        Settings.WuBi.Lesson = "4";
        frmWubi* w = open();
        QCOMPARE(w->drillKind(), 4);
        InputBox* box = answerBox(w);
        // A wrong answer stays in the box, so the check after the switch shows that changing the
        // drill empties it.
        CommitText(box, QStringLiteral("错"));
        QVERIFY(m_sounds->calls.last().path.endsWith("cw.wav"));
        QCOMPARE(box->text(), QStringLiteral("错"));
        QTest::mouseClick(label(w, "lblCmd6"), Qt::LeftButton);
        QCOMPARE(w->drillKind(), 6);
        QVERIFY(box->text().isEmpty());
        QVERIFY(TwoCharWords.contains(w->item()) && w->item().size() == 2);
        QCOMPARE(label(w, "text1")->text(), w->item());
        w->close();
        // Spoils the value in memory, so the 6 read below can only come from what closing the
        // window stored.
        Settings.WuBi.Lesson = "?";
        LoadSettings();
        QCOMPARE(Settings.WuBi.Lesson, QStringLiteral("6"));

        // Without resuming nothing is written.
        Settings.WuBi.ContinueLast = 0;
        // This window starts at kind 2 and is switched to 8. If closing it wrote anything, the
        // reload would give another value than the 6 stored by the first window.
        w = open();
        QTest::mouseClick(label(w, "lblCmd8"), Qt::LeftButton);
        w->close();
        LoadSettings();
        QCOMPARE(Settings.WuBi.Lesson, QStringLiteral("6"));
    }

    void keysEmptyTheAnswerBox() {
        Settings.WuBi.Lesson = "6";
        m_random->script = {0.0};
        frmWubi* w = open();
        QCOMPARE(w->item(), QStringLiteral("中国"));
        InputBox* box = answerBox(w);
        // A word typed character by character is judged after the first character; the
        // next commit replaces the judged text, as a key stroke would.
        CommitText(box, QStringLiteral("中"));
        QVERIFY(m_sounds->calls.last().path.endsWith("cw.wav"));
        CommitText(box, QStringLiteral("国"));
        QCOMPARE(box->text(), QStringLiteral("国"));
        // Backspace empties the box and is not judged.
        const int sounds = m_sounds->calls.size();
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(box->text().isEmpty());
        QCOMPARE(m_sounds->calls.size(), sounds);
        CommitText(box, QStringLiteral("中国"));
        QVERIFY(m_sounds->calls.last().path.endsWith("type.wav"));
        QCOMPARE(box->text(), QStringLiteral("中国"));  // stays until the next key
        // Shift enters no text of its own, yet like any key press it clears the answer judged
        // before.
        QTest::keyClick(box, Qt::Key_Shift);
        QVERIFY(box->text().isEmpty());
        delete w;
    }

    void missingWubiInputMethodIsReported() {
        // Replaces the list made by init() before the window opens, leaving just the ordinary
        // keyboard.
        setInputMethods(false);
        Settings.WuBi.Lesson = "0";
        frmWubi* w = open();
        // The rhyme drill is typed on the plain layout, so opening it gives no reason to complain;
        // the message comes with the first drill that needs Wubi.
        QVERIFY(m_messages->entries.isEmpty());
        QTest::mouseClick(label(w, "lblCmd2"), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("没有安装五笔输入法！")});
        QCOMPARE(m_messages->entries[0].title, QStringLiteral("错误提示"));
        QVERIFY(!w->item().isEmpty());  // the drill still runs
        delete w;
    }

    void withoutTablesTheDrillExplainsAndNeverFails() {
        // Deleting the file is not enough, since init() has already loaded it. The empty snapshot
        // removes the tables from memory, and the failed load confirms that none are left.
        QFile::remove(m_folder->file("wb86.dat"));
        RestoreWubiData(WubiDataSnapshot());
        QVERIFY(!LoadWubiTables());
        // Whatever the failed load reported is dropped, so the check at the end covers the drill
        // window alone.
        m_messages->entries.clear();
        Settings.WuBi.Lesson = "2";
        Settings.WuBi.CodeTip = 1;
        frmWubi* w = open();
        InputBox* box = answerBox(w);
        // Covers drills on characters, on words, on rhymes and on radicals. Kind 1 normally hides
        // the text item, but without tables it must show it, as the explanation naming the file
        // stands there.
        for (int kind : {2, 6, 8, 0, 1}) {
            w->selectDrill(kind);
            QVERIFY(w->item().isEmpty());
            QVERIFY2(label(w, "text1")->isVisible(), qPrintable(QString::number(kind)));
            QVERIFY(label(w, "text1")->text().contains(QStringLiteral("wb86.dat")));
            // With an empty item no answer can be right, whether it comes from an input method or
            // from a key.
            CommitText(box, QStringLiteral("a"));
            QVERIFY(m_sounds->calls.last().path.endsWith("cw.wav"));
            QTest::keyClick(box, 'a');
            QVERIFY(m_sounds->calls.last().path.endsWith("cw.wav"));
        }
        w->selectDrill(2);
        // The code display keeps its caption with nothing after it.
        QCOMPARE(label(w, "Label3")->text(), QStringLiteral("编码："));
        QVERIFY(m_messages->entries.isEmpty());
        delete w;
    }

    // Every control whole and apart, in the main window's smallest client area (a window
    // manager's title bar counted) and in larger ones; checked for every drill kind with
    // the code display on, and for both versions' rhymes.
    void everyControlFitsTheClientArea_data() {
        // Two versions by three sizes. In the narrowest area the 625 wide picture leaves 5 pixels
        // on either side.
        QTest::addColumn<int>("version");
        QTest::addColumn<QSize>("area");
        for (int version : {86, 98}) {
            QTest::addRow("%d in 635x370", version) << version << QSize(635, 370);
            QTest::addRow("%d in 643x404", version) << version << QSize(643, 404);
            QTest::addRow("%d in 1000x700", version) << version << QSize(1000, 700);
        }
    }
    void everyControlFitsTheClientArea() {
        QFETCH(int, version);
        QFETCH(QSize, area);
        // Version, tables, lists: each step builds on the one before, and all must be done before
        // the window is made.
        Settings.WuBi.Wb86 = version == 86 ? 1 : 0;
        QVERIFY(LoadWubiTables());
        useFixtureLists();
        Settings.WuBi.CodeTip = 1;
        // The window is made as a child of this host on the stack and is destroyed with it, so
        // this test has no delete.
        QWidget host;
        host.resize(area);
        frmWubi* w = version == 86 ? new frmWubi(&host) : new frmWubi98(&host);
        w->setGeometry(host.rect());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(w->hasOpened());
        // The window must accept the given area and not grow to a minimum size of its own.
        QCOMPARE(w->size(), area);
        QVERIFY(w->findChild<QCheckBox*>("chkShow")->isChecked());

        const QRect inside = w->rect();
        // True if the caption fits its label on one line, in width and in height.
        auto wholeText = [](QLabel* l) {
            return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width() &&
                   l->fontMetrics().height() <= l->contentsRect().height();
        };
        for (int kind = 0; kind < 9; ++kind) {
            QTest::mouseClick(label(w, QString("lblCmd%1").arg(kind)), Qt::LeftButton);
            QCOMPARE(w->drillKind(), kind);
            const QString where = QString("kind %1").arg(kind);
            QList<QWidget*> shown;
            // Direct children only: the zone buttons lie inside Frame1 and would count as
            // overlapping it, so they are checked separately further down. Hidden controls are
            // left out because those of other drill kinds may share the same place.
            for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c->isVisible()) shown << c;
            // Each visible control is tested against the ones after it, so each pair is compared
            // once.
            for (int i = 0; i < shown.size(); ++i) {
                const QString name = where + " " + shown[i]->objectName();
                QVERIFY2(inside.contains(shown[i]->geometry()), qPrintable(name));
                for (int j = i + 1; j < shown.size(); ++j)
                    QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                             qPrintable(name + " / " + shown[j]->objectName()));
            }
            for (int k = 0; k < 9; ++k) {
                QLabel* caption = label(w, QString("lblCmd%1").arg(k));
                QVERIFY2(caption->isVisible() && wholeText(caption), qPrintable(caption->text()));
                // The font size is pinned, so captions cannot be made to fit by shrinking them.
                QCOMPARE(caption->font().pointSizeF(), 15.75);
            }
            QLabel* image = label(w, "Image1");
            QVERIFY(image->isVisible());
            QCOMPARE(image->size(), QSize(625, 225));
            // Centred with whole pixels: in 1000 the left edge is 375 / 2, which is 187.
            QCOMPARE(image->x(), (area.width() - 625) / 2);
            QVERIFY(w->findChild<InputBox*>("Text2")->isVisible());
            QCheckBox* check = w->findChild<QCheckBox*>("chkShow");
            QVERIFY(check->width() >= check->sizeHint().width());
            QLabel* code = label(w, "Label3");
            // Even with the code display on, the rhyme drill shows no code.
            QVERIFY2(code->isVisible() == (kind != 0), qPrintable(where));
            if (kind == 1) {
                auto* picture3 = w->findChild<PictureBox*>("Picture3");
                QVERIFY(picture3->isVisible());
                QCOMPARE(picture3->size(), QSize(36, 36));
                auto* frame = w->findChild<QFrame*>("Frame1");
                QVERIFY(frame->isVisible());
                // Button positions are relative to the frame, hence the frame's own rectangle.
                for (QRadioButton* o : frame->findChildren<QRadioButton*>()) {
                    QVERIFY2(frame->rect().contains(o->geometry()), qPrintable(o->text()));
                    QVERIFY(o->width() >= o->sizeHint().width());
                }
                // The code label holds the rhyme of the radical's key: any of them fits.
                for (const QString& rhyme : KeyRhymes)
                    QVERIFY2(code->fontMetrics().horizontalAdvance(rhyme) <= code->width(),
                             qPrintable(rhyme));
            } else {
                QLabel* item = label(w, "text1");
                QVERIFY(item->isVisible());
                QCOMPARE(item->font().pointSizeF(), 24.0);
                QVERIFY(item->font().bold());
                QVERIFY2(wholeText(item), qPrintable(item->text()));
                // The drawn item is random, so the longest possible text is covered by trying all
                // rhymes, in both versions through the data rows.
                for (const QString& rhyme : KeyRhymes)
                    QVERIFY2(item->fontMetrics().horizontalAdvance(rhyme) <= item->width(),
                             qPrintable(rhyme));
            }
            // Character and word drills add the radicals: the label and the picture strip.
            if (kind >= 2) {
                QVERIFY(wholeText(code));
                QVERIFY(label(w, "Label1")->isVisible() && wholeText(label(w, "Label1")));
                QVERIFY(w->findChild<PictureBox*>("Picture2")->isVisible());
            }
        }
    }

    void dictionaryLooksUpEitherVersion() {
        auto* d = new frmWbDict;
        // The two grids differ in the blue part of the colour, so a drawn cell tells its version
        // as well as its place.
        d->findChild<PictureBox*>("pic86")->setPicture(radicalGrid(86));
        d->findChild<PictureBox*>("pic98")->setPicture(radicalGrid(98));
        auto* txtHz = d->findChild<QLineEdit*>("txtHz");
        auto* txtCode = d->findChild<QLineEdit*>("txtCode");
        auto* picZg = d->findChild<PictureBox*>("picZg");
        // The colour expected where nothing is drawn. slotColor() also returns it for a slot
        // outside the picture, so an absent cell and a blank one compare alike.
        const QColor background(255, 224, 192);
        d->show();

        QTest::keyClicks(txtHz, "ab");
        QCOMPARE(txtHz->text(), QStringLiteral("a"));  // one character at most
        txtHz->clear();
        // Looking up an empty box gives an empty code, and by the check further down no message.
        QTest::mouseClick(d->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(txtCode->text(), QString());

        txtHz->setText(QStringLiteral("吕"));
        QTest::mouseClick(d->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(txtCode->text(), QStringLiteral("khk"));
        // 吕 is k0h2k0 in the 86 text, so slot 1 holds row h, column 2.
        QCOMPARE(slotColor(*picZg, 1), cellColor(2, 'h' - 'a', 86));
        // A lookup may use the other version's tables for a moment, but the configured ones must
        // be back when it returns.
        expectConfiguredTables86();

        QTest::mouseClick(d->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        QCOMPARE(txtCode->text(), QStringLiteral("kk"));
        QCOMPARE(slotColor(*picZg, 0), cellColor(1, 'k' - 'a', 98));
        QCOMPARE(slotColor(*picZg, 1), cellColor(2, 'k' - 'a', 98));
        // The 98 code has two keys, so slot 2 must be cleared of the cell left by the three-key 86
        // lookup.
        QCOMPARE(slotColor(*picZg, 2, background), background);
        expectConfiguredTables86();

        // A first-level character: one letter, nothing drawn.
        for (const char* button : {"Command1", "Command2"}) {
            // 中 is the eleventh first-level character and therefore sits on key k. That one letter
            // wins over the full code khk of both tables.
            txtHz->setText(QStringLiteral("中"));
            QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
            QCOMPARE(txtCode->text(), QStringLiteral("k"));
            for (int s = 0; s < 4; ++s) QCOMPARE(slotColor(*picZg, s, background), background);
        }
        QVERIFY(m_messages->entries.isEmpty());

        // A practice window opened afterwards works with the configured version.
        Settings.WuBi.Lesson = "0";
        m_random->script = {0.0};
        frmWubi* w = open();
        QCOMPARE(w->item(), QStringLiteral("工戈草头右框七"));
        delete w;
        d->close();
    }

    // Opened from the main window, the drill's answer box and then the dictionary's
    // character box have the keys at once, without a click.
    void drillAndDictionaryTakeTheKeysWhenOpened() {
        frmMain main;
        main.show();
        // Keyboard focus needs an active window, so the test waits for it before running a
        // command.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        main.runCommand("mnuCh_1");
        // Waits for some focus widget first, because the comparison after it uses the pointer.
        QTRY_VERIFY(QApplication::focusWidget());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString("Text2"));
        main.runCommand("wbdict");
        QTRY_VERIFY(QApplication::focusWidget() &&
                    QApplication::focusWidget()->objectName() == "txtHz");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        auto* dict = QApplication::focusWidget()->window();
        QCOMPARE(dict->findChild<QLineEdit*>("txtHz")->text(), QString("a"));
        dict->close();
        main.close();
        // The main window is a local object about to be destroyed, so the global pointer is
        // cleared before the next test can meet it.
        SetMainWindow(nullptr);
    }

    void dictionaryWithMissingTables() {
        // The guarded pointer turns null when the dictionary is destroyed, which the last check
        // waits for.
        QPointer<frmWbDict> d = new frmWbDict;
        auto* txtHz = d->findChild<QLineEdit*>("txtHz");
        auto* txtCode = d->findChild<QLineEdit*>("txtCode");
        txtHz->setText(QStringLiteral("吕"));
        d->lookUp(86);
        QCOMPARE(txtCode->text(), QStringLiteral("khk"));

        // The version asked for is missing: its message, an empty code, the configured
        // tables still in place.
        QFile::remove(m_folder->file("wb98.dat"));
        d->lookUp(98);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("字根文件不存在")});
        // The khk of the lookup before must not stay on display.
        QCOMPARE(txtCode->text(), QString());
        expectConfiguredTables86();

        // The configured version's file vanished: the lookup works, the tables loaded before
        // stay in place and the user is told which.
        m_folder->writeFile("wb98.dat", QByteArray(kTable98));
        // Now the wanted file is there again and the configured one is gone, so the 86 tables
        // cannot be read again and must come from memory.
        QFile::remove(m_folder->file("wb86.dat"));
        m_messages->entries.clear();
        d->lookUp(98);
        QCOMPARE(txtCode->text(), QStringLiteral("kk"));
        QCOMPARE(m_messages->entries.size(), 1);
        QVERIFY(m_messages->entries[0].text.contains(QStringLiteral("wb86.dat")));
        QVERIFY(m_messages->entries[0].text.contains(QStringLiteral("继续使用查询前载入的86版码表")));
        expectConfiguredTables86();

        // Nothing was loaded before: the user is told so, and no 98 data are left behind.
        RestoreWubiData(WubiDataSnapshot());
        m_messages->entries.clear();
        d->lookUp(98);
        QCOMPARE(txtCode->text(), QStringLiteral("kk"));
        QVERIFY(m_messages->entries[0].text.contains(QStringLiteral("没有载入任何五笔码表")));
        QCOMPARE(LoadedWubiVersion(), 0);
        QVERIFY(WubiTableText.isEmpty() && KeyRhymes.isEmpty());
        // The temporary switch to 98 must not leak into the user's setting.
        QCOMPARE(Settings.WuBi.Wb86, qint16(1));

        // Asking for the configured version whose file is missing: told once.
        m_messages->entries.clear();
        // Here the wanted and the configured file are the same, so a second message about
        // restoring would repeat the first.
        d->lookUp(86);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("字根文件不存在")});
        QCOMPARE(txtCode->text(), QString());

        QTest::mouseClick(d->findChild<QPushButton*>("Command3"), Qt::LeftButton);
        QTRY_VERIFY(d.isNull());
    }

private:
    // Words are stored end to end without separators, so the length of a list must be a multiple
    // of its word length: 12 characters make six two-character words.
    void useFixtureLists() {
        Level1Chars = level1();
        Level2Chars = QStringLiteral("五于天末开下理事画现");
        Level3Chars = QStringLiteral("挨癌蔼碍隘暧鞍按案昂");
        Level4Chars = QStringLiteral("矮岸饱辈贝逼毙壁婊飑");
        TwoCharWords = QStringLiteral("中国人民工人茶具荡漾东风");
        ThreeCharWords = QStringLiteral("工商业世界观基本功劳动者董事长");
        FourCharWords = QStringLiteral("东施效颦工作人员劳民伤财莫名其妙一心一意三心二意");
    }
    void setInputMethods(bool withWubi) {
        QList<KeyboardLayout> list{{QStringLiteral("keyboard-us"), false, QString()}};
        if (withWubi) list << KeyboardLayout{QStringLiteral("wbx"), true, QStringLiteral("五笔字型")};
        // The old scope ends before the new one is made, so two never overlap. The names of
        // activated methods go into m_activated.
        m_inputMethods.reset();
        m_inputMethods.emplace(list, &m_activated);
    }
    // The caller owns the returned window. The picture is set before showing it, so the first
    // radical drawn already has the test colours. On a timeout there is just a warning, and the
    // caller's checks have to fail.
    frmWubi* open() {
        auto* w = new frmWubi;
        w->findChild<PictureBox*>("Picture1")->setPicture(radicalGrid());
        w->show();
        // The drill starts once the window has been painted.
        if (!QTest::qWaitFor([w] { return w->hasOpened(); }))
            qWarning("the Wubi window did not open");
        return w;
    }
    static QLabel* label(QWidget* w, const char* name) { return w->findChild<QLabel*>(name); }
    static QLabel* label(QWidget* w, const QString& name) { return w->findChild<QLabel*>(name); }
    static InputBox* answerBox(QWidget* w) { return w->findChild<InputBox*>("Text2"); }
    // QCOMPARE returns from this helper only: a mismatch marks the test as failed, but the caller
    // runs on.
    void expectConfiguredTables86() {
        QCOMPARE(Settings.WuBi.Wb86, qint16(1));
        QCOMPARE(LoadedWubiVersion(), 86);
        QCOMPARE(WubiTableText, QString::fromUtf8(kTable86));
        QCOMPARE(KeyRhymes.at(0), QStringLiteral("工戈草头右框七"));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::optional<SoundRecorder> m_sounds;
    // Holds a pointer to m_activated, so cleanup() ends it while that string still exists.
    std::optional<InputMethodsScope> m_inputMethods;
    QString m_activated;
    ScriptedRandom* m_random = nullptr;
};

QTEST_MAIN(TestWubiWindows)
#include "tst_wubiwindows.moc"
