// The journal check before an export, and the journal entry and the control
// report after it.
#include "exportcontrol.h"

#include "billingtotals.h"

#include "foundation/environment.h"
#include "foundation/errors.h"
#include "foundation/regional.h"

#include <QCoreApplication>

namespace hyd {

namespace {


// Builds the texts and records around one export. SelectionText names the choice, EarlierExport
// asks the journal whether its invoices were exported before, and the two text functions phrase
// that for the person. After writing, ExportControlReport and ExportJournalEntry draw on the same
// ControlTotals and WrittenFile, so the report and the journal entry name the same file, time and
// hash.
bool IsPeriodField(const QString& name) { return name == QStringLiteral("Obdobi") || name == QStringLiteral("Období"); }

// The choice is one period, as the selection line tells it.
bool ChoosesPeriod(const ExportChoice& choice) {
  // Which filter counts depends on byButton: the period list's or the hand-over list's. Any filter
  // text means the choice is not one plain period.
  const bool filtered = choice.byButton ? !choice.periodListFilter.isEmpty() : !choice.handOverListFilter.isEmpty();
  return !filtered && IsPeriodField(choice.field.name);
}

QString WhenText(const QDateTime& time) {
  return regional::DateText(time.date()) + QLatin1Char(' ') + time.time().toString(QStringLiteral("H:mm"));
}

}  // namespace

QString SelectionText(const ExportChoice& choice, const QString& selectionLine) {
  const bool filtered = choice.byButton ? !choice.periodListFilter.isEmpty() : !choice.handOverListFilter.isEmpty();
  const QString& name = choice.field.name;
  // Only these field names are shown as name plus display text; field Transport with display text
  // T gives "Transport T". Any other field, a filter or an empty display text falls back to the
  // trimmed selection line.
  const bool named = IsPeriodField(name) || name == QStringLiteral("Transport") || name == QStringLiteral("Odesláno_dne");
  if (!filtered && named && !choice.field.displayText.isEmpty()) return name + QLatin1Char(' ') + choice.field.displayText;
  return selectionLine.trimmed();
}

std::optional<JournalEntry> EarlierExport(const QString& selectionLine) {
  const JournalStore journal(JournalFile());
  // An empty journal answers without the billing data being read.
  if (!journal.HoldsEntries()) return std::nullopt;
  QStringList invoices;
  try {
    // The selection's invoice numbers are condensed into runs by InvoiceRuns before the journal is
    // asked.
    invoices = BillingInvoices(selectionLine);
  } catch (const DatabaseError&) {
    // Billing data that cannot be read give nothing to ask about: the
    // preparation script reads them next and its error says what is wrong.
    return std::nullopt;
  }
  return journal.LatestHolding(InvoiceRuns(invoices));
}

QString EarlierExportText(const ExportChoice& choice, const JournalEntry& earlier) {
  // For a plain period the text is a fixed Czech sentence naming the period, not passed through
  // translation. Otherwise a translated sentence names the earlier selection.
  if (ChoosesPeriod(choice))
    return QStringLiteral("Faktury období %1 už byly exportovány %2 (%3, %4) do souboru %5.")
        .arg(choice.field.displayText, WhenText(earlier.time), earlier.user, earlier.computer, earlier.file);
  return QCoreApplication::translate("ExportControl", "Invoices of this choice were already exported on %1 (%2, %3) to the file %4 (%5).")
      .arg(WhenText(earlier.time), earlier.user, earlier.computer, earlier.file, earlier.selection);
}

QString RepeatExportQuestion(const ExportChoice& choice, const JournalEntry& earlier) {
  // The question follows the same split, so it matches the language of the text before it.
  if (ChoosesPeriod(choice)) return EarlierExportText(choice, earlier) + QStringLiteral(" Exportovat znovu?");
  return EarlierExportText(choice, earlier) + QLatin1Char(' ') + QCoreApplication::translate("ExportControl", "Export them again?");
}

ControlReport ExportControlReport(ControlTotals& totals, const QString& selectionText, const QString& selectionLine,
                                  const QStringList& log, const CustomerInvoices& missingCustomers,
                                  const WrittenFile& written, const ControlFigures& billing) {
  ControlReport report;
  report.selection = selectionText;
  report.time = written.time;
  report.file = written.file;
  report.fileSize = written.size;
  report.sha256 = written.sha256;
  report.problems = log;
  // LoggedProblems gets two lookups: a customer's invoices from missingCustomers, empty when the
  // customer is not listed, and the billing figures of given invoices read within the selection
  // line.
  const QList<InvoiceProblem> problems = LoggedProblems(
      log, totals.Unbalanced(),
      [&](const QString& customer) {
        const auto met = missingCustomers.find(customer);
        return met != missingCustomers.end() ? met->second : QStringList();
      },
      [&](const QStringList& invoices) { return BillingFiguresByInvoice(selectionLine, invoices); });
  // The rows set the billing figures against the exported totals and the problems found.
  report.rows = ControlRows(billing, totals.Totals(), problems);
  return report;
}

JournalEntry ExportJournalEntry(ControlTotals& totals, const QString& selectionText, const QString& selectionLine,
                                const WrittenFile& written) {
  JournalEntry entry;
  entry.time = written.time;
  entry.user = Vtconst().UserName;
  entry.computer = Vtconst().ComputerName;
  entry.selection = selectionText;
  entry.selectionLine = selectionLine;
  const ControlFigures& figures = totals.Totals();
  entry.invoices = figures.invoices;
  entry.invoiceTotal = figures.invoiceTotal;
  entry.invoiceVat = figures.invoiceVat;
  entry.runs = InvoiceRuns(totals.HeaderInvoices());
  // The first and last invoice come from the first and last run, and stay unset when no header
  // invoice was counted.
  if (!entry.runs.isEmpty()) {
    entry.firstInvoice = entry.runs.first().first;
    entry.lastInvoice = entry.runs.last().last;
  }
  QStringList lines;
  // Rows are built against empty billing figures, and only the file's value of each is kept, one
  // "label: value" line per row.
  for (const ControlRow& row : ControlRows(ControlFigures(), figures))
    lines << row.label + QStringLiteral(": ") + ControlValueText(row, row.file);
  entry.totals = lines.join(QLatin1Char('\n'));
  entry.file = written.file;
  entry.fileSize = written.size;
  entry.sha256 = written.sha256;
  return entry;
}

// The suffix is appended to the whole export file name, extension included.
QString ControlReportFileName(const QString& exportFile) { return exportFile + QStringLiteral(".kontrola.pdf"); }

}  // namespace hyd
