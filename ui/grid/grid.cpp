// Our grid widget: the table, its filter row, footer, navigator and the
// bookkeeping that keeps them in step with the rows the filter shows.
#include "grid.h"

#include "gridformat.h"
#include "gridparts.h"
#include "gridtexts.h"
#include "gridlocalisation.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace hyd {

// The table itself: paints "<No data to display>" over an empty list.
class GridTableView : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  // The normal table is painted first. The no-data text is drawn only when there is no model or it
  // has no rows, 12 px below the viewport's top, in the disabled text colour. The view's model is
  // the filter proxy, so a filter that hides every row shows the text too.
  void paintEvent(QPaintEvent* event) override {
    QTableView::paintEvent(event);
    if (model() && model()->rowCount() > 0) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(0, 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     GridText("GridNoDataToDisplay"));
  }
};

// Tints the focused row, so that the row of the focused cell shows also where
// only single cells are selected.
class GridItemDelegate : public QStyledItemDelegate {
 public:
  GridItemDelegate(QTableView* view) : QStyledItemDelegate(view), m_view(view) {}

 protected:
  // Selected cells keep their selection look. Other cells in the current index's row get the
  // highlight colour at alpha 48 of 255 as background. The currentChanged handler repaints the
  // viewport so that the old row loses its tint.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected) return;
    if (index.row() != m_view->currentIndex().row()) return;
    QColor tint = option->palette.color(QPalette::Highlight);
    tint.setAlpha(48);
    option->backgroundBrush = tint;
  }

 private:
  QTableView* m_view;
};

// One column's saved look, matched by field name: its width in pixels and its visual position, as
// SaveColumnState records them.
struct DataGrid::ColumnState {
  QString field;
  int width = 0;
  int visual = 0;
};

namespace {

// Field names are compared without regard to case: summaries and hidden columns are keyed by the
// uppercased name.
QString Key(const QString& fieldName) { return fieldName.toUpper(); }

bool IsDateLike(FieldType type) { return type == ftDate || type == ftTime || type == ftDateTime; }

// Order of two non-NULL values of one column.
bool ValueLess(const QVariant& a, const QVariant& b) {
  // Numbers, dates, date-times and times compare by value only when both sides have that same
  // type; any other pair, mixed types included, compares as text by the locale.
  if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) return a.toDouble() < b.toDouble();
  if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) return a.toDate() < b.toDate();
  if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) return a.toDateTime() < b.toDateTime();
  if (a.typeId() == QMetaType::QTime && b.typeId() == QMetaType::QTime) return a.toTime() < b.toTime();
  return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

// GridText keys of the summary names, used for footer tooltips and the footer menu.
const char* SummaryTextKey(SummaryKind kind) {
  switch (kind) {
    case SummaryKind::None: return "GridSummaryNone";
    case SummaryKind::Sum: return "GridSummarySum";
    case SummaryKind::Min: return "GridSummaryMin";
    case SummaryKind::Max: return "GridSummaryMax";
    case SummaryKind::Count: return "GridSummaryCount";
    case SummaryKind::Average: return "GridSummaryAverage";
  }
  return "";
}

// The footer's short sign of a summary, shown beside its value.
QString SummaryMark(SummaryKind kind) {
  switch (kind) {
    case SummaryKind::None: return {};
    case SummaryKind::Sum: return QStringLiteral("Σ");
    case SummaryKind::Min: return QStringLiteral("Min");
    case SummaryKind::Max: return QStringLiteral("Max");
    case SummaryKind::Count: return QStringLiteral("Počet");
    case SummaryKind::Average: return QStringLiteral("Ø");
  }
  return {};
}

}  // namespace

