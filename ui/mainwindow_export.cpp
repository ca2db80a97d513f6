// The main window's exports: the button and the two lists' double-clicks, the
// progress and the result of a run, its control report (the page, the PDF
// beside the file, printing, the export history), "Uložit jako", Log and Bad.
#include "mainwindow.h"

#include "controlpage.h"
#include "export/exportcontrol.h"
#include "export/exportfile.h"
#include "guihost.h"
#include "historydialog.h"
#include "mainwindow_pages.h"
#include "report/controlreportdocument.h"

#include "foundation/host.h"
#include "foundation/writetarget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>

namespace hyd {

namespace {

const QString kPeriodField = QStringLiteral("Období");
const QString kTransportField = QStringLiteral("Transport");

QString RepeatQuestion(const GridField& field) {
  return QStringLiteral("Znovu předat data za ") + field.name + QLatin1Char(' ') + field.displayText + QStringLiteral(" ?");
}

// Takes the window's controls out of the person's reach while an export runs
// and gives them back as they were.
class ExportingScope {
 public:
  ExportingScope(bool& exporting, std::initializer_list<QWidget*> widgets) : m_exporting(exporting) {
    m_exporting = true;
    for (QWidget* widget : widgets) {
      m_states.emplace_back(widget, widget->isEnabled());
      widget->setEnabled(false);
    }
  }
  ~ExportingScope() {
    for (const auto& [widget, enabled] : m_states) widget->setEnabled(enabled);
    m_exporting = false;
  }
  ExportingScope(const ExportingScope&) = delete;
  ExportingScope& operator=(const ExportingScope&) = delete;

