// Test plan: the main window on the demo billing data and on small hand-made
// billing tables. Creation: caption, side buttons, the seven pages in order
// with the "SQL" tab hidden, every label and initial value, the localisation
// file beside the program, the private and shared database directories (and
// their two messages). The delayed initialisation counts the periods into
// "Doklady dle období : N" and enables "Vyexportovat" only for N > 0.
// Double-clicks: any column of the period list asks about that row's period;
// "Období" and "Transport" of the hand-over list ask about their own value.
// Switching to the list pages re-runs their queries, "Nastavení" does not.
// The filter conditions of both lists select exactly the visible rows' invoices,
// and typed text never reaches them. An error no handler catches goes to the
// default error box and leaves the window usable. The GUI host's boxes map
// their buttons (and Esc) to the answers.
#include "ui/grid/gridparts.h"
#include "ui/guihost.h"
#include "ui/localisation.h"
#include "ui/mainwindow_pages.h"
#include "export/preparationscript.h"
#include "ui/workingdirs.h"

#include "mainwindow_testsupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::WindowHost;

// ---------------------------------------------------------------- helpers

void DoubleClickCell(DataGrid* grid, int row, const QString& field) {
  // Resolves the field to its column through the grid, so callers name fields, not positions. A
  // plain click at the cell's centre comes before the double-click, making that cell the view's
  // current one when the double-click arrives.
  QTableView* view = grid->View();
  const QModelIndex index = view->model()->index(row, grid->ColumnOfField(field));
  // Without scrolling, a cell outside the viewport would have its visual rectangle off screen, and
  // both clicks would land somewhere else.
  view->scrollTo(index);
  const QPoint centre = view->visualRect(index).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
}

// Runs one statement on the HYD alias and returns the first column of the first row as a whole
// number.
long long Count(const QString& sql) {
  TQuery q;
  q.SetDatabaseName(QStringLiteral("HYD"));
  q.SetParamCheck(false);
  q.SQL() << sql;
  q.Open();
  q.First();
  // A result with no row gives 0. Otherwise the value is read as floating point and truncated by
  // the cast, so 12.0 becomes 12.
  return q.Eof() ? 0 : static_cast<long long>(q.Fields(0).AsFloat());
}

// Adds the visible rows' cell texts as integers, and a text that QString::toInt cannot parse adds
// 0. Hidden rows are skipped, so with a filter set the sum covers only what the grid shows: Faktur
// cells "3" and "5" give 8.
int SumOfVisible(const DataGrid& grid, const QString& field) {
  int sum = 0;
  for (int row = 0; row < grid.VisibleRowCount(); ++row) sum += grid.CellText(row, field).toInt();
  return sum;
}

// ---------------------------------------------------------------- demo data

class MainWindowDemo : public ::testing::Test {
 protected:
  // Writes the demo database once for the whole suite, 300 invoices from seed 7, so every test
  // reads the same data. The returned summary gives the expected periods, and both objects live
  // until TearDownTestSuite deletes them.
  static void SetUpTestSuite() {
    s_folder = new QString(test::FreshDir(QStringLiteral("demo")));
    DemoDataOptions options;
    options.invoices = 300;
    options.seed = 7;
    s_summary = new DemoDataSummary(WriteDemoDatabase(*s_folder + QStringLiteral("/HYD.db"), options));
  }
  // Aliases are reset after the suite so that later suites do not find HYD still pointing at the
  // demo file.
  static void TearDownTestSuite() {
    delete s_summary;
    delete s_folder;
    TSession::Instance().ResetAliases();
  }
  // Each test gets HYD on the shared demo file but fresh HYD-TEMP, journal, settings and program
  // folders. The window is made only after these are set, so everything it reads while being
  // constructed comes from this test's state.
  void SetUp() override {
    TSession::Instance().ResetAliases();
    TSession::Instance().SetAlias(QStringLiteral("HYD"), *s_folder + QStringLiteral("/HYD.db"));
    test::NewAliasFile(QStringLiteral("HYD-TEMP"), test::FreshDir(QStringLiteral("temp")));
    TSession::Instance().SetJournalFile(test::FreshDir(QStringLiteral("journal")) + QStringLiteral("/journal.db"));
    test::ClearSettingsStore();
    Localisation::Instance().Clear();
    m_program = test::FreshDir(QStringLiteral("program"));
    m_window = test::NewWindow(m_host, m_program);
    m_window->show();
  }
  void TearDown() override {
    // The window is destroyed first, and only then is the localisation it used cleared for the
    // next test.
    m_window.reset();
    Localisation::Instance().Clear();
  }