// The view shows the filter proxy over the data model, so row numbers seen from outside are proxy
// rows. SourceRow maps them back to the model rows that the footer, spans and widths read.
DataGrid::DataGrid(const GridOptions& options, QWidget* parent) : QFrame(parent), m_options(options) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);

  m_model = new GridDataModel(this);
  m_proxy = new GridFilterModel(this);
  m_proxy->setSourceModel(m_model);

  m_view = new GridTableView(this);
  m_header = new GridHeader(m_view);
  m_view->setHorizontalHeader(m_header);
  m_view->setModel(m_proxy);
  m_view->setFrameShape(QFrame::NoFrame);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // With cell selection, single cells are selected; otherwise whole rows.
  m_view->setSelectionBehavior(options.cellSelection ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  m_view->setAlternatingRowColors(true);
  m_view->setWordWrap(false);
  m_view->setTextElideMode(Qt::ElideRight);
  m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the grid's own bar sits under the footer
  m_view->verticalHeader()->hide();
  m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have a fixed height of the font height plus 6 px; OnNavigator derives its page size from
  // it.
  m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
  m_view->setContextMenuPolicy(Qt::CustomContextMenu);
  m_view->viewport()->installEventFilter(this);
  m_view->setItemDelegate(new GridItemDelegate(m_view));

  m_header->setSectionsMovable(options.columnsMovable);
  m_header->setMinimumSectionSize(36);
  m_header->setStretchLastSection(false);
  m_header->setSortIndicatorClearable(true);
  // No sort column at first and a clearable indicator, so rows keep the data set's order until a
  // header is clicked, and that order can be returned to.
  m_header->setSortIndicator(-1, Qt::AscendingOrder);  // the data set's own order until a header is clicked
  m_view->setSortingEnabled(true);
  m_header->setContextMenuPolicy(Qt::CustomContextMenu);

  m_footer = new GridFooter(m_header, this);
  m_hscroll = new QScrollBar(Qt::Horizontal, this);
  m_hscroll->hide();
  m_navigator = new GridNavigator(this);
  m_navigator->setVisible(options.showNavigator);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_view, 1);
  layout->addWidget(m_footer);
  layout->addWidget(m_hscroll);
  layout->addWidget(m_navigator);

  // The table's own horizontal bar drives ours and follows it.
  QScrollBar* inner = m_view->horizontalScrollBar();
  // The inner bar is never shown but keeps the range; ours copies its range and steps and appears
  // only when there is something to scroll. Values are mirrored both ways; setValue with an
  // unchanged value emits nothing, so the pair settles.
  connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int min, int max) {
    m_hscroll->setRange(min, max);
    m_hscroll->setPageStep(inner->pageStep());
    m_hscroll->setSingleStep(inner->singleStep());
    m_hscroll->setVisible(max > min);
  });
  connect(inner, &QScrollBar::valueChanged, m_hscroll, &QScrollBar::setValue);
  connect(m_hscroll, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
  // Filter editors and footer cells follow the horizontal scroll.
  connect(inner, &QScrollBar::valueChanged, this, [this] {
    m_header->PositionEditors();
    m_footer->update();
  });

  // FilterChanged is emitted only when the filter the proxy keeps for the column, or whether any
  // filter is active, differs from before.
  connect(m_header, &GridHeader::FilterTextChanged, this, [this](int logical, const QString& text) {
    const bool before = m_proxy->HasFilter();
    const QString old = m_proxy->ColumnFilter(logical);
    m_proxy->SetColumnFilter(logical, text);
    if (old != m_proxy->ColumnFilter(logical) || before != m_proxy->HasFilter()) Q_EMIT FilterChanged();
  });
  // A column resized by the person makes the others refit around it. Resizes the grid makes itself
  // run with m_fitting set and are ignored here.
  connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int) {
    if (!m_fitting) FitColumnsToWidth(logical);
  });
  connect(m_header, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const int column = m_header->logicalIndexAt(pos);
    if (column < 0) return;
    // The menu is deleted by the unique_ptr once exec returns.
    std::unique_ptr<QMenu> menu(CreateHeaderMenu(column, this));
    menu->exec(m_header->mapToGlobal(pos));
  });
  connect(m_footer, &GridFooter::ContextMenuRequested, this, [this](int column, const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu(CreateFooterMenu(column, this));
    menu->exec(globalPos);
  });
  // The cell menu is built afresh on each request: copy, select all, then any actions given
  // through AddCellMenuActions.
  connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    QMenu menu(this);
    menu.addAction(GridText("GridCopy"), this, &DataGrid::CopySelection)->setShortcut(QKeySequence::Copy);
    menu.addAction(GridText("GridSelectAll"), m_view, &QAbstractItemView::selectAll)->setShortcut(QKeySequence::SelectAll);
    if (!m_cellActions.isEmpty()) {
      menu.addSeparator();
      menu.addActions(m_cellActions);
    }
    menu.exec(m_view->viewport()->mapToGlobal(pos));
  });
  // A widget-context action gives the platform's copy keys on the table even when no menu is open.
  auto* copy = new QAction(m_view);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &DataGrid::CopySelection);
  m_view->addAction(copy);

  connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) Q_EMIT CellDoubleClicked(index.row(), FieldNameOfColumn(index.column()));
  });
  connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) Q_EMIT CellClicked(index.row(), FieldNameOfColumn(index.column()));
  });
  // On a new current cell the navigator's position updates and the viewport repaints, so the row
  // tint moves.
  connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    UpdateNavigator();
    m_view->viewport()->update();
  });
  connect(m_navigator, &GridNavigator::Clicked, this, [this](GridNavigator::Button button) {
    OnNavigator(static_cast<int>(button));
  });

  // Any reset, reordering, insertion or removal in the proxy, filter and sort changes included,
  // refreshes the footer, navigator, spans and filter mark.
  connect(m_proxy, &QAbstractItemModel::modelReset, this, &DataGrid::OnDataChanged);
  connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &DataGrid::OnDataChanged);
  connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &DataGrid::OnDataChanged);
  connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &DataGrid::OnDataChanged);

  // A change of language rereads every text the grid shows.
  connect(&Localisation::Instance(), &Localisation::Changed, this, &DataGrid::Retranslate);
  OnDataChanged();
}

