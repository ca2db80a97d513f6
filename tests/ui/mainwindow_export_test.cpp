// Test plan: exports started from the main window on the demo data. The button
// asks "Exportovat data za Období … ?" and, answered Yes, writes the same file
// as "hyd_to_ledgra export" for the same period; the export page holds the
// file's lines, the script page the selection lines, the browse list the
// result, and the log or browse page is shown. Refused, nothing changes.
// A filtered period list exports its visible periods. "Faktur" of a hand-over
// row starts at once (by its transport), and does nothing in a row without
// one. While the run lets events through, the lists and buttons are out of
// reach and a second export cannot start; the status line and the busy cursor
// show while the script runs, the bars start empty and are empty again after.
// The export text is read-only: Ctrl+Z and typing change nothing, and
// "Uložit jako" writes the export file's bytes whatever the page shows, its
// dialog starting in the export file's folder. The
// message names the file as this system writes its path. A file that cannot
// be written shows the error box and keeps the text. A program in a read-only
// folder, started with an empty home, shows no box, has Czech grid texts and
// exports.
#include "export/exportfile.h"
#include "ui/grid/gridparts.h"
#include "ui/localisation.h"
#include "ui/mainwindow_pages.h"
#include "export/preparationscript.h"

#include "mainwindow_testsupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTextDocument>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::WindowHost;

class MainWindowExport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_folder = new QString(test::FreshDir(QStringLiteral("demo")));
    DemoDataOptions options;
    options.invoices = 300;
    options.seed = 7;
    WriteDemoDatabase(*s_folder + QStringLiteral("/HYD.db"), options);
    EnsureDatabaseFile(*s_folder + QStringLiteral("/HYD-TEMP-CLI.db"));
    test::WriteFileBytes(*s_folder + QStringLiteral("/aliases.ini"),
                         "[HYD]\npath=HYD.db\n[HYD-TEMP]\npath=HYD-TEMP-CLI.db\n");
  }
  static void TearDownTestSuite() {
    delete s_folder;
    TSession::Instance().ResetAliases();
  }
  void SetUp() override {
    TSession::Instance().ResetAliases();
    TSession::Instance().SetAlias(QStringLiteral("HYD"), *s_folder + QStringLiteral("/HYD.db"));
    test::NewAliasFile(QStringLiteral("HYD-TEMP"), test::FreshDir(QStringLiteral("temp")));
    TSession::Instance().SetJournalFile(test::FreshDir(QStringLiteral("journal")) + QStringLiteral("/journal.db"));
    test::ClearSettingsStore();
    Localisation::Instance().Clear();
    m_out = test::FreshDir(QStringLiteral("out"));
    m_window = test::NewWindow(m_host, test::FreshDir(QStringLiteral("program")), 1366, [this](QFileDialog& dialog) {
      m_dialogFolders << dialog.directory().absolutePath();
      m_dialogAsksToReplace << !dialog.testOption(QFileDialog::DontConfirmOverwrite);
      return m_chosen;
    });
    m_window->show();
    m_window->TimerInitTimer();
    m_window->cxButtonEditKamUlozitExport->setText(m_out + QStringLiteral("/window.csv"));
    m_window->CheckBoxPridatDatum->setChecked(false);
  }
  void TearDown() override { m_window.reset(); }

  QStringList ScriptLinesAfterMarkers() const {
    const QStringList lines = m_window->Memo2->toPlainText().split(QLatin1Char('\n'));
    QStringList after;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
      if (lines.at(i) == kSelectionMarker) after << lines.at(i + 1);
    return after;
  }

  static QString* s_folder;
  WindowHost m_host;
  QString m_out;
  QString m_chosen;
  QStringList m_dialogFolders;       // where each save dialog started
  QList<bool> m_dialogAsksToReplace;  // whether it asked before replacing a file
  std::unique_ptr<TFormExportHYDtoLedgra> m_window;
};
QString* MainWindowExport::s_folder = nullptr;