 private:
  bool& m_exporting;
  std::vector<std::pair<QWidget*, bool>> m_states;
};

}  // namespace

StartingField TFormExportHYDtoLedgra::StartingFieldOf(const DataGrid& grid, const GridField& field) const {
  StartingField starting;
  starting.name = field.name;
  starting.displayText = field.displayText;
  starting.rowTransport = grid.CellText(field.row, kTransportField);
  return starting;
}

void TFormExportHYDtoLedgra::ButtonVyexportotvatClick() {
  const DataGrid* grid = cxGrid1DBTableView1;
  const std::optional<GridField> field = grid->Field(grid->CurrentRow(), kPeriodField);
  if (!field) return;  // no row to take the period from
  ExportChoice choice;
  choice.field = StartingFieldOf(*grid, *field);
  choice.byButton = true;
  choice.confirm = true;
  RunExport(choice);
}

void TFormExportHYDtoLedgra::ButtonVyexportotvatClick(const StartingField& field) {
  ExportChoice choice;
  choice.field = field;
  RunExport(choice);
}

void TFormExportHYDtoLedgra::cxGrid1DBTableView1CellDblClick(int row) {
  // Whichever column was clicked, the row's period is exported.
  const DataGrid* grid = cxGrid1DBTableView1;
  const std::optional<GridField> field = grid->Field(row, kPeriodField);
  if (!field) return;
  if (m_host.Ask(RepeatQuestion(*field), false) != Answer::Yes) return;
  ButtonVyexportotvatClick(StartingFieldOf(*grid, *field));
}

std::optional<GridField> TFormExportHYDtoLedgra::SelectedField() const {
  const DataGrid* grid = cxGridDBTableView1;
  const QString name = grid->FocusedFieldName();
  if (name.isEmpty()) return std::nullopt;
  return grid->Field(grid->CurrentRow(), name);
}

void TFormExportHYDtoLedgra::cxGridDBTableView1CellDblClick(int row) {
  (void)row;  // the double-click made the row current; the focused column tells the field
  const std::optional<GridField> field = SelectedField();
  if (!field) return;
  if (field->name == kPeriodField || field->name == kTransportField) {
    if (m_host.Ask(RepeatQuestion(*field), false) != Answer::Yes) return;
  }
  ButtonVyexportotvatClick(StartingFieldOf(*cxGridDBTableView1, *field));
}

void TFormExportHYDtoLedgra::cxGridDBTableView1CellClick(int row) { (void)row; }

void TFormExportHYDtoLedgra::RunExport(const ExportChoice& given) {
  if (m_exporting) return;
  ExportChoice choice = given;
  choice.periodListFilter = PeriodListFilter();
  choice.handOverListFilter = HandOverListFilter();
  ExportOptions options;
  options.exportPath = cxButtonEditKamUlozitExport->text();
  options.addDate = CheckBoxPridatDatum->isChecked();

  ExportingScope exporting(m_exporting, {ButtonExport, ButtonOexport, ButtonSetup, ButtonScript, ButtonClose, ButtonVyexportotvat,
                                         cxGrid1DBTableView1, cxGridDBTableView1, cxGrid2DBTableView1});
  cxGrid2DBTableView1->Clear();  // the run closes Q first: the earlier result leaves the browse list
  m_walkFinished = false;
  m_pendingRecords.clear();
  // The bars start from empty at each run and are empty again after it, also after an error.
  ResetProgress();
  struct AfterRun {
    TFormExportHYDtoLedgra& window;
    ~AfterRun() {
      window.m_scriptCursor.reset();
      window.ResetProgress();
      window.StatusText->clear();
    }
  } afterRun{*this};

  QStringList script = Memo2->toPlainText().split(QLatin1Char('\n'));
  const QStringList before = script;
  auto keepScript = [&] {
    if (script != before) Memo2->setPlainText(script.join(QLatin1Char('\n')));
  };
  try {
    m_lastOutcome = m_run.Run(script, choice, options);
  } catch (...) {
    keepScript();
    FlushRecords();
    throw;
  }
  keepScript();
  if (m_lastOutcome.status != ExportOutcome::Status::Written) return;
  if (!m_walkFinished) {
    // A run that did not report the end of its walk still shows its result.
    m_exporting = false;
    ShowResultPage();
  }
  ShowControlReport();
}

// The control report goes to its page and beside the export file; the page
// comes forward when the file does not agree with the billing data.
void TFormExportHYDtoLedgra::ShowControlReport() {
  const ControlReport& report = m_lastOutcome.control;
  const QString reportFile = ControlReportFileName(m_lastOutcome.nativeFileName);
  TabSheet8->ShowReport(report, QString());
  if (!report.Agrees()) ShowPage(7);
  WriteControlReportPdf(report, reportFile);
  TabSheet8->ShowReport(report, reportFile);
}

void TFormExportHYDtoLedgra::ButtonTiskKontrolyClick() {
  const ControlReport& report = TabSheet8->Report();
  if (report.IsEmpty()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(QFileInfo(report.file).fileName() + QStringLiteral(".kontrola"));
  if (m_options.choosePrinter) {
    if (!m_options.choosePrinter(printer)) return;
  } else {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  // "Print to file" writes a file like any other: through the write guard.
  if (!printer.outputFileName().isEmpty())
    printer.setOutputFileName(WriteTargetPath(
        printer.outputFileName(), QCoreApplication::translate("ControlReport", "the printed control report")));
  PrintControlReport(report, printer);
}

void TFormExportHYDtoLedgra::ButtonHistorieExportuClick() {
  auto* dialog = new ExportHistoryDialog(JournalFile(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

void TFormExportHYDtoLedgra::ShowResultPage() {
  FlushRecords();
  ME->moveCursor(QTextCursor::Start);  // the export page opens at its first record
  ME->ensureCursorVisible();
  const bool wasExporting = m_exporting;
  m_exporting = false;  // the walk is over: Q may be read
  TabSheet6Enter();
  m_exporting = wasExporting;
  ShowPage(L->document()->isEmpty() ? 5 : 6);
  cxGridDBTableView1->BestFitAllColumns();
}

// ---------------------------------------------------------------- progress

void TFormExportHYDtoLedgra::ResetProgress() {
  for (QProgressBar* bar : {ProgressBar1, ProgressBar2}) {
    bar->setRange(0, 1);  // a range of 0..0 would show a busy bar
    bar->setValue(0);
  }
}

void TFormExportHYDtoLedgra::ScriptRunning(bool running) {
  if (!running) {
    m_scriptCursor.reset();
    return;
  }
  // The question is gone and the window says what it does before the script
  // holds the thread: paint now (the controls are out of reach meanwhile).
  m_scriptCursor = std::make_unique<BusyCursor>();
  StatusText->setText(tr("Preparing the data…"));
  m_host.ProcessEvents();
}

void TFormExportHYDtoLedgra::WalkStarted(int rowCount) {
  for (QProgressBar* bar : {ProgressBar1, ProgressBar2}) {
    bar->setRange(0, std::max(rowCount, 1));
    bar->setValue(0);
  }
  StatusText->setText(tr("Processing the invoices…"));
  m_fileBytesReady = false;  // the last file's bytes are being replaced
  Button1->setEnabled(false);
  m_pendingRecords.clear();
  ME->clear();
  L->clear();
}

void TFormExportHYDtoLedgra::RecordAdded(const QString& record) { m_pendingRecords << record; }

void TFormExportHYDtoLedgra::LogAdded(const QString& line) { L->appendPlainText(line); }

void TFormExportHYDtoLedgra::ProgressChanged(int position, int maximum) {
  (void)maximum;
  ProgressBar1->setValue(position);
  ProgressBar2->setValue(position);
  FlushRecords();
}

void TFormExportHYDtoLedgra::WalkFinished() {
  m_walkFinished = true;
  m_fileBytesReady = true;  // made, also if writing the file fails next
  Button1->setEnabled(true);
  StatusText->clear();
  ShowResultPage();
}

void TFormExportHYDtoLedgra::FlushRecords() {
  if (m_pendingRecords.isEmpty()) return;
  ME->appendPlainText(m_pendingRecords.join(QLatin1Char('\n')));
  m_pendingRecords.clear();
}

// ---------------------------------------------------------------- export text and log

// Saves the last export exactly as its file was written, whatever the text
// page shows.
void TFormExportHYDtoLedgra::Button1Click() {
  if (m_exporting || !m_fileBytesReady) return;
  // It starts where the export went.
  const QString written = m_lastOutcome.nativeFileName;
  const QString fileName =
      ChooseSaveFileName(written.isEmpty() ? ExportFolder() : QFileInfo(written).absolutePath(), false);
  if (fileName.isEmpty()) return;
  m_host.ShowInformation(fileName);
  WriteExportFileBytes(fileName, m_run.LastFileBytes());
}

void TFormExportHYDtoLedgra::Log(const QString& t, const QString& s) { L->appendPlainText(t + QLatin1Char(' ') + s); }

void TFormExportHYDtoLedgra::Bad(const QString& s) { Buffer.Bad(s); }

}  // namespace hyd
