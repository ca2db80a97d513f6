// TDataSet: the walk, field and edit operations that queries and tables share,
// on the rows a data set holds in memory. A posted row is written to its table
// at once and read back, so defaults and conversions show as stored.
#include "database_private.h"

#include "database_values.h"
#include "foundation/errors.h"
#include "sqldialect.h"
#include "foundation/texts.h"

#include <sqlite3.h>

#include <algorithm>

namespace hyd {

using db::State;

// ---- Private ---------------------------------------------------------------------

QString TDataSet::Private::DisplayName() const {
  if (isTable) return DatabaseTexts::tr("table %1").arg(tableName);
  return DatabaseTexts::tr("query on %1").arg(databaseName);
}

// A query whose SQL text no longer matches the text it was opened with counts as closed: every
// public call runs this first, so editing SQL() closes the query lazily, while a table is never
// closed this way.
void TDataSet::Private::CheckStale() {
  if (!isTable && active && sql != openedSql) Reset();
}

void TDataSet::Private::RequireActive() const {
  if (!active)
    throw DatabaseError(DatabaseTexts::tr("Cannot perform this operation on a closed data set (%1).").arg(DisplayName()));
}

// A result kept in a temporary table (resultTable set) instead of in memory is dropped here. The
// walk statement and its row marker are cleared first, so no statement still reads the table when
// it is dropped.
void TDataSet::Private::DropResult() {
  resultWalk.reset();
  resultRow = -1;
  resultCount = 0;
  if (resultTable.isEmpty()) return;
  // In the middle of a statement of the connection the table stays until the
  // connection closes; a connection that closes with the data set takes it along.
  if (connection && connection.use_count() > 1 && !connection->Polling()) {
    const QByteArray drop = QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(sqldialect::QuoteIdentifier(resultTable)).toUtf8();
    sqlite3_exec(connection->Handle(), drop.constData(), nullptr, nullptr, nullptr);
  }
  resultTable.clear();
}

// Returns every piece of state to that of a closed data set, including this data set's hold on its
// connection. shrink_to_fit gives back the memory of a large result instead of keeping its
// capacity.
void TDataSet::Private::Reset() {
  active = false;
  state = State::Inactive;
  DropResult();
  StopSeeking();
  keyWalks.clear();
  placeRowid = -1;
  placeEof = false;
  fieldIndexes.clear();
  connection.reset();
  columns.clear();
  rows.clear();
  rows.shrink_to_fit();
  rowsLoaded = true;
  visible.reset();
  filterCache.clear();
  position = 0;
  eof = true;
  bof = true;
  canModify = false;
  readOnlyReason.clear();
  targetSchema.clear();
  targetTable.clear();
  buffer = {};
  changed.clear();
  keyColumns.clear();
  keyValues.clear();
  keyAssigned.clear();
  openedSql.clear();
}

// Moving or starting another edit posts a pending edit or insert implicitly. A pending key search
// is simply dropped back to Browse.
void TDataSet::Private::CheckBrowseMode(TDataSet& owner) {
  if (state == State::Edit || state == State::Insert)
    owner.Post();
  else if (state == State::SetKey)
    state = State::Browse;
}

// visible maps cursor positions to indexes into rows (only the rows the filter lets through). The
// result is -1 when the result lives in a temporary table or nothing is visible. The position is
// clamped: with three visible rows, position 5 reads (*visible)[2].
int TDataSet::Private::CurrentRowIndex() const {
  if (!resultTable.isEmpty() || !visible || visible->empty()) return -1;
  const int p = std::clamp(position, 0, static_cast<int>(visible->size()) - 1);
  return (*visible)[p];
}

const db::Row* TDataSet::Private::CurrentRow() const {
  const int index = CurrentRowIndex();
  return index < 0 ? nullptr : &rows[index];
}

int TDataSet::Private::VisibleCount() const {
  if (!resultTable.isEmpty()) return resultCount;
  return visible ? static_cast<int>(visible->size()) : 0;
}

// A value comes from one of three places: the running seek statement, the temporary result table,
// or the rows in memory.
QVariant TDataSet::Private::CurrentValue(int column) {
  if (seeking && !seekEof) return seek->Value(column + 1);  // the rowid comes first
  EnsureRows();
  if (!resultTable.isEmpty()) {
    if (resultCount == 0) return {};
    const int row = std::clamp(position, 0, resultCount - 1);
    // The temporary table's rowids run from 1, so cursor position p reads rowid p+1. Position 0
    // binds 1, and a following Next to position 1 just steps the same statement without binding
    // again.
    if (row != resultRow) {
      if (!resultWalk) {
        resultWalk = std::make_unique<db::Statement>(
            *connection, QStringLiteral("SELECT * FROM temp.%1 WHERE rowid >= ?1 ORDER BY rowid")
                             .arg(sqldialect::QuoteIdentifier(resultTable)));
        resultRow = -1;
      }
      // Walking on steps the statement; any other move starts it again at the row.
      if (resultRow < 0 || row != resultRow + 1) {
        resultWalk->Reset();
        resultWalk->Bind(1, static_cast<qlonglong>(row) + 1);
      }
      // A failed step leaves resultRow at -1, so the next read binds again instead of stepping on.
      if (!resultWalk->Step()) {
        resultRow = -1;
        return {};
      }
      resultRow = row;
    }
    return resultWalk->Column(column);
  }
  const db::Row* current = CurrentRow();
  return current ? current->values[column] : QVariant();
}

// The identity mapping with no filter: with three rows, visible becomes {0, 1, 2}.
void TDataSet::Private::SetVisibleAll() {
  auto all = std::make_shared<db::RowIndexes>(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) (*all)[i] = static_cast<int>(i);
  visible = all;
}

// lower_bound needs visible in ascending order. If rowIndex is filtered out, the cursor lands on
// the next visible row; past the end, it lands on the last one. Example: visible {0,2,5}, rowIndex
// 3 gives position 2 (row 5), and rowIndex 6 gives position 3, clamped to 2.
void TDataSet::Private::PlaceAt(int rowIndex) {
  const db::RowIndexes& v = *visible;
  const auto it = std::lower_bound(v.begin(), v.end(), rowIndex);
  position = static_cast<int>(it - v.begin());
  if (position >= static_cast<int>(v.size())) position = std::max(0, static_cast<int>(v.size()) - 1);
  eof = v.empty();
  bof = v.empty();
}

// Orders like a three-way compare, over only the first `count` key columns, so a key search on the
// leading fields alone works.
int TDataSet::Private::KeyCompare(const db::Row& row, const std::vector<QVariant>& key, int count) const {
  for (int i = 0; i < count; ++i) {
    const int c = db::CompareStored(row.values[keyColumns[i]], key[i]);
    if (c != 0) return c;
  }
  return 0;
}

// Key columns first, then rowid as the tie-breaker. Rows with equal keys therefore still have one
// fixed order, which the upper_bound in PostBuffer relies on.
bool TDataSet::Private::RowLess(const db::Row& a, const db::Row& b) const {
  for (const int column : keyColumns) {
    const int c = db::CompareStored(a.values[column], b.values[column]);
    if (c != 0) return c < 0;
  }
  return a.rowid < b.rowid;
}

// Columns without an origin (computed ones) are selected as NULL so the positions still match
// `columns`. A rowid that is no longer there gives a row with no values, which PostBuffer checks
// for.
db::Row TDataSet::Private::ReadRow(qint64 rowid) const {
  QStringList selected;
  for (const db::Column& column : columns)
    selected.append(column.origin.isEmpty() ? QStringLiteral("NULL") : sqldialect::QuoteIdentifier(column.origin));
  db::Statement read(*connection, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                                      .arg(selected.join(QStringLiteral(", ")),
                                           sqldialect::QualifiedTable(targetSchema, targetTable)));
  read.Bind(1, rowid);
  db::Row row;
  row.rowid = rowid;
  if (!read.Step()) return row;
  row.values.resize(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) row.values[i] = read.Column(static_cast<int>(i));
  return row;
}

// Only changed columns that have an origin are written. The parameters are numbered in order: with
// A and B changed, an edit sends "UPDATE t SET A = ?1, B = ?2 WHERE rowid = ?3".
void TDataSet::Private::PostBuffer() {
  const QString target = sqldialect::QualifiedTable(targetSchema, targetTable);
  QStringList names;
  std::vector<QVariant> values;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!changed[i] || columns[i].origin.isEmpty()) continue;
    names.append(sqldialect::QuoteIdentifier(columns[i].origin));
    values.push_back(buffer.values[i]);
  }
  qint64 rowid = buffer.rowid;
  if (state == State::Edit) {
    // An edit that changed nothing writes nothing and just returns to Browse.
    if (names.isEmpty()) {
      state = State::Browse;
      return;
    }
    QStringList assignments;
    for (int i = 0; i < names.size(); ++i) assignments.append(QStringLiteral("%1 = ?%2").arg(names[i]).arg(i + 1));
    db::Statement update(*connection, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                          .arg(target, assignments.join(QStringLiteral(", ")))
                                          .arg(names.size() + 1));
    for (int i = 0; i < names.size(); ++i) update.Bind(i + 1, values[i]);
    update.Bind(names.size() + 1, rowid);
    update.Step();
  } else {
    QString sqlText;
    // An insert that set nothing still adds a row, made of the table's defaults.
    if (names.isEmpty()) {
      sqlText = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target);
    } else {
      QStringList marks;
      for (int i = 0; i < names.size(); ++i) marks.append(QStringLiteral("?%1").arg(i + 1));
      sqlText = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(target, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    db::Statement insert(*connection, sqlText);
    for (int i = 0; i < names.size(); ++i) insert.Bind(i + 1, values[i]);
    insert.Step();
    rowid = sqlite3_last_insert_rowid(connection->Handle());
  }

  // Read the row back as stored; values of read-only columns stay as they were.
  db::Row stored = ReadRow(rowid);
  // If the row cannot be read back, the buffer's own values stand in for it.
  if (stored.values.empty()) stored.values = buffer.values;
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].origin.isEmpty()) stored.values[i] = buffer.values[i];

  int placed = 0;
  // A table keeps its rows in key order: the old copy of an edited row is removed and the stored
  // row goes in after any rows with an equal key. The filter is then applied again, because the
  // row may now pass it or fail it.
  if (isTable) {
    if (state == State::Edit) {
      const auto old = std::find_if(rows.begin(), rows.end(), [&](const db::Row& r) { return r.rowid == rowid; });
      if (old != rows.end()) rows.erase(old);
    }
    const auto at = std::upper_bound(rows.begin(), rows.end(), stored,
                                     [this](const db::Row& a, const db::Row& b) { return RowLess(a, b); });
    placed = static_cast<int>(at - rows.begin());
    rows.insert(at, std::move(stored));
    filterCache.clear();
    ApplyFilter();
  } else {
    // A query keeps its row order. An edit replaces the row in place; an insert goes where the
    // cursor stood, or at the end, and every row becomes visible again.
    if (state == State::Edit) {
      placed = CurrentRowIndex();
      rows[placed] = std::move(stored);
    } else {
      placed = std::clamp(insertRow, 0, static_cast<int>(rows.size()));
      rows.insert(rows.begin() + placed, std::move(stored));
      SetVisibleAll();
    }
  }
  state = State::Browse;
  buffer = {};
  changed.clear();
  // If a table's new row does not pass the filter, the cursor lands on the next visible row.
  PlaceAt(placed);
}

