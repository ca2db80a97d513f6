// TBackgroundQuery: a read-only query on a connection and thread of its own.
// The statement is translated on the caller's thread by the alias's own
// connection (its dialect rules and column types); only the SQLite text
// crosses to the thread, which opens the same database file read-only, reads
// every row and closes it again. Anything the thread's connection cannot do
// as the alias's connection would (see database.h) leaves the query to a
// TQuery on the caller's thread when its rows are asked for.
#include "database_private.h"

#include "sqldialect.h"

#include <sqlite3.h>

#include <future>
#include <optional>

namespace hyd {

namespace {

using ResultRows = std::vector<std::vector<QVariant>>;

// Every row of `sql` on a read-only connection to `file`; nothing when it
// cannot be read there (the caller's thread reads it then).
std::optional<ResultRows> ReadOnlyRows(const QString& file, const QByteArray& sql) {
  std::optional<ResultRows> result;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    // The query reads its pages about once: a small page cache is enough and
    // spares the thread fresh memory, which the system hands out a page at a time.
    sqlite3_exec(db, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &statement, nullptr) == SQLITE_OK &&
        statement) {
      ResultRows rows;
      const int columns = sqlite3_column_count(statement);
      int step = SQLITE_ROW;
      while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<QVariant>& row = rows.emplace_back(columns);
        for (int i = 0; i < columns; ++i) row[i] = db::StoredColumn(statement, i);
      }
      if (step == SQLITE_DONE) result = std::move(rows);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace

struct TBackgroundQuery::State {
  QString alias;
  QStringList sql;
  std::future<std::optional<ResultRows>> background;  // valid while the thread's rows are not taken
  bool ranInBackground = false;
  std::optional<ResultRows> rows;
};

TBackgroundQuery::TBackgroundQuery() : m_state(std::make_unique<State>()) {}

TBackgroundQuery::~TBackgroundQuery() = default;  // the future waits for its thread

void TBackgroundQuery::Start(const QString& alias, const QStringList& sql) {
  m_state = std::make_unique<State>();
  m_state->alias = alias;
  m_state->sql = sql;
  // The trace shows what ran, in the order it ran: traced, the query runs in place.
  if (db::Tracing()) return;
  try {
    if (TSession::Instance().Alias(alias).IsParadox()) return;
    const std::shared_ptr<db::Connection> connection = db::ConnectionFor(alias);
    const sqldialect::Translation t = sqldialect::Translate(sql.join(QLatin1Char('\n')), connection->DialectOptions());
    if (t.kind != sqldialect::StatementKind::Select || !t.attachAliases.isEmpty()) return;
    m_state->background = std::async(std::launch::async, ReadOnlyRows, connection->File(), t.sql.toUtf8());
  } catch (const Error&) {
    // The query in place raises what is wrong, when its rows are asked for.
  }
}

const std::vector<std::vector<QVariant>>& TBackgroundQuery::Rows() {
  State& state = *m_state;
  if (state.rows) return *state.rows;
  if (state.background.valid()) {
    state.rows = state.background.get();
    state.ranInBackground = state.rows.has_value();
    if (state.rows) return *state.rows;
  }
  TQuery query;
  query.SetDatabaseName(state.alias);
  query.SetParamCheck(false);
  query.SQL() = state.sql;
  query.Open();
  ResultRows rows;
  const int columns = query.FieldCount();
  for (query.First(); !query.Eof(); query.Next()) {
    std::vector<QVariant>& row = rows.emplace_back(columns);
    for (int i = 0; i < columns; ++i) row[i] = query.Fields(i).AsVariant();
  }
  query.Close();
  state.rows = std::move(rows);
  return *state.rows;
}

bool TBackgroundQuery::RanInBackground() const { return m_state->ranInBackground; }

}  // namespace hyd