  // Created in SetUpTestSuite and deleted in TearDownTestSuite; the tests only read them.
  static QString* s_folder;
  static DemoDataSummary* s_summary;
  WindowHost m_host;
  QString m_program;
  std::unique_ptr<TFormExportHYDtoLedgra> m_window;
};
// Null until the suite sets them up.
QString* MainWindowDemo::s_folder = nullptr;
DemoDataSummary* MainWindowDemo::s_summary = nullptr;

TEST_F(MainWindowDemo, CreationShowsTheFormAsDesigned) {
  TFormExportHYDtoLedgra& w = *m_window;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("export HYD -> Ledgra"));
  EXPECT_EQ(w.objectName(), QStringLiteral("FormExportHYDtoLedgra"));
  EXPECT_EQ(w.minimumSize(), QSize(600, 300));
  EXPECT_EQ(w.size(), QSize(860, 458)) << "the design client size at first start";
  EXPECT_EQ(w.font().pointSize(), 8);

  QStringList buttons;
  for (QPushButton* button : {w.ButtonExport, w.ButtonOexport, w.ButtonSetup, w.ButtonClose}) buttons << button->text();
  EXPECT_EQ(buttons, (QStringList{"Export  HYD -> Ledgra", "Opakovaný export", "Nastavení", "Zavřít - ukončit"}));

  QStringList tabs;
  for (int i = 0; i < w.PageControl1->count(); ++i) tabs << w.PageControl1->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Export - Info", "Opakovaný export", "Nastavení", "Export", "SQL", "Browse export DB", "Log",
                               "Kontrola"}));
  // Index 4 is "SQL" in the list above and is the one tab expected hidden; the seven others stay
  // visible.
  for (int i = 0; i < w.PageControl1->count(); ++i) EXPECT_EQ(w.PageControl1->isTabVisible(i), i != 4) << i;

  EXPECT_EQ(w.LabelInfoEport->text(), QStringLiteral("Doklady dle období"));
  EXPECT_FALSE(w.ButtonVyexportotvat->isEnabled());
  EXPECT_EQ(w.ButtonVyexportotvat->text(), QStringLiteral("Vyexportovat"));
  EXPECT_EQ(w.TabSheet2->Label1->text(),
            QStringLiteral("Dvojklik spustí opakovaný export dávky (na trasport za trasport, na odesláno za odesláno, "
                           "na období za období)"));
  EXPECT_EQ(w.TabSheet3->Label2->text(), QStringLiteral("Kam uložit export:"));
  EXPECT_EQ(w.cxButtonEditKamUlozitExport->text(), QDir::homePath() + QStringLiteral("/export.csv")) << "C:\\export.csv";
  EXPECT_EQ(w.cxButtonEditKamUlozitExport->placeholderText(), QStringLiteral("Kam uložit export"));
  EXPECT_EQ(w.CheckBoxPridatDatum->text(), QStringLiteral("Přidat datum a čas exportu za název exportu"));
  EXPECT_EQ(w.ME->toPlainText(), QStringLiteral("Export is empty"));
  EXPECT_EQ(w.Button1->text(), QStringLiteral("Uložit jako"));
  // The preparation script is shown one list entry per line, joined by '\n'.
  EXPECT_EQ(w.Memo2->toPlainText().split(QLatin1Char('\n')), PreparationScript());
  EXPECT_TRUE(w.L->toPlainText().isEmpty());
  // A single-shot 250 ms timer drives the delayed initialisation. PoInitu stays false until
  // TimerInitTimer has run, as the initialisation test checks.
  EXPECT_EQ(w.TimerInit->interval(), 250);
  EXPECT_TRUE(w.TimerInit->isSingleShot());
  EXPECT_FALSE(w.PoInitu);
  // The settings tests address their section as this prefix followed by "FormExportHYDtoLedgra".
  EXPECT_EQ(w.RegKeyStr, QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\"));
  EXPECT_EQ(w.LayoutControl1->objectName(), QStringLiteral("exportHYDtoLedgra"));

  // Reads each column's horizontal header text from the grid's model, in column order.
  auto captions = [](DataGrid* grid) {
    QStringList texts;
    for (int c = 0; c < grid->ColumnCount(); ++c)
      texts << grid->View()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return texts;
  };
  EXPECT_EQ(captions(w.cxGrid1DBTableView1), (QStringList{"Faktur", "Od_faktury", "Do_faktury", "Období", "Celkem"}));
  EXPECT_EQ(captions(w.cxGridDBTableView1), (QStringList{"Transport", "Odesláno", "Období", "Faktur", "Celkem"}));
  // The second column's caption "Odesláno" belongs to the field "Odesláno_dne", and filters and
  // cell lookups use the field name.
  EXPECT_EQ(w.cxGridDBTableView1->FieldNameOfColumn(1), QStringLiteral("Odesláno_dne"));
  // The period list's query groups the invoices that have a period by Obdobi, newest first. Each
  // group gives the invoice count, the lowest and highest invoice number and the KcMD sum.
  EXPECT_EQ(w.QueryE.SQL().join(QLatin1Char('\n')),
            QStringLiteral("SELECT Min(Faktura) Od_faktury, Max(Faktura) Do_faktury, Count(Faktura) Faktur, Obdobi Období, Sum(KcMD) Celkem\n"
                           "FROM \"PROSALDO.DB\" Prosaldo\nWHERE  Obdobi IS NOT NULL\nGroup By Obdobi\nOrder By Obdobi Desc"));
}

