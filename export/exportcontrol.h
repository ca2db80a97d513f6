// What makes an export prove itself, around the run: before it, the export
// journal is asked whether the chosen invoices were handed over already;
// after it, the export is recorded in the journal and its control report is
// made (the file's totals against the billing data's).
#pragma once

#include "controlreport.h"
#include "controltotals.h"
#include "selection.h"

#include "db/journalstore.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace hyd {

// What was chosen, as a person reads it: "Období 1.10.2014", "Transport 103",
// else the selection line.
QString SelectionText(const ExportChoice& choice, const QString& selectionLine);

// The last journal entry that holds an invoice the selection chooses in the
// billing data; nothing when none does, or when the billing data cannot be
// read (the export's script then says why). An unusable journal is an error.
std::optional<JournalEntry> EarlierExport(const QString& selectionLine);

// "Faktury období 1.10.2014 už byly exportovány 16.12.2026 21:49 (novak,
// PC-UCTARNA) do souboru …." for a period; a sentence of the same content for
// other choices.
QString EarlierExportText(const ExportChoice& choice, const JournalEntry& earlier);
// The question asked before the export: the text above and "Exportovat znovu?".
QString RepeatExportQuestion(const ExportChoice& choice, const JournalEntry& earlier);

// The facts of a written file.
struct WrittenFile {
  QString file;  // on this system
  QDateTime time;
  qint64 size = 0;
  QString sha256;  // of its bytes, lower-case hex
};

// The control report of an export whose records `totals` summed, with the
// billing side `billing` of `selectionLine` and the problems of `log`
// explained (a missing customer by the invoices `missingCustomers` gives).
ControlReport ExportControlReport(ControlTotals& totals, const QString& selectionText, const QString& selectionLine,
                                  const QStringList& log, const CustomerInvoices& missingCustomers,
                                  const WrittenFile& written, const ControlFigures& billing);

// The journal entry of a written export (user and computer of this program run).
JournalEntry ExportJournalEntry(ControlTotals& totals, const QString& selectionText, const QString& selectionLine,
                                const WrittenFile& written);

// The control report's file beside the export file: "<export file>.kontrola.pdf".
QString ControlReportFileName(const QString& exportFile);

}  // namespace hyd
