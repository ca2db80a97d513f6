// The grid's snapshot model and its filter and sort proxy.
#include "gridmodel.h"

#include "gridformat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace hyd {

// These types get a double value, numeric sorting and right alignment in the list.
bool IsNumericField(FieldType type) {
  switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
      return true;
    default:
      return false;
  }
}

namespace {

// The text always comes from AsString, NULL included. A NULL keeps the invalid value of a default
// GridCell, so it sorts first.
GridCell ReadCell(TField field, bool money) {
  GridCell cell;
  cell.isNull = field.IsNull();
  cell.text = field.AsString();
  if (cell.isNull) return cell;
  const FieldType type = field.DataType();
  if (IsNumericField(type)) {
    cell.value = field.AsFloat();
    // Money formatting applies only to numeric fields: a money-marked text field keeps its own
    // text. The value stays the double, so sorting is still by amount.
    if (money) cell.text = FormatFloat(kMoneyFormat, cell.value.toDouble());
  } else if (type == ftDate) {
    cell.value = field.AsDateTime().date();
  } else if (type == ftTime) {
    cell.value = field.AsDateTime().time();
  } else if (type == ftDateTime) {
    cell.value = field.AsDateTime();
  } else {
    cell.value = cell.text;
  }
  return cell;
}

}  // namespace

GridDataModel::GridDataModel(QObject* parent) : QAbstractTableModel(parent) {}

// Rows are dropped and types stay ftUnknown until the next Load. This also turns automatic columns
// off.
void GridDataModel::SetColumns(const std::vector<GridColumn>& columns) {
  beginResetModel();
  m_columns = columns;
  m_types.assign(m_columns.size(), ftUnknown);
  m_rows.clear();
  m_autoColumns = false;
  endResetModel();
}

// Columns, types and rows are built in locals and swapped in by one reset at the end. A missing
// field therefore throws before the model changes.
void GridDataModel::Load(TDataSet& dataSet) {
  std::vector<GridColumn> columns = m_columns;
  std::vector<int> fieldIndexes;
  if (m_autoColumns) {
    columns.clear();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
      GridColumn column;
      column.fieldName = dataSet.Fields(i).FieldName();
      columns.push_back(column);
      fieldIndexes.push_back(i);
    }
  } else {
    for (const GridColumn& column : columns) {
      // FieldByName supplies the exception and the field's exact name. The loop below then finds
      // that name's index, so it always ends.
      const QString name = dataSet.FieldByName(column.fieldName).FieldName();  // throws when missing
      int index = 0;
      while (dataSet.Fields(index).FieldName() != name) ++index;
      fieldIndexes.push_back(index);
    }
  }

  std::vector<FieldType> types;
  for (int index : fieldIndexes) types.push_back(dataSet.Fields(index).DataType());
  std::vector<bool> money;
  // A column counts as money when it is marked `money` or its field is ftCurrency. This is decided
  // once per column, not per cell.
  for (size_t i = 0; i < columns.size(); ++i) money.push_back(columns[i].money || types[i] == ftCurrency);

  std::vector<std::vector<GridCell>> rows;
  // A negative record count reserves nothing.
  rows.reserve(static_cast<size_t>(std::max(0, dataSet.RecordCount())));
  dataSet.First();
  while (!dataSet.Eof()) {
    std::vector<GridCell> row;
    row.reserve(fieldIndexes.size());
    for (size_t i = 0; i < fieldIndexes.size(); ++i) row.push_back(ReadCell(dataSet.Fields(fieldIndexes[i]), money[i]));
    rows.push_back(std::move(row));
    dataSet.Next();
  }

  beginResetModel();
  m_columns = std::move(columns);
  m_types = std::move(types);
  m_rows = std::move(rows);
  endResetModel();
}

// Fixed columns survive, so the view keeps its header, widths and filter editors. Automatic
// columns vanish together with their types.
void GridDataModel::Clear() {
  beginResetModel();
  m_rows.clear();
  if (m_autoColumns) {
    m_columns.clear();
    m_types.clear();
  }
  endResetModel();
}

bool GridDataModel::IsMoneyColumn(int column) const {
  // at() throws std::out_of_range for a column outside the model.
  return m_columns.at(column).money || m_types.at(column) == ftCurrency;
}

