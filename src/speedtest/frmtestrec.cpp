/*
 * Reads the stored test results once, in the constructor, into four read-only grids and shows them
 * under three tabs. The two record lists are filled first, then the two rankings, and the store is
 * closed; selectTab afterwards only switches what is visible. A failed open or record read sets
 * m_storeFailed, which makes the later fill steps skip the store and leave their grids with
 * headers only. Messages raised before the window has opened wait in m_pending until opened()
 * shows them.
 */
#include "speedtest/frmtestrec.h"

#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QTableWidget>

#include "services/picturelib.h"
#include "shell/drawnbutton.h"
#include "core/messages.h"
#include "core/picturebox.h"
#include "shell/spots.h"
#include "speedtest/gridformat.h"


namespace {

const int kTabTop = 11;
const int kTabImageLefts[3] = {11, 215, 418};
const int kTabSpotLefts[3] = {12, 215, 418};
const int kRankingSize = 15;

// All four formats have the same six columns, in the order RecordRowCells delivers its cells. The
// accuracy column is right-aligned (>) in the two formats ending in 1 and centred (^) in the two
// ending in 2; the flag given to setUpGrid has to agree with that.
const QString kFormatRecords1 = QStringLiteral(
    "^ 序列 |^     用户姓名      |>      打字速度      |^录入字数|>  正确率  |^         当前时间         ");
const QString kFormatRecords2 = QStringLiteral(
    "^ 序列 |^     用户姓名      |>      打字速度      |^录入字数|^  正确率  |^         当前时间         ");
const QString kFormatRanking1 = QStringLiteral(
    "^ 名次 |^     用户姓名      |>      打字速度      |^录入字数|>  正确率  |^         当前时间         ");
const QString kFormatRanking2 = QStringLiteral(
    "^ 名次 |^     用户姓名      |>      打字速度      |^录入字数|^  正确率  |^         时间         ");

// The grid is for display only: no editing, selection or focus. It starts hidden, and selectTab
// shows it with its tab.
QTableWidget* makeGrid(QWidget* parent, const QRect& geometry) {
    auto* grid = new QTableWidget(parent);
    grid->setGeometry(geometry);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(false);
    grid->hide();
    return grid;
}

// Sets up a grid from its format string; the speed header is centred in every grid, the
// accuracy header where the column itself is right-aligned.
void setUpGrid(QTableWidget* grid, const QString& format, bool centreAccuracyHeader) {
    ApplyGridFormat(grid, format);
    SetGridHeaderAlignment(grid, 2, Qt::AlignCenter);
    if (centreAccuracyHeader)
        SetGridHeaderAlignment(grid, 4, Qt::AlignCenter);
}

}  // namespace

// Builds the six cells of one row; their order must follow the column formats, where index 2 is
// the speed and index 4 the accuracy. The first cell is a running number in the record lists and a
// rank in the rankings.
QStringList RecordRowCells(const QString& firstCell, const TestRecord& r) {
    // Cell by cell: a user name may hold a TAB (pasted, or from a records file made elsewhere).
    return {firstCell, r.userName, r.speed + QStringLiteral("字/分"), QString::number(r.wordNums),
            r.rate, ShortDateText(r.curDate) + QStringLiteral("  ") + LongTimeText(r.curTime)};
}