DataGrid::~DataGrid() {
  // Signals the children send while they are torn down must not reach a half-destroyed grid.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

QTableView* DataGrid::View() const { return m_view; }

// ---------------------------------------------------------------- columns and data

void DataGrid::SetColumns(const std::vector<GridColumn>& columns) {
  // Summaries are rebuilt from the column definitions, replacing all earlier ones. m_fittedOnce is
  // reset so that the next LoadFrom best-fits every column.
  m_model->SetColumns(columns);
  m_summaries.clear();
  for (const GridColumn& column : columns)
    if (column.summary != SummaryKind::None) m_summaries.insert(Key(column.fieldName), {column.summary, column.summaryFormat});
  m_fittedOnce = false;
  ApplyColumnLook();
  OnDataChanged();
}

// With auto columns the model takes its columns from each data set it loads, and no summaries
// remain.
void DataGrid::SetAutoColumns() {
  m_model->SetColumns({});
  m_model->SetAutoColumns(true);
  m_summaries.clear();
  m_fittedOnce = false;
  OnDataChanged();
}

// Records each logical column's field name, width and visual position.
std::vector<DataGrid::ColumnState> DataGrid::SaveColumnState() const {
  std::vector<ColumnState> state;
  for (int column = 0; column < m_model->columnCount(); ++column)
    state.push_back({FieldNameOfColumn(column), m_header->sectionSize(column), m_header->visualIndex(column)});
  return state;
}

// Applies the saved states in visual order, matching by field name. Each column found is moved
// into the next visual slot, so saved columns come first in their saved order, and fields no
// longer present are skipped. Example: saved B at 0 and A at 1 puts B in slot 0 and A in slot 1. A
// saved width of 0 leaves the width as it is. m_fitting stays set so the resizes do not refit.
void DataGrid::RestoreColumnState(const std::vector<ColumnState>& state) {
  QScopedValueRollback guard(m_fitting, true);
  std::vector<ColumnState> byVisual = state;
  std::sort(byVisual.begin(), byVisual.end(), [](const ColumnState& a, const ColumnState& b) { return a.visual < b.visual; });
  int target = 0;
  for (const ColumnState& saved : byVisual) {
    const int column = ColumnOfField(saved.field);
    if (column < 0) continue;
    if (saved.width > 0) m_header->resizeSection(column, saved.width);
    const int from = m_header->visualIndex(column);
    if (from != target) m_header->moveSection(from, target);
    ++target;
  }
}

void DataGrid::ApplyColumnLook() {
  for (int column = 0; column < m_model->columnCount(); ++column)
    m_header->setSectionHidden(column, m_hidden.contains(Key(FieldNameOfColumn(column))));
  m_header->PositionEditors();
}

// Keeps the field list and column state from before the load. When auto columns bring a different
// field list, filters, hidden columns and fitting start afresh; otherwise the saved widths and
// order are put back. The first load that has columns best-fits them all; later loads only fit to
// the width. The first visible row then becomes current.
void DataGrid::LoadFrom(TDataSet& dataSet) {
  QStringList before;
  for (int column = 0; column < m_model->columnCount(); ++column) before << FieldNameOfColumn(column);
  const std::vector<ColumnState> state = SaveColumnState();

  m_model->Load(dataSet);  // throws before anything changes

  QStringList after;
  for (int column = 0; column < m_model->columnCount(); ++column) after << FieldNameOfColumn(column);
  if (m_model->AutoColumns() && before != after) {
    m_header->ClearFilterTexts();
    m_proxy->ClearFilters();
    m_hidden.clear();
    m_fittedOnce = false;
  } else {
    RestoreColumnState(state);
  }
  ApplyColumnLook();
  if (!m_fittedOnce) {
    BestFitAllColumns();
    // m_fittedOnce stays false while there are no columns, so the first load that brings columns
    // still gets a best fit.
    m_fittedOnce = m_model->columnCount() > 0;
  } else {
    FitColumnsToWidth();
  }
  SetCurrentCell(0);
  OnDataChanged();
}

void DataGrid::Clear() {
  m_model->Clear();
  ApplyColumnLook();
  OnDataChanged();
}

// All rows in the model, against VisibleRowCount's rows that the filter lets through.
int DataGrid::TotalRowCount() const { return m_model->rowCount(); }
int DataGrid::VisibleRowCount() const { return m_proxy->rowCount(); }
int DataGrid::ColumnCount() const { return m_model->columnCount(); }

QString DataGrid::FieldNameOfColumn(int column) const {
  if (column < 0 || column >= m_model->columnCount()) return {};
  return m_model->Columns().at(column).fieldName;
}

int DataGrid::ColumnOfField(const QString& fieldName) const { return m_model->ColumnOfField(fieldName); }

// Maps a visible (proxy) row to its model row, or -1 outside the visible rows; Field relies on
// this to reject bad rows.
int DataGrid::SourceRow(int visibleRow) const {
  if (visibleRow < 0 || visibleRow >= m_proxy->rowCount()) return -1;
  return m_proxy->mapToSource(m_proxy->index(visibleRow, 0)).row();
}

// Logical column indices in on-screen order, with hidden columns left out.
QList<int> DataGrid::VisibleColumnsInOrder() const {
  QList<int> columns;
  for (int visual = 0; visual < m_header->count(); ++visual) {
    const int logical = m_header->logicalIndex(visual);
    if (!m_header->isSectionHidden(logical)) columns << logical;
  }
  return columns;
}

// When there are rows but no current cell, the first visible row becomes current before the
// footer, navigator and spans are refreshed.
void DataGrid::OnDataChanged() {
  if (!m_view->currentIndex().isValid() && m_proxy->rowCount() > 0) SetCurrentCell(0);
  UpdateFooter();
  UpdateNavigator();
  UpdateSpans();
  m_navigator->SetFilterActive(m_proxy->HasFilter());
}

// ---------------------------------------------------------------- filter row

bool DataGrid::IsFiltered() const { return m_proxy->HasFilter(); }

// Goes through the header's editor, whose FilterTextChanged signal then sets the proxy's filter;
// an unknown field is ignored.
void DataGrid::SetFilterText(const QString& fieldName, const QString& text) {
  const int column = ColumnOfField(fieldName);
  if (column >= 0) m_header->SetFilterText(column, text);
}

QString DataGrid::FilterText(const QString& fieldName) const {
  const int column = ColumnOfField(fieldName);
  return column >= 0 ? m_proxy->ColumnFilter(column) : QString();
}

// Clearing the editors clears the proxy's filters through that same signal.
void DataGrid::ClearFilter() { m_header->ClearFilterTexts(); }

// A cell as text for an SQL condition. NULL is flagged, dates become yyyy-MM-dd, times HH:mm:ss
// and date-times both. Whole numbers lose the decimal part (3.0 gives "3"). Other numbers keep 17
// significant digits, so 0.1 gives "0.10000000000000001" and reads back as the same double. Any
// other type uses the display text.
ConditionValue DataGrid::SqlValue(int sourceRow, int column) const {
  const GridCell& cell = m_model->Cell(sourceRow, column);
  if (cell.isNull) return {QString(), true};
  switch (m_model->ColumnType(column)) {
    case ftDate:
      return {cell.value.toDate().toString(QStringLiteral("yyyy-MM-dd")), false};
    case ftTime:
      return {cell.value.toTime().toString(QStringLiteral("HH:mm:ss")), false};
    case ftDateTime:
      return {cell.value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), false};
    default:
      break;
  }
  if (IsNumericField(m_model->ColumnType(column))) {
    const double number = cell.value.toDouble();
    if (number == static_cast<double>(static_cast<qint64>(number))) return {QString::number(static_cast<qint64>(number)), false};
    return {QString::number(number, 'g', 17), false};
  }
  return {cell.text, false};
}