// ---- TDataSet --------------------------------------------------------------------

TDataSet::TDataSet() : m_d(std::make_unique<Private>()) {}
TDataSet::~TDataSet() = default;

QString TDataSet::DatabaseName() const { return m_d->databaseName; }
void TDataSet::SetDatabaseName(const QString& alias) { m_d->databaseName = alias; }

// Reset has no precondition, so closing a closed data set does nothing.
void TDataSet::Close() { m_d->Reset(); }

bool TDataSet::Active() const {
  m_d->CheckStale();
  return m_d->active;
}

// Leaves any key seek and any remembered place, and sets Eof at once when no row is visible.
void TDataSet::First() {
  m_d->CheckStale();
  m_d->RequireActive();
  m_d->CheckBrowseMode(*this);
  m_d->StopSeeking();
  m_d->placeRowid = -1;
  m_d->placeEof = false;
  m_d->EnsureRows();
  m_d->position = 0;
  m_d->eof = m_d->VisibleCount() == 0;
  m_d->bof = true;
}

void TDataSet::Next() {
  m_d->CheckStale();
  m_d->RequireActive();
  m_d->CheckBrowseMode(*this);
  // While seeking, the seek statement steps, and Eof stays set once it runs out.
  if (m_d->seeking) {
    if (!m_d->seekEof && !m_d->SeekStep()) m_d->seekEof = true;
    m_d->eof = m_d->seekEof;
    m_d->bof = false;
    return;
  }
  m_d->EnsureRows();
  // At the last row the position stays where it is and only Eof is set. With three rows, a Next
  // from position 2 keeps position 2 and sets Eof.
  if (m_d->position + 1 < m_d->VisibleCount()) {
    ++m_d->position;
    m_d->eof = false;
  } else {
    m_d->eof = true;
  }
  m_d->bof = false;
}

