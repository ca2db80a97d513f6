// TTable: a whole table of an alias, rows in the order of its primary key (or
// of the index named by IndexName), with key search and a filter condition.
// The structure is read at Open; the rows at the first row access, so reading
// only the fields of a large table (structure templates) stays cheap. A filter
// is evaluated by SQLite once per distinct condition text while the table is
// open, so switching between "TYP='ZA'" and "TYP<>'ZA'" costs nothing. A key
// search of a table whose rows are not loaded reads a statement from the key
// on; within a read scope, searches for rising keys read on through one
// statement, so walking a table alongside a result in key order reads it once.
#include "database_private.h"

#include "database_values.h"
#include "foundation/errors.h"
#include "sqldialect.h"
#include "foundation/texts.h"

#include <QSet>

#include <sqlite3.h>

#include <algorithm>

namespace hyd {

using db::State;
using sqldialect::QualifiedTable;
using sqldialect::QuoteIdentifier;

// ---- Private: table parts -------------------------------------------------------

void TDataSet::Private::EnsureRows() {
  if (rowsLoaded) return;
  if (seeking) {
    // The rows are loaded in the middle of a key walk: the walk's row stays current.
    placeRowid = seekRowid;
    placeEof = seekEof;
    StopSeeking();
  }
  QStringList order;
  for (const int column : keyColumns) order.append(QuoteIdentifier(columns[column].origin));
  order.append(QStringLiteral("rowid"));
  QStringList selected;
  for (const db::Column& column : columns) selected.append(QuoteIdentifier(column.origin));
  const QString sql = QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %3")
                          .arg(selected.join(QStringLiteral(", ")), QualifiedTable(targetSchema, targetTable),
                               order.join(QStringLiteral(", ")));
  const int width = static_cast<int>(columns.size());
  auto readRows = [&] {
    db::Statement read(*connection, sql);
    rows.clear();
    while (read.Step()) {
      db::Row row;
      row.rowid = read.Column(0).toLongLong();
      row.values.resize(width);
      for (int i = 0; i < width; ++i) row.values[i] = read.Column(i + 1);
      rows.push_back(std::move(row));
    }
  };
  try {
    readRows();
  } catch (const db::CacheRebuiltError&) {
    readRows();  // a damaged Paradox cache was emptied while the rows came: read again, once
  }
  rowsLoaded = true;
  filterCache.clear();
  ApplyFilter();
  position = 0;
  eof = visible->empty();
  bof = true;
  if (placeRowid >= 0 || placeEof) {
    const db::RowIndexes& v = *visible;
    const auto at = std::find_if(v.begin(), v.end(), [&](int i) { return rows[i].rowid == placeRowid; });
    position = at == v.end() ? std::max(0, static_cast<int>(v.size()) - 1) : static_cast<int>(at - v.begin());
    eof = placeEof || v.empty();
    bof = false;
  }
  placeRowid = -1;
  placeEof = false;
}

void TDataSet::Private::StopSeeking() {
  seeking = false;
  seek = nullptr;
  seekEof = false;
  seekRowid = -1;
}

namespace {

// How many rows a search reads on through before it rather starts its
// statement again at the key (which costs a few reads of the key index).
constexpr int kMostRowsReadOn = 16;

// The key walk for searches on `count` leading key fields under the filter in
// force: `SELECT rowid, fields FROM table WHERE (keys) >= (?...) [AND filter]
// ORDER BY all key fields, rowid`, the rows in the order the loaded table has
// them, read through the table's key index.
db::KeyWalk& KeyWalkFor(TDataSet::Private& d, int count) {
  const QString condition = d.filtered ? d.filter.trimmed() : QString();
  db::KeyWalk& walk = d.keyWalks[{count, condition}];
  if (walk.statement) return walk;
  QStringList selected;
  for (const db::Column& column : d.columns) selected.append(QuoteIdentifier(column.origin));
  QStringList keyNames;
  QStringList marks;
  for (int i = 0; i < count; ++i) {
    keyNames.append(QuoteIdentifier(d.columns[d.keyColumns[i]].origin));
    marks.append(QStringLiteral("?%1").arg(i + 1));
  }
  QStringList order;
  for (const int column : d.keyColumns) order.append(QuoteIdentifier(d.columns[column].origin));
  order.append(QStringLiteral("rowid"));
  QString where = QStringLiteral("(%1) >= (%2)").arg(keyNames.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  if (!condition.isEmpty()) {
    sqldialect::TranslateOptions options = d.connection->DialectOptions();
    options.conditionTable = {QString(), d.targetSchema, d.targetTable};
    try {
      where += QStringLiteral(" AND (%1)").arg(sqldialect::TranslateCondition(condition, options));
    } catch (const DatabaseError& e) {
      throw DatabaseError(
          DatabaseTexts::tr("The filter \"%1\" of table %2 cannot be read: %3").arg(condition, d.tableName, e.Message()));
    }
  }
  walk.statement = std::make_shared<db::Statement>(
      *d.connection,
      QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 ORDER BY %4")
          .arg(selected.join(QStringLiteral(", ")), QualifiedTable(d.targetSchema, d.targetTable), where,
               order.join(QStringLiteral(", "))),
      DatabaseTexts::tr("key search of table %1").arg(d.tableName));
  return walk;
}

// The first `count` key fields of the row the walk stands on, against `key`.
int CompareRowKey(const TDataSet::Private& d, db::KeyWalk& walk, const std::vector<QVariant>& key) {
  for (size_t i = 0; i < key.size(); ++i) {
    const int c = db::CompareStored(walk.Value(d.keyColumns[i] + 1), key[i]);
    if (c != 0) return c;
  }
  return 0;
}

int CompareKeys(const std::vector<QVariant>& a, const std::vector<QVariant>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int c = db::CompareStored(a[i], b[i]);
    if (c != 0) return c;
  }
  return 0;
}

// Steps the walk to its next row, remembering the key fields of the row it leaves.
void StepOn(const TDataSet::Private& d, db::KeyWalk& walk) {
  if (!walk.onRow) return;
  const size_t count = walk.from.size();
  walk.passed.resize(count);
  for (size_t i = 0; i < count; ++i) walk.passed[i] = walk.Value(d.keyColumns[i] + 1);
  walk.Step();
}

// Whether a search for `key` may read on where `walk` stands: it still stands
// in the read transaction it was started in, nothing was written on the
// connection since, the key fields sort in SQLite as they compare here, and
// every row at or after the key is still ahead of it (it was started at or
// below the key and has stepped past rows below the key only).
bool CanReadOn(const TDataSet::Private& d, const db::KeyWalk& walk, const std::vector<QVariant>& key) {
  return d.keysSortAsStored && walk.onRow && walk.readScope != 0 && walk.readScope == d.connection->ReadScope() &&
         walk.changes == d.connection->Changes() && CompareKeys(walk.from, key) <= 0 &&
         (walk.passed.empty() || CompareKeys(walk.passed, key) < 0);
}

// Places `walk` on the first row at or after `key`: reading on from where it
// stands when it may and the row is near, else starting it again at the key.
void PlaceWalk(TDataSet::Private& d, db::KeyWalk& walk, const std::vector<QVariant>& key) {
  if (CanReadOn(d, walk, key)) {
    int read = 0;
    while (walk.onRow && read < kMostRowsReadOn && CompareRowKey(d, walk, key) < 0) {
      StepOn(d, walk);
      ++read;
    }
    if (!walk.onRow || CompareRowKey(d, walk, key) >= 0) return;
  }
  walk.statement->Reset();
  for (size_t i = 0; i < key.size(); ++i) walk.statement->Bind(static_cast<int>(i) + 1, key[i]);
  walk.from = key;
  walk.passed.clear();
  walk.readScope = d.connection->ReadScope();
  walk.changes = d.connection->Changes();
  walk.Step();
}

}  // namespace

bool TDataSet::Private::SeekStep() {
  StepOn(*this, *seek);
  if (!seek->onRow) return false;
  seekRowid = seek->Value(0).toLongLong();
  return true;
}

void TDataSet::Private::ApplyFilter() {
  if (!rowsLoaded) return;
  const QString condition = filtered ? filter.trimmed() : QString();
  const auto cached = filterCache.constFind(condition);
  if (cached != filterCache.constEnd()) {
    visible = cached.value();
    return;
  }
  if (condition.isEmpty()) {
    SetVisibleAll();
  } else {
    sqldialect::TranslateOptions options = connection->DialectOptions();
    options.conditionTable = {QString(), targetSchema, targetTable};
    QString translated;
    try {
      translated = sqldialect::TranslateCondition(condition, options);
    } catch (const DatabaseError& e) {
      throw DatabaseError(DatabaseTexts::tr("The filter \"%1\" of table %2 cannot be read: %3").arg(condition, tableName, e.Message()));
    }
    db::Statement match(*connection,
                        QStringLiteral("SELECT rowid FROM %1 WHERE (%2)")
                            .arg(QualifiedTable(targetSchema, targetTable), translated),
                        DatabaseTexts::tr("filter of table %1: %2").arg(tableName, condition));
    QSet<qint64> matching;
    while (match.Step()) matching.insert(match.Column(0).toLongLong());
    auto indexes = std::make_shared<db::RowIndexes>();
    for (size_t i = 0; i < rows.size(); ++i)
      if (matching.contains(rows[i].rowid)) indexes->push_back(static_cast<int>(i));
    visible = indexes;
  }
  filterCache.insert(condition, visible);
}

// ---- TTable -----------------------------------------------------------------------

TTable::TTable() { m_d->isTable = true; }

QString TTable::TableName() const { return m_d->tableName; }
void TTable::SetTableName(const QString& name) { m_d->tableName = name; }
QString TTable::IndexName() const { return m_d->indexName; }
void TTable::SetIndexName(const QString& name) { m_d->indexName = name; }
bool TTable::Exclusive() const { return m_d->exclusive; }
void TTable::SetExclusive(bool exclusive) { m_d->exclusive = exclusive; }

void TTable::Open() {
  Private& d = *m_d;
  if (d.active) return;  // opening an open table changes nothing
  d.Reset();
  const sqldialect::TableName name = sqldialect::ParseTableName(d.tableName);
  if (name.name.isEmpty()) throw DatabaseError(DatabaseTexts::tr("No table name is set."));
  const QString alias = name.alias.isEmpty() ? d.databaseName : name.alias;
  // An exclusive table locks its file, so it does not share the run's connection.
  std::shared_ptr<db::Connection> connection = d.exclusive ? db::PrivateConnection(alias) : db::ConnectionFor(alias);
  connection->PrepareTable(QString(), name.name);

  const QString table = connection->StoredTableName(QString(), name.name);
  if (table.isEmpty())
    throw MissingObjectError(DatabaseTexts::tr("Table %1 does not exist in %2.").arg(name.name, connection->Describe()));
  if (d.exclusive) connection->SetExclusive();

  std::vector<db::Column> columns;
  std::vector<std::pair<int, int>> primary;  // (position in key, column)
  {
    db::Statement info(*connection, QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table)));
    while (info.Step()) {
      db::Column column;
      column.name = info.Column(1).toString();
      column.origin = column.name;
      const db::DeclaredType type = db::ParseDeclaredType(info.Column(2).toString());
      column.type = type.type;
      column.size = type.size;
      const int pk = static_cast<int>(info.Column(5).toLongLong());
      if (pk > 0) primary.emplace_back(pk, static_cast<int>(columns.size()));
      columns.push_back(column);
    }
  }
  std::sort(primary.begin(), primary.end());
  std::vector<int> keyColumns;
  for (const auto& [order, column] : primary) keyColumns.push_back(column);

  if (!d.indexName.trimmed().isEmpty()) {
    const QVariant index = connection->QueryValue(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1' COLLATE NOCASE AND "
                       "(name = ?1 COLLATE NOCASE OR name = '%2' COLLATE NOCASE)")
            .arg(QString(table).replace(QLatin1Char('\''), QLatin1String("''")),
                 sqldialect::IndexObjectName(table, d.indexName.trimmed()).replace(QLatin1Char('\''), QLatin1String("''"))),
        d.indexName.trimmed());
    if (db::IsNullStored(index))
      throw DatabaseError(DatabaseTexts::tr("Index %1 does not exist on table %2 in %3.")
                              .arg(d.indexName, table, connection->Describe()));
    keyColumns.clear();
    db::Statement info(*connection, QStringLiteral("PRAGMA index_info(%1)").arg(QuoteIdentifier(index.toString())));
    while (info.Step()) {
      const int cid = static_cast<int>(info.Column(1).toLongLong());
      if (cid >= 0 && cid < static_cast<int>(columns.size())) keyColumns.push_back(cid);
    }
  }

  // A search reads on through the rows only where they sort as the layer
  // compares them: key fields of SQLite's binary collation.
  d.keysSortAsStored = !keyColumns.empty();
  for (const int column : keyColumns) {
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(connection->Handle(), "main", table.toUtf8().constData(),
                                      columns[column].origin.toUtf8().constData(), nullptr, &collation, nullptr,
                                      nullptr, nullptr) != SQLITE_OK ||
        !collation || qstricmp(collation, "BINARY") != 0)
      d.keysSortAsStored = false;
  }

  d.connection = std::move(connection);
  d.columns = std::move(columns);
  d.keyColumns = std::move(keyColumns);
  d.targetSchema.clear();
  d.targetTable = table;
  d.canModify = true;
  d.rowsLoaded = false;
  d.visible = std::make_shared<db::RowIndexes>();
  d.state = State::Browse;
  d.active = true;
}

