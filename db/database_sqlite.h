// SQLite underneath the database layer (internal): a connection to the file
// of one alias, the attachment of other aliases' files, prepared statements,
// and the turning of SQLite's error codes into the layer's messages (which
// name the alias and the file, and show a failing statement as written).
//
// A Paradox alias is a cache database (see paradox_import.h): a table of its
// folder is read into the cache when a statement first names it on the
// connection, and read again then when its files changed. SQLite's authorizer
// tells which tables a statement reads and refuses every change to a Paradox
// alias's tables ("read-only Paradox alias"); indexes may be made in the cache.
#pragma once

#include "sqldialect.h"
#include "foundation/errors.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hyd::paradox {
class FolderCache;
}

namespace hyd::db {

// The cache of a Paradox alias that SQLite found damaged; the message names
// the cache file. `Schema` is where the connection has it ("main" or attached).
class DamagedCacheError : public DatabaseError {
 public:
  DamagedCacheError(const QString& message, const QString& schema) : DatabaseError(message), m_schema(schema) {}
  const QString& Schema() const { return m_schema; }

 private:
  QString m_schema;
};

// A statement met a damaged cache after it had handed out rows: the cache was
// emptied and its tables are read again, so the data set's work starts over
// (TQuery::Open and the rows of a table do, once).
class CacheRebuiltError : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

class Connection {
 public:
  // Opens the database file of `alias`. DatabaseError when the alias is
  // unknown, the file does not exist, cannot be opened or is not a database.
  explicit Connection(const QString& alias);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* Handle() const { return m_db; }
  const QString& Alias() const { return m_alias; }
  const QString& File() const { return m_file; }

  // Aliases that name this connection's file (their tables need no attachment).
  QStringList OwnAliases() const;

  // The translator's options for statements on this connection: its own
  // aliases, and the columns of the tables a statement names (TableColumns).
  sqldialect::TranslateOptions DialectOptions();
  // The declared type of a table's column, and the table's columns, as the
  // connection's schema has them (its alias's database attached and a Paradox
  // table read into its cache first); nullopt or empty when the table cannot
  // be read (the statement that names it reports why).
  std::optional<QString> ColumnType(const sqldialect::TableRef& table, const QString& column);
  std::vector<sqldialect::ColumnInfo> TableColumns(const sqldialect::TableRef& table);

  // Attaches the file of `alias` under its schema name (sqldialect::SchemaName);
  // nothing when already attached.
  void Attach(const QString& alias);
  void DetachAll();

  // Runs a statement that returns no rows. asWritten: the statement as the user wrote it, for messages.
  void Execute(const QString& sql, const QString& asWritten = {});
  // Runs a query with one value in the first row (0 when none).
  QVariant QueryValue(const QString& sql, const QVariant& bind = {});

  // Throws the DatabaseError for the connection's last SQLite error.
  [[noreturn]] void Raise(const QString& asWritten = {}) const;
  // The same for an error code and message kept from earlier.
  [[noreturn]] void RaiseError(int extendedCode, const QString& message, const QString& asWritten = {}) const;
  // The error of a table or index that does not exist ("no such table: NAME").
  [[noreturn]] void RaiseNoSuchTable(const QString& name) const;
  [[noreturn]] void RaiseNoSuchIndex(const QString& name) const;
  // The error of a statement the authorizer refused (see SetStatementText),
  // as SQLite gives it for a table or index that the database does not hold.
  [[noreturn]] void RaiseRefused(const QString& sql) const;

  // "database HYD (file /path/HYD.db)"
  QString Describe(const QString& schema = {}) const;

  // Takes SQLite's exclusive locking mode (tables opened Exclusive).
  void SetExclusive();

  // Rows inserted, changed or deleted on this connection since it was opened.
  long long Changes() const;
  // The read transaction of a DatabaseReadScope the connection reads in: a
  // number of its own for each, 0 outside one. While it stays the same (and
  // Changes() too) what the connection read is still what it would read.
  quint64 ReadScope() const { return m_readScope; }
  void SetReadScope(quint64 scope) { m_readScope = scope; }

  // The text of the statement SQLite is preparing: a table of an attached
  // database is only reached through a name that the text qualifies with that
  // database, so an unqualified name always means this connection's own
  // database, however many others are attached (see Authorize).
  void SetStatementText(const QByteArray* utf8) { m_statementText = utf8; }

  // Prepares `utf8` (the statement `sql`), reading the Paradox tables it
  // names into their cache first, and spelling a table as the database
  // stores it when the statement differs in the case of a letter SQLite does
  // not fold ("CONGÉ" for "congé"; `utf8` is changed then); Raise()s on failure.
  sqlite3_stmt* Prepare(QByteArray& utf8, const QString& sql, const QString& asWritten);

  // The name under which `schema` ("" = main) stores table `name`,
  // matched without regard to the case of any letter; "" when there is none.
  QString StoredTableName(const QString& schema, const QString& name);

  // Reads table `name` of a Paradox schema ("" = main) into its cache when it
  // was not yet compared with its files on this connection; true when it was
  // read or found current, false for a SQLite schema or a table checked before.
  bool PrepareTable(const QString& schema, const QString& name);

  // DatabaseError "read-only Paradox alias" when `schema` ("" = main) is one.
  void RequireWritable(const QString& schema, const QString& table) const;
  // For DROP TABLE: a table a Paradox folder does not have is missing
  // (MissingObjectError); one it has cannot be dropped (RequireWritable).
  void RequireDroppable(const QString& schema, const QString& table) const;