// One value per visible row, in visible order; an empty list for an unknown field.
QList<ConditionValue> DataGrid::VisibleValues(const QString& fieldName) const {
  QList<ConditionValue> values;
  const int column = ColumnOfField(fieldName);
  if (column < 0) return values;
  for (int row = 0; row < m_proxy->rowCount(); ++row) values << SqlValue(SourceRow(row), column);
  return values;
}

// ---------------------------------------------------------------- focus

int DataGrid::CurrentRow() const {
  const QModelIndex current = m_view->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// Rows outside the visible ones are ignored. Without a known field, the current column is kept
// when it is visible, else the first visible column is used, else column 0.
void DataGrid::SetCurrentCell(int row, const QString& fieldName) {
  if (row < 0 || row >= m_proxy->rowCount()) return;
  int column = fieldName.isEmpty() ? -1 : ColumnOfField(fieldName);
  if (column < 0) {
    const QList<int> visible = VisibleColumnsInOrder();
    const int current = m_view->currentIndex().column();
    column = visible.contains(current) ? current : (visible.isEmpty() ? 0 : visible.first());
  }
  m_view->setCurrentIndex(m_proxy->index(row, column));
}

QString DataGrid::FocusedFieldName() const {
  const QModelIndex current = m_view->currentIndex();
  return current.isValid() ? FieldNameOfColumn(current.column()) : QString();
}

// `row` is a visible row. The result keeps that row number, while its texts come from the model
// row behind it.
std::optional<GridField> DataGrid::Field(int row, const QString& fieldName) const {
  const int column = ColumnOfField(fieldName);
  const int sourceRow = SourceRow(row);
  if (column < 0 || sourceRow < 0) return std::nullopt;
  GridField field;
  field.name = FieldNameOfColumn(column);
  field.displayText = m_model->Cell(sourceRow, column).text;
  field.sqlValue = SqlValue(sourceRow, column);
  field.row = row;
  return field;
}

QString DataGrid::CellText(int row, const QString& fieldName) const {
  const std::optional<GridField> field = Field(row, fieldName);
  return field ? field->displayText : QString();
}

// ---------------------------------------------------------------- footer

void DataGrid::SetSummary(const QString& fieldName, SummaryKind kind, const QString& format) {
  // Kind None removes the entry, which leaves that footer cell empty.
  if (kind == SummaryKind::None)
    m_summaries.remove(Key(fieldName));
  else
    m_summaries.insert(Key(fieldName), {kind, format});
  UpdateFooter();
}

// A field without an entry reads as a default-constructed setting.
SummaryKind DataGrid::Summary(const QString& fieldName) const {
  return m_summaries.value(Key(fieldName)).kind;
}

QString DataGrid::FooterText(const QString& fieldName) const {
  const int column = ColumnOfField(fieldName);
  return column >= 0 ? m_footer->Text(column) : QString();
}

QString DataGrid::FooterMark(const QString& fieldName) const {
  const int column = ColumnOfField(fieldName);
  return column >= 0 ? m_footer->Mark(column) : QString();
}

void DataGrid::SetFooterVisible(bool visible) { m_footer->setVisible(visible); }
// isHidden rather than isVisible, so the answer holds while the grid itself is not on screen.
bool DataGrid::FooterVisible() const { return !m_footer->isHidden(); }

// Builds a text, a sign and a tooltip for each logical column over the visible rows, all empty for
// columns without a summary. Count is the number of visible rows, NULLs included. Sum and average
// add only non-NULL cells of numeric columns, and average divides by the cells counted: 10, NULL,
// 20 gives sum 30 and average 15.
void DataGrid::UpdateFooter() {
  QStringList texts;
  QStringList marks;
  QStringList hints;
  const int rows = m_proxy->rowCount();
  for (int column = 0; column < m_model->columnCount(); ++column) {
    const auto it = m_summaries.constFind(Key(FieldNameOfColumn(column)));
    if (it == m_summaries.constEnd() || it->kind == SummaryKind::None) {
      texts << QString();
      marks << QString();
      hints << QString();
      continue;
    }
    SummarySetting setting = *it;
    const bool numeric = IsNumericField(m_model->ColumnType(column));
    // Amounts keep the money form in their sums, averages and extremes; counts stay whole numbers.
    if (setting.format.isEmpty() && setting.kind != SummaryKind::Count && m_model->IsMoneyColumn(column))
      setting.format = kMoneyFormat;
    QString text;
    if (setting.kind == SummaryKind::Count) {
      // Without a format the count is a plain whole number.
      text = setting.format.isEmpty() ? QString::number(rows) : FormatFloat(setting.format, rows);
    } else if (setting.kind == SummaryKind::Sum || setting.kind == SummaryKind::Average) {
      double sum = 0;
      int counted = 0;
      for (int row = 0; row < rows; ++row) {
        const GridCell& cell = m_model->Cell(SourceRow(row), column);
        if (cell.isNull || !numeric) continue;
        sum += cell.value.toDouble();
        ++counted;
      }
      // A sum with nothing counted still shows a formatted 0, while an average with nothing
      // counted shows nothing. Without a format, the average uses the pattern "0.##".
      if (setting.kind == SummaryKind::Sum)
        text = FormatFloat(setting.format, sum);
      else if (counted > 0)
        text = FormatFloat(setting.format.isEmpty() ? QStringLiteral("0.##") : setting.format, sum / counted);
    } else {  // Min, Max
      // Min and max keep the best non-NULL cell under ValueLess. Its text is shown unless the
      // column is numeric and has a format.
      const GridCell* best = nullptr;
      for (int row = 0; row < rows; ++row) {
        const GridCell& cell = m_model->Cell(SourceRow(row), column);
        if (cell.isNull) continue;
        const bool better = !best || (setting.kind == SummaryKind::Min ? ValueLess(cell.value, best->value)
                                                                       : ValueLess(best->value, cell.value));
        if (better) best = &cell;
      }
      if (best) text = numeric && !setting.format.isEmpty() ? FormatFloat(setting.format, best->value.toDouble()) : best->text;
    }
    texts << text;
    marks << SummaryMark(setting.kind);
    hints << GridText(SummaryTextKey(setting.kind));
  }
  m_footer->SetTexts(texts, marks, hints);
}

// ---------------------------------------------------------------- navigator

void DataGrid::UpdateNavigator() {
  // Passes the 1-based current position (0 when there is none, since CurrentRow gives -1), the
  // visible rows and all rows.
  m_navigator->SetPosition(CurrentRow() + 1, m_proxy->rowCount(), m_model->rowCount());
}

// A page is the rows that fit in the viewport less one, at least 1: a 300 px viewport with 22 px
// rows gives 13, so 12. Refresh and clear filter return before the empty check. Other targets are
// clamped into the visible rows. The current cell is then selected alone, or with its row when
// rows are selected, and scrolled into view.
void DataGrid::OnNavigator(int button) {
  using B = GridNavigator::Button;
  const int rows = m_proxy->rowCount();
  const int page = std::max(1, m_view->viewport()->height() / std::max(1, m_view->verticalHeader()->defaultSectionSize()) - 1);
  const int current = std::max(0, CurrentRow());
  int target = current;
  switch (static_cast<B>(button)) {
    case B::First: target = 0; break;
    case B::PriorPage: target = current - page; break;
    case B::Prior: target = current - 1; break;
    case B::Next: target = current + 1; break;
    case B::NextPage: target = current + page; break;
    case B::Last: target = rows - 1; break;
    case B::Refresh: Q_EMIT RefreshRequested(); return;
    case B::ClearFilter: ClearFilter(); return;
  }
  if (rows == 0) return;
  target = std::clamp(target, 0, rows - 1);
  SetCurrentCell(target);
  m_view->selectionModel()->select(m_view->currentIndex(), QItemSelectionModel::ClearAndSelect |
                                                               (m_options.cellSelection ? QItemSelectionModel::NoUpdate
                                                                                        : QItemSelectionModel::Rows));
  m_view->scrollTo(m_view->currentIndex());
}

// ---------------------------------------------------------------- merged cells

void DataGrid::UpdateSpans() {
  m_view->clearSpans();
  const int rows = m_proxy->rowCount();
  for (int column = 0; column < m_model->columnCount(); ++column) {
    if (!m_model->Columns().at(column).mergeEqualCells || m_header->isSectionHidden(column)) continue;
    int start = 0;
    for (int row = 1; row <= rows; ++row) {
      const bool sameAsStart = row < rows && m_model->Cell(SourceRow(row), column).text == m_model->Cell(SourceRow(start), column).text &&
                               !m_model->Cell(SourceRow(start), column).isNull;
      if (sameAsStart) continue;
      if (row - start > 1) m_view->setSpan(start, column, row - start, 1);
      start = row;
    }
  }
}

// 1 for an unknown field; otherwise the view's span at that visible row.
int DataGrid::MergedRowSpan(int row, const QString& fieldName) const {
  const int column = ColumnOfField(fieldName);
  return column >= 0 ? m_view->rowSpan(row, column) : 1;
}

// ---------------------------------------------------------------- widths

int DataGrid::BestFitWidth(int column) const {
  const QFontMetrics cells(m_view->font());
  const QFontMetrics captions(m_header->font());
  const int margin = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 8;
  int width = captions.horizontalAdvance(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) + margin + 18;
  const int rows = std::min(m_proxy->rowCount(), 5000);
  for (int row = 0; row < rows; ++row)
    width = std::max(width, cells.horizontalAdvance(m_model->Cell(SourceRow(row), column).text) + margin);
  width = std::max(width, cells.horizontalAdvance(m_footer->Text(column)) + 16);
  return std::max(width, m_header->minimumSectionSize());
}

// The resize runs with m_fitting set, so the sectionResized handler ignores it. The column is then
// the anchor of the refit, so it keeps its new width where that fits.
void DataGrid::BestFit(const QString& fieldName) {
  const int column = ColumnOfField(fieldName);
  if (column < 0) return;
  {
    QScopedValueRollback guard(m_fitting, true);
    m_header->resizeSection(column, BestFitWidth(column));
  }
  FitColumnsToWidth(column);
}

void DataGrid::BestFitAllColumns() {
  {
    QScopedValueRollback guard(m_fitting, true);
    for (int column = 0; column < m_model->columnCount(); ++column) m_header->resizeSection(column, BestFitWidth(column));
  }
  FitColumnsToWidth();
}

// Runs only with the columnAutoWidth option; m_fitting also stops re-entry from its own resizes.
// The anchor, a column just resized, keeps its width, limited so every other visible column can
// still get the minimum. The others share what is left in proportion to their current widths, and
// the last takes the remainder. Example: 600 px, anchor 200, others 100 and 100: they get 200
// each.
void DataGrid::FitColumnsToWidth(int anchor) {
  if (!m_options.columnAutoWidth || m_fitting) return;
  QScopedValueRollback guard(m_fitting, true);
  int available = m_view->viewport()->width();
  QList<int> columns = VisibleColumnsInOrder();
  if (available <= 0 || columns.isEmpty()) return;
  const int minimum = m_header->minimumSectionSize();
  if (anchor >= 0 && columns.size() > 1 && columns.contains(anchor)) {
    columns.removeAll(anchor);
    const int most = available - minimum * static_cast<int>(columns.size());
    const int width = std::max(minimum, std::min(m_header->sectionSize(anchor), most));
    m_header->resizeSection(anchor, width);
    available -= width;
  }
  double total = 0;
  for (int column : columns) total += std::max(1, m_header->sectionSize(column));
  int remaining = available;
  for (int i = 0; i < columns.size(); ++i) {
    const int column = columns.at(i);
    int width = remaining;
    if (i + 1 < columns.size()) width = std::max(minimum, static_cast<int>(std::max(1, m_header->sectionSize(column)) * available / total));
    width = std::max(minimum, width);
    m_header->resizeSection(column, width);
    remaining -= width;
  }
}

// Each viewport resize refits the columns; the event then goes on as usual.
bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view->viewport() && event->type() == QEvent::Resize) FitColumnsToWidth();
  return QFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------- sort, hide, show

