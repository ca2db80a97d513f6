// The verb "export": the export run of the main window on the command line.
// The choice comes from the options (a period, a transport batch, a hand-over
// date, the invoices not handed over yet), by default the newest period as the
// window's button takes it. Problem lines go to standard error as they are
// found (with a progress bar when standard error is a terminal), the summary
// to standard output, then the control report: the file's totals against the
// billing data, as a table, and as a PDF beside the file (not with
// --no-report, which also spares starting Qt GUI). Invoices exported
// before (the export journal) are said on standard error; the export goes on.
// Exit status: 0 when the file was written and every difference from the
// billing data is explained (data problems included), 3 when a difference is
// unexplained, 1 when the run failed, 2 for a command-line mistake.
#include "consolehost.h"
#include "verbs.h"

#include "export/exportcontrol.h"
#include "export/exportrun.h"
#include "export/exportsettings.h"
#include "export/preparationscript.h"
#include "report/controlreportdocument.h"
#include "db/database.h"
#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/userfolders.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace hyd::app {

namespace {

const char* const kUsage = QT_TRANSLATE_NOOP(
    "Console",
    "export [--period DATE | --transport T | --sent-on DATE | --not-sent] [--out FILE] "
    "[--date-suffix | --no-date-suffix] [--no-report] [--aliases FILE] [--trace FILE]   export invoices for the accounting "
    "system");

// The newest period: the first row of the main window's period list (its
// periods newest first), read as that row alone.
const QStringList kNewestPeriodSql = {
    QStringLiteral("SELECT Obdobi Období"),
    QStringLiteral("FROM \"PROSALDO.DB\" Prosaldo"),
    QStringLiteral("WHERE  Obdobi IS NOT NULL"),
    QStringLiteral("Order By Obdobi Desc"),
    QStringLiteral("LIMIT 1"),
};

// A date given on the command line: the short date format or ISO yyyy-mm-dd.
QDate TakeDate(const QString& option, const QString& text) {
  QDate date = regional::ParseShortDate(text);
  if (!date.isValid()) date = QDate::fromString(text.trimmed(), Qt::ISODate);
  if (!date.isValid())
    throw UsageError{VerbTexts::tr("%1 needs a date such as %2 or 2014-10-01, not '%3'")
                         .arg(option, regional::DateText(QDate(2014, 10, 1)), text)};
  return date;
}

StartingField NewestPeriod() {
  TQuery periods;
  periods.SetDatabaseName(QStringLiteral("HYD"));
  periods.SetParamCheck(false);
  periods.SQL() = kNewestPeriodSql;
  periods.Open();
  periods.First();
  if (periods.Eof()) throw Error(VerbTexts::tr("The billing data hold no invoice with a period; there is nothing to export"));
  const QString text = periods.FieldByName(QStringLiteral("Období")).AsString();
  periods.Close();
  return {QStringLiteral("Období"), text, QString()};
}

// Problem lines and progress on standard error; the progress bar only on a terminal.
class ConsoleExportObserver : public ExportObserver {
 public:
  ConsoleExportObserver(QTextStream& err, bool progressBar) : m_err(err), m_progressBar(progressBar) {}
  ~ConsoleExportObserver() override { ClearBar(); }
  ConsoleExportObserver(const ConsoleExportObserver&) = delete;
  ConsoleExportObserver& operator=(const ConsoleExportObserver&) = delete;

  void ScriptRunning(bool running) override {
    if (!m_progressBar) return;
    if (running) {
      m_err << VerbTexts::tr("Preparing the invoices ...");
      m_barShown = true;
    } else {
      ClearBar();
    }
    m_err.flush();
  }
  void LogAdded(const QString& line) override {
    ClearBar();
    m_err << line << "\n";
    m_err.flush();
    DrawBar();
  }
  void ProgressChanged(int position, int maximum) override {
    m_position = position;
    m_maximum = maximum;
    const int percent = maximum > 0 ? static_cast<int>(100LL * position / maximum) : 100;
    if (percent == m_percent && position != maximum) return;
    m_percent = percent;
    DrawBar();
  }

 private:
  void DrawBar() {
    if (!m_progressBar || m_maximum <= 0) return;
    constexpr int kWidth = 40;
    const int filled = static_cast<int>(static_cast<long long>(kWidth) * m_position / m_maximum);
    m_err << "\r[" << QString(filled, QLatin1Char('#')) << QString(kWidth - filled, QLatin1Char(' ')) << "] "
          << m_position << "/" << m_maximum;
    m_err.flush();
    m_barShown = true;
  }
  void ClearBar() {
    if (!m_barShown) return;
    m_err << "\r\033[K";
    m_err.flush();
    m_barShown = false;
  }