TEST_F(MainWindowDemo, CreationWritesTheLocalisationAndTheDatabaseDirectories) {
  // The localisation file is written under the program folder's data directory, and the
  // navigator's Czech empty-list text shows it is in use.
  EXPECT_TRUE(QFileInfo::exists(m_program + QStringLiteral("/data/hyd_to_ledgra.cz.ini")));
  EXPECT_TRUE(Localisation::Instance().Active());
  EXPECT_EQ(m_window->cxGrid1DBTableView1->Navigator()->RecordInfo(), QStringLiteral("Žádné záznamy"));
  // The private directory lies in the program folder's cache and carries the PRIVATE-TEMP- prefix;
  // the session is switched to it.
  const QString privateDir = m_program + QStringLiteral("/cache/PRIVATE-TEMP-TESTPC");
  EXPECT_TRUE(QFileInfo(privateDir).isDir());
  EXPECT_EQ(TSession::Instance().PrivateDir(), privateDir);
  // The old engine's shared control folder, into which nothing is written, stays out of the home folder.
  EXPECT_EQ(TSession::Instance().NetFileDir(), m_program + QStringLiteral("/cache/VARTEK"));
  EXPECT_TRUE(QFileInfo(m_program + QStringLiteral("/cache/VARTEK")).isDir());
  EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/VARTEK")));
  // An empty list also means that neither directory failure message was shown.
  EXPECT_TRUE(m_host.informations.isEmpty()) << m_host.informations.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowDemo, DelayedInitialisationCountsThePeriods) {
  m_window->TimerInitTimer();
  // The summary's period list gives the expected count for the label, the button and the grid's
  // rows.
  const int periods = static_cast<int>(s_summary->periods.size());
  EXPECT_EQ(m_window->LabelInfoEport->text(), QStringLiteral("Doklady dle období : %1").arg(periods));
  EXPECT_TRUE(m_window->ButtonVyexportotvat->isEnabled());
  EXPECT_EQ(m_window->cxGrid1DBTableView1->TotalRowCount(), periods);
  EXPECT_EQ(m_window->PageControl1->currentIndex(), 0);
  EXPECT_TRUE(m_window->PoInitu);
  EXPECT_TRUE(m_window->ButtonExport->isEnabled());
  // Row 0 holds the last entry of the summary's periods, formatted as day.month.year without
  // leading zeros, such as 1.10.2014.
  EXPECT_EQ(m_window->cxGrid1DBTableView1->CellText(0, QStringLiteral("Období")),
            s_summary->periods.last().toString(QStringLiteral("d.M.yyyy")))
      << "newest period first";
  // The footer of the Období column counts the rows, which here is one per period.
  EXPECT_EQ(m_window->cxGrid1DBTableView1->FooterText(QStringLiteral("Období")), QString::number(periods));
  // Each invoice with a period falls in exactly one group, so the groups' Faktur cells add up to
  // the table's count of such invoices.
  EXPECT_EQ(SumOfVisible(*m_window->cxGrid1DBTableView1, QStringLiteral("Faktur")), Count(QStringLiteral("SELECT COUNT(*) FROM PROSALDO WHERE Obdobi IS NOT NULL")));
}

TEST_F(MainWindowDemo, PeriodDoubleClickAsksAboutTheRowsPeriodWhateverTheColumn) {
  m_window->TimerInitTimer();
  DataGrid* grid = m_window->cxGrid1DBTableView1;
  const QString script = m_window->Memo2->toPlainText();
  const QString period = grid->CellText(2, QStringLiteral("Období"));
  // Every column of row 2 is tried, and the question always names the row's period, never the
  // clicked cell's own value.
  for (const char* column : {"Faktur", "Od_faktury", "Do_faktury", "Období", "Celkem"}) {
    // Cleared before each double-click so that each double-click must raise exactly one question.
    m_host.questions.clear();
    DoubleClickCell(grid, 2, QString::fromUtf8(column));
    EXPECT_EQ(m_host.questions, QStringList{QStringLiteral("Znovu předat data za Období ") + period + QStringLiteral(" ?")})
        << column;
  }
  // The unchanged script memo and the empty information and error lists show that asking alone
  // started no export.
  EXPECT_EQ(m_window->Memo2->toPlainText(), script) << "No exports nothing";
  EXPECT_TRUE(m_host.informations.isEmpty());
  EXPECT_TRUE(m_host.errors.isEmpty());
}

