// Grid columns from a format string of the form "^序号|<姓名|>速度":
// "|" separates the columns; each column's text is its header, spaces included, and the
// header's width sets the column's width; a leading "^" centres the column, ">" aligns it
// right and "<" left (the default).
#pragma once

#include <QString>
#include <QVector>
#include <Qt>

class QFontMetrics;
class QTableWidget;

struct GridColumn {
    QString header;          // the text without its alignment mark
    Qt::Alignment alignment; // of the column's cells and, unless changed, of its header
};

QVector<GridColumn> ParseGridFormat(const QString& format);

// Width in pixels of a column whose header is text, in the grid's font.
int GridColumnWidth(const QFontMetrics& metrics, const QString& header);

// Sets up a grid from a format string: one fixed header row (the horizontal header), the
// columns with their headers, widths and alignments, and one empty row. Column 0 is the
// grid's fixed column. Any earlier content is dropped.
void ApplyGridFormat(QTableWidget* grid, const QString& format);

// Appends a row given as one text with the cells separated by TAB characters, aligned as
// the grid's columns.
void AddGridRow(QTableWidget* grid, const QString& rowText);
// Appends a row given cell by cell; a cell's text may hold any character, TAB included.
void AddGridRow(QTableWidget* grid, const QStringList& cells);

// Widens the columns whose cells are wider than their header, so that no text is cut off.
// Columns are never made narrower than their header.
void FitGridColumns(QTableWidget* grid);

// Changes the alignment of one header cell.
void SetGridHeaderAlignment(QTableWidget* grid, int column, Qt::Alignment alignment);