TEST_F(MainWindowExport, ButtonExportWritesTheSameFileAsTheCommandLine) {
  const QString period = m_window->cxGrid1DBTableView1->CellText(0, QStringLiteral("Období"));
  QList<int> progressSeen;
  m_host.onProcessEvents = [&] { progressSeen << m_window->ProgressBar1->value(); };
  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();

  ASSERT_TRUE(m_host.errors.isEmpty()) << m_host.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(m_host.questions, QStringList{QStringLiteral("Exportovat data za Období ") + period + QStringLiteral(" ?")});
  const QString file = m_out + QStringLiteral("/window.csv");
  EXPECT_EQ(m_host.informations, QStringList{QStringLiteral("Export by uložen do souboru ") + file});
  const ExportOutcome& outcome = m_window->LastOutcome();
  ASSERT_EQ(outcome.status, ExportOutcome::Status::Written);
  ASSERT_GT(outcome.recordCount, 0);

  // The window's pages; the file's bytes stay with the window for "Uložit jako".
  EXPECT_EQ(ExportFileBytes(m_window->ME->toPlainText().split(QLatin1Char('\n'))), test::ReadFileBytes(file));
  EXPECT_EQ(m_window->L->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), outcome.log);
  EXPECT_EQ(ScriptLinesAfterMarkers(),
            (QStringList(2, QStringLiteral("Where (A.Obdobi           = '") + period + QStringLiteral("')"))));
  EXPECT_EQ(m_window->Memo2->toPlainText().split(QLatin1Char('\n')).size(), PreparationScript().size());
  EXPECT_EQ(m_window->cxGrid2DBTableView1->TotalRowCount(), outcome.rowCount);
  EXPECT_GT(m_window->cxGrid2DBTableView1->ColumnCount(), 20);
  EXPECT_EQ(m_window->PageControl1->currentIndex(), outcome.log.isEmpty() ? 5 : 6);
  ASSERT_FALSE(progressSeen.isEmpty());
  EXPECT_EQ(progressSeen.last(), outcome.rowCount) << "the bars move while the run lets events through";
  for (QProgressBar* bar : {m_window->ProgressBar1, m_window->ProgressBar2})
    EXPECT_EQ(bar->value(), 0) << "empty again after the run";
  EXPECT_FALSE(m_window->Exporting());
  EXPECT_TRUE(m_window->ButtonVyexportotvat->isEnabled());
  EXPECT_TRUE(m_window->cxGrid1DBTableView1->isEnabled());

  // The command line, same data, same period.
  const QString cliFile = m_out + QStringLiteral("/cli.csv");
  QProcess cli;
  cli.start(QStringLiteral(HYD_PROGRAM),
            {QStringLiteral("export"), QStringLiteral("--period"), period, QStringLiteral("--out"), cliFile,
             QStringLiteral("--no-date-suffix"), QStringLiteral("--aliases"), *s_folder + QStringLiteral("/aliases.ini")});
  ASSERT_TRUE(cli.waitForFinished(120000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_EQ(test::ReadFileBytes(cliFile), test::ReadFileBytes(file));
}

TEST_F(MainWindowExport, RefusedNothingChanges) {
  const QString script = m_window->Memo2->toPlainText();
  m_host.answers = {Answer::No};
  m_window->ButtonVyexportotvat->click();
  EXPECT_EQ(m_host.questions.size(), 1);
  EXPECT_EQ(m_window->Memo2->toPlainText(), script);
  EXPECT_EQ(m_window->ME->toPlainText(), QStringLiteral("Export is empty"));
  EXPECT_TRUE(m_host.informations.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(m_out + QStringLiteral("/window.csv")));
  EXPECT_TRUE(m_window->ButtonVyexportotvat->isEnabled());
}

TEST_F(MainWindowExport, AFilteredPeriodListExportsItsVisiblePeriods) {
  DataGrid* grid = m_window->cxGrid1DBTableView1;
  const QString second = grid->CellText(1, QStringLiteral("Období"));
  grid->SetFilterText(QStringLiteral("Období"), second);
  ASSERT_GE(grid->VisibleRowCount(), 1);
  ASSERT_LT(grid->VisibleRowCount(), grid->TotalRowCount());
  const QString condition = m_window->PeriodListFilter();
  int visibleInvoices = 0;
  for (int row = 0; row < grid->VisibleRowCount(); ++row) visibleInvoices += grid->CellText(row, QStringLiteral("Faktur")).toInt();

  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_TRUE(m_host.errors.isEmpty()) << m_host.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(m_host.questions, QStringList{QStringLiteral("Exportovat data za Období ") + second + QStringLiteral(" ?")});
  EXPECT_EQ(ScriptLinesAfterMarkers(), (QStringList(2, QStringLiteral(" Where (") + condition + QStringLiteral(")"))));
  const ExportOutcome& outcome = m_window->LastOutcome();
  EXPECT_EQ(outcome.status, ExportOutcome::Status::Written);
  EXPECT_GT(outcome.invoiceCount, 0);
  EXPECT_LE(outcome.invoiceCount, visibleInvoices);
}

TEST_F(MainWindowExport, HandOverInvoiceCountStartsAtOnceByTheRowsTransport) {
  m_window->ButtonOexportClick();
  DataGrid* grid = m_window->cxGridDBTableView1;
  int withTransport = -1;
  int without = -1;
  for (int row = 0; row < grid->VisibleRowCount(); ++row) {
    if (grid->CellText(row, QStringLiteral("Transport")).isEmpty()) {
      if (without < 0) without = row;
    } else if (withTransport < 0) {
      withTransport = row;
    }
  }
  ASSERT_GE(without, 0);
  ASSERT_GE(withTransport, 0);
  QTableView* view = grid->View();
  auto doubleClick = [&](int row, const char* field) {
    const QModelIndex index = view->model()->index(row, grid->ColumnOfField(QString::fromUtf8(field)));
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
  };

  const QString script = m_window->Memo2->toPlainText();
  doubleClick(without, "Faktur");  // no transport: the run ends silently
  EXPECT_TRUE(m_host.questions.isEmpty());
  EXPECT_TRUE(m_host.informations.isEmpty());
  EXPECT_EQ(m_window->Memo2->toPlainText(), script);

  const QString transport = grid->CellText(withTransport, QStringLiteral("Transport"));
  doubleClick(withTransport, "Faktur");
  EXPECT_TRUE(m_host.questions.isEmpty()) << "no question for \"Faktur\"";
  ASSERT_TRUE(m_host.errors.isEmpty()) << m_host.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(m_window->LastOutcome().selectionLine, QStringLiteral("Where (A.Transport        = '") + transport + QStringLiteral("')"));
  EXPECT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);
}

