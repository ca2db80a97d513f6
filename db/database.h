// The database layer: aliases naming SQLite files, and the data-access objects
// the rest of the program uses (TSession, TQuery, TTable, TField), with the
// behaviour the old engine gave them. The old local SQL dialect reaches SQLite
// through one translator (sqldialect.h). Nothing above this layer touches SQLite.
#pragma once

#include "foundation/errors.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace hyd {

// Field type codes, in the order of the old data layer's field types.
enum FieldType : int {
  ftUnknown = 0,
  ftString = 1,
  ftSmallint = 2,
  ftInteger = 3,
  ftWord = 4,
  ftBoolean = 5,
  ftFloat = 6,
  ftCurrency = 7,
  ftBCD = 8,
  ftDate = 9,
  ftTime = 10,
  ftDateTime = 11,
  ftBytes = 12,
  ftVarBytes = 13,
  ftAutoInc = 14,
  ftBlob = 15,
  ftMemo = 16,
  ftGraphic = 17,
  ftFmtMemo = 18,
};

// What an alias names and how the layer treats it: a SQLite database file, or
// a folder of Paradox tables that is read into a per-user cache database
// (read-only but for indexes).
struct AliasDescription {
  QString name;           // as written
  QString file;           // absolute path of its SQLite file; for a Paradox alias its cache
  QString paradoxFolder;  // the folder of .DB files; "" for a SQLite alias
  int codePage = 0;       // Paradox: the code page of every table's text; 0 = each table's own
  // Paradox: "codepage.TABLE=N", the code page of one table (upper-case name without ".DB").
  std::map<QString, int> tableCodePages;
  // A scratch database is rebuilt on every run (HYD-TEMP): a run holds it for
  // itself, and durability may be traded for speed. "scratch=yes|no"; default
  // yes for HYD-TEMP, no for every other alias.
  bool scratch = false;
  bool IsParadox() const { return !paradoxFolder.isEmpty(); }
};

// Process-wide session: the alias table and the working directories.
class TSession {
 public:
  static TSession& Instance();

  // Loads aliases from an INI file: a section per alias with "path=" (a SQLite file)
  // or "paradox=" (a folder of Paradox tables, optional "codepage="), relative to the
  // file's folder, and "scratch=yes|no". Without a call, the file is found as: HYD_TO_LEDGRA_ALIASES,
  // else aliases.ini beside the program, else UserAliasFile(), else "HYD" and "HYD-TEMP" files
  // in the per-user data folder. ";" and "#" start comments at the start of a line or after a
  // blank. DatabaseError naming the file and line for a malformed file (a path
  // that is no file name included), naming both aliases when two of them name
  // the same database file (by its identity, see writetarget.h), and for a
  // database file inside a Paradox alias's folder. An alias file that is not a
  // regular file (a FIFO) is refused before it is opened.
  void LoadAliases(const QString& iniFile);
  // Forgets loaded aliases, so the next lookup searches again (tests).
  void ResetAliases();
  // Sets one alias directly (tests, demo data); scratch as its name gives it.
  // DatabaseError when another alias names the same file.
  void SetAlias(const QString& alias, const QString& databaseFile);
  void SetAlias(const AliasDescription& alias);
  void SetParadoxAlias(const QString& alias, const QString& folder, int codePage = 0);
  // The description of an alias; DatabaseError naming the alias (and file) when unknown.
  AliasDescription Alias(const QString& alias) const;
  // Its database file (Alias(alias).file; for a Paradox alias its cache database).
  QString AliasFile(const QString& alias) const;
  QStringList AliasNames() const;
  // Where the aliases come from: the alias file's path, or the default folder.
  QString AliasSource() const;
  // The export journal named by the alias file ("[JOURNAL]" "path=", relative
  // to the file's folder; that section is no alias), "" when it names none.
  // SetJournalFile names one directly, whatever the alias file says, until
  // ResetAliases (tests); "" goes back to the alias file's.
  QString JournalFile() const;
  void SetJournalFile(const QString& file);
  // The alias file in use, "" when there is none (the defaults, or aliases set one by one).
  QString AliasFileInUse() const;
  // The per-user folder of the default "HYD" and "HYD-TEMP" files
  // (GenericDataLocation, so XDG_DATA_HOME is honoured, + "/hyd_to_ledgra").
  static QString DefaultAliasFolder();
  // The alias file the lookup finds without LoadAliases (the variable's, even
  // when missing; beside the program; the per-user one), "" when none: the
  // defaults. The file is not read.
  static QString FoundAliasFile();
  // The per-user alias file that the window's settings write:
  // $XDG_CONFIG_HOME/hyd_to_ledgra/aliases.ini (default ~/.config/...).
  static QString UserAliasFile();

