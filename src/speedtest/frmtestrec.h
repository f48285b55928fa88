// The records viewer (打字成绩): the saved test results on three tabs drawn on the
// background - internal tests, external tests, and the rankings of both.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QRect>
#include <QStringList>
#include <QVector>

#include "shell/practicewindow.h"

#include "speedtest/records.h"

class DrawnButton;
class PictureBox;
class QTableWidget;

class frmTestRec : public PracticeWindow {
    Q_OBJECT
public:
    explicit frmTestRec(QWidget* parent = nullptr);

    // The selected tab, 1 to 3.
    int selectedTab() const { return m_tab; }
    void selectTab(int tab);
    // The tab whose header holds the point (window pixels), 0 for none.
    int tabAt(const QPoint& p) const;

    // The lit tab headers and the four grids.
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture3 = nullptr;
    QTableWidget* MSFG1 = nullptr;  // internal tests
    QTableWidget* MSFG2 = nullptr;  // external tests
    QTableWidget* MSFG3 = nullptr;  // ranking of internal tests
    QTableWidget* MSFG4 = nullptr;  // ranking of external tests

protected:
    void paintEvent(QPaintEvent* e) override;
    // The messages of the opening come once the window has been painted.
    void opened() override;

private:
    void FillInternalRecords();
    void FillExternalRecords();
    void FillRankings();
    void fillRecords(QTableWidget* grid, RecordsRead read);
    void fillRanking(QTableWidget* grid, const QVector<TestRecord>& rows);
    bool readOrReport(RecordsRead read, QVector<TestRecord>* rows);
    PictureBox* tabImage(int tab) const;
    // Messages raised while the grids are filled wait until the window is on the screen.
    void tell(QMessageBox::Icon icon, const QString& title, const QString& text);
    void tellPending();

    struct PendingMessage {
        QMessageBox::Icon icon;
        QString title;
        QString text;
    };
    QVector<PendingMessage> m_pending;

    // The tab headers; the selected one does not click.
    DrawnButton* m_tabButtons[3] = {};
    RecordsStore m_store;
    bool m_storeFailed = false;  // told once; the remaining grids stay empty
    int m_tab = 1;
    QRect m_backgroundRect;
    QColor m_outerColor;
};

// One grid row: the first cell, then the record's cells.
QStringList RecordRowCells(const QString& firstCell, const TestRecord& record);
