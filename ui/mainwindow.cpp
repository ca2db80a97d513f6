// The main window: its controls, its start, its lists and its settings.
#include "mainwindow.h"

#include "controlpage.h"
#include "guihost.h"
#include "localisation.h"
#include "mainwindow_pages.h"
#include "scriptwindow.h"
#include "windowplacement.h"
#include "export/exportsettings.h"
#include "export/preparationscript.h"

#include "foundation/environment.h"
#include "foundation/errors.h"
#include "foundation/platformpaths.h"
#include "foundation/userfolders.h"
#include "foundation/host.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace hyd {

namespace {

// These three names are shared by the queries' column aliases, the grid columns and the filter
// code, so a rename must change all three places together; for example,
// VisibleValues(kPeriodField) finds its column only because the SQL aliases Obdobi as "Období".
const QString kPeriodField = QStringLiteral("Období");
const QString kTransportField = QStringLiteral("Transport");
const QString kSentOnField = QStringLiteral("Odesláno_dne");

// The period list has one row per Obdobi of PROSALDO.DB, with the lowest and highest Faktura,
// their count and the Sum of KcMD. Rows without a period are left out, and the newest period comes
// first.
QStringList QueryELines() {
  return {
      QStringLiteral("SELECT Min(Faktura) Od_faktury, Max(Faktura) Do_faktury, Count(Faktura) Faktur, Obdobi Období, Sum(KcMD) Celkem"),
      QStringLiteral("FROM \"PROSALDO.DB\" Prosaldo"),
      QStringLiteral("WHERE  Obdobi IS NOT NULL"),
      QStringLiteral("Group By Obdobi"),
      QStringLiteral("Order By Obdobi Desc"),
  };
}

// The hand-over list groups by period, DatumPosledniMan and transport, so one period can give
// several rows, one for each hand-over date and transport, each with its own count and sum.
QStringList QueryOELines() {
  return {
      QStringLiteral("Select DatumPosledniMan Odesláno_dne, obdobi Období, Count(faktura) Faktur, Transport, Sum(KcMD) Celkem From \":HYD:PROSALDO.DB\""),
      QStringLiteral("Where Obdobi >= \"01/10/1996\""),
      QStringLiteral("Group by Obdobi, DatumPosledniMan, transport"),
      QStringLiteral("Order By Obdobi Desc, Transport Desc"),
  };
}

// Builds a column that shows a query field, with an optional summary and summary format; the
// caption, alignment, money and merge settings keep GridColumn's defaults unless the caller sets
// them afterwards.
GridColumn Column(const QString& field, SummaryKind summary = SummaryKind::None, const QString& format = {}) {
  GridColumn column;
  column.fieldName = field;
  column.summary = summary;
  column.summaryFormat = format;
  return column;
}

// "Celkem" is a sum of amounts: shown as money although the query's column is a plain number.
GridColumn MoneyColumn(const QString& field) {
  GridColumn column = Column(field, SummaryKind::Sum);
  column.money = true;
  return column;
}

// This order is the display order of the period list, not the query's column order; the Count
// summary on Období gives the number of periods shown.
std::vector<GridColumn> PeriodColumns() {
  return {Column(QStringLiteral("Faktur")), Column(QStringLiteral("Od_faktury")), Column(QStringLiteral("Do_faktury")),
          Column(kPeriodField, SummaryKind::Count), MoneyColumn(QStringLiteral("Celkem"))};
}

// Transport and Faktur get right-aligned headers, Faktur's sum is formatted with "##########", and
// Celkem merges equal cells; Období is the only plain column.
std::vector<GridColumn> HandOverColumns() {
  GridColumn transport = Column(kTransportField);
  transport.headerAlignment = Qt::AlignRight | Qt::AlignVCenter;
  GridColumn sentOn = Column(kSentOnField, SummaryKind::Count);
  sentOn.caption = QStringLiteral("Odesláno");
  GridColumn invoices = Column(QStringLiteral("Faktur"), SummaryKind::Sum, QStringLiteral("##########"));
  invoices.headerAlignment = Qt::AlignRight | Qt::AlignVCenter;
  GridColumn total = MoneyColumn(QStringLiteral("Celkem"));
  total.mergeEqualCells = true;
  return {transport, sentOn, Column(kPeriodField), invoices, total};
}

}  // namespace