TEST_F(MainWindowDemo, HandOverDoubleClickAsksOnlyForPeriodAndTransport) {
  m_window->TimerInitTimer();
  // Changing the current page runs the same reload as a click on the tab, so the hand-over list
  // gets filled.
  m_window->PageControl1->setCurrentIndex(1);  // as a click on the tab
  DataGrid* grid = m_window->cxGridDBTableView1;
  ASSERT_GT(grid->VisibleRowCount(), 2);
  // Finds the first row with a transport, skipping rows whose Transport is empty, such as the
  // newest period that has not been handed over.
  int row = 0;
  while (row < grid->VisibleRowCount() && grid->CellText(row, QStringLiteral("Transport")).isEmpty()) ++row;
  ASSERT_LT(row, grid->VisibleRowCount()) << "the demo data has handed-over rows";
  const QString transport = grid->CellText(row, QStringLiteral("Transport"));
  const QString period = grid->CellText(row, QStringLiteral("Období"));

  m_host.questions.clear();
  // Transport and Období each ask about their own value, so the two cells of one row give two
  // different questions.
  DoubleClickCell(grid, row, QStringLiteral("Transport"));
  EXPECT_EQ(m_host.questions, QStringList{QStringLiteral("Znovu předat data za Transport ") + transport + QStringLiteral(" ?")});
  m_host.questions.clear();
  DoubleClickCell(grid, row, QStringLiteral("Období"));
  EXPECT_EQ(m_host.questions, QStringList{QStringLiteral("Znovu předat data za Období ") + period + QStringLiteral(" ?")});
  EXPECT_TRUE(m_host.informations.isEmpty()) << "No exports nothing";
  // Období, the field of the last double-clicked cell, is the one reported as selected.
  const std::optional<GridField> selected = m_window->SelectedField();
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->name, QStringLiteral("Období"));
}

TEST_F(MainWindowDemo, PeriodListFilterSelectsExactlyTheVisiblePeriods) {
  m_window->TimerInitTimer();
  DataGrid* grid = m_window->cxGrid1DBTableView1;
  // With no filter text the condition is empty, meaning no restriction.
  EXPECT_EQ(m_window->PeriodListFilter(), QString());
  // From a date such as 1.10.2014, everything after the first dot (10.2014) is typed into the
  // Období filter editor.
  const QString year = grid->CellText(0, QStringLiteral("Období")).section(QLatin1Char('.'), 1);  // "M.yyyy"
  grid->Header()->FilterEditor(grid->ColumnOfField(QStringLiteral("Období")))->setText(year);
  // At least one row must stay and at least one must go, so the condition is tested on a real
  // narrowing.
  ASSERT_GE(grid->VisibleRowCount(), 1);
  ASSERT_LT(grid->VisibleRowCount(), grid->TotalRowCount());

  const QString condition = m_window->PeriodListFilter();
  // The period query's filter follows the grid and holds the same condition.
  EXPECT_EQ(m_window->QueryE.Filter(), condition);
  EXPECT_FALSE(condition.contains(year)) << "built from values, not from the typed text";
  QStringList expected;
  for (const ConditionValue& value : grid->VisibleValues(QStringLiteral("Období"))) expected << value.text;
  // Counting invoices under the condition must give the visible Faktur sum, and counting distinct
  // periods must give the visible row count. Together these mean exactly the visible periods, no
  // more and no fewer.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PROSALDO A WHERE (") + condition + QLatin1Char(')')),
            SumOfVisible(*grid, QStringLiteral("Faktur")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT Obdobi) FROM PROSALDO A WHERE (") + condition + QLatin1Char(')')),
            grid->VisibleRowCount());
  // The condition equals the one PeriodListCondition makes from the visible period values.
  EXPECT_EQ(condition, PeriodListCondition(grid->VisibleValues(QStringLiteral("Období"))));

  // A text with a quote and OR matches no period, so no row remains. The condition becomes the
  // always-false 1=0 rather than anything made of the text.
  grid->SetFilterText(QStringLiteral("Období"), QStringLiteral("x') OR (1=1"));
  EXPECT_EQ(grid->VisibleRowCount(), 0);
  EXPECT_EQ(m_window->PeriodListFilter(), QStringLiteral("1=0"));
  // Clearing the grid's filter also empties the query's filter.
  grid->ClearFilter();
  EXPECT_EQ(m_window->QueryE.Filter(), QString());
}

