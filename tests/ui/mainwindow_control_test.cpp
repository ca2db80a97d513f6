// Test plan: the main window's control of an export, on the demo data.
// - After an export the page "Kontrola" (after "Log") holds the control
//   report: the line "Export souhlasí s daty HYD", one grid row per figure,
//   money as the other pages show it; the PDF lies beside the export file;
//   "Tisk kontroly…" prints the same report on the printer chosen.
// - A repeated export from the hand-over list fills the page too.
// - An export that does not agree brings the page forward, its line and its
//   unexplained row in red.
// - A second export of the same period asks "Faktury období … už byly
//   exportovány … Exportovat znovu?" after the usual question; "No" leaves
//   the file, the pages and the journal as they were; "Yes" exports again.
// - "Historie exportů" lists the journal, the last export first.
// - "Uložit jako" or printing into a file onto the export journal is refused;
//   the journal stays whole.
#include "export/exportcontrol.h"
#include "ui/controlpage.h"
#include "ui/historydialog.h"
#include "ui/localisation.h"
#include "ui/mainwindow_pages.h"

#include "foundation/regional.h"

#include "mainwindow_testsupport.h"
#include "sqlitefile.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::WindowHost;

// The demo database, 300 invoices from seed 7, is written once for the whole suite. Every test
// gets a fresh output folder, journal, settings store, localisation and window.
class MainWindowControl : public ::testing::Test {
 protected:
  // The folder and summary live on the heap across tests and are freed in TearDownTestSuite.
  static void SetUpTestSuite() {
    s_folder = new QString(test::FreshDir(QStringLiteral("demo")));
    DemoDataOptions options;
    options.invoices = 300;
    options.seed = 7;
    // The summary's periods and mismatchedInvoice are used later to pick the invoice that is made
    // to disagree.
    s_demo = new DemoDataSummary(WriteDemoDatabase(*s_folder + QStringLiteral("/HYD.db"), options));
  }
  static void TearDownTestSuite() {
    delete s_demo;
    delete s_folder;
    // Aliases are reset so later suites cannot reach this demo file.
    TSession::Instance().ResetAliases();
  }
  void SetUp() override {
    m_out = test::FreshDir(QStringLiteral("out"));
    // m_out is set first because UseBilling puts the journal file inside it.
    UseBilling(*s_folder + QStringLiteral("/HYD.db"));
    test::ClearSettingsStore();
    Localisation::Instance().Clear();
    // Every file dialog the window opens returns m_chosen, so "Uložit jako" writes wherever a test
    // has set it. An empty value acts as Cancel.
    m_window = test::NewWindow(m_host, test::FreshDir(QStringLiteral("program")), 1366, [this](QFileDialog&) { return m_chosen; });
    m_window->show();
    m_window->TimerInitTimer();
    m_window->cxButtonEditKamUlozitExport->setText(m_out + QStringLiteral("/window.csv"));
    // With the date suffix off, the export lands at exactly File().
    m_window->CheckBoxPridatDatum->setChecked(false);
  }
  void TearDown() override { m_window.reset(); }

  // Points HYD at the given database, makes a fresh HYD-TEMP and keeps the journal in m_out. A
  // test that swaps databases calls it before building its window.
  void UseBilling(const QString& file) {
    TSession::Instance().ResetAliases();
    TSession::Instance().SetAlias(QStringLiteral("HYD"), file);
    test::NewAliasFile(QStringLiteral("HYD-TEMP"), test::FreshDir(QStringLiteral("temp")));
    TSession::Instance().SetJournalFile(m_out + QStringLiteral("/journal.db"));
  }

  ControlPage* Page() const { return m_window->TabSheet8; }
  QString File() const { return m_out + QStringLiteral("/window.csv"); }
  // Reads the period in row 0 of the period list.
  QString NewestPeriod() const { return m_window->cxGrid1DBTableView1->CellText(0, QStringLiteral("Období")); }

  static QString* s_folder;
  static DemoDataSummary* s_demo;
  WindowHost m_host;
  QString m_out;
  QString m_chosen;  // what the "Uložit jako" dialog returns
  std::unique_ptr<TFormExportHYDtoLedgra> m_window;
};
QString* MainWindowControl::s_folder = nullptr;
DemoDataSummary* MainWindowControl::s_demo = nullptr;