frmTestRec::frmTestRec(QWidget* parent) : PracticeWindow(parent) {
    setWindowTitle(QStringLiteral("打字成绩"));
    setMouseTracking(true);

    // The background draws the three tab headers at rest and the captions of the rankings.
    const QPixmap background = FormPicture(QStringLiteral("frmtestrec"));
    if (!background.isNull()) {
        m_backgroundRect = background.rect();
        // The bottom right pixel gives the colour that paintEvent continues beyond the picture.
        // Without a picture the colour stays invalid and paintEvent fills nothing.
        m_outerColor = background.toImage().pixelColor(background.width() - 1,
                                                       background.height() - 1);
        resize(background.size());
        FormCanvas::of(this)->drawPixmap(QPoint(0, 0), background);
    } else {
        resize(632, 362);
    }

    // Pointers to the members, so that the loop can create each box and store it in its own field.
    PictureBox** images[3] = {&Picture1, &Picture2, &Picture3};
    for (int i = 0; i < 3; ++i) {
        auto* box = new PictureBox(this);
        *images[i] = box;
        box->move(kTabImageLefts[i], kTabTop);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks reach the window
        box->hide();
    }
    MSFG1 = makeGrid(this, QRect(15, 40, 598, 312));
    MSFG2 = makeGrid(this, QRect(15, 38, 594, 312));
    // The third tab holds both rankings, one above the other: the upper grid ends at 56 + 137 =
    // 193 and the lower starts at 209, which leaves 16 pixels between them.
    MSFG3 = makeGrid(this, QRect(15, 56, 597, 137));
    MSFG4 = makeGrid(this, QRect(15, 209, 599, 138));

    if (!m_store.open()) {
        // Construction goes on after a failed open: the fill methods still set up the headers, and
        // the flag keeps them from reading.
        m_storeFailed = true;
        tell(QMessageBox::Warning, QStringLiteral("错误提示"),
                    QStringLiteral("无法打开打字成绩记录文件：\n%1\n%2")
                        .arg(QDir::toNativeSeparators(m_store.path()), m_store.errorText()));
    }
    FillInternalRecords();
    FillExternalRecords();
    FillRankings();
    m_store.close();  // the grids are filled once, when the window opens

    for (int i = 0; i < 3; ++i) {
        PictureBox* image = tabImage(i + 1);
        // The picture is painted before the button is made, because the button takes its size from
        // the picture box. Pictures count from 0 and tabs from 1, so bgrecord0 belongs to tab 1.
        PaintBoxBitmap(image, QStringLiteral("bgrecord%1").arg(i));
        m_tabButtons[i] = new DrawnButton(
            this, QRect(kTabSpotLefts[i], kTabTop, image->width(), image->height()));
        connect(m_tabButtons[i], &DrawnButton::clicked, this, [this, i] { selectTab(i + 1); });
    }
    // 0 stands for no tab yet; selectTab ignores a request for the tab already current, so this
    // lets the first selection take effect.
    m_tab = 0;
    selectTab(1);
}

PictureBox* frmTestRec::tabImage(int tab) const {
    switch (tab) {
    case 1: return Picture1;
    case 2: return Picture2;
    case 3: return Picture3;
    default: return nullptr;
    }
}

// Returns true only when the rows were read. The first failure is reported and remembered in
// m_storeFailed; later calls return false silently, so one broken store does not raise the same
// kind of message twice.
bool frmTestRec::readOrReport(RecordsRead read, QVector<TestRecord>* rows) {
    rows->clear();
    if (m_storeFailed)
        return false;
    if (m_store.read(read, rows))
        return true;
    m_storeFailed = true;
    tell(QMessageBox::Warning, QStringLiteral("错误提示"),
                QStringLiteral("读取打字成绩记录失败：\n%1").arg(m_store.errorText()));
    return false;
}

void frmTestRec::fillRecords(QTableWidget* grid, RecordsRead read) {
    QVector<TestRecord> rows;
    const bool ok = readOrReport(read, &rows);
    setUpGrid(grid, read == RecordsRead::InternalRecords ? kFormatRecords1 : kFormatRecords2,
              read == RecordsRead::InternalRecords);
    if (!ok || rows.isEmpty())
        return;  // headers and one empty row
    // Numbers run downwards in reading order: with three rows the first read gets 3 and the last
    // gets 1.
    int n = int(rows.size());
    for (const TestRecord& r : rows)
        AddGridRow(grid, RecordRowCells(QString::number(n--), r));
    // A grid fresh from setUpGrid has one empty row, and the records were appended after it. It is
    // removed only now that there are others, and the columns are fitted to the final contents.
    grid->removeRow(0);
    FitGridColumns(grid);
}

void frmTestRec::FillInternalRecords() { fillRecords(MSFG1, RecordsRead::InternalRecords); }

void frmTestRec::FillExternalRecords() { fillRecords(MSFG2, RecordsRead::ExternalRecords); }

