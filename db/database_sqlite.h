// SQLite underneath the database layer (internal): a connection to the file
// of one alias, the attachment of other aliases' files, prepared statements,
// and the turning of SQLite's error codes into the layer's messages (which
// name the alias and the file, and show a failing statement as written).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace hyd::db {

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

  // "database HYD (file /path/HYD.db)"
  QString Describe(const QString& schema = {}) const;

  // Takes SQLite's exclusive locking mode (tables opened Exclusive).
  void SetExclusive();

 private:
  QString AliasOfSchema(const QString& schema) const;
  QString FileOfSchema(const QString& schema) const;

  sqlite3* m_db = nullptr;
  QString m_alias;
  QString m_file;
  QStringList m_attachedAliases;
};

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
  Connection& m_connection;
  sqlite3_stmt* m_stmt = nullptr;
  QString m_asWritten;
};

// The statement trace (TSession::SetTraceFile): starts, or with "" stops, writing.
void SetTraceFile(const QString& file);

// Creates an empty SQLite database file (and its folder) when it does not exist.
void CreateEmptyDatabase(const QString& file);

}  // namespace hyd::db