TEST_F(MainWindowControl, AnExportFillsTheControlPageAndSavesItsReport) {
  // The control page sits at index 7, right after the log page at index 6.
  EXPECT_EQ(m_window->PageControl1->tabText(7), QStringLiteral("Kontrola"));
  EXPECT_EQ(m_window->PageControl1->indexOf(Page()), 7);
  EXPECT_FALSE(Page()->ButtonTiskKontroly->isEnabled()) << "nothing to print before an export";
  EXPECT_EQ(Page()->ButtonTiskKontroly->text(), QStringLiteral("Tisk kontroly…"));

  // A single Yes answers the one question "Exportovat data za Období … ?".
  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_TRUE(m_host.errors.isEmpty()) << m_host.errors.join(QLatin1Char('\n')).toStdString();
  const ExportOutcome outcome = m_window->LastOutcome();
  ASSERT_EQ(outcome.status, ExportOutcome::Status::Written);

  EXPECT_EQ(Page()->LabelHeadline->text(), QStringLiteral("Export souhlasí s daty HYD"));
  // The grid has one row per control row. Row 1 is compared with the billing figure of the invoice
  // totals.
  ASSERT_EQ(Page()->Grid->rowCount(), outcome.control.rows.size());
  EXPECT_EQ(Page()->Grid->item(1, 0)->text(), QStringLiteral("Invoice totals"));
  EXPECT_EQ(Page()->Grid->item(1, 1)->text(), HellersText(outcome.control.rows[1].billing));
  // Grouping uses the no-break space U+00A0, as the money columns elsewhere do.
  EXPECT_TRUE(Page()->Grid->item(1, 1)->text().contains(QChar(0x00A0))) << "thousands grouped as the other pages";
  for (int row = 0; row < Page()->Grid->rowCount(); ++row)
    EXPECT_NE(Page()->Grid->item(row, 0)->foreground().color(), QColor(0xc0, 0, 0)) << row;
  EXPECT_EQ(m_window->PageControl1->currentIndex(), 6) << "an export that agrees shows its log as before";

  // ControlReportFileName derives the PDF's path from the export file's path.
  const QString report = ControlReportFileName(File());
  EXPECT_TRUE(test::ReadFileBytes(report).startsWith("%PDF-"));
  EXPECT_TRUE(Page()->LabelReportFile->text().contains(report));

  // "Tisk kontroly…" on the chosen printer (here one that writes a PDF).
  QString printed = m_out + QStringLiteral("/printed.pdf");
  // The window is rebuilt with a choosePrinter hook. The hook counts calls and turns the chosen
  // printer into a PDF writer on printed.
  MainWindowOptions options;
  int asked = 0;
  // The old window is destroyed before the new one is built from options.
  m_window.reset();
  options.programPath = m_out + QStringLiteral("/prog/hyd_to_ledgra");
  options.dataDir = m_out + QStringLiteral("/prog/data");
  options.cacheDir = m_out + QStringLiteral("/prog/cache");
  options.computerName = QStringLiteral("TESTPC");
  options.startTimer = false;
  // printed is captured by reference, so reassigning it later redirects the next print.
  options.choosePrinter = [&](QPrinter& printer) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    return true;
  };
  m_window = std::make_unique<TFormExportHYDtoLedgra>(m_host, options);
  m_window->TimerInitTimer();
  // The new window has no outcome of its own, so the first export's control and saved report are
  // handed to its page.
  m_window->TabSheet8->ShowReport(outcome.control, report);
  m_window->TabSheet8->ButtonTiskKontroly->click();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(test::ReadFileBytes(printed).startsWith("%PDF-"));

  // Printed into a file, the report passes the write guard: never onto the journal.
  const QByteArray journal = test::ReadFileBytes(JournalFile());
  // Aiming the printer at the journal must be refused with exactly one error naming the export
  // journal, even though the printer was chosen.
  printed = JournalFile();
  m_host.errors.clear();
  m_window->TabSheet8->ButtonTiskKontroly->click();
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(m_host.errors.size(), 1);
  EXPECT_TRUE(m_host.errors[0].contains(QStringLiteral("the export journal"))) << m_host.errors[0].toStdString();
  EXPECT_EQ(test::ReadFileBytes(JournalFile()), journal);
}

