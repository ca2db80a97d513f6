// The export run: turns the person's choice into selection lines of the
// preparation script, lets MultiSQL build the scratch tables, walks the result
// into header, item and advance records, cross-checks every invoice's total,
// logs the data problems and saves the export file. One class serves the main
// window and the command line; they differ only in their Host and in what they
// do with the observer's reports.
#pragma once

#include "controlreport.h"
#include "controltotals.h"
#include "exportrecords.h"
#include "exportsettings.h"
#include "selection.h"

#include "db/database.h"
#include "db/journalstore.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace hyd {

class ExportFileWriter;
class Sha256Stream;
class Host;

// What the run reports while it goes, in this order: the script runs, the walk
// starts, records and log lines as they are made, the progress after every row.
class ExportObserver {
 public:
  virtual ~ExportObserver() = default;
  // The preparation script starts (true) and has returned (false).
  virtual void ScriptRunning(bool running) { (void)running; }
  // The walk starts: the export and log texts are empty again and the progress runs from 0 to `rowCount`.
  virtual void WalkStarted(int rowCount) { (void)rowCount; }
  // One finished record, the next line of the export text.
  virtual void RecordAdded(const QString& record) { (void)record; }
  // One problem line ("Chyba ...", "Chyba částek  ..."), the next line of the log.
  virtual void LogAdded(const QString& line) { (void)line; }
  // The progress after the result row `position` (1-based) of `maximum`.
  virtual void ProgressChanged(int position, int maximum) { (void)position, (void)maximum; }
  // The walk is over (every record and log line reported, LastFileBytes() made); the file is written next.
  virtual void WalkFinished() {}
};

struct ExportOptions {
  QString exportPath = kDefaultExportPath;  // the path as the person wrote it
  bool addDate = true;                      // date-time suffix before ".csv"
  QDateTime now;                            // the export's time stamp; invalid: the current time
  // When the export journal holds invoices of the choice already: ask the
  // person (true) whether to export them again, or go on and tell it as a notice.
  bool askBeforeRepeat = true;
  // The file's bytes stay after the run for "Uložit jako" (LastFileBytes); a
  // run without a window lets each piece go once it is written and hashed.
  bool keepFileBytes = true;
};

struct ExportOutcome {
  enum class Status {
    NotStarted,  // the question was refused, or the choice selects nothing (nothing changed)
    Written,     // the file was written (data problems may be logged)
    NothingSelected,  // the script's result holds no invoice: no file was written, an existing one stays
  };
  Status status = Status::NotStarted;
  QString selectionLine;
  int recordCount = 0;    // records written (each was reported to the observer)
  QStringList log;        // the problem lines
  int rowCount = 0;       // rows of the script's result
  int invoiceCount = 0;   // invoices among them
  QString fileName;       // the file's name as the person wrote it, suffix included
  QString nativeFileName; // where the file went on this file system
  QString message;        // "Export by uložen do souboru " + nativeFileName
  std::optional<JournalEntry> earlierExport;  // the journal's entry that held invoices of the choice
  ControlReport control;  // the file's control totals against the billing data (a written file only)
  QString journalError;   // why the export could not be recorded in the journal, "" when it was
};

class ExportRun {
 public:
  explicit ExportRun(Host& host, ExportObserver* observer = nullptr);
  ~ExportRun();
  ExportRun(const ExportRun&) = delete;
  ExportRun& operator=(const ExportRun&) = delete;

  // The result query; after a run it stays open on the script's result (for the browse list).
  TQuery& Query() { return m_q; }

  // The last walk's export file exactly as it was written (windows-1250, CR
  // LF), kept also when writing it failed: "Uložit jako" saves these bytes,
  // whatever a widget shows. The run keeps this one encoded copy; a walk that
  // streams its records into the file appends each record's bytes here as it
  // writes them, so the records are not held again as text for saving. Empty
  // after a run told not to keep them (ExportOptions::keepFileBytes).
  const QByteArray& LastFileBytes() const { return m_lastFileBytes; }

  // The whole run. `script` is changed in place: the line after every marker
  // holds the selection line. Throws hyd::Error when the script left no result
  // or the file cannot be written; records and log lines made before stay
  // reported to the observer and in nothing else. Before the script, the
  // export journal is asked about the chosen invoices (askBeforeRepeat); a
  // written file is recorded in the journal (a failure is shown as an error
  // and kept in journalError) and gets its control report.
  ExportOutcome Run(QStringList& script, const ExportChoice& choice, const ExportOptions& options);

  // The walk over Query() as it stands (open on a result with the export
  // run's columns): records to the observer and to `file` (when given), log
  // lines into `outcome`. Throws hyd::DatabaseError when the query is not open.
  void Walk(ExportOutcome& outcome, ExportFileWriter* file = nullptr);

 private:
  struct ResultRow;
  struct Columns;
  struct Lookups;
  // Reads the current row of the result; the invoice and period given (taken) are not read again.
  void ReadRow(const Columns& columns, ResultRow& row, std::optional<QString>& faktura, std::optional<QString>& obdobi);
  // Emits the record built in m_record: every record of the walk passes here,
  // finished (its kind is field 1, an item's kind field 10), on its way to the
  // file, the observer and the repairs' log line ("Chyba znak").
  void AddRecord(ExportOutcome& outcome, const QString& invoice);
  // Gives the file bytes made since the last call to m_fileHash; bytes not
  // kept are let go then (they went to the file as they were made).
  void HashWrittenBytes();
  void Log(ExportOutcome& outcome, const QString& title, const QString& text);
  void WriteHeader(ExportOutcome& outcome, const ResultRow& row);
  double WriteItems(ExportOutcome& outcome, const ResultRow& row);
  double WriteAdvances(ExportOutcome& outcome, const ResultRow& row);
  double InvoiceVatTotal(const ResultRow& row);
  // Walks the document rows of (invoice, period) that pass `filter` (all when it is ""); calls `visit` for each.
  template <typename Visit>
  void ForDocumentRows(const QString& filter, const ResultRow& row, Visit visit);

  Host& m_host;
  ExportObserver* m_observer;
  ExportFileWriter* m_file = nullptr;  // during a walk that writes the file
  TQuery m_q;               // the export result
  TTable m_customers;       // "ADRESAR.DB" of "HYD"
  TTable m_documentRows;    // "PROSALDOU.DB" of "HYD-TEMP", the scratch document rows
  RecordBuffer m_record;    // the record being built, one buffer for all
  std::unique_ptr<Lookups> m_lookups;  // during a walk
  QByteArray m_lastFileBytes;
  bool m_keepFileBytes = true;  // else m_lastFileBytes holds only the bytes not yet hashed
  qsizetype m_fileSize = 0;     // the walk's file bytes, kept or not
  std::unique_ptr<Sha256Stream> m_fileHash;  // the walk's file bytes, hashed as they come
  qsizetype m_hashed = 0;                    // how many of them went to m_fileHash
  ControlTotals m_control;  // the walk's records, summed
  CustomerInvoices m_missingCustomers;  // the walk's invoices without their customer
};

}  // namespace hyd