TEST_F(MainWindowDemo, HandOverListFilterSelectsExactlyTheVisibleRows) {
  m_window->TimerInitTimer();
  // Fills the hand-over list the way its button does.
  m_window->ButtonOexportClick();
  DataGrid* grid = m_window->cxGridDBTableView1;
  const int total = grid->TotalRowCount();
  ASSERT_GT(total, 3);

  // The newest period (not handed over: NULL date and transport) and one older.
  const QString newest = grid->CellText(0, QStringLiteral("Období"));
  // The list is newest first, so the last row has an older period than row 0.
  const QString older = grid->CellText(total - 1, QStringLiteral("Období"));
  struct Case {
    const char* field;
    QString text;
  };
  // The cases are two period filters, the first two letters of the last row's transport, and a dot
  // in the sent date, which matches rows whose date text contains one.
  const Case cases[] = {
      {"Období", newest},
      {"Období", older},
      {"Transport", grid->CellText(total - 1, QStringLiteral("Transport")).left(2)},
      {"Odesláno_dne", QStringLiteral(".")},
  };
  for (const Case& c : cases) {
    // The transport case has empty text when the last row has no transport, and it is then
    // skipped.
    if (c.text.isEmpty()) continue;
    // Each case starts from a cleared filter, so conditions from earlier cases do not pile up.
    grid->ClearFilter();
    grid->SetFilterText(QString::fromUtf8(c.field), c.text);
    ASSERT_GT(grid->VisibleRowCount(), 0) << c.field;
    const QString condition = m_window->HandOverListFilter();
    EXPECT_EQ(m_window->QueryOE.Filter(), condition);
    // As with the period list, the condition must select exactly the invoices counted by the
    // visible rows.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PROSALDO A WHERE (") + condition + QLatin1Char(')')),
              SumOfVisible(*grid, QStringLiteral("Faktur")))
        << c.field << " " << c.text.toStdString() << "\n" << condition.toStdString();
  }
  grid->ClearFilter();
  EXPECT_EQ(m_window->HandOverListFilter(), QString());
}

TEST_F(MainWindowDemo, TabsReloadTheListsSettingsDoesNot) {
  m_window->TimerInitTimer();
  m_window->PageControl1->setCurrentIndex(1);
  EXPECT_GT(m_window->cxGridDBTableView1->TotalRowCount(), 0);
  EXPECT_TRUE(m_window->QueryOE.Active());
  // Both queries are closed by hand, so a later reopening can only come from a page change.
  m_window->QueryOE.Close();
  m_window->QueryE.Close();
  // Nastavení, page 2, reopens neither list.
  m_window->PageControl1->setCurrentIndex(2);
  EXPECT_FALSE(m_window->QueryOE.Active());
  EXPECT_FALSE(m_window->QueryE.Active());
  m_window->PageControl1->setCurrentIndex(0);
  EXPECT_TRUE(m_window->QueryE.Active());
  m_window->PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(m_window->QueryOE.Active());
  // The Nastavení button moves the page control to page 2.
  m_window->ButtonSetup->click();
  EXPECT_EQ(m_window->PageControl1->currentIndex(), 2);
}

// ---------------------------------------------------------------- hand-made billing tables

class MainWindowSmall : public ::testing::Test {
 protected:
  // PROSALDO starts empty, with Faktura as primary key, so each test inserts the rows it needs
  // with each invoice number used once.
  void SetUp() override {
    TSession::Instance().ResetAliases();
    const QString folder = test::FreshDir(QStringLiteral("small"));
    test::NewAliasFile(QStringLiteral("HYD"), folder);
    test::NewAliasFile(QStringLiteral("HYD-TEMP"), folder);
    test::ExecSql(QStringLiteral("HYD"), QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10), Obdobi DATE, KcMD MONEY, "
                                                        "DatumPosledniMan DATE, Transport CHAR(10), PRIMARY KEY (Faktura))"));
    test::ClearSettingsStore();
    Localisation::Instance().Clear();
    m_program = test::FreshDir(QStringLiteral("program"));
  }
  void TearDown() override {
    m_window.reset();
    TSession::Instance().ResetAliases();
  }
  // Appends the given row tuple text to a plain INSERT on the HYD alias.
  void Insert(const char* values) {
    test::ExecSql(QStringLiteral("HYD"), QStringLiteral("INSERT INTO PROSALDO VALUES ") + QString::fromUtf8(values));
  }
  // The window is made on first use, so a test can insert rows before it exists; later calls
  // return the same window.
  TFormExportHYDtoLedgra& Window() {
    if (!m_window) m_window = test::NewWindow(m_host, m_program);
    return *m_window;
  }

  WindowHost m_host;
  QString m_program;
  std::unique_ptr<TFormExportHYDtoLedgra> m_window;
};

