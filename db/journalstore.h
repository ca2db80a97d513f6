// The export journal: one entry for every export that wrote a file (when, who,
// on which computer, what was chosen, which invoices, the control totals, the
// file with its SHA-256), kept in a SQLite file of its own. By default the
// file is the user's ("export-journal.db" in the per-user data folder);
// colleagues share one by naming it in the alias file ("[JOURNAL]" "path=").
// Every write is one short transaction that waits for another writer (busy
// timeout), so two programs may record at the same moment; the file keeps
// SQLite's rollback journal (no WAL), which also works on a network share.
// Reading never creates the file: a journal that is not there holds nothing.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hyd {

// A run of invoice numbers: numbers of digits only and of one length that
// follow each other form one run ("140001"–"140334"); any other number is a
// run of its own (first == last).
struct InvoiceRun {
  QString first;
  QString last;
  bool operator==(const InvoiceRun&) const = default;
};

// The runs of a set of invoice numbers (any order, repeats allowed): sorted,
// numeric runs merged where they touch or overlap.
QList<InvoiceRun> InvoiceRuns(QStringList numbers);

// How many numbers the runs hold.
qint64 InvoiceRunCount(const QList<InvoiceRun>& runs);

struct JournalEntry {
  qint64 id = 0;             // given by Record
  QDateTime time;            // when the file was written (local time, to the second)
  QString user;
  QString computer;
  QString selection;         // what was chosen, as a person reads it ("Období 1.10.2014")
  QString selectionLine;     // the selection line the script got
  qint64 invoices = 0;       // invoices with a header record
  QString firstInvoice;      // the lowest and highest of them ("" when none)
  QString lastInvoice;
  qint64 invoiceTotal = 0;   // hellers: the headers' totals
  qint64 invoiceVat = 0;     // hellers: the headers' VAT
  QString totals;            // the control totals, one line a figure
  QString file;              // the export file on this system
  qint64 fileSize = 0;
  QString sha256;            // of the file's bytes, lower-case hex
  QList<InvoiceRun> runs;    // the invoices
};

class JournalStore {
 public:
  explicit JournalStore(const QString& file);

  const QString& File() const { return m_file; }

  // Adds the entry (its id is set) in one transaction, creating the file and
  // its tables when needed; waits for another writer up to the busy timeout.
  // The file is written through the write-target rule. Error naming the file
  // when it cannot be written or is not an export journal.
  void Record(JournalEntry& entry) const;

  // The newest entry whose invoices share at least one number with `runs`;
  // nothing when none does or the journal does not exist yet.
  std::optional<JournalEntry> LatestHolding(const QList<InvoiceRun>& runs) const;

  // Whether any export is recorded; false when the journal does not exist yet.
  // Error naming the file when it is no export journal.
  bool HoldsEntries() const;

  // Every entry, the last recorded first (with their runs).
  QList<JournalEntry> Entries() const;

  // How long a write waits for another writer (default 10 s).
  static void SetBusyTimeout(int milliseconds);

 private:
  QString m_file;
};

// The journal file in use: "[JOURNAL]" "path=" of the alias file in use, else
// "export-journal.db" in the per-user data folder.
QString JournalFile();

}  // namespace hyd
