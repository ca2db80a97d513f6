// The export journal's SQLite file: its tables, the short write transaction,
// and the look-ups by invoice number. The journal in use (with SQLite's
// journal beside it) is a protected path of the write guard: no export file,
// trace or copy may land on it.
#include "journalstore.h"

#include "database.h"

#include "foundation/errors.h"
#include "foundation/userfolders.h"
#include "foundation/writetarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace hyd {

namespace {

constexpr int kJournalApplicationId = 0x48594a31;  // "HYJ1": marks an export journal
const QString kDefaultJournalName = QStringLiteral("export-journal.db");
// This is the busy timeout in milliseconds. Each JournalDb reads it once when it opens, so a
// SetBusyTimeout call affects only connections opened afterwards. The value is atomic so that a
// store from one thread and a load from another never tear.
std::atomic<int> g_busyTimeout{10000};


// Only the ASCII digits 0 to 9 count, so other Unicode digits make a number non-numeric. An empty
// string is not numeric, which keeps it out of numeric runs and out of the toLongLong arithmetic
// in InvoiceRunCount.
bool IsNumeric(const QString& number) {
  if (number.isEmpty()) return false;
  return std::all_of(number.begin(), number.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Whether `next` is the number after `number`, of the same width ("140009",
// "140010"): the nines at the end of `number` are zeros in `next`, the digit
// before them is one more, and the digits before that are the same.
bool Follows(QStringView number, QStringView next) {
  // Numbers of different widths never follow each other, so "999" and "1000" stay in separate
  // runs. Worked case "140099" then "140100": the loop passes the two trailing nines, checking for
  // zeros in next, and stops at index 3. There next holds '1' where number holds '0', and the
  // prefixes "140" match.
  if (number.size() != next.size()) return false;
  qsizetype i = number.size() - 1;
  for (; i >= 0 && number[i] == QLatin1Char('9'); --i)
    if (next[i] != QLatin1Char('0')) return false;
  // When i is below 0, number is all nines; its successor needs one more digit, so no number of
  // the same width follows it. The +1 compares code units, which is enough because callers pass
  // digit strings only.
  if (i < 0 || next[i].unicode() != number[i].unicode() + 1) return false;
  return number.first(i) == next.first(i);
}

// One connection to the journal file, closed on every path.
class JournalDb {
 public:
  // Only read-only opens check here that the path is a regular file. Record opens for writing with
  // the path it got from WriteTargetPath.
  JournalDb(const QString& file, bool write) : m_file(file) {
    if (!write) RequireRegularFile(file, QCoreApplication::translate("ExportJournal", "the export journal"));
    // Reads open without SQLITE_OPEN_CREATE, so a missing file makes the open fail rather than
    // creating an empty database. The read methods test QFileInfo::exists before they get this
    // far.
    const int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    // On a failed open, SQLite still hands back a handle that carries the error message, and Fail
    // reads that message. The handle stays null only when SQLite could not allocate one, which
    // Fail reports as out of memory.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, flags, nullptr) != SQLITE_OK) Fail();
    // While another connection holds the lock, calls retry for up to this many milliseconds before
    // they report SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, g_busyTimeout.load());
  }
  // Statements are declared after the JournalDb in every function here, so they are finalised
  // first. The close therefore never meets an open statement.
  ~JournalDb() { sqlite3_close_v2(m_db); }
  JournalDb(const JournalDb&) = delete;
  JournalDb& operator=(const JournalDb&) = delete;

  [[noreturn]] void Fail() const {
    const QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QCoreApplication::translate("ExportJournal", "out of memory");
    throw DatabaseError(QCoreApplication::translate("ExportJournal", "The export journal %1 cannot be used: %2.").arg(m_file, reason));
  }
  // sqlite3_exec runs every statement in the text in order, which kCreateTables needs because it
  // holds three statements.
  void Exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
  }
  sqlite3* Handle() const { return m_db; }
  const QString& File() const { return m_file; }

 private:
  QString m_file;
  sqlite3* m_db = nullptr;
};

// A Stmt keeps a reference to its JournalDb and reports errors through it, so it must not outlive
// that connection.
class Stmt {
 public:
  Stmt(JournalDb& db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK) db.Fail();
  }
  ~Stmt() { sqlite3_finalize(m_stmt); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  Stmt& Bind(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes. The copy is needed because utf8 is destroyed
    // when Bind returns, before the statement runs.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& Bind(int index, qint64 value) {
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
  }
  // Returns true for each row and false at the end. Any other result, such as SQLITE_BUSY after
  // the timeout or a constraint error, throws through Fail.
  bool Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) m_db.Fail();
    return false;
  }
  // Resetting and clearing the bindings lets one prepared statement serve every pass of a loop, as
  // the run insert and the look-ups in LatestHolding do.
  void Reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
  }
  QString Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // For SQL NULL, sqlite3_column_text returns null, which gives a null QString. The byte count
    // is taken after the text call, the order in which SQLite's count matches the UTF-8 it
    // returned.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
  }
  // SQL NULL reads as 0, as in the empty result of max(export).
  qint64 Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

 private:
  JournalDb& m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