void DataGrid::SortByField(const QString& fieldName, Qt::SortOrder order) {
  const int column = ColumnOfField(fieldName);
  if (column >= 0) m_view->sortByColumn(column, order);
}

// Clears the indicator and sorts by column -1, which returns the proxy to the model's order.
void DataGrid::ClearSorting() {
  m_header->setSortIndicator(-1, Qt::AscendingOrder);
  m_proxy->sort(-1);
}

// Hiding the only visible column is refused. A column shown again that is narrower than the
// minimum gets its best fit. Spans are rebuilt afterwards, since hidden columns get none.
void DataGrid::SetColumnHidden(const QString& fieldName, bool hidden) {
  const int column = ColumnOfField(fieldName);
  if (column < 0) return;
  if (hidden) {
    if (VisibleColumnsInOrder().size() <= 1 && !m_header->isSectionHidden(column)) return;  // keep one column
    m_header->SetFilterText(column, QString());  // a filter nobody can see would hide rows silently
    m_hidden.insert(Key(fieldName));
  } else {
    m_hidden.remove(Key(fieldName));
  }
  ApplyColumnLook();
  if (!hidden && m_header->sectionSize(column) < m_header->minimumSectionSize()) m_header->resizeSection(column, BestFitWidth(column));
  FitColumnsToWidth();
  UpdateSpans();
}