// The mirror of Next: at the first row only Bof is set, and Eof is cleared unless there are no
// rows.
void TDataSet::Prior() {
  m_d->CheckStale();
  m_d->RequireActive();
  m_d->CheckBrowseMode(*this);
  m_d->EnsureRows();
  if (m_d->position > 0) {
    --m_d->position;
    m_d->bof = false;
  } else {
    m_d->bof = true;
  }
  m_d->eof = m_d->VisibleCount() == 0;
}

// Eof is set even when rows exist, so a loop "while not Eof" started right after Last does not run
// its body.
void TDataSet::Last() {
  m_d->CheckStale();
  m_d->RequireActive();
  m_d->CheckBrowseMode(*this);
  m_d->EnsureRows();
  m_d->position = std::max(0, m_d->VisibleCount() - 1);
  m_d->eof = true;
  m_d->bof = m_d->VisibleCount() == 0;
}

// A closed data set reports Eof instead of raising an error, so a loop over a closed set simply
// ends.
bool TDataSet::Eof() const {
  m_d->CheckStale();
  if (!m_d->active) return true;
  if (m_d->seeking) return m_d->seekEof;
  m_d->EnsureRows();
  return m_d->eof;
}

bool TDataSet::Bof() const {
  m_d->CheckStale();
  if (!m_d->active) return true;
  m_d->EnsureRows();
  return m_d->bof;
}