// One exports row is kept per export, and invoice_runs rows point to it. Each run row stores
// numeric and width because, among digit strings of one width, text order equals number order. The
// range look-up can then compare first and last as text, and the index serves exactly that filter.
const char kCreateTables[] =
    "CREATE TABLE IF NOT EXISTS exports ("
    " id INTEGER PRIMARY KEY, time TEXT NOT NULL, user TEXT, computer TEXT, selection TEXT, selection_line TEXT,"
    " invoices INTEGER, first_invoice TEXT, last_invoice TEXT, invoice_total INTEGER, invoice_vat INTEGER,"
    " totals TEXT, file TEXT, file_size INTEGER, sha256 TEXT);"
    "CREATE TABLE IF NOT EXISTS invoice_runs ("
    " export INTEGER NOT NULL REFERENCES exports(id), numeric INTEGER NOT NULL, width INTEGER NOT NULL,"
    " first TEXT NOT NULL, last TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS invoice_runs_first ON invoice_runs (numeric, width, first);";

// These columns must stay in the order ReadEntry reads by index, 0 to 14.
const char kEntryColumns[] =
    "id, time, user, computer, selection, selection_line, invoices, first_invoice, last_invoice, invoice_total, "
    "invoice_vat, totals, file, file_size, sha256";

// True when the file holds the journal's tables; Error when it holds other
// tables (a database that is not an export journal is never written into).
bool HoldsJournal(JournalDb& db) {
  // A fresh database reports application_id 0, so a new file falls through to the count test.
  Stmt id(db, "PRAGMA application_id");
  const qint64 applicationId = id.Step() ? id.Int(0) : 0;
  Stmt tables(db, "SELECT count(*) FROM sqlite_master");
  const qint64 count = tables.Step() ? tables.Int(0) : 0;
  // A matching id with objects in the file is a journal. A matching id with nothing in the file
  // returns false, and Record then creates the tables. Any other id with objects throws, and an
  // empty file with any id returns false.
  if (applicationId == kJournalApplicationId) return count > 0;
  if (count > 0)
    throw DatabaseError(QCoreApplication::translate("ExportJournal", "%1 is not an export journal (it holds other tables); it is left as it is.").arg(db.File()));
  return false;
}

// The column indexes follow kEntryColumns. A time text that does not parse gives an invalid
// QDateTime rather than an error.
JournalEntry ReadEntry(const Stmt& row) {
  JournalEntry entry;
  entry.id = row.Int(0);
  entry.time = QDateTime::fromString(row.Text(1), Qt::ISODate);
  entry.user = row.Text(2);
  entry.computer = row.Text(3);
  entry.selection = row.Text(4);
  entry.selectionLine = row.Text(5);
  entry.invoices = row.Int(6);
  entry.firstInvoice = row.Text(7);
  entry.lastInvoice = row.Text(8);
  entry.invoiceTotal = row.Int(9);
  entry.invoiceVat = row.Int(10);
  entry.totals = row.Text(11);
  entry.file = row.Text(12);
  entry.fileSize = row.Int(13);
  entry.sha256 = row.Text(14);
  return entry;
}

void ReadRuns(JournalDb& db, JournalEntry& entry) {
  // Ordering by rowid returns the runs in the order Record inserted them, which is the sorted
  // order InvoiceRuns produced.
  Stmt runs(db, "SELECT first, last FROM invoice_runs WHERE export = ?1 ORDER BY rowid");
  runs.Bind(1, entry.id);
  while (runs.Step()) entry.runs.append({runs.Text(0), runs.Text(1)});
}

// The journal in use and SQLite's rollback journal beside it, for the write
// guard; none while the alias file or the user's folders cannot be read.
QList<ProtectedPath> ProtectedJournalFiles() {
  QString file;
  try {
    // JournalFile reads the session's alias settings and the user folders, either of which can
    // throw. In that case nothing is protected.
    file = JournalFile();
  } catch (const Error&) {
    return {};
  }
  return {{file, QCoreApplication::translate("ExportJournal", "the export journal"), false},
          {file + QStringLiteral("-journal"), QCoreApplication::translate("ExportJournal", "the rollback journal of the export journal"), false}};
}