// The lone invoice has a NULL period, so the count is 0 and the start button stays disabled.
TEST_F(MainWindowSmall, NoPeriodGivesZeroAndADisabledButton) {
  Insert("('F1', NULL, 100, NULL, NULL)");  // an invoice without a period is no period
  Window().TimerInitTimer();
  EXPECT_EQ(Window().LabelInfoEport->text(), QStringLiteral("Doklady dle období : 0"));
  EXPECT_FALSE(Window().ButtonVyexportotvat->isEnabled());
  // Clicking a disabled QPushButton does nothing, so no question can be asked.
  Window().ButtonVyexportotvat->click();  // nothing to start from
  EXPECT_TRUE(m_host.questions.isEmpty());
}

TEST_F(MainWindowSmall, ReenteringThePageCountsAgain) {
  Insert("('F1', '2014-09-01', 100, '2014-10-03', 'T1')");
  Window().TimerInitTimer();
  EXPECT_EQ(Window().LabelInfoEport->text(), QStringLiteral("Doklady dle období : 1"));
  // A second period is added after the first count, and the label changes only when
  // ButtonExportClick counts again.
  Insert("('F2', '2014-10-01', 50, NULL, NULL)");
  Window().ButtonExportClick();
  EXPECT_EQ(Window().LabelInfoEport->text(), QStringLiteral("Doklady dle období : 2"));
  Window().ButtonOexportClick();
  // F1 and F2 differ in period, so the hand-over list has one row for each.
  EXPECT_EQ(Window().cxGridDBTableView1->TotalRowCount(), 2);
  // F3 shares F2's period and has no date or transport, so it joins F2's row instead of adding
  // one.
  Insert("('F3', '2014-10-01', 70, NULL, NULL)");
  // Leaving and re-entering the page reloads the list. Row 0, the newest period, now counts 2
  // invoices, and the Faktur footer totals 2 + 1 = 3.
  Window().PageControl1->setCurrentIndex(0);
  Window().PageControl1->setCurrentIndex(1);
  EXPECT_EQ(Window().cxGridDBTableView1->CellText(0, QStringLiteral("Faktur")), QStringLiteral("2"));
  EXPECT_EQ(Window().cxGridDBTableView1->FooterText(QStringLiteral("Faktur")), QStringLiteral("3"));
  EXPECT_EQ(Window().cxGridDBTableView1->FooterText(QStringLiteral("Odesláno_dne")), QStringLiteral("2"));
}

TEST_F(MainWindowSmall, EqualTotalsMergeInTheHandOverList) {
  // F1 and F2 share period, date and the total 100 but differ in transport. That gives two rows
  // whose equal Celkem cells merge into a span of 2, while F3 in August forms row 2 on its own.
  Insert("('F1', '2014-09-01', 100, '2014-10-03', 'T2')");
  Insert("('F2', '2014-09-01', 100, '2014-10-03', 'T1')");
  Insert("('F3', '2014-08-01', 40, '2014-09-03', 'T1')");
  Window().show();
  Window().TimerInitTimer();
  Window().ButtonOexportClick();
  DataGrid* grid = Window().cxGridDBTableView1;
  EXPECT_EQ(grid->MergedRowSpan(0, QStringLiteral("Celkem")), 2);
  EXPECT_EQ(grid->MergedRowSpan(2, QStringLiteral("Celkem")), 1);
  // Rows 0 and 1 both show 1 in Faktur, yet that column does not merge.
  EXPECT_EQ(grid->MergedRowSpan(0, QStringLiteral("Faktur")), 1);
}