  // Writes every statement sent to SQLite (bound values filled in) to `file`,
  // as a script the sqlite3 shell runs on the same files: each connection gets
  // a shell connection (".connection N", ".open FILE"). Empty: no trace.
  // DatabaseError when the file cannot be written.
  void SetTraceFile(const QString& file);

  // SQLite's temporary files go to PrivateDir. NetFileDir is kept for callers that
  // show it; SQLite coordinates access itself and needs no shared lock directory.
  QString PrivateDir() const;
  void SetPrivateDir(const QString& dir);
  QString NetFileDir() const;
  void SetNetFileDir(const QString& dir);

 private:
  TSession() = default;
  struct Private;
  std::shared_ptr<Private> d() const;
  mutable std::shared_ptr<Private> m_d;
};

// One run of the program's work (an export, a script). While one lives, the
// data sets of one database share one connection to it, so its file is
// opened, its schema read and other databases attached once a run instead of
// once a statement; an unqualified table name still means the data set's own
// database only. A run inside a run joins it. A data set left open after the
// run keeps its connection until it closes.
class DatabaseRun {
 public:
  DatabaseRun();
  ~DatabaseRun();
  DatabaseRun(const DatabaseRun&) = delete;
  DatabaseRun& operator=(const DatabaseRun&) = delete;
};

// Inside a run, a stretch of work that only reads (the export's walk with its
// many small look-ups): while one lives, each connection of the run reads
// within one transaction, begun at its first statement and ended with the
// scope, instead of taking its locks and checking its file for every
// statement. The databases read stay locked against other writers meanwhile.
class DatabaseReadScope {
 public:
  DatabaseReadScope();
  ~DatabaseReadScope();
  DatabaseReadScope(const DatabaseReadScope&) = delete;
  DatabaseReadScope& operator=(const DatabaseReadScope&) = delete;
};

// A running statement stopped on request (StatementWatch). SQLite has undone
// what it did, so the database is as before the statement. It is not a
// DatabaseError: no handler that lets a failing statement pass takes it for
// one, and it leaves every layer up to whoever asked for the stop.
class StatementInterrupted : public std::runtime_error {
 public:
  explicit StatementInterrupted(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& Message() const noexcept { return m_message; }

 private:
  QString m_message;
};

// While one lives, a statement that runs for a while calls `poll` about every
// `intervalMs` milliseconds (a window lets its pending events through there).
// When `poll` returns true, the running statement stops with
// StatementInterrupted, and so does every statement after it that runs long
// enough to be watched, until the watch ends. While `poll` runs, the
// connection of the running statement refuses further statements
// (DatabaseError): SQLite allows none in the middle of one. Watches nest; the
// innermost one watches.
class StatementWatch {
 public:
  explicit StatementWatch(std::function<bool()> poll, int intervalMs = 50);
  ~StatementWatch();
  StatementWatch(const StatementWatch&) = delete;
  StatementWatch& operator=(const StatementWatch&) = delete;
};

class TDataSet;

// One column of the current row of an open data set.
class TField {
 public:
  QString FieldName() const;
  FieldType DataType() const;
  int Size() const;          // characters for ftString, 0 otherwise
  bool IsNull() const;
  QString AsString() const;  // display text: regional dates/times, general float format, NULL as ""
  QVariant AsVariant() const;
  double AsFloat() const;
  int AsInteger() const;
  QDateTime AsDateTime() const;
  QDate AsDate() const;  // the date of AsDateTime

  // Sets the value while the data set is in Edit or Insert state.
  void SetValue(const QVariant& value);
  void SetAsString(const QString& value);