// The comma expression registers the source during this file's static initialisation, before main.
// The bool exists only to hold that call.
const bool kJournalProtected = (AddProtectedPathSource(&ProtectedJournalFiles), true);

}  // namespace

// numbers is taken by value and not changed afterwards, so the pointers kept in sorted stay valid
// for the whole call.
QList<InvoiceRun> InvoiceRuns(QStringList numbers) {
  // Numeric ones by width and value, the others after them as text. Whether a
  // number is numeric is found once for each: an export holds thousands.
  struct Number {
    const QString* text;
    bool numeric;
  };
  std::vector<Number> sorted;
  sorted.reserve(numbers.size());
  for (const QString& number : numbers) sorted.push_back({&number, IsNumeric(number)});
  // Numeric numbers come first. Among them a shorter one sorts first, then text order applies, so
  // "99", "100" and "140001" sort in that order. Other numbers follow in plain QString order.
  std::sort(sorted.begin(), sorted.end(), [](const Number& a, const Number& b) {
    if (a.numeric != b.numeric) return a.numeric;
    if (a.numeric && a.text->size() != b.text->size()) return a.text->size() < b.text->size();
    return *a.text < *b.text;
  });
  QList<InvoiceRun> runs;
  bool lastNumeric = false;  // whether the last run is numeric
  for (const Number& number : sorted) {
    if (!runs.isEmpty()) {
      InvoiceRun& last = runs.last();
      // Sorting puts equal numbers next to each other, so a repeat always equals the end of the
      // last run, even after that run was extended.
      if (*number.text == last.last) continue;  // a repeat
      // Worked case "140001", "140002", "140004": the second extends the first run, and the third
      // starts its own run. The result is 140001–140002 and 140004–140004.
      if (number.numeric && lastNumeric && Follows(last.last, *number.text)) {
        last.last = *number.text;
        continue;
      }
    }
    // A non-numeric number always starts a run of its own, and lastNumeric stops a numeric number
    // from joining it.
    runs.append({*number.text, *number.text});
    lastNumeric = number.numeric;
  }
  return runs;
}

qint64 InvoiceRunCount(const QList<InvoiceRun>& runs) {
  qint64 count = 0;
  for (const InvoiceRun& run : runs)
    count += IsNumeric(run.first) && run.first != run.last ? run.last.toLongLong() - run.first.toLongLong() + 1 : 1;
  return count;
}

JournalStore::JournalStore(const QString& file) : m_file(file) {}

void JournalStore::SetBusyTimeout(int milliseconds) { g_busyTimeout = milliseconds; }