TEST_F(MainWindowSmall, AnUncaughtErrorShowsTheErrorBoxAndTheWindowGoesOn) {
  // Billing data without their invoice table are not usable: the first-start page, no box.
  test::ExecSql(QStringLiteral("HYD"), QStringLiteral("DROP TABLE PROSALDO"));
  // With the table gone, the delayed initialisation throws nothing and shows the first-start page
  // instead of an error.
  EXPECT_NO_THROW(Window().TimerInitTimer());
  EXPECT_TRUE(Window().FirstStartShown());
  EXPECT_TRUE(m_host.errors.isEmpty());

  // A table the period list cannot read is an error that no handler catches.
  test::ExecSql(QStringLiteral("HYD"), QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10))"));
  Window().ShowDataSource();
  Window().ShowTabs();
  // Called directly, with no guard around it, the database error leaves TimerInitTimer.
  EXPECT_THROW(Window().TimerInitTimer(), DatabaseError);
  EXPECT_TRUE(Window().PoInitu) << "the delayed initialisation finishes its other steps";
  EXPECT_TRUE(Window().ButtonExport->isEnabled());
  EXPECT_EQ(Window().cxButtonEditKamUlozitExport->text(), QDir::homePath() + QStringLiteral("/export.csv"));

  Window().ButtonExport->click();  // the same failure through the guarded handler
  // The guarded handler turns the exception into exactly one error box whose text names the table.
  ASSERT_EQ(m_host.errors.size(), 1);
  EXPECT_TRUE(m_host.errors.at(0).contains(QStringLiteral("PROSALDO"), Qt::CaseInsensitive)) << m_host.errors.at(0).toStdString();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no hourglass left behind";

  // The table is rebuilt with all its columns and one invoice that has a period.
  test::ExecSql(QStringLiteral("HYD"), QStringLiteral("DROP TABLE PROSALDO"));
  test::ExecSql(QStringLiteral("HYD"), QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10), Obdobi DATE, KcMD MONEY, "
                                                      "DatumPosledniMan DATE, Transport CHAR(10))"));
  Insert("('F1', '2014-09-01', 100, NULL, NULL)");
  Window().ButtonExport->click();
  // The error count stays at 1, so the second click ran without error and counted 1 period.
  EXPECT_EQ(m_host.errors.size(), 1);
  EXPECT_EQ(Window().LabelInfoEport->text(), QStringLiteral("Doklady dle období : 1"));
}

TEST(MainWindowWorkingDirs, TheTwoMessagesOnFailure) {
  const QString dir = test::FreshDir(QStringLiteral("wd"));
  // A plain file named afile, so no directory can be made below it.
  test::WriteFileBytes(dir + QStringLiteral("/afile"), "x");
  const QString before = test::FreshDir(QStringLiteral("before"));
  const QString beforeNet = test::FreshDir(QStringLiteral("before-net"));
  // Known earlier values, which a failing call must leave in place.
  TSession::Instance().SetPrivateDir(before);
  TSession::Instance().SetNetFileDir(beforeNet);

  struct Case {
    const char* name;
    QString cacheDir;
    QString sharedDir;
    QStringList messages;
    QString privateDir;
    QString netDir;
  };
  const QString home = QDir::homePath();
  // A C: path maps into the home folder, so C:\VT-one becomes ~/VT-one. A path under two missing
  // folders is not made and gives its message. A drive that is not mapped keeps its own text in
  // the message.
  const Case cases[] = {
      {"both made, the cache folder with them", dir + QStringLiteral("/cache/"), QStringLiteral("C:\\VT-one"), {},
       dir + QStringLiteral("/cache/PRIVATE-TEMP-PC1"), home + QStringLiteral("/VT-one")},
      {"both exist already", dir + QStringLiteral("/cache/"), QStringLiteral("C:\\VT-one"), {},
       dir + QStringLiteral("/cache/PRIVATE-TEMP-PC1"), home + QStringLiteral("/VT-one")},
      {"private below a file, shared two levels deep", dir + QStringLiteral("/afile/"), QStringLiteral("C:\\no\\such\\VT"),
       {QStringLiteral("Unable to create private database directory ") + dir + QStringLiteral("/afile/PRIVATE-TEMP-PC1"),
        QStringLiteral("Unable se netdir ") + home + QStringLiteral("/no/such/VT")},
       before, beforeNet},
      {"a drive this machine does not map", dir + QStringLiteral("/afile/"), QStringLiteral("Q:\\VARTEK"),
       {QStringLiteral("Unable to create private database directory ") + dir + QStringLiteral("/afile/PRIVATE-TEMP-PC1"),
        QStringLiteral("Unable se netdir Q:\\VARTEK")},
       before, beforeNet},
  };
  for (const Case& c : cases) {
    WindowHost host;
    SetDatabaseWorkingDirectories(c.cacheDir, QStringLiteral("PC1"), host, c.sharedDir);
    EXPECT_EQ(host.informations, c.messages) << c.name;
    EXPECT_EQ(TSession::Instance().PrivateDir(), c.privateDir) << c.name;
    EXPECT_EQ(TSession::Instance().NetFileDir(), c.netDir) << c.name;
    // Each case starts from the earlier values again; the second case still finds on disk the
    // folders the first one made.
    TSession::Instance().SetPrivateDir(before);
    TSession::Instance().SetNetFileDir(beforeNet);
  }
}