int TTable::IndexFieldCount() const {
  m_d->RequireActive();
  return static_cast<int>(m_d->keyColumns.size());
}

TField TTable::IndexFields(int index) {
  m_d->RequireActive();
  if (index < 0 || index >= static_cast<int>(m_d->keyColumns.size()))
    throw DatabaseError(DatabaseTexts::tr("Index field %1 is out of range (%2).").arg(index).arg(m_d->DisplayName()));
  return Fields(m_d->keyColumns[index]);
}

void TTable::SetKey() {
  Private& d = *m_d;
  d.RequireActive();
  d.CheckBrowseMode(*this);
  if (d.keyValues.size() == d.columns.size() && d.keyAssigned.size() == d.columns.size()) {
    // The key buffer of the search before is emptied where it was filled.
    for (size_t i = 0; i < d.columns.size(); ++i) {
      if (!d.keyAssigned[i]) continue;
      d.keyValues[i] = QVariant();
      d.keyAssigned[i] = false;
    }
  } else {
    d.keyValues.assign(d.columns.size(), QVariant());
    d.keyAssigned.assign(d.columns.size(), false);
  }
  d.state = State::SetKey;
}

namespace {

// The leading key fields that were given a value, and their values.
int KeyPrefix(const TDataSet::Private& d, std::vector<QVariant>& key) {
  key.clear();
  for (const int column : d.keyColumns) {
    if (column >= static_cast<int>(d.keyAssigned.size()) || !d.keyAssigned[column]) break;
    key.push_back(d.keyValues[column]);
  }
  return static_cast<int>(key.size());
}

// The key search shared by GotoKey and GotoNearest: the first visible row whose
// leading key fields are not below the set key, with the key and its length.
db::RowIndexes::const_iterator SeekKey(TDataSet::Private& d, std::vector<QVariant>& key, int& count) {
  d.RequireActive();
  if (d.keyColumns.empty()) throw DatabaseError(DatabaseTexts::tr("%1 has no key to search.").arg(d.DisplayName()));
  d.EnsureRows();
  d.state = State::Browse;
  count = KeyPrefix(d, key);
  const db::RowIndexes& v = *d.visible;
  return std::lower_bound(v.begin(), v.end(), 0, [&](int rowIndex, int) {
    return d.KeyCompare(d.rows[rowIndex], key, count) < 0;
  });
}

// A key search on a table whose rows are not loaded: the rows from the key on
// are read by a statement instead (false when the rows must be loaded: a key
// field without value). An exact search that finds nothing leaves the table
// where it was.
bool StartSeeking(TDataSet::Private& d, bool exactOnly) {
  d.RequireActive();
  if (d.keyColumns.empty()) throw DatabaseError(DatabaseTexts::tr("%1 has no key to search.").arg(d.DisplayName()));
  std::vector<QVariant> key;
  KeyPrefix(d, key);
  if (key.empty()) return false;
  for (const QVariant& value : key)
    if (db::IsNullStored(value)) return false;
  d.state = State::Browse;
  const qint64 previousRowid = d.seeking ? d.seekRowid : -1;
  const bool previousEof = d.seeking && d.seekEof;
  const bool wasPlaced = d.seeking;
  d.StopSeeking();
  db::KeyWalk& walk = KeyWalkFor(d, static_cast<int>(key.size()));
  PlaceWalk(d, walk, key);
  if (walk.onRow && (!exactOnly || CompareRowKey(d, walk, key) == 0)) {
    d.seeking = true;
    d.seek = &walk;
    d.seekRowid = walk.Value(0).toLongLong();
    return true;
  }
  if (exactOnly) {
    // Not found: the table stays where it was.
    if (wasPlaced) {
      d.placeRowid = previousRowid;
      d.placeEof = previousEof;
    }
    return true;
  }
  // Nothing at or after the key: past the end, on the last row.
  d.seeking = true;
  d.seek = &walk;
  d.seekEof = true;
  d.seekRowid = -1;
  return true;
}

}  // namespace