// Each empty option is filled in before anything uses it. sharedDir is derived from cacheDir, so
// cacheDir must be filled first. FormCreate runs only after the controls are built and the
// handlers are connected.
TFormExportHYDtoLedgra::TFormExportHYDtoLedgra(Host& host, Options options, QWidget* parent)
    : QWidget(parent), m_host(host), m_options(std::move(options)), m_run(host, this) {
  if (m_options.programPath.isEmpty()) m_options.programPath = QCoreApplication::applicationFilePath();
  if (m_options.computerName.isEmpty()) m_options.computerName = Vtconst().ComputerName;
  if (m_options.dataDir.isEmpty()) m_options.dataDir = UserDataDir();
  if (m_options.cacheDir.isEmpty()) m_options.cacheDir = UserCacheDir();
  if (m_options.sharedDir.isEmpty()) m_options.sharedDir = SharedControlDir(m_options.cacheDir);

  setObjectName(QStringLiteral("FormExportHYDtoLedgra"));
  setWindowTitle(QStringLiteral("export HYD -> Ledgra"));
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  setFont(font);
  setMinimumSize(600, 300);
  resize(DesignClientSize());

  // The queries only get their database name and text here; TabSheet1Enter and TabSheet2Enter open
  // them.
  QueryE.SetDatabaseName(QStringLiteral("HYD"));
  QueryE.SQL() = QueryELines();
  QueryOE.SetDatabaseName(QStringLiteral("HYD"));
  QueryOE.SQL() = QueryOELines();

  BuildControls();
  ConnectHandlers();
  FormCreate();
  if (m_options.startTimer) TimerInit->start();
}