TEST_F(MainWindowControl, ARepeatedExportFromTheHandOverListFillsThePage) {
  // Fills the hand-over list. The search then looks for the first row with a transport, because
  // "Faktur" in a row without one starts nothing.
  m_window->ButtonOexportClick();
  DataGrid* grid = m_window->cxGridDBTableView1;
  int row = 0;
  while (row < grid->VisibleRowCount() && grid->CellText(row, QStringLiteral("Transport")).isEmpty()) ++row;
  ASSERT_LT(row, grid->VisibleRowCount());
  QTableView* view = grid->View();
  const QModelIndex index = view->model()->index(row, grid->ColumnOfField(QStringLiteral("Faktur")));
  view->scrollTo(index);
  const QPoint centre = view->visualRect(index).center();
  // A single click comes first so the cell is current before the double click starts the export.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
  ASSERT_TRUE(m_host.errors.isEmpty()) << m_host.errors.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);
  EXPECT_EQ(Page()->LabelHeadline->text(), QStringLiteral("Export souhlasí s daty HYD"));
  // The page shows the outcome's selection line with its surrounding blanks removed, and it names
  // the row's transport.
  EXPECT_EQ(Page()->Report().selection, m_window->LastOutcome().selectionLine.trimmed());
  EXPECT_TRUE(Page()->Report().selection.contains(grid->CellText(row, QStringLiteral("Transport"))));
  EXPECT_GT(Page()->Grid->rowCount(), 5);
}

TEST_F(MainWindowControl, AnExportThatDoesNotAgreeShowsThePageInRed) {
  // Readings and invoice total 1.00 above the document rows of one invoice.
  m_window.reset();
  const QString copy = m_out + QStringLiteral("/HYD-copy.db");
  // The changes go into a copy, so the shared demo file stays intact for the other tests.
  ASSERT_TRUE(QFile::copy(*s_folder + QStringLiteral("/HYD.db"), copy));
  // Both updates target the same invoice, the lowest VD document above mismatchedInvoice in the
  // last demo period with Kc_D above zero. Its first reading and its invoice total each rise by 1.
  test::ExecSqliteFile(copy, QStringLiteral("UPDATE ODECTY SET Celkem_V_Kc = Celkem_V_Kc + 1 WHERE Poradi = 1 AND Cislo_faktury = "
                            "(SELECT min(Doklad) FROM PROSALDOU WHERE Typ = 'VD' AND Kc_D > 0 AND Obdobi = '%1' AND Doklad > '%2');"
                            "UPDATE PROSALDO SET KcMD = KcMD + 1 WHERE Faktura = "
                            "(SELECT min(Doklad) FROM PROSALDOU WHERE Typ = 'VD' AND Kc_D > 0 AND Obdobi = '%1' AND Doklad > '%2')")
                 .arg(s_demo->periods.last().toString(Qt::ISODate), s_demo->mismatchedInvoice));
  UseBilling(copy);
  m_window = test::NewWindow(m_host, test::FreshDir(QStringLiteral("program")), 1366);
  m_window->show();
  m_window->TimerInitTimer();
  m_window->cxButtonEditKamUlozitExport->setText(File());
  m_window->CheckBoxPridatDatum->setChecked(false);

  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_TRUE(m_host.errors.isEmpty()) << m_host.errors.join(QLatin1Char('\n')).toStdString();
  // An export that does not agree brings the control page, index 7, forward instead of the log.
  EXPECT_EQ(m_window->PageControl1->currentIndex(), 7);
  EXPECT_EQ(Page()->LabelHeadline->text(), QStringLiteral("Export nesouhlasí s daty HYD: 1 rozdílů"));
  EXPECT_EQ(Page()->LabelHeadline->palette().color(QPalette::WindowText), QColor(0xc0, 0, 0));
  int red = 0;
  // Only red rows are checked. Exactly one is expected: the base of the 15 % water charge, with
  // 1,00 in the difference column and UNEXPLAINED in the explanation.
  for (int row = 0; row < Page()->Grid->rowCount(); ++row) {
    if (Page()->Grid->item(row, 0)->foreground().color() != QColor(0xc0, 0, 0)) continue;
    ++red;
    EXPECT_EQ(Page()->Grid->item(row, 0)->text(), QStringLiteral("Vodné 15 %: base"));
    EXPECT_EQ(Page()->Grid->item(row, 3)->text(), QStringLiteral("1,00"));
    EXPECT_TRUE(Page()->Grid->item(row, 4)->text().contains(QStringLiteral("UNEXPLAINED")));
  }
  EXPECT_EQ(red, 1);
}