TEST(GuiHostBoxes, ButtonsAndEscapeGiveTheAnswers) {
  struct Case {
    const char* name;
    bool withCancel;
    const char* press;  // a button's text, or "Esc"
    Answer answer;
    QMessageBox::Icon icon;
  };
  // Without a Cancel button the box shows a warning icon and Esc means No. With one, it shows a
  // question icon and Esc means Cancel.
  const Case cases[] = {
      {"yes", false, "&Ano", Answer::Yes, QMessageBox::Warning},
      {"no", false, "&Ne", Answer::No, QMessageBox::Warning},
      {"escape without cancel", false, "Esc", Answer::No, QMessageBox::Warning},
      {"cancel", true, "&Storno", Answer::Cancel, QMessageBox::Question},
      {"escape with cancel", true, "Esc", Answer::Cancel, QMessageBox::Question},
      {"no with cancel", true, "&Ne", Answer::No, QMessageBox::Question},
  };
  GuiHost host;
  for (const Case& c : cases) {
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    QString text;
    // Runs once the box's own event loop has started.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
          // While Ask waits in its loop, the open box is the active modal widget.
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          // A failed assertion here leaves only this lambda.
          ASSERT_NE(box, nullptr);
          shown = box->icon();
          text = box->text();
          if (QString::fromUtf8(c.press) == QLatin1String("Esc")) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
          }
          // Button texts are compared together with their & mnemonic marker, as in "&Ano".
          for (QAbstractButton* button : box->buttons())
            if (button->text() == QString::fromUtf8(c.press)) button->click();
        },
        Qt::QueuedConnection);
    // Ask returns only after the queued code has pressed a button or Esc.
    EXPECT_EQ(host.Ask(QStringLiteral("Znovu předat data za Období 1.10.2014 ?"), c.withCancel), c.answer) << c.name;
    EXPECT_EQ(shown, c.icon) << c.name;
    EXPECT_EQ(text, QStringLiteral("Znovu předat data za Období 1.10.2014 ?")) << c.name;
  }
}

TEST(GuiHostNotice, ShownInTheWindowsStatusLine) {
  // The main window's status label.
  QWidget window;
  // A child label named StatusText is where the host's notice is expected to appear.
  auto* label = new QLabel(&window);
  label->setObjectName(QStringLiteral("StatusText"));
  GuiHost host(&window);
  host.Notice(QStringLiteral("Čekám na jiný export…"));
  EXPECT_EQ(label->text(), QStringLiteral("Čekám na jiný export…"));

  // A main window's status bar (the script window).
  QMainWindow scripts;
  // For a QMainWindow the notice is expected in its status bar.
  GuiHost scriptHost(&scripts);
  scriptHost.Notice(QStringLiteral("Čekám na jiný export…"));
  EXPECT_EQ(scripts.statusBar()->currentMessage(), QStringLiteral("Čekám na jiný export…"));

  // Without a window nothing is shown and nothing fails.
  GuiHost alone;
  // A host without a window: the call must simply return.
  alone.Notice(QStringLiteral("x"));
}

TEST(GuiHostGuard, AnEscapingErrorBecomesTheErrorBoxText) {
  struct Case {
    const char* name;
    std::function<void()> handler;
    QStringList errors;
  };
  // A thrown int, which is no exception class, is reported as "Unknown error"; the other cases
  // give their own message text.
  const Case cases[] = {
      {"no error", [] {}, {}},
      {"database error", [] { throw DatabaseError(QStringLiteral("Table PROSALDO does not exist")); },
       {QStringLiteral("Table PROSALDO does not exist")}},
      {"script error", [] { throw ScriptError(QStringLiteral("Soubor nenalezen: WWW-SQL\\X.SQL")); },
       {QStringLiteral("Soubor nenalezen: WWW-SQL\\X.SQL")}},
      {"standard exception", [] { throw std::runtime_error("disk full"); }, {QStringLiteral("disk full")}},
      {"anything else", [] { throw 42; }, {QStringLiteral("Unknown error")}},
  };
  for (const Case& c : cases) {
    WindowHost host;
    // RunGuarded returns true only when the handler finishes without throwing. Otherwise the error
    // text goes once into the host's error list.
    const bool ok = RunGuarded(host, [&] {
      // The BusyCursor inside the handler must be gone afterwards even when the handler throws, so
      // its override cursor is released during unwinding.
      BusyCursor busy;
      c.handler();
    });
    EXPECT_EQ(ok, c.errors.isEmpty()) << c.name;
    EXPECT_EQ(host.errors, c.errors) << c.name;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.name;
  }
}

}  // namespace
}  // namespace hyd