bool TTable::GotoKey() {
  Private& d = *m_d;
  if (!d.rowsLoaded && d.state == State::SetKey) {
    if (StartSeeking(d, true)) return d.seeking;
  }
  std::vector<QVariant> key;
  int count = 0;
  const auto it = SeekKey(d, key, count);
  const db::RowIndexes& v = *d.visible;
  if (it == v.end() || d.KeyCompare(d.rows[*it], key, count) != 0) return false;
  d.position = static_cast<int>(it - v.begin());
  d.eof = false;
  d.bof = false;
  return true;
}

void TTable::GotoNearest() {
  Private& d = *m_d;
  if (!d.rowsLoaded && d.state == State::SetKey && StartSeeking(d, false)) return;
  std::vector<QVariant> key;
  int count = 0;
  const auto it = SeekKey(d, key, count);
  const db::RowIndexes& v = *d.visible;
  if (it == v.end()) {
    // No key at or after the value: past the end, on the last row.
    d.position = std::max(0, static_cast<int>(v.size()) - 1);
    d.eof = true;
  } else {
    d.position = static_cast<int>(it - v.begin());
    d.eof = false;
  }
  d.bof = false;
}

QString TTable::Filter() const { return m_d->filter; }

void TTable::SetFilter(const QString& condition) {
  Private& d = *m_d;
  if (d.filter == condition) return;
  d.CheckBrowseMode(*this);
  d.filter = condition;
  if (d.seeking) d.StopSeeking();  // the next walk starts at the first row the filter lets through
  if (d.active && d.rowsLoaded && d.filtered) {
    d.ApplyFilter();
    d.position = 0;
    d.eof = d.visible->empty();
    d.bof = true;
  }
}

bool TTable::Filtered() const { return m_d->filtered; }

void TTable::SetFiltered(bool filtered) {
  Private& d = *m_d;
  if (d.filtered == filtered) return;
  d.CheckBrowseMode(*this);
  d.filtered = filtered;
  if (d.seeking) d.StopSeeking();
  if (d.active && d.rowsLoaded) {
    d.ApplyFilter();
    d.position = 0;
    d.eof = d.visible->empty();
    d.bof = true;
  }
}

}  // namespace hyd