TFormExportHYDtoLedgra::~TFormExportHYDtoLedgra() {
  // The controls are torn down after the data sets: what they send on the way must reach nothing here.
  cxButtonEditKamUlozitExport->removeEventFilter(this);
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TFormExportHYDtoLedgra::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 4);
  layout->setSpacing(2);
  // The splitter's saveState is what FormClose writes and FormCreate restores, so its object name
  // and its two children must stay as they are, or a stored layout will no longer fit.
  LayoutControl1 = new QSplitter(Qt::Horizontal, this);
  LayoutControl1->setObjectName(kLayoutStorageName);
  LayoutControl1->setChildrenCollapsible(false);
  layout->addWidget(LayoutControl1, 1);
  StatusText = new QLabel(this);
  StatusText->setObjectName(QStringLiteral("StatusText"));
  layout->addWidget(StatusText);

  // Tab indices are used by number elsewhere: 0 is the period list, 1 the hand-over list, 2 the
  // settings, 4 the hidden SQL page and 5 the browse list. Inserting a tab before these shifts
  // them and breaks PageControl1Change, ShowPage and FormCreate.
  PageControl1 = new QTabWidget(LayoutControl1);
  PageControl1->setMinimumSize(300, 100);
  PageControl1->setDocumentMode(false);
  TabSheet1 = new PeriodPage;
  TabSheet2 = new HandOverPage;
  TabSheet3 = new SettingsPage;
  TabSheet4 = new ExportTextPage;
  TabSheet5 = new ScriptPage;
  TabSheet6 = new BrowsePage;
  TabSheet7 = new LogPage;
  PageControl1->addTab(TabSheet1, QStringLiteral("Export - Info"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Opakovaný export"));
  PageControl1->addTab(TabSheet3, QStringLiteral("Nastavení"));
  PageControl1->addTab(TabSheet4, QStringLiteral("Export"));
  PageControl1->addTab(TabSheet5, QStringLiteral("SQL"));
  PageControl1->addTab(TabSheet6, QStringLiteral("Browse export DB"));
  PageControl1->addTab(TabSheet7, QStringLiteral("Log"));
  TabSheet8 = new ControlPage;
  PageControl1->addTab(TabSheet8, QStringLiteral("Kontrola"));

  ButtonPanel = new QWidget(LayoutControl1);
  auto* buttons = new QVBoxLayout(ButtonPanel);
  buttons->setContentsMargins(4, 0, 0, 0);
  buttons->setSpacing(6);
  ButtonExport = new QPushButton(QStringLiteral("Export  HYD -> Ledgra"), ButtonPanel);
  ButtonOexport = new QPushButton(QStringLiteral("Opakovaný export"), ButtonPanel);
  ButtonSetup = new QPushButton(QStringLiteral("Nastavení"), ButtonPanel);
  ButtonScript = new QPushButton(tr("Script"), ButtonPanel);
  ButtonScript->setToolTip(tr("A window to write and run scripts"));
  ButtonClose = new QPushButton(QStringLiteral("Zavřít - ukončit"), ButtonPanel);
  // The minimum width is the caption's width plus 32 pixels; a 100-pixel caption gives a 132-pixel
  // button. AutoDefault is off, so Enter in an edit does not press a side button.
  for (QPushButton* button : {ButtonExport, ButtonOexport, ButtonSetup, ButtonScript, ButtonClose}) {
    button->setMinimumHeight(28);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 32);
    button->setAutoDefault(false);
  }
  buttons->addWidget(ButtonExport);
  buttons->addWidget(ButtonOexport);
  buttons->addWidget(ButtonSetup);
  buttons->addSpacing(12);
  buttons->addWidget(ButtonScript);
  buttons->addStretch(1);
  buttons->addWidget(ButtonClose);
  // The panel's minimum width is fixed from the buttons' size hint, and the splitter's children
  // cannot collapse, so dragging the splitter never hides the buttons.
  ButtonPanel->setMinimumWidth(ButtonPanel->sizeHint().width());

  LayoutControl1->addWidget(PageControl1);
  LayoutControl1->addWidget(ButtonPanel);
  // With stretch factor 0 on the button panel, all extra width from a resize goes to the pages.
  LayoutControl1->setStretchFactor(0, 1);
  LayoutControl1->setStretchFactor(1, 0);

  // These pointers alias controls owned by the pages, which the tab widget owns; they stay valid
  // for the window's whole life.
  LabelInfoEport = TabSheet1->LabelInfoEport;
  cxGrid1DBTableView1 = TabSheet1->cxGrid1;
  ProgressBar1 = TabSheet1->ProgressBar1;
  ButtonVyexportotvat = TabSheet1->ButtonVyexportotvat;
  cxGridDBTableView1 = TabSheet2->cxGrid;
  ProgressBar2 = TabSheet2->ProgressBar2;
  cxButtonEditKamUlozitExport = TabSheet3->cxButtonEditKamUlozitExport;
  CheckBoxPridatDatum = TabSheet3->CheckBoxPridatDatum;
  ME = TabSheet4->ME;
  Button1 = TabSheet4->Button1;
  Memo2 = TabSheet5->Memo2;
  cxGrid2DBTableView1 = TabSheet6->cxGrid2;
  L = TabSheet7->L;

  cxGrid1DBTableView1->SetColumns(PeriodColumns());
  cxGridDBTableView1->SetColumns(HandOverColumns());
  // The hidden SQL page shows the preparation script, one list entry per line.
  Memo2->setPlainText(PreparationScript().join(QLatin1Char('\n')));

  // A single-shot timer with a 250 ms interval: the delayed initialisation runs once, after the
  // constructor has returned and the event loop is running.
  TimerInit = new QTimer(this);
  TimerInit->setInterval(250);
  TimerInit->setSingleShot(true);
  BuildDataControls();
}

void TFormExportHYDtoLedgra::Guarded(const std::function<void()>& handler) { RunGuarded(m_host, handler); }

