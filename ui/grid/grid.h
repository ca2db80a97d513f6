// Our grid widget, used for the main window's three lists: a read-only
// QTableView over a snapshot of a data set, with a filter row under the
// column captions, a footer with column summaries, a record navigator
// without insert and delete buttons, multi-selection, merged equal
// neighbouring cells, and context menus on the column headers (sort, best
// fit, hide and show columns) and on the footer (choose the summary). Its
// built-in texts come from the localisation table (gridtexts.h).
#pragma once

#include "gridcondition.h"
#include "gridmodel.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class QMenu;
class QScrollBar;
class QTableView;

namespace hyd {

class GridFooter;
class GridHeader;
class GridNavigator;
class GridTableView;

struct GridOptions {
  bool columnAutoWidth = false;  // the columns share the list's width
  bool columnsMovable = false;   // the person may reorder the columns
  bool cellSelection = false;    // several cells may be selected (else whole rows)
  bool showNavigator = true;
};

// One field of one visible row, as the list shows it.
struct GridField {
  QString name;         // the data set's field name
  QString displayText;  // its display text
  ConditionValue sqlValue;  // the value as SQL compares it (dates as ISO text)
  int row = -1;         // visible row, 0-based
};

// The rows a list shows, as texts: the captions of its visible columns in
// their order, and the display texts of those columns row by row.
struct GridTable {
  QStringList header;
  QList<QStringList> rows;
};

class DataGrid : public QFrame {
  Q_OBJECT

 public:
  explicit DataGrid(const GridOptions& options, QWidget* parent = nullptr);
  ~DataGrid() override;

  // Fixed columns bound to fields by name (with their captions, header
  // alignment, summaries and merging), or one column per field of the data set.
  void SetColumns(const std::vector<GridColumn>& columns);
  void SetAutoColumns();

  // Reads the open data set's rows (its cursor ends past the last row). The
  // filter texts, sort order, widths and hidden columns stay; with automatic
  // columns they are reset when the fields differ. The first row becomes current.
  void LoadFrom(TDataSet& dataSet);
  // No rows (automatic columns: no columns either).
  void Clear();

  int TotalRowCount() const;
  int VisibleRowCount() const;
  int ColumnCount() const;
  QString FieldNameOfColumn(int column) const;
  int ColumnOfField(const QString& fieldName) const;  // -1 when none

  // The filter row.
  bool IsFiltered() const;
  void SetFilterText(const QString& fieldName, const QString& text);
  QString FilterText(const QString& fieldName) const;
  void ClearFilter();
  // The values of a field in the visible rows, in their order.
  QList<ConditionValue> VisibleValues(const QString& fieldName) const;

  // The focused row and column.
  int CurrentRow() const;  // visible row, -1 when none
  void SetCurrentCell(int row, const QString& fieldName = {});
  QString FocusedFieldName() const;  // "" when no column has the focus
  std::optional<GridField> Field(int row, const QString& fieldName) const;
  QString CellText(int row, const QString& fieldName) const;

  // Footer summaries.
  void SetSummary(const QString& fieldName, SummaryKind kind, const QString& format = {});
  SummaryKind Summary(const QString& fieldName) const;
  QString FooterText(const QString& fieldName) const;
  QString FooterMark(const QString& fieldName) const;  // "Σ", "Ø", "Počet", "Min", "Max"; "" without a summary
  void SetFooterVisible(bool visible);
  bool FooterVisible() const;

  // Columns.
  void SortByField(const QString& fieldName, Qt::SortOrder order);
  void ClearSorting();
  void BestFit(const QString& fieldName);
  void BestFitAllColumns();
  void SetColumnHidden(const QString& fieldName, bool hidden);
  bool IsColumnHidden(const QString& fieldName) const;
  int ColumnWidth(const QString& fieldName) const;
  int MergedRowSpan(int row, const QString& fieldName) const;  // 1 when not merged

  // The context menus (shown by right clicks; built on demand with the current texts).
  QMenu* CreateHeaderMenu(int column, QWidget* parent);
  QMenu* CreateFooterMenu(int column, QWidget* parent);
  // Entries of the list's user added to the menu of the cells, after its own.
  void AddCellMenuActions(const QList<QAction*>& actions);

  // What the list shows: every visible row, or only the selected ones.
  GridTable ShownTable(bool selectedRowsOnly = false) const;
  // Copies the selected rows as Ctrl+C does (cells separated by tabs), with
  // a line of column captions in front.
  void CopySelectionWithHeader() const;

  QTableView* View() const;
  GridHeader* Header() const { return m_header; }
  GridFooter* Footer() const { return m_footer; }
  GridNavigator* Navigator() const { return m_navigator; }
  const GridOptions& Options() const { return m_options; }

 Q_SIGNALS:
  void CellDoubleClicked(int row, const QString& fieldName);
  void CellClicked(int row, const QString& fieldName);
  void FilterChanged();
  void RefreshRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ColumnState;
  std::vector<ColumnState> SaveColumnState() const;
  void RestoreColumnState(const std::vector<ColumnState>& state);
  void ApplyColumnLook();
  void Retranslate();
  void UpdateFooter();
  void UpdateNavigator();
  void UpdateSpans();
  void FitColumnsToWidth(int anchor = -1);
  void OnDataChanged();
  void OnNavigator(int button);
  void CopySelection() const;
  int BestFitWidth(int column) const;
  QList<int> VisibleColumnsInOrder() const;
  ConditionValue SqlValue(int sourceRow, int column) const;
  int SourceRow(int visibleRow) const;

  GridOptions m_options;
  GridDataModel* m_model = nullptr;
  GridFilterModel* m_proxy = nullptr;
  GridTableView* m_view = nullptr;
  GridHeader* m_header = nullptr;
  GridFooter* m_footer = nullptr;
  QScrollBar* m_hscroll = nullptr;
  GridNavigator* m_navigator = nullptr;
  struct SummarySetting {
    SummaryKind kind = SummaryKind::None;
    QString format;
  };
  QHash<QString, SummarySetting> m_summaries;  // by field name (upper case)
  QSet<QString> m_hidden;                      // field names (upper case)
  bool m_fitting = false;
  bool m_fittedOnce = false;
  QList<QAction*> m_cellActions;
};

}  // namespace hyd
