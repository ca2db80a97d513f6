// The data behind our grid widget: a read-only snapshot of a data set's rows
// (display texts and typed values of the grid's columns), and the proxy that
// filters (the filter row) and sorts (the column headers) it.
#pragma once

#include "db/database.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace hyd {

enum class SummaryKind { None, Sum, Min, Max, Count, Average };

// One column of a grid, bound to a field of the data set by name.
struct GridColumn {
  QString fieldName;
  QString caption;  // "" shows the field name
  Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  SummaryKind summary = SummaryKind::None;
  QString summaryFormat;      // a number format such as "##########"; "" for the general form (money: kMoneyFormat)
  bool mergeEqualCells = false;  // equal neighbouring cells show as one
  bool money = false;            // an amount (also without a MONEY field, such as a sum of one)
};

// How amounts show: two decimals, the regional decimal separator, digits in
// groups of three ("1 193,50"). MONEY fields and columns marked `money`.
inline const QString kMoneyFormat = QStringLiteral("#,##0.00");

// One cell of the snapshot.
struct GridCell {
  QString text;    // the field's display text
  QVariant value;  // double for numbers, QDate/QDateTime/QTime, QString otherwise; invalid for NULL
  bool isNull = true;
};

bool IsNumericField(FieldType type);

class GridDataModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Role {
    ValueRole = Qt::UserRole + 1,  // GridCell::value
    IsNullRole,
  };

  explicit GridDataModel(QObject* parent = nullptr);

  // The columns; with none set, Load makes one column per field, in field order.
  void SetColumns(const std::vector<GridColumn>& columns);
  void SetAutoColumns(bool autoColumns) { m_autoColumns = autoColumns; }
  bool AutoColumns() const { return m_autoColumns; }
  const std::vector<GridColumn>& Columns() const { return m_columns; }
  GridColumn& Column(int column) { return m_columns.at(column); }

  // Reads every row of the open data set from its first row (its cursor ends
  // past the last row). DatabaseError when a column's field is missing.
  void Load(TDataSet& dataSet);
  // No rows (and, with automatic columns, no columns).
  void Clear();

  int ColumnOfField(const QString& fieldName) const;  // -1 when none (without regard to case)
  FieldType ColumnType(int column) const { return m_types.at(column); }
  // A column of amounts: marked `money`, or bound to a MONEY field.
  bool IsMoneyColumn(int column) const;
  const GridCell& Cell(int row, int column) const { return m_rows.at(row).at(column); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<GridColumn> m_columns;
  std::vector<FieldType> m_types;
  std::vector<std::vector<GridCell>> m_rows;
  bool m_autoColumns = false;
};

// The filter row and the sort order over a GridDataModel.
class GridFilterModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit GridFilterModel(QObject* parent = nullptr);

  // A source column's filter text; "" removes it. A row shows when, for every
  // column with a filter, its display text holds the text (without regard to case).
  void SetColumnFilter(int sourceColumn, const QString& text);
  QString ColumnFilter(int sourceColumn) const;
  bool HasFilter() const;
  void ClearFilters();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QStringList m_filters;  // by source column
  QCollator m_collator;
};

}  // namespace hyd