  QTextStream& m_err;
  bool m_progressBar;
  bool m_barShown = false;
  int m_position = 0;
  int m_maximum = 0;
  int m_percent = -1;
};

int RunExportVerb(const QStringList& arguments) {
  QStringList args = arguments;
  QString value;
  std::optional<StartingField> field;
  int choices = 0;
  if (TakeOption(args, QStringLiteral("--period"), value)) {
    ++choices;
    field = StartingField{QStringLiteral("Období"), regional::DateText(TakeDate(QStringLiteral("--period"), value)), {}};
  }
  if (TakeOption(args, QStringLiteral("--transport"), value)) {
    ++choices;
    if (value.trimmed().isEmpty()) throw UsageError{VerbTexts::tr("--transport needs a transport batch")};
    field = StartingField{QStringLiteral("Transport"), value, {}};
  }
  if (TakeOption(args, QStringLiteral("--sent-on"), value)) {
    ++choices;
    field = StartingField{QStringLiteral("Odesláno_dne"), regional::DateText(TakeDate(QStringLiteral("--sent-on"), value)), {}};
  }
  if (TakeSwitch(args, QStringLiteral("--not-sent"))) {
    ++choices;
    field = StartingField{QStringLiteral("Odesláno_dne"), QString(), {}};
  }
  if (choices > 1) throw UsageError{VerbTexts::tr("choose one of --period, --transport, --sent-on and --not-sent")};

  QString out;
  const bool haveOut = TakeOption(args, QStringLiteral("--out"), out);
  const bool dateSuffix = TakeSwitch(args, QStringLiteral("--date-suffix"));
  const bool noDateSuffix = TakeSwitch(args, QStringLiteral("--no-date-suffix"));
  if (dateSuffix && noDateSuffix) throw UsageError{VerbTexts::tr("--date-suffix and --no-date-suffix exclude each other")};
  if (haveOut && out.trimmed().isEmpty()) throw UsageError{VerbTexts::tr("--out needs a file name")};
  QString aliases;
  const bool haveAliases = TakeOption(args, QStringLiteral("--aliases"), aliases);
  QString traceFile;
  TakeOption(args, QStringLiteral("--trace"), traceFile);
  const bool writeReport = !TakeSwitch(args, QStringLiteral("--no-report"));
  if (!args.isEmpty()) throw UsageError{VerbTexts::tr("unknown argument '%1'").arg(args.first())};

  QTextStream stdOut(stdout);
  QTextStream stdErr(stderr);
  try {
    if (haveAliases) TSession::Instance().LoadAliases(aliases);
    const StatementTrace trace(traceFile);

    const ExportSettings settings = ReadExportSettings();
    ExportOptions options;
    options.exportPath = haveOut ? out : settings.exportPath;
    // "C:" is the home folder; without one (cron, a system service) nothing is put into "/" by guess.
    if (!haveOut && HomeFolder().isEmpty() && options.exportPath.left(2).compare(QLatin1String("C:"), Qt::CaseInsensitive) == 0)
      throw UsageError{QCoreApplication::translate(
                           "hyd::app::Export",
                           "the export file %1 lies on C:, the home folder, and this process has none (HOME is not "
                           "set); give the file with --out FILE")
                           .arg(options.exportPath)};
    options.addDate = dateSuffix ? true : noDateSuffix ? false : settings.addDate;
    options.askBeforeRepeat = false;  // a repeated export is said on standard error
    options.keepFileBytes = false;    // nothing saves the file again

    ExportChoice choice;
    if (field) {
      choice.field = *field;
    } else {
      choice.field = NewestPeriod();
      choice.byButton = true;  // as "Vyexportovat" on the newest row, without the question
    }

    ConsoleHost host(stdOut, stdErr);
    ConsoleExportObserver observer(stdErr, isatty(fileno(stderr)) != 0);
    ExportRun run(host, &observer);
    QStringList script = PreparationScript();
    const ExportOutcome outcome = run.Run(script, choice, options);
    if (outcome.status != ExportOutcome::Status::Written) {
      stdErr << "hyd_to_ledgra export: " << VerbTexts::tr("the choice selects no invoices; nothing was exported") << "\n";
      return 1;
    }
    stdOut << VerbTexts::tr("Exported %1 invoices (%2 result rows): %3 records, %4 problems")
                  .arg(outcome.invoiceCount)
                  .arg(outcome.rowCount)
                  .arg(outcome.recordCount)
                  .arg(outcome.log.size())
           << "\n"
           << VerbTexts::tr("File: %1").arg(outcome.nativeFileName) << "\n";
    for (const QString& line : ControlReportText(outcome.control)) stdOut << line << "\n";
    if (writeReport) {
      const QString report = ControlReportFileName(outcome.nativeFileName);
      WriteControlReportPdf(outcome.control, report);
      stdOut << "\n" << QCoreApplication::translate("ControlReport", "Control report: %1").arg(report) << "\n";
    }
    if (!outcome.journalError.isEmpty()) return 1;  // said on standard error by the run
    return outcome.control.Agrees() ? 0 : 3;
  } catch (const Error& e) {
    stdOut.flush();
    stdErr << "hyd_to_ledgra export: " << e.Message() << "\n";
    return 1;
  }
}

// The printed report needs Qt GUI.
bool WritesReport(const QStringList& args) { return !args.contains(QStringLiteral("--no-report")); }

const VerbRegistration registration{"export", kUsage, &RunExportVerb, nullptr, &WritesReport};

}  // namespace

}  // namespace hyd::app