bool DataGrid::IsColumnHidden(const QString& fieldName) const {
  const int column = ColumnOfField(fieldName);
  return column >= 0 && m_header->isSectionHidden(column);
}

int DataGrid::ColumnWidth(const QString& fieldName) const {
  const int column = ColumnOfField(fieldName);
  return column >= 0 ? m_header->sectionSize(column) : 0;
}

// ---------------------------------------------------------------- menus

QMenu* DataGrid::CreateHeaderMenu(int column, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const QString field = FieldNameOfColumn(column);
  const bool sortedHere = m_header->sortIndicatorSection() == column;
  auto add = [menu](const char* key, auto slot) { return menu->addAction(GridText(key), slot); };

  QAction* ascending = add("GridSortAscending", [this, field] { SortByField(field, Qt::AscendingOrder); });
  ascending->setCheckable(true);
  ascending->setChecked(sortedHere && m_header->sortIndicatorOrder() == Qt::AscendingOrder);
  QAction* descending = add("GridSortDescending", [this, field] { SortByField(field, Qt::DescendingOrder); });
  descending->setCheckable(true);
  descending->setChecked(sortedHere && m_header->sortIndicatorOrder() == Qt::DescendingOrder);
  add("GridClearSorting", [this] { ClearSorting(); })->setEnabled(m_header->sortIndicatorSection() >= 0);
  menu->addSeparator();

  QAction* footer = add("GridShowFooter", [this](bool checked) { SetFooterVisible(checked); });
  footer->setCheckable(true);
  footer->setChecked(FooterVisible());
  QAction* filterRow = add("GridShowFilterRow", [this](bool checked) { m_header->SetFilterRowVisible(checked); });
  filterRow->setCheckable(true);
  filterRow->setChecked(m_header->FilterRowVisible());
  menu->addSeparator();

  const int visibleCount = static_cast<int>(VisibleColumnsInOrder().size());
  add("GridRemoveColumn", [this, field] { SetColumnHidden(field, true); })->setEnabled(visibleCount > 1);
  QMenu* chooser = menu->addMenu(GridText("GridFieldChooser"));
  for (int other = 0; other < m_model->columnCount(); ++other) {
    const QString name = FieldNameOfColumn(other);
    QAction* action = chooser->addAction(m_model->headerData(other, Qt::Horizontal, Qt::DisplayRole).toString(),
                                         [this, name](bool checked) { SetColumnHidden(name, !checked); });
    action->setCheckable(true);
    action->setChecked(!m_header->isSectionHidden(other));
    action->setEnabled(m_header->isSectionHidden(other) || visibleCount > 1);
  }
  chooser->addSeparator();
  chooser->addAction(GridText("GridShowAllColumns"), [this] {
    for (int other = 0; other < m_model->columnCount(); ++other) SetColumnHidden(FieldNameOfColumn(other), false);
  });
  menu->addSeparator();
  add("GridBestFit", [this, field] { BestFit(field); });
  add("GridBestFitAllColumns", [this] { BestFitAllColumns(); });
  return menu;
}