void TFormExportHYDtoLedgra::ConnectHandlers() {
  // Turns a member function pointer into a slot that runs the method through Guarded, so an
  // exception from any handler goes to RunGuarded instead of out of the event loop.
  auto guarded = [this](void (TFormExportHYDtoLedgra::*method)()) {
    return [this, method] { Guarded([this, method] { (this->*method)(); }); };
  };
  connect(TimerInit, &QTimer::timeout, this, guarded(&TFormExportHYDtoLedgra::TimerInitTimer));
  connect(ButtonExport, &QPushButton::clicked, this, guarded(&TFormExportHYDtoLedgra::ButtonExportClick));
  connect(ButtonOexport, &QPushButton::clicked, this, guarded(&TFormExportHYDtoLedgra::ButtonOexportClick));
  connect(ButtonSetup, &QPushButton::clicked, this, guarded(&TFormExportHYDtoLedgra::ButtonSetupClick));
  connect(ButtonClose, &QPushButton::clicked, this, guarded(&TFormExportHYDtoLedgra::ButtonCloseClick));
  connect(ButtonScript, &QPushButton::clicked, this, guarded(&TFormExportHYDtoLedgra::ButtonScriptClick));
  // ButtonVyexportotvatClick is overloaded, so it cannot be handed to guarded as a plain member
  // pointer; the lambda picks the overload that takes no arguments.
  connect(ButtonVyexportotvat, &QPushButton::clicked, this,
          [this] { Guarded([this] { ButtonVyexportotvatClick(); }); });
  connect(Button1, &QPushButton::clicked, this, guarded(&TFormExportHYDtoLedgra::Button1Click));
  connect(TabSheet8->ButtonTiskKontroly, &QPushButton::clicked, this,
          guarded(&TFormExportHYDtoLedgra::ButtonTiskKontrolyClick));
  connect(TabSheet8->ButtonHistorieExportu, &QPushButton::clicked, this,
          guarded(&TFormExportHYDtoLedgra::ButtonHistorieExportuClick));
  // Only a tab change made by the person reaches the page handlers; ShowPage blocks this handler
  // through m_pageChangeByProgram.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    Guarded([this, index] { PageControl1Change(index); });
  });
  connect(cxGrid1DBTableView1, &DataGrid::CellDoubleClicked, this, [this](int row, const QString&) {
    Guarded([this, row] { cxGrid1DBTableView1CellDblClick(row); });
  });
  connect(cxGridDBTableView1, &DataGrid::CellDoubleClicked, this, [this](int row, const QString&) {
    Guarded([this, row] { cxGridDBTableView1CellDblClick(row); });
  });
  connect(cxGridDBTableView1, &DataGrid::CellClicked, this, [this](int row, const QString&) {
    Guarded([this, row] { cxGridDBTableView1CellClick(row); });
  });
  // A filter change in either list recomputes both filters, because UpdateListFilters always sets
  // QueryE and QueryOE together.
  connect(cxGrid1DBTableView1, &DataGrid::FilterChanged, this, [this] { Guarded([this] { UpdateListFilters(); }); });
  connect(cxGridDBTableView1, &DataGrid::FilterChanged, this, [this] { Guarded([this] { UpdateListFilters(); }); });
  // A refresh goes through the same page-enter handlers, so the guards for an export in progress
  // and for a billing problem apply to refreshes too.
  connect(cxGrid1DBTableView1, &DataGrid::RefreshRequested, this, guarded(&TFormExportHYDtoLedgra::TabSheet1Enter));
  connect(cxGridDBTableView1, &DataGrid::RefreshRequested, this, guarded(&TFormExportHYDtoLedgra::TabSheet2Enter));
  connect(cxGrid2DBTableView1, &DataGrid::RefreshRequested, this, guarded(&TFormExportHYDtoLedgra::TabSheet6Enter));
  connect(CheckBoxPridatDatum, &QCheckBox::toggled, this, guarded(&TFormExportHYDtoLedgra::CheckBoxPridatDatumClick));
  connect(TabSheet3->EllipsisButton, &QAction::triggered, this,
          guarded(&TFormExportHYDtoLedgra::cxButtonEdit1PropertiesButtonClick));
  // Leaving the path edit is caught as a focus-out in eventFilter; no signal of the edit is
  // connected.
  cxButtonEditKamUlozitExport->installEventFilter(this);
  ConnectDataHandlers();
}

// ---------------------------------------------------------------- start

QRect TFormExportHYDtoLedgra::DesignFrameGeometry() const {
  // Centres the design client size in the available area. With 1920×1040 available and 860×458
  // designed, the top-left is (530, 291); max(0, …) keeps it at the area's top-left when the area
  // is smaller. With no screen, 1024×768 at the origin is assumed.
  const QScreen* current = screen() ? screen() : QGuiApplication::primaryScreen();
  QRect available = m_options.availableGeometry;
  if (available.isNull()) available = current ? current->availableGeometry() : QRect(0, 0, 1024, 768);
  const QSize size = DesignClientSize();
  return QRect(available.left() + std::max(0, (available.width() - size.width()) / 2),
               available.top() + std::max(0, (available.height() - size.height()) / 2), size.width(), size.height());
}

int TFormExportHYDtoLedgra::ScreenWidth() const {
  // A positive option wins; without one this is the width of the current or primary screen, or 0
  // when there is none.
  if (m_options.screenWidth > 0) return m_options.screenWidth;
  const QScreen* current = screen() ? screen() : QGuiApplication::primaryScreen();
  return current ? current->geometry().width() : 0;
}

