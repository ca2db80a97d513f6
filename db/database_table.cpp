// TTable: a whole table of an alias, rows in the order of its primary key (or
// of the index named by IndexName), with key search and a filter condition.
// The structure is read at Open; the rows at the first row access, so reading
// only the fields of a large table (structure templates) stays cheap. A filter
// is evaluated by SQLite once per distinct condition text while the table is
// open, so switching between "TYP='ZA'" and "TYP<>'ZA'" costs nothing.
#include "database_private.h"

#include "database_values.h"
#include "foundation/errors.h"
#include "sqldialect.h"
#include "foundation/texts.h"

#include <QSet>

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
  seekKey.clear();
}

namespace {

// The statement of one phase of a key walk over `count` leading key fields:
// 0 the rows whose key equals the searched one and the row after them (which
// tells the caller that the key has ended), 1 the rest. Each statement stays
// short and uses the table's key index, and the phases together give the rows
// in the order the loaded table has them.
db::Statement& SeekStatement(TDataSet::Private& d, int phase, int count) {
  const QString cacheKey = QStringLiteral("%1/%2/%3").arg(phase).arg(count).arg(d.seekCondition);
  std::shared_ptr<db::Statement>& cached = d.seekStatements[cacheKey];
  if (!cached) {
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
    const QString keys = keyNames.join(QStringLiteral(", "));
    const QString values = marks.join(QStringLiteral(", "));
    QString where = QStringLiteral("(%1) >= (%2)").arg(keys, values);
    QString equal = QStringLiteral("(%1) = (%2)").arg(keys, values);
    if (!d.seekCondition.isEmpty()) {
      sqldialect::TranslateOptions options = d.connection->DialectOptions();
      options.conditionTable = {QString(), d.targetSchema, d.targetTable};
      try {
        const QString filter = QStringLiteral(" AND (%1)").arg(sqldialect::TranslateCondition(d.seekCondition, options));
        where += filter;
        equal += filter;
      } catch (const DatabaseError& e) {
        throw DatabaseError(DatabaseTexts::tr("The filter \"%1\" of table %2 cannot be read: %3")
                                .arg(d.seekCondition, d.tableName, e.Message()));
      }
    }
    const QString table = QualifiedTable(d.targetSchema, d.targetTable);
    const QString ofKey = QStringLiteral("(SELECT count(*) FROM %1 WHERE %2) + 1").arg(table, equal);
    const QString limit = phase == 0 ? QStringLiteral("LIMIT ") + ofKey : QStringLiteral("LIMIT -1 OFFSET ") + ofKey;
    cached = std::make_shared<db::Statement>(
        *d.connection,
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 ORDER BY %4 %5")
            .arg(selected.join(QStringLiteral(", ")), table, where, order.join(QStringLiteral(", ")), limit),
        DatabaseTexts::tr("key search of table %1").arg(d.tableName));
  }
  return *cached;
}

void StartPhase(TDataSet::Private& d, int phase) {
  d.seekPhase = phase;
  db::Statement& statement = SeekStatement(d, phase, static_cast<int>(d.seekKey.size()));
  statement.Reset();
  for (size_t i = 0; i < d.seekKey.size(); ++i) statement.Bind(static_cast<int>(i) + 1, d.seekKey[i]);
  d.seek = &statement;
}

}  // namespace

bool TDataSet::Private::SeekStep() {
  for (;;) {
    if (seek->Step()) {
      seekRowid = seek->Column(0).toLongLong();
      return true;
    }
    if (seekPhase >= 1) return false;
    StartPhase(*this, seekPhase + 1);
  }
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
  d.keyValues.assign(d.columns.size(), QVariant());
  d.keyAssigned.assign(d.columns.size(), false);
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
// are read by statements instead (false when the rows must be loaded: a key
// field without value). Phase 0 only for an exact search.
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
  d.seeking = true;
  d.seekKey = std::move(key);
  d.seekCondition = d.filtered ? d.filter.trimmed() : QString();
  StartPhase(d, 0);
  bool found = d.seek->Step();
  if (found) {
    d.seekRowid = d.seek->Column(0).toLongLong();
    if (!exactOnly) return true;
    for (size_t i = 0; found && i < d.seekKey.size(); ++i)
      found = db::CompareStored(d.seek->Column(d.keyColumns[i] + 1), d.seekKey[i]) == 0;
    if (found) return true;
  }
  if (exactOnly) {
    // Not found: the table stays where it was.
    d.StopSeeking();
    if (wasPlaced) {
      d.placeRowid = previousRowid;
      d.placeEof = previousEof;
    }
    return true;
  }
  // Nothing at or after the key: past the end, on the last row.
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