// Offers one action per summary in an exclusive group, with the current one checked. Sum and
// average need a numeric column; min and max need a numeric or date or time column; count and none
// always apply.
QMenu* DataGrid::CreateFooterMenu(int column, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const QString field = FieldNameOfColumn(column);
  const FieldType type = m_model->ColumnType(column);
  const bool numeric = IsNumericField(type);
  const SummaryKind current = Summary(field);
  auto* group = new QActionGroup(menu);
  for (SummaryKind kind : {SummaryKind::Sum, SummaryKind::Min, SummaryKind::Max, SummaryKind::Count,
                           SummaryKind::Average, SummaryKind::None}) {
    if (kind == SummaryKind::None) menu->addSeparator();
    QAction* action = menu->addAction(GridText(SummaryTextKey(kind)), [this, field, kind] {
      // A column keeps its number format when another summary is chosen.
      SetSummary(field, kind, m_summaries.value(Key(field)).format);
    });
    action->setCheckable(true);
    action->setChecked(kind == current);
    action->setActionGroup(group);
    const bool needsNumbers = kind == SummaryKind::Sum || kind == SummaryKind::Average;
    const bool needsOrder = kind == SummaryKind::Min || kind == SummaryKind::Max;
    action->setEnabled(!(needsNumbers && !numeric) && !(needsOrder && !numeric && !IsDateLike(type)));
  }
  return menu;
}