  // True while a statement of this connection waits for the watch's poll
  // (StatementWatch): no other statement may start on it then.
  bool Polling() const { return m_polling; }
  // DatabaseError naming the database while Polling().
  void RequireIdle() const;
  // The schema ("main" or an attached one) whose file SQLite's quick check
  // finds damaged, "" when none is (asked only after a corruption error).
  QString DamagedSchema() const;
  // Empties the damaged cache of the Paradox schema `schema` in place, so that
  // every connection reads its tables again, and tells the run (RunNotice):
  // once per cache file and process. False when it was done before or fails.
  bool RebuildCache(const QString& schema);

 private:
  struct ParadoxSchema;
  static int Authorize(void* connection, int action, const char* a, const char* b, const char* schema,
                       const char* inside);
  // SQLite's progress handler: the statement watch's poll, and its stop.
  static int Progress(void* connection);
  // The Paradox part of Authorize: notes the tables a statement reads, and
  // is true when it refuses a change to a Paradox alias.
  bool AuthorizeParadox(int action, const char* a, const char* b, const char* schema);
  void UseScratchSettings(const QString& schema);
  // Attaches a table's alias and reads a Paradox table into its cache; false when that fails.
  bool ReachTable(const sqldialect::TableRef& table);
  void AddParadoxSchema(const QString& schema, const QString& alias, bool settings = true);
  ParadoxSchema* ParadoxOf(const QString& schema) const;
  std::vector<std::pair<QString, QString>> UncheckedTablesRead() const;
  bool ReadMissingTable(int code, const QString& message);
  bool SpellAsStored(const QString& message, QByteArray& utf8);

  QString AliasOfSchema(const QString& schema) const;
  QString FileOfSchema(const QString& schema) const;

  sqlite3* m_db = nullptr;
  QString m_alias;
  QString m_file;
  QStringList m_attachedAliases;
  mutable QStringList m_ownAliases;  // worked out at the first call
  const QByteArray* m_statementText = nullptr;
  QString m_refusedTable;  // what an unqualified name would have reached in another database
  bool m_refusedIndex = false;
  quint64 m_readScope = 0;

  std::map<QString, std::unique_ptr<ParadoxSchema>> m_paradox;  // key: upper-case schema, "MAIN" for main
  std::vector<std::pair<QString, QString>> m_tablesRead;       // (schema, table) of the statement being prepared
  QString m_refused;                                            // why the authorizer refused a write into a Paradox alias
  bool m_importing = false;
  bool m_polling = false;
};

// The connection a data set uses for `alias`. Inside a run (DatabaseRun) all
// data sets of one database file share one connection; outside a run each
// gets its own. DatabaseError as the Connection constructor.
std::shared_ptr<Connection> ConnectionFor(const QString& alias);
// A connection of its own, also inside a run (a table opened Exclusive).
std::shared_ptr<Connection> PrivateConnection(const QString& alias);
void BeginRun();
void EndRun();
// The statement watch (StatementWatch): started, and ended.
void BeginWatch(std::function<bool()> poll, int intervalMs);
void EndWatch();
void BeginReads();
void EndReads();
// Ends the read transactions of the run's read scope now (a cache is emptied
// under them); the scope goes on without them.
void SuspendReads();

class Statement {
 public:
  Statement(Connection& connection, const QString& sql, const QString& asWritten = {});
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, const QVariant& raw);  // 1-based
  bool Step();                                // true while a row is there
  void Reset();
  int ColumnCount() const;
  QVariant Column(int index) const;  // stored value: null, qlonglong, double, QString, QByteArray
  QString ColumnName(int index) const;
  QString DeclaredType(int index) const;
  QString OriginTable(int index) const;
  QString OriginColumn(int index) const;
  QString OriginSchema(int index) const;
  sqlite3_stmt* Handle() const { return m_stmt; }

 private:
  // After a corruption error of a Paradox cache: empties it (once) and
  // prepares the statement anew with its values; false when that cannot be done.
  bool PrepareAfterRebuild(const DamagedCacheError& damage);

  Connection& m_connection;
  sqlite3_stmt* m_stmt = nullptr;
  QByteArray m_utf8;  // the SQL, for the authorizer when SQLite prepares it again
  QString m_sql;
  QString m_asWritten;
  std::vector<std::pair<int, QVariant>> m_bound;  // bound since the last Reset, bound again after a rebuild
  bool m_stepped = false;                          // rows were handed out since the last Reset
};

// The statement trace (TSession::SetTraceFile): starts, or with "" stops, writing.
void SetTraceFile(const QString& file);
// Whether the statement trace is being written.
bool Tracing();

// The value of column `index` of the row a statement stands on, as SQLite
// stored it: null, qlonglong, double, QString or QByteArray.
QVariant StoredColumn(sqlite3_stmt* statement, int index);

// Creates an empty SQLite database file (and its folder) when it does not exist.
void CreateEmptyDatabase(const QString& file);

// A SQLite alias whose file does not exist gets an empty one when `statement`
// creates a table in it and the file's folder exists, as a new table appears
// in a folder of tables. `alias` is the statement's own database.
void CreateDatabaseForNewTable(const QString& alias, const QString& statement);

}  // namespace hyd::db
