// Internal state of a data set (TDataSet::Private), shared by the query, table
// and field implementation files. Rows are held in one of three ways:
//   - in memory (a live query, whose rows are edited and posted back; a table
//     at its first walk or edit), read once;
//   - a query's result in a temporary table of its connection, read a row at
//     a time as it is walked (no copy of a large result in memory, and the
//     files it was read from are free again once it is made);
//   - a table searched by key and walked from there, read by the statements of
//     a key search without loading the table (see database_table.cpp).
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
  std::shared_ptr<db::Connection> connection;
  // Statements below refer to the connection, so they are declared after it.

  // A query's result in a temporary table (resultTable empty: in memory).
  QString resultTable;
  int resultCount = 0;
  std::unique_ptr<db::Statement> resultWalk;  // rows from a row number on
  int resultRow = -1;                         // the row resultWalk stands on, -1 none

  // A table walked from a key search without its rows loaded (seeking).
  bool seeking = false;
  db::Statement* seek = nullptr;  // positioned on the current row unless seekEof
  int seekPhase = 0;              // 0 the rows of the key and the one after them, 1 the rest
  bool seekEof = false;
  qint64 seekRowid = -1;          // the current row (the last one read at the end)
  std::vector<QVariant> seekKey;  // the key searched
  QString seekCondition;          // the filter in force when the search started
  QHash<QString, std::shared_ptr<db::Statement>> seekStatements;  // by kind, key length and filter
  // Where loading the rows places the data set: on placeRowid (-1: first row), at the end when placeEof.
  qint64 placeRowid = -1;
  bool placeEof = false;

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

  QHash<QString, int> fieldIndexes;  // upper-case name -> column, made at the first look-up

  // Query.
  QStringList sql;
  QStringList openedSql;
  bool requestLive = false;
  bool paramCheck = true;
  QString gridFilter;
  int rowsAffected = -1;  // of the last Open or ExecSQL; kept when the query is closed
  int executions = 0;     // Open and ExecSQL calls so far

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
  const db::Row* CurrentRow() const;  // in-memory rows only
  int CurrentRowIndex() const;  // index into rows, -1 when none
  int VisibleCount() const;     // rows walked
  QVariant CurrentValue(int column);  // the stored value of the current row, null when none
  void DropResult();            // the temporary table of a query's result, and its statement
  void SetVisibleAll();
  void PlaceAt(int rowIndex);  // positions on a row (index into rows), or nearest visible
  void PostBuffer();
  db::Row ReadRow(qint64 rowid) const;
  int KeyCompare(const db::Row& row, const std::vector<QVariant>& key, int count) const;
  bool RowLess(const db::Row& a, const db::Row& b) const;

  // ---- table operations (database_table.cpp) ----
  void EnsureRows();  // loads the rows (a key walk in progress keeps its place)
  bool SeekStep();    // the next row of a key walk; false at its end
  void StopSeeking();
  void ApplyFilter();  // chooses the visible rows of the current filter state
};

}  // namespace hyd