 private:
  friend class TDataSet;
  TField(TDataSet* owner, int index) : m_owner(owner), m_index(index) {}
  TDataSet* m_owner;
  int m_index;
};

// Common walk, field and edit operations of queries and tables.
class TDataSet {
 public:
  TDataSet();
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  QString DatabaseName() const;
  void SetDatabaseName(const QString& alias);  // takes effect at the next open or execute

  virtual void Open() = 0;
  void Close();  // allowed when closed
  bool Active() const;

  void First();
  void Next();
  bool Eof() const;
  int RecordCount() const;
  int RecNo() const;  // 1-based; 0 when empty
  // Moves for browsing (a grid): back, to the end, to a row number (1-based, clamped).
  void Prior();
  void Last();
  bool Bof() const;
  void SetRecNo(int recNo);

  void Edit();
  void Insert();
  void Post();
  void Cancel();

  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const;

  int FieldCount() const;
  TField Fields(int index);
  TField FieldByName(const QString& name);  // without regard to case; DatabaseError when missing
  bool HasField(const QString& name) const;
  int FieldIndex(const QString& name) const;  // without regard to case; -1 when missing

  // Internals shared with TField and the implementation files.
  struct Private;
  Private& d() const { return *m_d; }

 protected:
  std::unique_ptr<Private> m_d;
};

class TQuery : public TDataSet {
 public:
  TQuery();
  QStringList& SQL();
  const QStringList& SQL() const;
  bool RequestLive() const;
  void SetRequestLive(bool live);
  bool ParamCheck() const;
  void SetParamCheck(bool check);

  void Open() override;  // DatabaseError on failure
  void ExecSQL();        // a statement without rows; DatabaseError on failure
  // Rows the last ExecSQL inserted, changed or deleted (0 for other
  // statements), or the rows the last Open returned; -1 before either and
  // after a failure. Closing the query keeps it.
  int RowsAffected() const;
  // How many times Open or ExecSQL ran (also when they failed): tells whether
  // RowsAffected belongs to a statement that ran after some moment.
  int Executions() const;

  // The condition text that a grid over the query set from its user's filter, "" when none.
  QString Filter() const;
  void SetFilter(const QString& condition);
};

// A read-only query of one alias that runs on a thread of its own while its
// caller goes on (the control of an export reads the billing data while the
// file is written). Start translates the statement on the caller's thread and
// runs it on a read-only connection of its own to the alias's database; Rows
// waits for its rows, each value as SQLite stored it. Whatever keeps a
// connection of its own from seeing what the alias's connection sees (a
// Paradox alias, a statement that names another alias, the statement trace
// being written, a database locked by a writer, any error) runs the query as
// a TQuery on the caller's thread when Rows is called instead, so a failing
// query raises its DatabaseError there, as the TQuery would.
class TBackgroundQuery {
 public:
  TBackgroundQuery();
  ~TBackgroundQuery();  // waits for the thread
  TBackgroundQuery(const TBackgroundQuery&) = delete;
  TBackgroundQuery& operator=(const TBackgroundQuery&) = delete;

  void Start(const QString& alias, const QStringList& sql);
  const std::vector<std::vector<QVariant>>& Rows();

  // Whether the query ran on a thread of its own (for tests).
  bool RanInBackground() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

class TTable : public TDataSet {
 public:
  TTable();
  QString TableName() const;
  void SetTableName(const QString& name);  // "PROSALDO.DB", quotes and ":ALIAS:" allowed
  QString IndexName() const;
  void SetIndexName(const QString& name);
  bool Exclusive() const;
  void SetExclusive(bool exclusive);

  void Open() override;  // rows in primary-key order

  int IndexFieldCount() const;
  TField IndexFields(int index);

  // Key search on the leading primary-key fields: SetKey, then set the key
  // fields' values through FieldByName(...).SetValue, then GotoKey/GotoNearest.
  void SetKey();
  bool GotoKey();
  void GotoNearest();

  QString Filter() const;
  void SetFilter(const QString& condition);  // "TYP='ZA'", "TYP<>'ZA'"
  bool Filtered() const;
  void SetFiltered(bool filtered);
};

}  // namespace hyd
