// Internal state of a data set (TDataSet::Private), shared by the query, table
// and field implementation files. An open data set holds its rows in memory
// (read once at Open, or for a table at the first row access), so no SQLite
// cursor stays open between calls and other data sets can write the same file.
// Rows keep SQLite's stored values; TField converts them when they are read.
#pragma once

#include "database.h"
#include "database_sqlite.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace hyd {

namespace db {

struct Column {
  QString name;
  FieldType type = ftUnknown;
  int size = 0;
  QString origin;  // the table column a live value is posted to; "" = read-only
};

struct Row {
  qint64 rowid = 0;
  std::vector<QVariant> values;
};

enum class State { Inactive, Browse, Edit, Insert, SetKey };

using RowIndexes = std::vector<int>;

}  // namespace db

struct TDataSet::Private {
  bool isTable = false;
  QString databaseName;

  // Open state.
  bool active = false;
  db::State state = db::State::Inactive;
  std::unique_ptr<db::Connection> connection;
  std::vector<db::Column> columns;
  std::vector<db::Row> rows;
  bool rowsLoaded = true;
  std::shared_ptr<const db::RowIndexes> visible;  // the rows walked, in order (indexes into rows)
  int position = 0;  // index into *visible
  bool eof = true;
  bool bof = true;

  // Editing.
  bool canModify = false;
  QString readOnlyReason;
  QString targetSchema;
  QString targetTable;
  db::Row buffer;
  std::vector<bool> changed;
  int insertRow = 0;  // index into rows where an inserted query row goes
  int controlsDisabled = 0;

  // Keys (tables).
  std::vector<int> keyColumns;
  std::vector<QVariant> keyValues;
  std::vector<bool> keyAssigned;

  // Query.
  QStringList sql;
  QStringList openedSql;
  bool requestLive = false;
  bool paramCheck = true;
  QString gridFilter;

  // Table.
  QString tableName;
  QString indexName;
  bool exclusive = false;
  QString filter;
  bool filtered = false;
  QHash<QString, std::shared_ptr<const db::RowIndexes>> filterCache;

  // ---- shared operations (database_dataset.cpp) ----
  QString DisplayName() const;
  void CheckStale();  // a query whose SQL text changed since Open is closed
  void RequireActive() const;
  void Reset();       // back to closed, everything released
  void CheckBrowseMode(TDataSet& owner);  // posts a pending edit before a move
  const db::Row* CurrentRow() const;
  int CurrentRowIndex() const;  // index into rows, -1 when none
  void SetVisibleAll();
  void PlaceAt(int rowIndex);  // positions on a row (index into rows), or nearest visible
  void PostBuffer();
  db::Row ReadRow(qint64 rowid) const;
  int KeyCompare(const db::Row& row, const std::vector<QVariant>& key, int count) const;
  bool RowLess(const db::Row& a, const db::Row& b) const;

  // ---- table operations (database_table.cpp) ----
  void EnsureRows();
  void ApplyFilter();  // chooses the visible rows of the current filter state
};

}  // namespace hyd