// Ranks follow the order in which the rows were read; nothing is sorted here. Of 20 rows the first
// 15 are shown, as 第1名 to 第15名. The callers pass at least one row, so removing the empty first row
// never leaves the grid bare.
void frmTestRec::fillRanking(QTableWidget* grid, const QVector<TestRecord>& rows) {
    for (int i = 0; i < rows.size() && i < kRankingSize; ++i)
        AddGridRow(grid, RecordRowCells(QStringLiteral("第%1名").arg(i + 1), rows[i]));
    grid->removeRow(0);
    FitGridColumns(grid);
}

void frmTestRec::FillRankings() {
    // Both grids get their headers before anything is read, so each early return below still
    // leaves them with proper columns.
    setUpGrid(MSFG3, kFormatRanking1, true);
    setUpGrid(MSFG4, kFormatRanking2, false);
    if (m_storeFailed)
        return;  // already told

    QVector<TestRecord> rows;
    if (!m_store.read(RecordsRead::InternalRanking, &rows)) {
        tell(QMessageBox::Information, QStringLiteral("系统提示"),
                    m_store.errorText());
        return;
    }
    if (rows.isEmpty()) {
        tell(QMessageBox::Information, QStringLiteral("系统提示"),
                    QStringLiteral("没有打字记录"));
        return;
    }
    fillRanking(MSFG3, rows);

    if (!m_store.read(RecordsRead::ExternalRanking, &rows)) {
        tell(QMessageBox::Information, QStringLiteral("系统提示"),
                    m_store.errorText());
        return;
    }
    if (rows.isEmpty())
        return;
    fillRanking(MSFG4, rows);
}

// Queues the message and shows it at once only if the window has opened. The constructor's
// messages therefore wait, and appear over a visible window.
void frmTestRec::tell(QMessageBox::Icon icon, const QString& title, const QString& text) {
    m_pending.push_back({icon, title, text});
    if (hasOpened())
        tellPending();
}

void frmTestRec::tellPending() {
    // In the order raised; the window may be closed while one of them is open.
    QPointer<frmTestRec> self(this);
    while (self && !m_pending.isEmpty()) {
        // Taken off the queue and copied before it is shown, so a further call made while the
        // message is open cannot show it again, and nothing refers to the queue if the window goes
        // away.
        const PendingMessage m = m_pending.takeFirst();
        ShowMessage(this, m.icon, m.title, m.text);
    }
}

void frmTestRec::opened() { tellPending(); }

// Gives the tab number from 1 to 3 under the point, or 0 when it lies on none; selectTab ignores
// 0.
int frmTestRec::tabAt(const QPoint& p) const {
    for (int tab = 1; tab <= 3; ++tab)
        if (InsideSpot(p, m_tabButtons[tab - 1]->region()))
            return tab;
    return 0;
}

void frmTestRec::selectTab(int tab) {
    if (tab < 1 || tab > 3 || tab == m_tab)
        return;
    m_tab = tab;
    for (int i = 1; i <= 3; ++i) {
        // The current tab shows its picture over the resting header in the background, and its
        // button is disabled because there is nothing left to select.
        tabImage(i)->setVisible(i == tab);
        m_tabButtons[i - 1]->setEnabled(i != tab);
    }
    MSFG1->setVisible(tab == 1);
    MSFG2->setVisible(tab == 2);
    MSFG3->setVisible(tab == 3);
    MSFG4->setVisible(tab == 3);
}

void frmTestRec::paintEvent(QPaintEvent* e) {
    // The background picture is painted under this; the rest of a larger window continues
    // its outer colour.
    if (m_outerColor.isValid()) {
        QPainter p(this);
        // Cutting out the picture's area confines the fill to the surplus. A 600 by 350 picture in
        // a 700 by 400 window leaves a strip of 100 pixels on the right and one of 50 below.
        p.setClipRegion(QRegion(rect()).subtracted(QRegion(m_backgroundRect)));
        p.fillRect(rect(), m_outerColor);
    }
    PracticeWindow::paintEvent(e);
}