TEST_F(MainWindowExport, WhileRunningNothingElseCanStart) {
  bool checked = false;
  m_host.onProcessEvents = [&] {
    if (checked) return;
    checked = true;
    EXPECT_TRUE(m_window->Exporting());
    for (QWidget* widget : std::initializer_list<QWidget*>{m_window->ButtonVyexportotvat, m_window->ButtonExport,
                                                           m_window->ButtonOexport, m_window->ButtonClose,
                                                           m_window->cxGrid1DBTableView1, m_window->cxGridDBTableView1})
      EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
    m_window->ButtonVyexportotvatClick();  // a second export: ignored
    m_window->ButtonExportClick();         // the list stays as it is
    EXPECT_FALSE(m_window->close()) << "the window stays open while the run is on the stack";
  };
  m_host.answers = {Answer::Yes, Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  EXPECT_TRUE(checked);
  EXPECT_EQ(m_host.questions.size(), 1);
  EXPECT_TRUE(m_host.errors.isEmpty()) << m_host.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(m_window->isVisible());
  EXPECT_TRUE(m_window->ButtonClose->isEnabled());
}

TEST_F(MainWindowExport, WhileTheScriptRunsTheWindowSaysSoAndTheBarsStartEmpty) {
  m_window->ProgressBar1->setRange(0, 10);
  m_window->ProgressBar1->setValue(7);  // left over from somewhere
  struct Seen {
    QString status;
    bool busy;
    int bar;
  };
  QList<Seen> seen;
  m_host.onProcessEvents = [&] {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    seen.append({m_window->StatusText->text(), cursor && cursor->shape() == Qt::WaitCursor, m_window->ProgressBar1->value()});
  };
  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);
  ASSERT_GE(seen.size(), 2);
  EXPECT_EQ(seen.first().status, QStringLiteral("Preparing the data…")) << "painted before the script holds the thread";
  EXPECT_TRUE(seen.first().busy);
  EXPECT_EQ(seen.first().bar, 0);
  EXPECT_EQ(seen.at(1).bar, 1) << "the walk starts from empty: one row done";
  EXPECT_EQ(m_window->StatusText->text(), QString());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(m_window->ProgressBar1->value(), 0);
}

