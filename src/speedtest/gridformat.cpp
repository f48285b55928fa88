#include "speedtest/gridformat.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

static constexpr int kAlignmentRole = Qt::UserRole + 1;

QVector<GridColumn> ParseGridFormat(const QString& format) {
    QVector<GridColumn> columns;
    for (const QString& part : format.split(QLatin1Char('|'))) {
        GridColumn c{part, Qt::AlignLeft | Qt::AlignVCenter};
        if (!part.isEmpty()) {
            const QChar mark = part.at(0);
            if (mark == QLatin1Char('^'))
                c.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            else if (mark == QLatin1Char('>'))
                c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            if (mark == QLatin1Char('^') || mark == QLatin1Char('>') || mark == QLatin1Char('<'))
                c.header = part.mid(1);
        }
        columns.push_back(c);
    }
    return columns;
}

int GridColumnWidth(const QFontMetrics& metrics, const QString& header) {
    // The header's own width plus the cell's margins on both sides.
    return metrics.horizontalAdvance(header) + 10;
}

void ApplyGridFormat(QTableWidget* grid, const QString& format) {
    const QVector<GridColumn> columns = ParseGridFormat(format);
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(int(columns.size()));
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    for (int i = 0; i < columns.size(); ++i) {
        auto* item = new QTableWidgetItem(columns[i].header);
        item->setTextAlignment(columns[i].alignment);
        item->setData(kAlignmentRole, int(columns[i].alignment));
        grid->setHorizontalHeaderItem(i, item);
        grid->setColumnWidth(i, GridColumnWidth(metrics, columns[i].header));
    }
    grid->setRowCount(1);  // the grid's one initial empty row
}

void AddGridRow(QTableWidget* grid, const QString& rowText) {
    AddGridRow(grid, rowText.split(QLatin1Char('\t')));
}

void AddGridRow(QTableWidget* grid, const QStringList& cells) {
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int c = 0; c < grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(c < cells.size() ? cells[c] : QString());
        item->setFlags(Qt::ItemIsEnabled);
        if (QTableWidgetItem* header = grid->horizontalHeaderItem(c)) {
            const QVariant a = header->data(kAlignmentRole);
            item->setTextAlignment(a.isValid() ? Qt::Alignment(a.toInt())
                                               : Qt::Alignment(header->textAlignment()));
        }
        if (c == 0)  // the fixed column
            item->setBackground(grid->palette().button());
        grid->setItem(row, c, item);
    }
}

void SetGridHeaderAlignment(QTableWidget* grid, int column, Qt::Alignment alignment) {
    if (QTableWidgetItem* header = grid->horizontalHeaderItem(column))
        header->setTextAlignment(alignment);
}

void FitGridColumns(QTableWidget* grid) {
    for (int c = 0; c < grid->columnCount(); ++c) {
        int content = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = grid->item(r, c))
                content = qMax(content, GridColumnWidth(QFontMetrics(item->font()), item->text()));
        if (content > grid->columnWidth(c))
            grid->setColumnWidth(c, content);
    }
}