// Counts only the visible (filtered) rows, or the rows in the temporary result table.
int TDataSet::RecordCount() const {
  m_d->CheckStale();
  m_d->RequireActive();
  m_d->EnsureRows();
  return m_d->VisibleCount();
}

int TDataSet::RecNo() const {
  m_d->CheckStale();
  if (!m_d->active) return 0;
  m_d->EnsureRows();
  return m_d->VisibleCount() == 0 ? 0 : m_d->position + 1;
}

// The row number is clamped into range: 0 or less goes to the first row, and a number past the
// count goes to the last. With no rows, nothing moves.
void TDataSet::SetRecNo(int recNo) {
  m_d->CheckStale();
  m_d->RequireActive();
  m_d->CheckBrowseMode(*this);
  m_d->EnsureRows();
  const int count = m_d->VisibleCount();
  if (count == 0) return;
  m_d->position = std::clamp(recNo, 1, count) - 1;
  m_d->eof = false;
  m_d->bof = false;
}

// Calling Edit again during an edit or insert does nothing. With no current row (an empty set),
// Edit turns into an insert.
void TDataSet::Edit() {
  m_d->CheckStale();
  m_d->RequireActive();
  if (m_d->state == State::Edit || m_d->state == State::Insert) return;
  if (!m_d->canModify)
    throw DatabaseError(DatabaseTexts::tr("Cannot modify a read-only data set (%1): %2.")
                            .arg(m_d->DisplayName(), m_d->readOnlyReason));
  m_d->CheckBrowseMode(*this);
  m_d->EnsureRows();
  const db::Row* row = m_d->CurrentRow();
  if (!row) {
    Insert();
    return;
  }
  // The edit works on a copy, so nothing changes in the rows or the database until Post.
  m_d->buffer = *row;
  m_d->changed.assign(m_d->columns.size(), false);
  m_d->state = State::Edit;
}