void JournalStore::Record(JournalEntry& entry) const {
  const QString target = WriteTargetPath(m_file, QCoreApplication::translate("ExportJournal", "the export journal"), m_file);
  // mkpath also returns true when the folder already exists, so only a folder that cannot be
  // created throws.
  if (!QDir().mkpath(QFileInfo(target).absolutePath()))
    throw DatabaseError(QCoreApplication::translate("ExportJournal", "The folder of the export journal %1 cannot be created.").arg(m_file));
  JournalDb db(target, true);
  // One short transaction; IMMEDIATE takes the write lock at once, so a
  // second writer waits here (busy timeout) instead of failing halfway.
  db.Exec("BEGIN IMMEDIATE");
  try {
    // In a new or empty file, the tables are created and the id is stamped inside the same
    // transaction, so a failure leaves neither behind.
    if (!HoldsJournal(db)) {
      db.Exec(kCreateTables);
      db.Exec(QStringLiteral("PRAGMA application_id = %1").arg(kJournalApplicationId).toUtf8().constData());
    }
    Stmt insert(db,
                "INSERT INTO exports (time, user, computer, selection, selection_line, invoices, first_invoice, "
                "last_invoice, invoice_total, invoice_vat, totals, file, file_size, sha256) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    insert.Bind(1, entry.time.toString(Qt::ISODate))
        .Bind(2, entry.user)
        .Bind(3, entry.computer)
        .Bind(4, entry.selection)
        .Bind(5, entry.selectionLine)
        .Bind(6, entry.invoices)
        .Bind(7, entry.firstInvoice)
        .Bind(8, entry.lastInvoice)
        .Bind(9, entry.invoiceTotal)
        .Bind(10, entry.invoiceVat)
        .Bind(11, entry.totals)
        .Bind(12, entry.file)
        .Bind(13, entry.fileSize)
        .Bind(14, entry.sha256);
    insert.Step();
    // This is the rowid of the insert just made on this connection. It becomes the runs' export
    // key and reaches the caller through entry.id.
    entry.id = sqlite3_last_insert_rowid(db.Handle());
    Stmt run(db, "INSERT INTO invoice_runs (export, numeric, width, first, last) VALUES (?1, ?2, ?3, ?4, ?5)");
    for (const InvoiceRun& r : entry.runs) {
      // Both ends of a numeric run have the same width, so numeric and width are taken from first.
      run.Bind(1, entry.id).Bind(2, qint64(IsNumeric(r.first) ? 1 : 0)).Bind(3, qint64(r.first.size()));
      run.Bind(4, r.first).Bind(5, r.last);
      run.Step();
      run.Reset();
    }
    db.Exec("COMMIT");
  } catch (...) {
    // The ROLLBACK result is ignored so that the original exception, not a second error, reaches
    // the caller. The connection closes while the exception unwinds.
    sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::optional<JournalEntry> JournalStore::LatestHolding(const QList<InvoiceRun>& runs) const {
  // Empty runs or a missing file return nothing without opening the file, so a read never creates
  // the journal.
  if (runs.isEmpty() || !QFileInfo::exists(m_file)) return std::nullopt;
  JournalDb db(m_file, false);
  if (!HoldsJournal(db)) return std::nullopt;
  // The newest entry among those that hold any number of a run.
  Stmt numeric(db,
               "SELECT max(export) FROM invoice_runs WHERE numeric = 1 AND width = ?1 AND first <= ?3 AND last >= ?2");
  Stmt other(db, "SELECT max(export) FROM invoice_runs WHERE numeric = 0 AND first = ?1");
  // Ids from the INTEGER PRIMARY KEY start at 1, so 0 means that no run matched. A stored run
  // [first, last] meets the asked run [?2, ?3] when first ≤ ?3 and last ≥ ?2. For example, stored
  // 140001–140334 meets asked 140300–140400.
  qint64 newest = 0;
  for (const InvoiceRun& run : runs) {
    Stmt& query = IsNumeric(run.first) ? numeric : other;
    if (IsNumeric(run.first))
      query.Bind(1, qint64(run.first.size())).Bind(2, run.first).Bind(3, run.last);
    else
      query.Bind(1, run.first);
    // max() always yields one row, and with no match it is NULL, which reads as 0 and leaves
    // newest as it was.
    if (query.Step()) newest = std::max(newest, query.Int(0));
    query.Reset();
  }
  if (newest == 0) return std::nullopt;
  Stmt entry(db, QStringLiteral("SELECT %1 FROM exports WHERE id = ?1").arg(QLatin1String(kEntryColumns)).toUtf8().constData());
  entry.Bind(1, newest);
  // An id with no exports row returns nothing rather than an entry with empty fields.
  if (!entry.Step()) return std::nullopt;
  JournalEntry found = ReadEntry(entry);
  ReadRuns(db, found);
  return found;
}

bool JournalStore::HoldsEntries() const {
  if (!QFileInfo::exists(m_file)) return false;
  JournalDb db(m_file, false);
  if (!HoldsJournal(db)) return false;
  Stmt any(db, "SELECT 1 FROM exports LIMIT 1");
  // One row is enough to answer, hence LIMIT 1.
  return any.Step();
}

QList<JournalEntry> JournalStore::Entries() const {
  QList<JournalEntry> entries;
  if (!QFileInfo::exists(m_file)) return entries;
  JournalDb db(m_file, false);
  if (!HoldsJournal(db)) return entries;
  Stmt rows(db, QStringLiteral("SELECT %1 FROM exports ORDER BY id DESC")
                    .arg(QLatin1String(kEntryColumns))
                    .toUtf8()
                    .constData());
  while (rows.Step()) entries.append(ReadEntry(rows));
  // Each entry's runs are read with a separate query once all export rows are in, newest entry
  // first.
  for (JournalEntry& entry : entries) ReadRuns(db, entry);
  return entries;
}

QString JournalFile() {
  const QString configured = TSession::Instance().JournalFile();
  // An empty setting selects the default file in the per-user data folder.
  return configured.isEmpty() ? UserDataDir() + QLatin1Char('/') + kDefaultJournalName : configured;
}

}  // namespace hyd