void TFormExportHYDtoLedgra::FormCreate() {
  // Index 4 is the "SQL" tab; it is hidden rather than removed, so the later tab indices stay the
  // same.
  PageControl1->setTabVisible(4, false);

  R = std::make_unique<WindowSettings>();
  RegKeyStr = WindowSettings::KeyPath();
  const QRect design = DesignFrameGeometry();
  // The fallback position is the centred design position, with the current client size that the
  // constructor set to DesignClientSize.
  const WindowGeometry geometry = R->ReadGeometry(ScreenWidth(), {design.left(), design.top(), width(), height()});
  // Values stored on a larger screen, or one no longer there, would put the
  // buttons out of reach: the window is moved and shrunk into the screen.
  PlaceWithinScreen(*this, QPoint(geometry.left, geometry.top), QSize(geometry.clientWidth, geometry.clientHeight),
                    m_options.availableGeometry);
  const QByteArray layout = R->ReadLayout();
  // An empty stored layout leaves the splitter at its stretch factors.
  if (!layout.isEmpty()) LayoutControl1->restoreState(layout);

  // The default path is shown until TimerInitTimer shows the stored one. PoInitu is still false,
  // so leaving the edit does not store this default.
  ShowExportPath(kDefaultExportPath);
  CreateLocaleResource();
  SetDatabaseWorkingDirectories(m_options.cacheDir, m_options.computerName, m_host, m_options.sharedDir);
  PrepareDataSource();
}

bool TFormExportHYDtoLedgra::CreateLocaleResource() {
  // Both parts of the name come from options the constructor filled; FormCreate ignores the
  // result.
  return hyd::CreateLocaleResource(LocaleFileName(m_options.dataDir, m_options.programPath));
}