// ---------------------------------------------------------------- copy, texts

void DataGrid::CopySelection() const {
  QModelIndexList indexes = m_view->selectionModel()->selectedIndexes();
  if (indexes.isEmpty()) return;
  std::map<int, std::map<int, QString>> rows;  // visible row -> visual column -> text
  for (const QModelIndex& index : indexes) {
    if (m_header->isSectionHidden(index.column())) continue;
    rows[index.row()][m_header->visualIndex(index.column())] = index.data(Qt::DisplayRole).toString();
  }
  QStringList lines;
  for (const auto& [row, cells] : rows) {
    QStringList texts;
    for (const auto& [visual, text] : cells) texts << text;
    lines << texts.join(QLatin1Char('\t'));
  }
  QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

// Actions are added after any given earlier, and each cell menu shows them all below copy and
// select all.
void DataGrid::AddCellMenuActions(const QList<QAction*>& actions) { m_cellActions += actions; }

// Header and display texts of the visible columns in screen order. It covers all visible rows, or,
// when selectedRowsOnly is set, only rows holding a selected cell, each once and in ascending
// order.
GridTable DataGrid::ShownTable(bool selectedRowsOnly) const {
  GridTable table;
  const QList<int> columns = VisibleColumnsInOrder();
  for (int column : columns) table.header << m_proxy->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  QList<int> rows;
  if (selectedRowsOnly) {
    std::set<int> selected;
    for (const QModelIndex& index : m_view->selectionModel()->selectedIndexes()) selected.insert(index.row());
    rows = QList<int>(selected.begin(), selected.end());
  } else {
    for (int row = 0; row < m_proxy->rowCount(); ++row) rows << row;
  }
  for (int row : rows) {
    QStringList texts;
    for (int column : columns) texts << m_proxy->index(row, column).data(Qt::DisplayRole).toString();
    table.rows << texts;
  }
  return table;
}

// Nothing is copied when no row holds a selection.
void DataGrid::CopySelectionWithHeader() const {
  const GridTable table = ShownTable(true);
  if (table.rows.isEmpty()) return;
  QStringList lines{table.header.join(QLatin1Char('\t'))};
  for (const QStringList& row : table.rows) lines << row.join(QLatin1Char('\t'));
  QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

// The footer is rebuilt because its tooltips come from GridText; the viewport repaints for the
// no-data text.
void DataGrid::Retranslate() {
  m_header->Retranslate();
  m_navigator->Retranslate();
  UpdateFooter();
  m_view->viewport()->update();
}

}  // namespace hyd
