// Internal state of a data set (TDataSet::Private), shared by the query, table
// and field implementation files. Rows are held in one of three ways:
//   - in memory (a live query, whose rows are edited and posted back; a table
//     at its first walk or edit), read once;
//   - a query's result in a temporary table of its connection, read a row at
//     a time as it is walked (no copy of a large result in memory, and the
//     files it was read from are free again once it is made);
//   - a table searched by key and walked from there, read by the statements of
//     a key search without loading the table; a search for a higher key reads
//     on from where the one before stopped (see database_table.cpp).
// Rows keep SQLite's stored values; TField converts them when they are read.
#pragma once

#include "database.h"
#include "database_sqlite.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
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

// One statement of a table's key searches (one per key length and filter):
// the rows at or after the key it was started at, in key order, read forward.
// A search for a key above every row it has stepped past reads on from where
// it stands instead of starting again (see database_table.cpp).
struct KeyWalk {
  std::shared_ptr<Statement> statement;
  bool onRow = false;            // stands on a row; false before its start and when its rows are exhausted
  std::vector<QVariant> from;    // the key it was started at
  std::vector<QVariant> passed;  // the searched key fields of the last row it stepped past; empty: none
  quint64 readScope = 0;         // the connection's read scope when it was started (Connection::ReadScope)
  long long changes = 0;         // the connection's change count when it was started

  // The value at `index` (0 the rowid, then the table's fields) of the row it
  // stands on, read from the statement once however often it is asked for.
  const QVariant& Value(int index) {
    if (index >= static_cast<int>(known.size())) {
      known.resize(index + 1, false);
      values.resize(index + 1);
    }
    if (!known[index]) {
      values[index] = statement->Column(index);
      known[index] = true;
    }
    return values[index];
  }
  // Steps the statement to its next row; false when its rows are exhausted.
  bool Step() {
    std::fill(known.begin(), known.end(), false);
    onRow = statement->Step();
    return onRow;
  }

 private:
  std::vector<QVariant> values;
  std::vector<bool> known;
};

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
  db::KeyWalk* seek = nullptr;  // its statement stands on the current row unless seekEof
  bool seekEof = false;
  qint64 seekRowid = -1;        // the current row (the last one read at the end)
  std::map<std::pair<int, QString>, db::KeyWalk> keyWalks;  // by key length and filter (their places stay put)
  bool keysSortAsStored = false;  // the key fields sort in SQLite as CompareStored orders them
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