void TDataSet::Insert() {
  m_d->CheckStale();
  m_d->RequireActive();
  if (!m_d->canModify)
    throw DatabaseError(DatabaseTexts::tr("Cannot modify a read-only data set (%1): %2.")
                            .arg(m_d->DisplayName(), m_d->readOnlyReason));
  m_d->CheckBrowseMode(*this);
  m_d->EnsureRows();
  const int current = m_d->CurrentRowIndex();
  // The new row goes before the current row, or at the end when there is none. Only a query uses
  // this place; a table puts the row in key order.
  m_d->insertRow = current < 0 ? static_cast<int>(m_d->rows.size()) : current;
  m_d->buffer = db::Row{};
  m_d->buffer.values.assign(m_d->columns.size(), QVariant());
  m_d->changed.assign(m_d->columns.size(), false);
  m_d->state = State::Insert;
}

void TDataSet::Post() {
  m_d->CheckStale();
  m_d->RequireActive();
  if (m_d->state != State::Edit && m_d->state != State::Insert)
    throw DatabaseError(DatabaseTexts::tr("The data set is not in edit or insert mode (%1).").arg(m_d->DisplayName()));
  m_d->PostBuffer();
}

// Nothing is written until Post, so Cancel only drops the buffer. It works whether the data set is
// open or closed.
void TDataSet::Cancel() {
  if (m_d->state == State::Edit || m_d->state == State::Insert || m_d->state == State::SetKey) {
    m_d->state = State::Browse;
    m_d->buffer = {};
    m_d->changed.clear();
  }
}

// DisableControls and EnableControls nest as a counter: two calls to disable need two calls to
// enable, and the counter never drops below zero.
void TDataSet::DisableControls() { ++m_d->controlsDisabled; }
void TDataSet::EnableControls() {
  if (m_d->controlsDisabled > 0) --m_d->controlsDisabled;
}
bool TDataSet::ControlsDisabled() const { return m_d->controlsDisabled > 0; }

int TDataSet::FieldCount() const {
  m_d->CheckStale();
  return m_d->active ? static_cast<int>(m_d->columns.size()) : 0;
}

TField TDataSet::Fields(int index) {
  m_d->CheckStale();
  m_d->RequireActive();
  if (index < 0 || index >= static_cast<int>(m_d->columns.size()))
    throw DatabaseError(DatabaseTexts::tr("Field index %1 is out of range (%2 has %3 fields).")
                            .arg(index)
                            .arg(m_d->DisplayName())
                            .arg(m_d->columns.size()));
  return TField(this, index);
}

// The name-to-index map is built on the first lookup and cleared on Reset. Lookups ignore case and
// surrounding blanks: " kod " finds a column named KOD.
int TDataSet::FieldIndex(const QString& name) const {
  m_d->CheckStale();
  QHash<QString, int>& indexes = m_d->fieldIndexes;
  if (indexes.isEmpty() && !m_d->columns.empty()) {
    // The first column of a name wins, as a search from the front would find it.
    for (int i = static_cast<int>(m_d->columns.size()) - 1; i >= 0; --i)
      indexes.insert(m_d->columns[i].name.toUpper(), i);
  }
  return indexes.value(name.trimmed().toUpper(), -1);
}

TField TDataSet::FieldByName(const QString& name) {
  m_d->CheckStale();
  m_d->RequireActive();
  const int index = FieldIndex(name);
  if (index < 0)
    throw DatabaseError(DatabaseTexts::tr("Field '%1' not found in %2.").arg(name, m_d->DisplayName()));
  return TField(this, index);
}

bool TDataSet::HasField(const QString& name) const { return FieldIndex(name) >= 0; }

}  // namespace hyd