TEST_F(MainWindowExport, TheExportTextCannotLoseRecordsAndSaveAsWritesTheFile) {
  EXPECT_FALSE(m_window->Button1->isEnabled()) << "nothing to save before an export";
  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);
  const QByteArray file = test::ReadFileBytes(m_out + QStringLiteral("/window.csv"));
  ASSERT_FALSE(file.isEmpty());
  EXPECT_TRUE(m_window->Button1->isEnabled());

  QPlainTextEdit* text = m_window->ME;
  m_window->ShowPage(3);
  const QString before = text->toPlainText();
  text->setFocus();
  text->moveCursor(QTextCursor::End);
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClicks(text, QStringLiteral("xyz"));
  QTest::keyClick(text, Qt::Key_Backspace);
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(text->toPlainText(), before) << "undo and typing change nothing";
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_FALSE(text->document()->isUndoAvailable());
  EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard) << "selecting and copying still work";

  // Even a page whose text was changed behind its back saves the file's bytes.
  text->setPlainText(QStringLiteral("H;short"));
  m_chosen = m_out + QStringLiteral("/copy.csv");
  m_host.informations.clear();
  m_window->Button1->click();
  EXPECT_EQ(m_host.informations, QStringList{m_chosen});
  EXPECT_EQ(test::ReadFileBytes(m_chosen), file);
  EXPECT_TRUE(file.endsWith("\r\n"));
}

TEST_F(MainWindowExport, TheMessageNamesTheFileAsThisSystemWritesItsPath) {
  // A path stored in the old form: "C:" is the home folder here.
  const QString home = QDir::homePath();
  QDir().mkpath(home + QStringLiteral("/vystupy"));
  struct Case {
    QString typed;
    bool addDate;
    QString expectedStart;
  };
  const Case cases[] = {
      {QStringLiteral("C:\\vystupy\\ledgra.csv"), false, home + QStringLiteral("/vystupy/ledgra.csv")},
      {QStringLiteral("C:\\VYSTUPY\\ledgra.csv"), true, home + QStringLiteral("/vystupy/ledgra_")},
  };
  for (const Case& c : cases) {
    m_window->cxButtonEditKamUlozitExport->setText(c.typed);
    m_window->CheckBoxPridatDatum->setChecked(c.addDate);
    m_host.informations.clear();
    m_host.answers = {Answer::Yes, Answer::Yes};  // the second export: again, when the journal asks
    m_window->ButtonVyexportotvat->click();
    ASSERT_EQ(m_host.informations.size(), 1) << m_host.errors.join(QLatin1Char('\n')).toStdString();
    const QString prefix = QStringLiteral("Export by uložen do souboru ");
    const QString message = m_host.informations.constFirst();
    EXPECT_TRUE(message.startsWith(prefix + c.expectedStart)) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1Char('\\'))) << message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(message.mid(prefix.size()))) << message.toStdString();
  }
}

TEST_F(MainWindowExport, SaveAsWritesTheExportText) {
  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_EQ(m_window->LastOutcome().status, ExportOutcome::Status::Written);
  m_chosen = m_out + QStringLiteral("/copy.csv");
  m_host.informations.clear();
  // The dialog starts where the export went, not in the process's folder,
  // also when the setting names another folder by now; it asks before replacing.
  m_window->cxButtonEditKamUlozitExport->setText(QStringLiteral("/elsewhere/export.csv"));
  m_window->Button1->click();
  EXPECT_EQ(m_dialogFolders, QStringList{m_out});
  EXPECT_EQ(m_dialogAsksToReplace, QList<bool>{true});
  EXPECT_EQ(m_host.informations, QStringList{m_chosen});
  EXPECT_EQ(test::ReadFileBytes(m_chosen), test::ReadFileBytes(m_out + QStringLiteral("/window.csv")));

  m_chosen.clear();  // Cancel
  m_host.informations.clear();
  m_window->Button1->click();
  EXPECT_TRUE(m_host.informations.isEmpty());
}

TEST_F(MainWindowExport, AFileThatCannotBeWrittenShowsTheErrorAndKeepsTheText) {
  m_window->cxButtonEditKamUlozitExport->setText(m_out + QStringLiteral("/no/such/folder/x.csv"));
  m_host.answers = {Answer::Yes};
  m_window->ButtonVyexportotvat->click();
  ASSERT_EQ(m_host.errors.size(), 1);
  EXPECT_TRUE(m_host.errors.at(0).contains(QStringLiteral("x.csv"))) << m_host.errors.at(0).toStdString();
  EXPECT_TRUE(m_host.informations.isEmpty()) << "no success message";
  EXPECT_NE(m_window->ME->toPlainText(), QStringLiteral("Export is empty"));
  EXPECT_GT(m_window->cxGrid2DBTableView1->TotalRowCount(), 0);
  EXPECT_FALSE(m_window->Exporting());
  EXPECT_TRUE(m_window->ButtonVyexportotvat->isEnabled());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace hyd
