// TQuery: one statement of the old dialect on the database of an alias.
// Open reads the whole result into memory; a live result of a single-table
// SELECT keeps its connection to post edited rows back. ExecSQL carries out
// the statement kinds the old engine treated specially: CREATE INDEX replaces
// an index of the same name, DROP INDEX finds a table's index, an INSERT that
// violates a key keeps the rows that do not, and AUTOINC columns number new rows.
#include "database_private.h"

#include "database_values.h"
#include "foundation/errors.h"
#include "sqldialect.h"
#include "foundation/texts.h"

#include <sqlite3.h>

#include <QSet>

#include <memory>

namespace hyd {

namespace {

using db::State;
using sqldialect::QualifiedTable;
using sqldialect::QuoteIdentifier;
using sqldialect::StatementKind;

const QString kRowidColumn = QStringLiteral("hyd$rowid");

QString StatementText(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

void RequireText(const QString& text) {
  if (text.trimmed().isEmpty()) throw DatabaseError(DatabaseTexts::tr("The SQL statement is empty."));
}

sqldialect::Translation TranslateFor(db::Connection& connection, const QString& text) {
  sqldialect::Translation translation = sqldialect::Translate(text, connection.DialectOptions());
  for (const QString& alias : translation.attachAliases) connection.Attach(alias);
  return translation;
}

// Result names as the old engine gave them: a repeated name gets "_1", "_2", ...
void MakeNamesUnique(std::vector<db::Column>& columns) {
  QSet<QString> seen;
  for (db::Column& column : columns) {
    if (column.name.isEmpty()) column.name = QStringLiteral("COLUMN");
    QString name = column.name;
    for (int n = 1; seen.contains(name.toUpper()); ++n) name = column.name + QLatin1Char('_') + QString::number(n);
    column.name = name;
    seen.insert(name.toUpper());
  }
}

void CreateIndex(db::Connection& connection, const sqldialect::Translation& t, const QString& asWritten) {
  // An index of the same name on the same table is replaced, so running the
  // statement again succeeds. The savepoint keeps the old index on failure.
  connection.Execute(QStringLiteral("SAVEPOINT hyd_create_index"));
  try {
    // An index of another (attached) database is never the one meant.
    const QString schema = t.schema.isEmpty() ? QStringLiteral("main") : t.schema;
    connection.Execute(QStringLiteral("DROP INDEX IF EXISTS %1")
                           .arg(QualifiedTable(schema, sqldialect::IndexObjectName(t.table, t.index))));
    connection.Execute(t.sql, asWritten);
    connection.Execute(QStringLiteral("RELEASE hyd_create_index"));
  } catch (...) {
    sqlite3_exec(connection.Handle(), "ROLLBACK TO hyd_create_index; RELEASE hyd_create_index", nullptr, nullptr,
                 nullptr);
    throw;
  }
}

void DropIndex(db::Connection& connection, const sqldialect::Translation& t, const QString& asWritten) {
  if (!t.table.isEmpty()) {
    connection.Execute(t.sql, asWritten);
    return;
  }
  // "DROP INDEX I" without a table: the index I of whichever table has one.
  db::Statement find(connection,
                     QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND "
                                    "(upper(name) = upper(?1) OR upper(substr(name, -length(?1) - 1)) = '.' || upper(?1))"));
  find.Bind(1, t.index);
  QStringList names;
  QStringList tables;
  while (find.Step()) {
    names.append(find.Column(0).toString());
    tables.append(find.Column(1).toString());
  }
  if (names.isEmpty())
    throw MissingObjectError(DatabaseTexts::tr("Index %1 does not exist in %2.").arg(t.index, connection.Describe()));
  if (names.size() > 1)
    throw DatabaseError(QStringLiteral("Index %1 exists on several tables (%2) in %3; write DROP INDEX table.%1.")
                            .arg(t.index, tables.join(QStringLiteral(", ")), connection.Describe()));
  connection.Execute(QStringLiteral("DROP INDEX %1").arg(QuoteIdentifier(names.first())), asWritten);
}

// New rows of an AUTOINC column get the next number when none is given.
void AddAutoIncrementTriggers(db::Connection& connection, const sqldialect::Translation& t) {
  const QString schemaPrefix = t.schema.isEmpty() ? QString() : QuoteIdentifier(t.schema) + QLatin1Char('.');
  db::Statement info(connection, QStringLiteral("PRAGMA %1table_info(%2)").arg(schemaPrefix, QuoteIdentifier(t.table)));
  QStringList autoColumns;
  while (info.Step())
    if (db::ParseDeclaredType(info.Column(2).toString()).type == ftAutoInc) autoColumns.append(info.Column(1).toString());
  for (const QString& column : autoColumns) {
    const QString table = QuoteIdentifier(t.table);
    const QString col = QuoteIdentifier(column);
    connection.Execute(
        QStringLiteral("CREATE TRIGGER %1%2 AFTER INSERT ON %3 FOR EACH ROW WHEN NEW.%4 IS NULL BEGIN "
                       "UPDATE %3 SET %4 = (SELECT IFNULL(MAX(%4), 0) + 1 FROM %3) WHERE rowid = NEW.rowid; END")
            .arg(schemaPrefix, QuoteIdentifier(QStringLiteral("hyd_autoinc_%1_%2").arg(t.table, column)), table, col));
  }
}

bool LastErrorIsKeyViolation(db::Connection& connection) {
  const int code = sqlite3_extended_errcode(connection.Handle());
  return code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE;
}

void InsertKeepingGoodRows(db::Connection& connection, const sqldialect::Translation& t, const QString& asWritten) {
  try {
    connection.Execute(t.sql, asWritten);
    return;
  } catch (const DatabaseError& first) {
    if (!LastErrorIsKeyViolation(connection) || t.sqlIgnoringKeyViolations.isEmpty()) throw;
    // The failed statement was undone as a whole; run it again without the
    // rows whose key exists, then report the violation.
    connection.Execute(t.sqlIgnoringKeyViolations, asWritten);
    const int inserted = sqlite3_changes(connection.Handle());
    throw DatabaseError(DatabaseTexts::tr("%1 Rows whose key already existed were not inserted; %2 other rows were.")
                            .arg(first.Message())
                            .arg(inserted));
  }
}

// A query's result that is not edited stays in SQLite: a plain SELECT (or WITH)
// is run into a temporary table of its connection and read a row at a time.
bool KeepsResultInSqlite(const sqldialect::Translation& t) {
  if (t.kind != StatementKind::Select) return false;
  const QString head = t.sql.trimmed().left(6).toUpper();
  return head == QLatin1String("SELECT") || head.startsWith(QLatin1String("WITH"));
}

void OpenResultTable(TDataSet::Private& d, std::shared_ptr<db::Connection> connection, const QString& sql,
                     const QString& asWritten, std::vector<db::Column> columns, const std::vector<bool>& declared) {
  static int tables = 0;
  d.connection = std::move(connection);
  const QString table = QStringLiteral("hyd$result%1").arg(++tables);
  const QString quoted = QStringLiteral("temp.") + QuoteIdentifier(table);
  d.connection->Execute(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(quoted, sql), asWritten);
  d.resultTable = table;
  // The rows are numbered from 1 as they were made: the last number is their count.
  d.resultCount = d.connection->QueryValue(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM %1").arg(quoted)).toInt();

  // Expression columns (SUM, MAX, constants) take their type from their values.
  std::vector<int> undeclared;
  for (size_t i = 0; i < declared.size(); ++i)
    if (!declared[i]) undeclared.push_back(static_cast<int>(i));
  if (!undeclared.empty()) {
    // Only those columns are read, by their names in the temporary table.
    QStringList read;
    {
      db::Statement names(*d.connection, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted));
      for (const int column : undeclared) read.append(QuoteIdentifier(names.ColumnName(column)));
    }
    std::vector<db::DeclaredType> types(undeclared.size());
    db::Statement values(*d.connection,
                         QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(read.join(QStringLiteral(", ")), quoted));
    while (values.Step()) {
      for (size_t k = 0; k < undeclared.size(); ++k) {
        db::DeclaredType& type = types[k];
        // A number in a column of numbers so far, and NULL, tell their type
        // without the value (as InferredType would: the many sums).
        const int stored = sqlite3_column_type(values.Handle(), static_cast<int>(k));
        if (stored == SQLITE_NULL) continue;
        if ((stored == SQLITE_INTEGER || stored == SQLITE_FLOAT) &&
            (type.type == ftUnknown || type.type == ftInteger || type.type == ftFloat)) {
          type = {stored == SQLITE_FLOAT || type.type == ftFloat ? ftFloat : ftInteger, 0};
          continue;
        }
        type = db::InferredType(type.type, type.size, values.Column(static_cast<int>(k)));
      }
    }
    for (size_t k = 0; k < undeclared.size(); ++k) {
      db::DeclaredType type = types[k];
      if (type.type == ftUnknown) type = {ftString, 1};
      columns[undeclared[k]].type = type.type;
      columns[undeclared[k]].size = type.size;
    }
  }
  MakeNamesUnique(columns);

  d.columns = std::move(columns);
  d.rows.clear();
  d.rowsLoaded = true;
  d.visible.reset();
  d.position = 0;
  d.eof = d.resultCount == 0;
  d.bof = true;
  d.canModify = false;
  d.state = State::Browse;
  d.active = true;
}

}  // namespace

TQuery::TQuery() = default;

QStringList& TQuery::SQL() { return m_d->sql; }
const QStringList& TQuery::SQL() const { return m_d->sql; }

bool TQuery::RequestLive() const { return m_d->requestLive; }
void TQuery::SetRequestLive(bool live) { m_d->requestLive = live; }

// Parameters are not supported, so the setting changes nothing: a ":" always
// belongs to an alias prefix (":HYD:PROSALDO"), any other ":" is an error.
bool TQuery::ParamCheck() const { return m_d->paramCheck; }
void TQuery::SetParamCheck(bool check) { m_d->paramCheck = check; }

QString TQuery::Filter() const { return m_d->gridFilter; }
void TQuery::SetFilter(const QString& condition) { m_d->gridFilter = condition; }

namespace {

void OpenQuery(TDataSet::Private& d) {
  d.Reset();
  d.rowsAffected = -1;
  const QString text = StatementText(d.sql);
  RequireText(text);
  std::shared_ptr<db::Connection> connection = db::ConnectionFor(d.databaseName);
  const sqldialect::Translation t = TranslateFor(*connection, text);
  if (t.kind != StatementKind::Select && t.kind != StatementKind::Other)
    throw DatabaseError(DatabaseTexts::tr("The statement returns no rows; it is run with ExecSQL, not opened.\nStatement:\n%1")
                            .arg(text));
  bool live = d.requestLive && t.singleTable;
  if (live) {
    // Only a table's rows can be posted back; the result of a view is read-only.
    live = !connection->StoredTableName(t.schema, t.table).isEmpty();
  }
  std::unique_ptr<db::Statement> prepared;
  if (live) {
    // A table without rowid cannot be edited either.
    try {
      prepared = std::make_unique<db::Statement>(*connection, t.liveSql, text);
    } catch (const DatabaseError&) {
      live = false;
    }
  }
  if (!prepared) prepared = std::make_unique<db::Statement>(*connection, t.sql, text);
  db::Statement& statement = *prepared;
  const int columnCount = statement.ColumnCount();
  const int first = live ? 1 : 0;
  if (columnCount <= first)
    throw DatabaseError(DatabaseTexts::tr("The statement returns no rows; it is run with ExecSQL, not opened.\nStatement:\n%1")
                            .arg(text));

  std::vector<db::Column> columns;
  std::vector<bool> declared;
  for (int i = first; i < columnCount; ++i) {
    db::Column column;
    column.name = statement.ColumnName(i);
    const db::DeclaredType type = db::ParseDeclaredType(statement.DeclaredType(i));
    column.type = type.type;
    column.size = type.size;
    declared.push_back(type.type != ftUnknown);
    if (live && statement.OriginTable(i).compare(t.table, Qt::CaseInsensitive) == 0) column.origin = statement.OriginColumn(i);
    columns.push_back(column);
  }

  const int width = columnCount - first;
  if (!live && KeepsResultInSqlite(t)) {
    prepared.reset();
    OpenResultTable(d, std::move(connection), t.sql, text, std::move(columns), declared);
    d.readOnlyReason = d.requestLive ? QStringLiteral("only a SELECT from one table without grouping can be edited")
                                     : DatabaseTexts::tr("the query was not opened live");
    d.openedSql = d.sql;
    d.rowsAffected = d.resultCount;
    return;
  }

  std::vector<db::Row> rows;
  while (statement.Step()) {
    db::Row row;
    row.rowid = live ? statement.Column(0).toLongLong() : 0;
    row.values.resize(width);
    for (int i = 0; i < width; ++i) row.values[i] = statement.Column(i + first);
    rows.push_back(std::move(row));
  }
  // Expression columns (SUM, MAX, constants) take their type from their values.
  for (int i = 0; i < width; ++i) {
    if (declared[i]) continue;
    db::DeclaredType type;
    for (const db::Row& row : rows) type = db::InferredType(type.type, type.size, row.values[i]);
    if (type.type == ftUnknown) type = {ftString, 1};
    columns[i].type = type.type;
    columns[i].size = type.size;
  }
  MakeNamesUnique(columns);

  d.connection = std::move(connection);
  d.columns = std::move(columns);
  d.rows = std::move(rows);
  d.rowsLoaded = true;
  d.SetVisibleAll();
  d.position = 0;
  d.eof = d.rows.empty();
  d.bof = true;
  d.canModify = live;
  d.readOnlyReason = d.requestLive ? QStringLiteral("only a SELECT from one table without grouping can be edited")
                                   : DatabaseTexts::tr("the query was not opened live");
  d.targetSchema = t.schema;
  d.targetTable = t.table;
  d.openedSql = d.sql;
  d.state = State::Browse;
  d.active = true;
  d.rowsAffected = static_cast<int>(d.rows.size());
}

}  // namespace

void TQuery::Open() {
  ++m_d->executions;
  try {
    OpenQuery(*m_d);
  } catch (const db::CacheRebuiltError&) {
    // A damaged Paradox cache was emptied while the rows came: they are read again, once.
    OpenQuery(*m_d);
  }
}

int TQuery::RowsAffected() const { return m_d->rowsAffected; }

int TQuery::Executions() const { return m_d->executions; }

void TQuery::ExecSQL() {
  Private& d = *m_d;
  d.Reset();
  d.rowsAffected = -1;
  ++d.executions;
  const QString text = StatementText(d.sql);
  RequireText(text);
  db::CreateDatabaseForNewTable(d.databaseName, text);
  const std::shared_ptr<db::Connection> shared = db::ConnectionFor(d.databaseName);
  db::Connection& connection = *shared;
  const sqldialect::Translation t = TranslateFor(connection, text);
  switch (t.kind) {
    case StatementKind::DropTable:
      connection.RequireDroppable(t.schema, t.table);
      break;
    case StatementKind::CreateTable:
    case StatementKind::Insert:
    case StatementKind::Update:
    case StatementKind::Delete:
      connection.RequireWritable(t.schema, t.table);
      break;
    default:
      break;
  }
  switch (t.kind) {
    case StatementKind::CreateIndex:
      CreateIndex(connection, t, text);
      break;
    case StatementKind::DropIndex:
      DropIndex(connection, t, text);
      break;
    case StatementKind::Insert:
      InsertKeepingGoodRows(connection, t, text);
      break;
    case StatementKind::CreateTable:
      connection.Execute(t.sql, text);
      AddAutoIncrementTriggers(connection, t);
      break;
    default:
      connection.Execute(t.sql, text);
      break;
  }
  const bool changesRows = t.kind == StatementKind::Insert || t.kind == StatementKind::Update || t.kind == StatementKind::Delete;
  d.rowsAffected = changesRows ? sqlite3_changes(connection.Handle()) : 0;
}

}  // namespace hyd