TEST_F(MainWindowControl, ASecondExportOfThePeriodAsksFirst) {
  const QString period = NewestPeriod();
  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);
  ASSERT_EQ(m_host.questions.size(), 1);
  const QByteArray file = test::ReadFileBytes(File());
  const QString exportText = m_window->ME->toPlainText();
  // value(0) gives the first journal entry, or a default one if the journal is empty. Its time,
  // user and computer fill the expected second question.
  const JournalEntry entry = JournalStore(JournalFile()).Entries().value(0);

  // Without the file the answer "No" is seen to write nothing.
  ASSERT_TRUE(QFile::remove(File()));
  m_host.questions.clear();
  m_host.informations.clear();
  // Yes answers the usual question and No the repeated-export question.
  m_host.answers = {Answer::Yes, Answer::No};
  m_window->ButtonVyexportotvat->click();
  const QString when = entry.time.toString(QStringLiteral("d.M.yyyy H:mm"));
  ASSERT_EQ(m_host.questions.size(), 2);
  EXPECT_EQ(m_host.questions[0], QStringLiteral("Exportovat data za Období ") + period + QStringLiteral(" ?"));
  EXPECT_EQ(m_host.questions[1], QStringLiteral("Faktury období %1 už byly exportovány %2 (%3, %4) do souboru %5. "
                                                "Exportovat znovu?")
                                     .arg(period, when, entry.user, entry.computer, File()));
  // A refused repeat leaves the status NotStarted and shows no message. There is still no file,
  // the export page is unchanged and the journal keeps one entry.
  EXPECT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::NotStarted);
  EXPECT_TRUE(m_host.informations.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(File())) << "nothing written";
  EXPECT_EQ(m_window->ME->toPlainText(), exportText);
  EXPECT_EQ(JournalStore(JournalFile()).Entries().size(), 1);

  m_host.questions.clear();
  // Answering Yes twice writes the same bytes again and adds a second journal entry.
  m_host.answers = {Answer::Yes, Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  EXPECT_EQ(m_host.questions.size(), 2);
  EXPECT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);
  EXPECT_EQ(test::ReadFileBytes(File()), file);
  EXPECT_EQ(JournalStore(JournalFile()).Entries().size(), 2);
}

TEST_F(MainWindowControl, TheHistoryListsTheJournalLastFirst) {
  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);
  // A second export, of the first demo period, is started directly through a StartingField naming
  // Období and its date text.
  m_window->ButtonVyexportotvatClick(StartingField{QStringLiteral("Období"), regional::DateText(s_demo->periods.first()), {}});
  ASSERT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);

  Page()->ButtonHistorieExportu->click();
  auto* dialog = m_window->findChild<ExportHistoryDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Historie exportů"));
  // Row 0 is the later export, of the first demo period, and row 1 the earlier one, so the list
  // runs last first. Column 8 holds the export file.
  ASSERT_EQ(dialog->Grid->rowCount(), 2);
  EXPECT_EQ(dialog->Grid->item(0, 3)->text(), QStringLiteral("Období ") + regional::DateText(s_demo->periods.first()));
  EXPECT_EQ(dialog->Grid->item(1, 3)->text(), QStringLiteral("Období ") + NewestPeriod());
  EXPECT_EQ(dialog->Grid->item(0, 8)->text(), File());
  dialog->close();
}

TEST_F(MainWindowControl, SaveAsNeverLandsOnTheJournal) {
  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);
  const QString journal = JournalFile();
  const QByteArray bytes = test::ReadFileBytes(journal);
  // The save dialog now returns the journal's path. Button1 must report one error and leave the
  // journal's bytes and its single entry unchanged.
  m_chosen = journal;
  m_host.errors.clear();
  m_window->Button1->click();
  ASSERT_EQ(m_host.errors.size(), 1);
  EXPECT_TRUE(m_host.errors[0].contains(QStringLiteral("the export journal"))) << m_host.errors[0].toStdString();
  EXPECT_EQ(test::ReadFileBytes(journal), bytes);
  EXPECT_EQ(JournalStore(journal).Entries().size(), 1);
}

}  // namespace
}  // namespace hyd