void TFormExportHYDtoLedgra::TimerInitTimer() {
  EnableButtons(false);
  // The timer is single-shot, so stop only matters when a test calls this method directly while
  // the timer is still pending.
  TimerInit->stop();
  // The buttons, the settings and PoInitu come back also when the first count fails.
  auto finish = [this] {
    EnableButtons(true);
    const ExportSettings settings = ReadExportSettings(m_storedExportPath);
    ShowExportPath(settings.exportPath);
    CheckBoxPridatDatum->setChecked(settings.addDate);
    // PoInitu is set last, so the toggled signal fired by setChecked above does not write the
    // setting back through CheckBoxPridatDatumClick.
    PoInitu = true;
  };
  try {
    ShowDataSource();
    ShowPage(0);
    TabSheet1Enter();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TFormExportHYDtoLedgra::EnableButtons(bool enabled) {
  // Only the panel's direct children, the five side buttons, are changed; buttons on the pages
  // keep their state. repaint draws them at once, because the work that follows blocks the event
  // loop.
  for (QPushButton* button : ButtonPanel->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) button->setEnabled(enabled);
  repaint();
}

// ---------------------------------------------------------------- pages and lists

void TFormExportHYDtoLedgra::ShowPage(int index) {
  // The previous flag is restored rather than cleared, so a ShowPage nested inside another keeps
  // handlers suppressed until the outer call ends.
  const bool before = m_pageChangeByProgram;
  m_pageChangeByProgram = true;
  PageControl1->setCurrentIndex(index);
  m_pageChangeByProgram = before;
}

void TFormExportHYDtoLedgra::PageControl1Change(int index) {
  if (m_pageChangeByProgram) return;
  // Only tabs 0, 1, 2 and 5 have enter handlers; the other pages are just shown.
  switch (index) {
    case 0: TabSheet1Enter(); break;
    case 1: TabSheet2Enter(); break;
    case 2: TabSheet3Enter(); break;
    case 5: TabSheet6Enter(); break;
    default: break;
  }
}

void TFormExportHYDtoLedgra::TabSheet1Enter() {
  if (m_exporting) return;  // the lists stay as they are while an export runs
  // While the billing data cannot be used, the first-start page is shown instead of running the
  // query.
  if (!m_billingProblem.isEmpty()) return ShowFirstStart(m_billingProblem);
  BusyCursor busy;
  ButtonVyexportotvat->setEnabled(false);
  LabelInfoEport->setText(QStringLiteral("Zjišťuji počet faktur dle odbobí"));
  // The label is repainted at once because Open blocks the event loop until the query is done.
  LabelInfoEport->repaint();
  // Close then Open runs the query again, so the list shows current data. RecordCount is the
  // number of grouped rows, that is, periods; with 0 the export button stays disabled.
  QueryE.Close();
  QueryE.Open();
  cxGrid1DBTableView1->LoadFrom(QueryE);
  const int count = QueryE.RecordCount();
  LabelInfoEport->setText(QStringLiteral("Doklady dle období : ") + QString::number(count));
  ButtonVyexportotvat->setEnabled(count > 0);
  // Loading new rows into the grid can change which rows are visible, so the queries' filters are
  // rebuilt from what the grids now show.
  UpdateListFilters();
}

void TFormExportHYDtoLedgra::TabSheet2Enter() {
  if (m_exporting) return;
  if (!m_billingProblem.isEmpty()) return ShowFirstStart(m_billingProblem);
  BusyCursor busy;
  QueryOE.Close();
  QueryOE.Open();
  cxGridDBTableView1->LoadFrom(QueryOE);
  UpdateListFilters();
}

void TFormExportHYDtoLedgra::TabSheet3Enter() {}

void TFormExportHYDtoLedgra::TabSheet6Enter() {
  if (m_exporting) return;  // the run is walking Q
  // The browse list loads only while the export result query is open; otherwise the grid keeps
  // whatever it showed before.
  if (!Q().Active()) return;
  cxGrid2DBTableView1->LoadFrom(Q());
}

void TFormExportHYDtoLedgra::ButtonExportClick() {
  ShowPage(0);
  TabSheet1Enter();
}

void TFormExportHYDtoLedgra::ButtonOexportClick() {
  ShowPage(1);
  TabSheet2Enter();
}

void TFormExportHYDtoLedgra::ButtonSetupClick() {
  ShowTabs();
  ShowPage(2);
}

void TFormExportHYDtoLedgra::ButtonCloseClick() { close(); }

// A window of its own that lives until the person closes it.
void TFormExportHYDtoLedgra::ButtonScriptClick() {
  // It has no parent, so it is a top-level window of its own. WA_DeleteOnClose frees it when the
  // person closes it.
  auto* window = new TScriptWindow;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}

QString TFormExportHYDtoLedgra::PeriodListFilter() const {
  // "" when the grid shows every row; otherwise a condition built from the periods still visible.
  if (!cxGrid1DBTableView1->IsFiltered()) return {};
  return PeriodListCondition(cxGrid1DBTableView1->VisibleValues(kPeriodField));
}

QString TFormExportHYDtoLedgra::HandOverListFilter() const {
  const DataGrid* grid = cxGridDBTableView1;
  if (!grid->IsFiltered()) return {};
  const QList<ConditionValue> periods = grid->VisibleValues(kPeriodField);
  const QList<ConditionValue> sentOn = grid->VisibleValues(kSentOnField);
  const QList<ConditionValue> transports = grid->VisibleValues(kTransportField);
  QList<HandOverKey> rows;
  // Rows are paired by position: the i-th visible period goes with the i-th date and transport.
  // periods sets the row count, and value(i) gives a default-constructed value if another list is
  // shorter.
  for (qsizetype i = 0; i < periods.size(); ++i) rows.append({periods.at(i), sentOn.value(i), transports.value(i)});
  return HandOverListCondition(rows);
}

void TFormExportHYDtoLedgra::UpdateListFilters() {
  QueryE.SetFilter(PeriodListFilter());
  QueryOE.SetFilter(HandOverListFilter());
}

// ---------------------------------------------------------------- settings

void TFormExportHYDtoLedgra::FormResize() {
  // Nothing is written before the delayed initialisation, so resizes made while the window is
  // built and placed do not overwrite the stored geometry; after FormClose, R is gone and nothing
  // is written.
  if (!PoInitu || !R) return;
  R->WriteGeometry(ScreenWidth(), {x(), y(), width(), height()}, isMaximized());
}

void TFormExportHYDtoLedgra::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Guarded([this] { FormResize(); });
}

void TFormExportHYDtoLedgra::FormClose() {
  // The geometry is written while R still exists; it is then closed and reset, so later resize
  // events store nothing.
  FormResize();
  if (R) {
    R->WriteLayout(LayoutControl1->saveState());
    R->Close();
    R.reset();
  }
  Q().Close();
  QueryE.Close();
  QueryOE.Close();
}

void TFormExportHYDtoLedgra::closeEvent(QCloseEvent* event) {
  if (m_exporting) {  // the run is still on the stack; it ends first
    QApplication::beep();
    event->ignore();
    return;
  }
  // The close is accepted even when FormClose throws; Guarded reports the error.
  Guarded([this] { FormClose(); });
  event->accept();
}

void TFormExportHYDtoLedgra::CheckBoxPridatDatumClick() {
  // Writes the setting only when the box changes after PoInitu is set.
  if (!PoInitu) return;  // the delayed initialisation is only showing the stored value
  WriteAddDate(CheckBoxPridatDatum->isChecked());
}

void TFormExportHYDtoLedgra::cxButtonEdit1PropertiesButtonClick() {
  // forSetting is true, so choosing an existing file asks nothing. StoreExportPath runs even on
  // Cancel and writes the text the edit already holds.
  const QString chosen = ChooseSaveFileName(ExportFolder(), true);
  if (!chosen.isEmpty()) cxButtonEditKamUlozitExport->setText(chosen);
  StoreExportPath();
}

void TFormExportHYDtoLedgra::cxButtonEditKamUlozitExportExit() {
  if (!PoInitu) return;  // before the stored path is shown, the edit holds only the default
  StoreExportPath();
}

void TFormExportHYDtoLedgra::ShowExportPath(const QString& stored) {
  m_storedExportPath = stored;
  try {
    // The edit shows the native form, while m_storedExportPath keeps the text exactly as it was
    // stored.
    m_shownExportPath = NativePath(stored);
  } catch (const PathError&) {
    m_shownExportPath = stored;  // a drive this machine does not map: the export names it in its error
  }
  cxButtonEditKamUlozitExport->setText(m_shownExportPath);
}

void TFormExportHYDtoLedgra::StoreExportPath() {
  const QString text = cxButtonEditKamUlozitExport->text();
  // A stored "C:\..." shown as a native path is written back unchanged as long as the person does
  // not edit it; any edit replaces both the stored and the shown text with what was typed.
  if (text != m_shownExportPath) {  // the person changed it: stored as written
    m_storedExportPath = text;
    m_shownExportPath = text;
  }
  WriteExportPath(m_storedExportPath);
}

bool TFormExportHYDtoLedgra::eventFilter(QObject* watched, QEvent* event) {
  // Only the path edit's focus-out is acted on; the event still goes on to the base filter, so the
  // edit handles the focus change itself.
  if (watched == cxButtonEditKamUlozitExport && event->type() == QEvent::FocusOut)
    Guarded([this] { cxButtonEditKamUlozitExportExit(); });
  return QWidget::eventFilter(watched, event);
}

QString TFormExportHYDtoLedgra::ChooseSaveFileName(const QString& folder, bool forSetting) {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // An overwrite question is asked only when choosing a file for an actual export, not for the
  // setting.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, forSetting);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setNameFilters({QStringLiteral("CSV (*.csv)"), QStringLiteral("* (*)")});
  dialog.setDirectory(folder);
  dialog.selectFile(QStringLiteral("export"));
  // The hook gets the fully set-up dialog in place of exec, so tests can pick a file without a
  // modal dialog.
  if (m_options.chooseSaveFileName) return m_options.chooseSaveFileName(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString TFormExportHYDtoLedgra::ExportFolder() const {
  const QString text = cxButtonEditKamUlozitExport->text().trimmed();
  QString path;
  try {
    path = NativePath(text);
  } catch (const PathError&) {
    path.clear();  // a drive this machine does not map
  }
  // An empty edit, or a drive that cannot be mapped, gives the home folder.
  if (path.isEmpty()) return QDir::homePath();
  QString folder = QFileInfo(path).absolutePath();
  // Walks up to the nearest folder that exists: for /home/a/out/x/export.csv with x missing,
  // /home/a/out/x is tried first, then /home/a/out. When absolutePath stops changing at the root,
  // the home folder is returned.
  while (!QFileInfo(folder).isDir()) {
    const QString above = QFileInfo(folder).absolutePath();
    if (above == folder) return QDir::homePath();
    folder = above;
  }
  return folder;
}

}  // namespace hyd