int GridDataModel::ColumnOfField(const QString& fieldName) const {
  for (size_t i = 0; i < m_columns.size(); ++i)
    if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

int GridDataModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GridDataModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant GridDataModel::data(const QModelIndex& index, int role) const {
  // Guards against indexes left over from before a reset.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const GridCell& cell = Cell(index.row(), index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return cell.text;
    case Qt::TextAlignmentRole:
      // Alignment follows the field type, not the `money` flag.
      return QVariant::fromValue(IsNumericField(m_types.at(index.column())) ? Qt::AlignRight | Qt::AlignVCenter
                                                                          : Qt::AlignLeft | Qt::AlignVCenter);
    case ValueRole:
      return cell.value;
    case IsNullRole:
      return cell.isNull;
    default:
      return {};
  }
}

QVariant GridDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
    return QAbstractTableModel::headerData(section, orientation, role);
  const GridColumn& column = m_columns.at(section);
  switch (role) {
    case Qt::DisplayRole:
      // An empty caption shows the field name; the tooltip always shows the field name.
      return column.caption.isEmpty() ? column.fieldName : column.caption;
    case Qt::ToolTipRole:
      return column.fieldName;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(column.headerAlignment);
    default:
      return {};
  }
}

Qt::ItemFlags GridDataModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // read-only
}

GridFilterModel::GridFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
  m_collator.setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  m_collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The proxy sorts by ValueRole, so lessThan sees typed values. Text falls back to Czech
  // collation that ignores case.
  setSortRole(GridDataModel::ValueRole);
}

void GridFilterModel::SetColumnFilter(int sourceColumn, const QString& text) {
  if (sourceColumn < 0) return;
  while (m_filters.size() <= sourceColumn) m_filters << QString();
  const QString trimmed = text.trimmed();
  // Trimmed text that equals the current filter causes no re-filtering.
  if (m_filters[sourceColumn] == trimmed) return;
  m_filters[sourceColumn] = trimmed;
  invalidateRowsFilter();
}

QString GridFilterModel::ColumnFilter(int sourceColumn) const {
  return sourceColumn >= 0 && sourceColumn < m_filters.size() ? m_filters.at(sourceColumn) : QString();
}

bool GridFilterModel::HasFilter() const {
  for (const QString& filter : m_filters)
    if (!filter.isEmpty()) return true;
  return false;
}

void GridFilterModel::ClearFilters() {
  // Skipping the invalidation when nothing is set avoids a needless pass over the rows.
  if (!HasFilter()) return;
  m_filters.clear();
  invalidateRowsFilter();
}

bool GridFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const auto* source = qobject_cast<const GridDataModel*>(sourceModel());
  if (!source || sourceParent.isValid()) return true;
  // Filters for columns beyond the source's count are ignored, for example after automatic columns
  // shrink.
  for (int column = 0; column < m_filters.size() && column < source->columnCount(); ++column) {
    const QString& filter = m_filters.at(column);
    if (filter.isEmpty()) continue;
    // An amount also matches as typed without its digit grouping ("1193" finds "1 193,50").
    const QString& text = source->Cell(sourceRow, column).text;
    // The second test removes the no-break grouping spaces, so "1193" finds "1 193,50".
    if (!text.contains(filter, Qt::CaseInsensitive) && !QString(text).remove(QChar(0x00A0)).contains(filter, Qt::CaseInsensitive))
      return false;
  }
  return true;
}

bool GridFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant a = left.data(GridDataModel::ValueRole);
  const QVariant b = right.data(GridDataModel::ValueRole);
  // NULLs come first, as the database sorts them.
  if (!a.isValid() || !b.isValid()) return !a.isValid() && b.isValid();
  if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) return a.toDouble() < b.toDouble();
  if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) return a.toDate() < b.toDate();
  if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) return a.toDateTime() < b.toDateTime();
  if (a.typeId() == QMetaType::QTime && b.typeId() == QMetaType::QTime) return a.toTime() < b.toTime();
  // Mixed types, or text values, compare as display texts by Czech collation.
  return m_collator.compare(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString()) < 0;
}

}  // namespace hyd
