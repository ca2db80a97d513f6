// SQLite connections, statements and error messages of the database layer.
// SQLite coordinates concurrent access to a file itself, so the old engine's
// shared lock directory (NetFileDir) has no counterpart here; a busy file is
// waited for a few seconds before it is reported.
#include "database_sqlite.h"

#include "database.h"
#include "foundation/errors.h"
#include "foundation/writetarget.h"
#include "foundation/texts.h"
#include "paradox_import.h"
#include "scratchlock.h"
#include "sqldialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include <sqlite3.h>

namespace hyd::db {

namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr int kMaxPrepareRounds = 64;  // Paradox tables read for one statement, at most
// SQLite calls the progress handler every this many steps of its virtual
// machine: often enough to notice a stop within milliseconds, seldom enough to
// cost nothing measurable when no watch is on.
constexpr int kProgressSteps = 1000;

// SQLite keeps memory statistics behind a global lock on every allocation
// unless told not to; nothing here reads them. Said before SQLite starts.
[[maybe_unused]] const int kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

// The statement watches (StatementWatch), innermost last.
struct Watch {
  std::function<bool()> poll;
  std::chrono::milliseconds interval;
  std::chrono::steady_clock::time_point nextPoll;
  bool stopped = false;
};

std::vector<std::unique_ptr<Watch>>& Watches() {
  static std::vector<std::unique_ptr<Watch>> watches;
  return watches;
}

// `name` as the statement spells it (names are matched without regard to case).
QString SpelledAsWritten(const QString& sql, const QString& name) {
  const qsizetype at = sql.indexOf(sqldialect::QuoteIdentifier(name), 0, Qt::CaseInsensitive);
  return at < 0 ? name : sql.mid(at + 1, name.size());
}

// An alias whose database holds scratch tables that every run rebuilds
// ("scratch=yes", the default for HYD-TEMP).
bool IsScratchAlias(const QString& alias) {
  try {
    return TSession::Instance().Alias(alias).scratch;
  } catch (const DatabaseError&) {
    return false;
  }
}

QString Utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString SameFileKey(const QString& file) {
  const QFileInfo info(file);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void CheckFileExists(const QString& alias, const QString& file) {
  const QFileInfo info(file);
  if (!info.exists())
    // What a new user without data sees, with the way out.
    // A file that is not there holds no table: a DROP meets it without harm.
    throw MissingObjectError(DatabaseTexts::tr("The database file %1 of alias %2 does not exist. Demo data are made by "
                                               "the command \"hyd_to_ledgra demo-data\".")
                                 .arg(file, alias));
  if (!info.isFile())
    throw DatabaseError(DatabaseTexts::tr("The database file %1 of alias %2 is not a file.").arg(file, alias));
}

// The file a connection opens or attaches for an alias: a SQLite alias's file
// must exist; a Paradox alias's folder must, and its cache is made when missing.
QString DatabaseFileOf(const AliasDescription& alias) {
  const QString file = QFileInfo(alias.file).absoluteFilePath();
  if (!alias.IsParadox()) {
    CheckFileExists(alias.name, file);
    return file;
  }
  if (!QFileInfo(alias.paradoxFolder).isDir())
    throw DatabaseError(DatabaseTexts::tr("The Paradox folder %1 of alias %2 does not exist.").arg(alias.paradoxFolder, alias.name));
  CreateEmptyDatabase(file);
  return file;
}

// `alias` and the other aliases that name the same database file.
QStringList AliasesOfFile(const QString& alias, const QString& file) {
  QStringList own{alias};
  const QString key = SameFileKey(file);
  TSession& session = TSession::Instance();
  for (const QString& other : session.AliasNames()) {
    if (other.compare(alias, Qt::CaseInsensitive) == 0) continue;
    try {
      if (SameFileKey(session.AliasFile(other)) == key) own.append(other);
    } catch (const DatabaseError&) {
    }
  }
  return own;
}

// The statement trace: one shell connection number per open Connection
// (numbers of closed ones are used again, preferably one on the same file, so
// the shell does not pay for reopening a file the program kept open), so the
// trace replays in the sqlite3 shell with the same files, attachments and
// statements in the same order.
struct Trace {
  struct Slot {
    const Connection* connection = nullptr;  // nullptr: free
    QString file;
    QSet<QByteArray> attachments;  // ATTACH statements the shell connection has run
  };
  std::unique_ptr<QFile> file;
  std::vector<Slot> slots;  // index: shell connection number
  int current = -1;

  int SlotOf(const Connection* connection) const {
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i].connection == connection) return static_cast<int>(i);
    return -1;
  }
  void Write(const QByteArray& text) {
    if (file) file->write(text);
  }
  void Switch(int slot) {
    if (slot == current) return;
    Write(".connection " + QByteArray::number(slot) + '\n');
    current = slot;
  }
};

Trace& TraceState() {
  static Trace trace;
  return trace;
}

QByteArray ShellQuoted(const QString& text) {
  return '"' + text.toUtf8().replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

int TraceStatement(unsigned type, void* context, void* statement, void* text) {
  if (type != SQLITE_TRACE_STMT) return 0;
  const char* sql = static_cast<const char*>(text);
  // A trigger's statements run inside the statement that fired it.
  if (!sql || (sql[0] == '-' && sql[1] == '-')) return 0;
  Trace& trace = TraceState();
  const int slot = trace.SlotOf(static_cast<const Connection*>(context));
  if (!trace.file || slot < 0) return 0;
  char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
  const QByteArray line = QByteArray(expanded ? expanded : sql).trimmed() + ";\n";
  sqlite3_free(expanded);
  QSet<QByteArray>& attachments = trace.slots[slot].attachments;
  if (line.startsWith("ATTACH ")) {
    if (attachments.contains(line)) return 0;
    attachments.insert(line);
  } else if (line.startsWith("DETACH ")) {
    attachments.clear();
  }
  trace.Switch(slot);
  trace.Write(line);
  return 0;
}

void TraceOpened(const Connection& connection) {
  Trace& trace = TraceState();
  if (!trace.file) return;
  int slot = -1;
  for (size_t i = 0; i < trace.slots.size(); ++i) {
    if (trace.slots[i].connection) continue;
    if (slot < 0 || trace.slots[i].file == connection.File()) slot = static_cast<int>(i);
  }
  if (slot < 0) {
    slot = static_cast<int>(trace.slots.size());
    trace.slots.emplace_back();
  }
  Trace::Slot& entry = trace.slots[slot];
  entry.connection = &connection;
  if (entry.file != connection.File()) {
    trace.Switch(slot);
    trace.Write(".open " + ShellQuoted(connection.File()) + '\n');
    entry.file = connection.File();
    entry.attachments.clear();
  }
  sqlite3_trace_v2(connection.Handle(), SQLITE_TRACE_STMT, TraceStatement, const_cast<Connection*>(&connection));
}

void TraceClosed(const Connection& connection) {
  Trace& trace = TraceState();
  const int slot = trace.SlotOf(&connection);
  if (slot >= 0) trace.slots[slot].connection = nullptr;
}

}  // namespace

bool Tracing() { return TraceState().file != nullptr; }

void SetTraceFile(const QString& file) {
  Trace& trace = TraceState();
  if (trace.file) trace.file->flush();
  trace.file.reset();
  trace.slots.clear();
  trace.current = -1;
  if (file.isEmpty()) return;
  QString target;
  try {
    target = WriteTargetPath(file, QCoreApplication::translate("hyd::Database", "the trace file"));
  } catch (const Error& e) {
    throw DatabaseError(e.Message());
  }
  auto opened = std::make_unique<QFile>(target);
  if (!opened->open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw DatabaseError(DatabaseTexts::tr("The trace file %1 cannot be written: %2.").arg(file, opened->errorString()));
  trace.file = std::move(opened);
}

namespace {

// How many times each cache file was emptied after damage in this process
// (RebuildCache): a connection that saw an older count compares its tables
// with their files again.
QHash<QString, int>& CacheGenerations() {
  static QHash<QString, int> generations;
  return generations;
}


bool SameSchema(const QString& a, const QString& b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

struct Connection::ParadoxSchema {
  QString schema;  // as SQLite names it: "main" or the attached schema
  QString alias;
  QString folder;
  QString file;  // the cache database
  int generation = 0;  // CacheGenerations() of the file when last compared
  std::unique_ptr<paradox::FolderCache> cache;
  QSet<QString> checked;  // upper-case tables compared with their files on this connection
};

Connection::Connection(const QString& alias) : m_alias(alias.trimmed()) {
  if (m_alias.isEmpty()) throw DatabaseError(DatabaseTexts::tr("No database alias is set."));
  const AliasDescription definition = TSession::Instance().Alias(m_alias);
  m_file = DatabaseFileOf(definition);
  // A Paradox alias's cache holds nothing that cannot be read again: a damaged one is made anew.
  for (int attempt = 1;; ++attempt) {
    // A connection serves one thread only, so SQLite need not lock it for every call.
    const int rc = sqlite3_open_v2(m_file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      const QString message = m_db ? Utf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
      sqlite3_close(m_db);
      m_db = nullptr;
      throw DatabaseError(DatabaseTexts::tr("The database file %1 of alias %2 cannot be opened: %3.")
                              .arg(m_file, m_alias, message));
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // Reading the schema tells a damaged or foreign file at once.
    if (sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) break;
    const int primary = sqlite3_extended_errcode(m_db) & 0xff;
    if (definition.IsParadox() && attempt == 1 && (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)) {
      sqlite3_close(m_db);
      m_db = nullptr;
      RunNotice(DatabaseTexts::tr("The Paradox cache %1 of alias %2 is damaged; it is made anew and the tables of %3 are read again.")
                    .arg(m_file, m_alias, definition.paradoxFolder));
      for (const char* journal : {"", "-wal", "-shm", "-journal"}) QFile::remove(m_file + QLatin1String(journal));
      CreateEmptyDatabase(m_file);
      continue;
    }
    try {
      Raise();
    } catch (...) {
      sqlite3_close(m_db);
      m_db = nullptr;
      throw;
    }
  }
  TraceOpened(*this);
  sqlite3_set_authorizer(m_db, &Connection::Authorize, this);
  sqlite3_progress_handler(m_db, kProgressSteps, &Connection::Progress, this);
  try {
    if (IsScratchAlias(m_alias)) UseScratchSettings(QString());
    if (definition.IsParadox()) AddParadoxSchema(QStringLiteral("main"), m_alias);
  } catch (...) {
    TraceClosed(*this);
    sqlite3_close(m_db);
    m_db = nullptr;
    throw;
  }
}

// The scratch tables are rebuilt by every run, so their database does without
// waiting for the disk: a write-ahead log that is not synced. A program that
// is killed loses nothing that was written (the operating system keeps it);
// only a crash of the machine may lose the last statements, which the next
// run rebuilds anyway. The billing database keeps SQLite's full durability.
void Connection::UseScratchSettings(const QString& schema) {
  const QString prefix = schema.isEmpty() ? QString() : sqldialect::QuoteIdentifier(schema) + QLatin1Char('.');
  // A database that cannot change its journal (read-only, or in use) keeps it.
  sqlite3_exec(m_db, QStringLiteral("PRAGMA %1journal_mode = WAL").arg(prefix).toUtf8().constData(), nullptr, nullptr,
               nullptr);
  Execute(QStringLiteral("PRAGMA %1synchronous = OFF").arg(prefix));
}

int Connection::Authorize(void* context, int action, const char* a, const char* b, const char* schema,
                          const char* inside) {
  auto* self = static_cast<Connection*>(context);
  // The cache of a Paradox alias is written by the layer itself.
  if (self->m_importing) return SQLITE_OK;
  if (!self->m_paradox.empty() && self->AuthorizeParadox(action, a, b, schema)) return SQLITE_DENY;
  // Statements inside a view or trigger were checked when it was made.
  if (!schema || inside || !self->m_statementText) return SQLITE_OK;
  if (std::strcmp(schema, "main") == 0 || std::strcmp(schema, "temp") == 0) return SQLITE_OK;
  if (action == SQLITE_ATTACH || action == SQLITE_DETACH || action == SQLITE_PRAGMA) return SQLITE_OK;
  const QByteArray named = '"' + QByteArray(schema).replace('"', "\"\"") + "\".";
  if (self->m_statementText->contains(named)) return SQLITE_OK;
  // A change of another database's schema is followed by the check of the
  // table or index it concerns, which names the object.
  const QByteArray object(a ? a : "");
  if (object == "sqlite_master" || object == "sqlite_schema") return SQLITE_OK;
  // An unqualified name that the connection's own database does not hold:
  // it must not reach a table (or index) of the same name in an attached database.
  self->m_refusedIndex = action == SQLITE_DROP_INDEX;
  self->m_refusedTable = QString::fromUtf8(action == SQLITE_CREATE_INDEX && b ? QByteArray(b) : object);
  return SQLITE_DENY;
}

// A statement under a watch lets the watch poll now and then, and stops when
// the poll asks for it (SQLite then undoes the statement). The Paradox cache
// is filled by the layer itself and is not stopped halfway: a stop asked for
// meanwhile stops the statement that reads it.
int Connection::Progress(void* context) {
  if (Watches().empty()) return 0;
  auto* self = static_cast<Connection*>(context);
  Watch& watch = *Watches().back();
  if (self->m_polling) return 0;
  if (watch.stopped) return self->m_importing ? 0 : 1;
  if (std::chrono::steady_clock::now() < watch.nextPoll) return 0;
  self->m_polling = true;
  bool stop = true;  // a poll that fails cannot tell: the statement stops
  try {
    stop = watch.poll();
  } catch (...) {
  }
  self->m_polling = false;
  watch.nextPoll = std::chrono::steady_clock::now() + watch.interval;
  if (stop) watch.stopped = true;
  return stop && !self->m_importing ? 1 : 0;
}

void Connection::RequireIdle() const {
  if (m_polling)
    throw DatabaseError(QStringLiteral("The %1 is busy with a statement that is still running; try again when it has ended.")
                            .arg(Describe()));
}

Connection::~Connection() {
  TraceClosed(*this);
  if (m_db) sqlite3_close_v2(m_db);
}

QStringList Connection::OwnAliases() const {
  if (m_ownAliases.isEmpty()) m_ownAliases = AliasesOfFile(m_alias, m_file);
  return m_ownAliases;
}

sqldialect::TranslateOptions Connection::DialectOptions() {
  sqldialect::TranslateOptions options;
  options.ownAliases = OwnAliases();
  options.columnType = [this](const sqldialect::TableRef& table, const QString& column) {
    return ColumnType(table, column);
  };
  options.columns = [this](const sqldialect::TableRef& table) { return TableColumns(table); };
  return options;
}

bool Connection::ReachTable(const sqldialect::TableRef& table) {
  try {
    if (!table.alias.isEmpty()) Attach(table.alias);
    PrepareTable(table.schema, table.table);
    return true;
  } catch (const DatabaseError&) {
    return false;
  }
}

// Read from the schema SQLite holds in memory, without a statement: the
// translator asks for every column a typed rule meets.
std::optional<QString> Connection::ColumnType(const sqldialect::TableRef& table, const QString& column) {
  if (!ReachTable(table)) return std::nullopt;
  const QByteArray schema = table.schema.isEmpty() ? QByteArray("main") : table.schema.toUtf8();
  const char* declared = nullptr;
  if (sqlite3_table_column_metadata(m_db, schema.constData(), table.table.toUtf8().constData(),
                                    column.toUtf8().constData(), &declared, nullptr, nullptr, nullptr,
                                    nullptr) != SQLITE_OK)
    return std::nullopt;
  return Utf8(declared);
}

std::vector<sqldialect::ColumnInfo> Connection::TableColumns(const sqldialect::TableRef& table) {
  std::vector<sqldialect::ColumnInfo> columns;
  if (!ReachTable(table)) return columns;
  try {
    const QString schema = table.schema.isEmpty() ? QStringLiteral("main") : table.schema;
    Statement info(*this, QStringLiteral("PRAGMA %1.table_info(%2)")
                              .arg(sqldialect::QuoteIdentifier(schema), sqldialect::QuoteIdentifier(table.table)));
    while (info.Step()) columns.push_back({info.Column(1).toString(), info.Column(2).toString()});
  } catch (const DatabaseError&) {
    columns.clear();
  }
  return columns;
}

void Connection::Attach(const QString& alias) {
  const QString schema = sqldialect::SchemaName(alias);
  for (const QString& attached : m_attachedAliases)
    if (sqldialect::SchemaName(attached) == schema) return;
  RequireIdle();
  const AliasDescription definition = TSession::Instance().Alias(alias);
  const QString file = DatabaseFileOf(definition);
  // Errors here concern the attached file, so they name its alias and file.
  auto fail = [&]() {
    const int primary = sqlite3_extended_errcode(m_db) & 0xff;
    const QString message = Utf8(sqlite3_errmsg(m_db));
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
      throw DatabaseError(DatabaseTexts::tr("The database file %1 of alias %2 is damaged or is not a database (%3).")
                              .arg(file, alias, message));
    throw DatabaseError(
        DatabaseTexts::tr("The database file %1 of alias %2 cannot be attached: %3.").arg(file, alias, message));
  };
  sqlite3_stmt* attach = nullptr;
  const QByteArray sql = QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(sqldialect::QuoteIdentifier(schema)).toUtf8();
  const QByteArray path = file.toUtf8();
  bool attached = sqlite3_prepare_v2(m_db, sql.constData(), -1, &attach, nullptr) == SQLITE_OK &&
                  sqlite3_bind_text(attach, 1, path.constData(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                  sqlite3_step(attach) == SQLITE_DONE;
  sqlite3_finalize(attach);
  if (!attached) fail();
  m_attachedAliases.append(alias);
  if (IsScratchAlias(alias)) UseScratchSettings(schema);
  // A damaged file shows when its schema is read; a Paradox alias's cache is then emptied (once).
  const QString probe = QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(sqldialect::QuoteIdentifier(schema));
  try {
    if (sqlite3_exec(m_db, probe.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      const int primary = sqlite3_extended_errcode(m_db) & 0xff;
      if (!definition.IsParadox() || (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT)) fail();
      AddParadoxSchema(schema, alias, false);
      if (!RebuildCache(schema)) fail();
      UseScratchSettings(schema);
    } else if (definition.IsParadox()) {
      AddParadoxSchema(schema, alias);
    }
  } catch (...) {
    DetachAll();
    throw;
  }
}

void Connection::DetachAll() {
  for (auto it = m_paradox.begin(); it != m_paradox.end();)
    it = it->first == QLatin1String("MAIN") ? std::next(it) : m_paradox.erase(it);
  for (const QString& alias : m_attachedAliases) {
    const QString sql =
        QStringLiteral("DETACH DATABASE %1").arg(sqldialect::QuoteIdentifier(sqldialect::SchemaName(alias)));
    sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
  }
  m_attachedAliases.clear();
}

void Connection::Execute(const QString& sql, const QString& asWritten) {
  Statement statement(*this, sql, asWritten);
  while (statement.Step()) {
  }
}

QVariant Connection::QueryValue(const QString& sql, const QVariant& bind) {
  Statement statement(*this, sql);
  if (bind.isValid()) statement.Bind(1, bind);
  if (!statement.Step()) return {};
  return statement.Column(0);
}

void Connection::SetExclusive() { Execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")); }

long long Connection::Changes() const { return sqlite3_total_changes64(m_db); }

QString Connection::AliasOfSchema(const QString& schema) const {
  if (schema.isEmpty() || schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0) return m_alias;
  for (const QString& alias : m_attachedAliases)
    if (sqldialect::SchemaName(alias) == schema.toUpper()) return alias;
  return schema;
}

QString Connection::FileOfSchema(const QString& schema) const {
  if (schema.isEmpty() || schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0) return m_file;
  try {
    return TSession::Instance().AliasFile(AliasOfSchema(schema));
  } catch (const DatabaseError&) {
    return {};
  }
}

QString Connection::Describe(const QString& schema) const {
  if (const ParadoxSchema* paradox = ParadoxOf(schema))
    return DatabaseTexts::tr("database %1 (Paradox folder %2)").arg(paradox->alias, paradox->folder);
  return DatabaseTexts::tr("database %1 (file %2)").arg(AliasOfSchema(schema), FileOfSchema(schema));
}

void Connection::RaiseRefused(const QString& sql) const {
  if (m_refusedIndex) RaiseNoSuchIndex(m_refusedTable);
  RaiseNoSuchTable(SpelledAsWritten(sql, m_refusedTable));
}

void Connection::RaiseNoSuchTable(const QString& name) const {
  QString table = name;
  QString schema;
  const qsizetype dot = table.indexOf(QLatin1Char('.'));
  if (dot > 0) {
    schema = table.left(dot);
    table = table.mid(dot + 1);
  }
  QString message = DatabaseTexts::tr("Table %1 does not exist in %2.").arg(table, Describe(schema));
  // A Paradox table whose file name cannot be read is not missing silently.
  if (const ParadoxSchema* paradox = ParadoxOf(schema))
    for (const paradox::Folder::Unreadable& file : paradox->cache->folder().UnreadableFiles())
      message += QLatin1Char(' ') + QCoreApplication::translate("Paradox", "%1 is left out: %2.").arg(file.file, file.reason);
  throw MissingObjectError(message);
}

void Connection::RaiseNoSuchIndex(const QString& name) const {
  QString index = name;
  QString schema;
  const qsizetype dot = index.indexOf(QLatin1Char('.'));
  if (dot > 0 && !index.left(dot).contains(QLatin1Char('"')) && index.indexOf(QLatin1Char('.'), dot + 1) > 0) {
    schema = index.left(dot);
    index = index.mid(dot + 1);
  }
  const qsizetype split = index.indexOf(QLatin1Char('.'));
  const QString text = split > 0 ? DatabaseTexts::tr("Index %1 does not exist on table %2 in %3.")
                                       .arg(index.mid(split + 1), index.left(split), Describe(schema))
                                 : DatabaseTexts::tr("Index %1 does not exist in %2.").arg(index, Describe(schema));
  throw MissingObjectError(text);
}

void Connection::Raise(const QString& asWritten) const {
  RaiseError(sqlite3_extended_errcode(m_db), Utf8(sqlite3_errmsg(m_db)), asWritten);
}

void Connection::RaiseError(int extended, const QString& message, const QString& asWritten) const {
  const int primary = extended & 0xff;
  if (primary == SQLITE_INTERRUPT)
    throw StatementInterrupted(QStringLiteral("The statement was stopped while it ran; the %1 is as it was before it.")
                                   .arg(Describe()));
  const QString statement = asWritten.trimmed().isEmpty() ? QString() : QStringLiteral("\nStatement:\n") + asWritten;
  if (primary == SQLITE_AUTH && !m_refused.isEmpty()) throw DatabaseError(m_refused);

  if (extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE)
    throw DatabaseError(DatabaseTexts::tr("Key violation (%1) in %2.").arg(message, Describe()));
  if (extended == SQLITE_CONSTRAINT_NOTNULL)
    throw DatabaseError(DatabaseTexts::tr("Field value required (%1) in %2.").arg(message, Describe()));
  if (primary == SQLITE_CONSTRAINT)
    throw DatabaseError(DatabaseTexts::tr("Constraint violated (%1) in %2.").arg(message, Describe()));
  if (message.startsWith(QLatin1String("no such table: "))) RaiseNoSuchTable(message.mid(15));
  if (message.startsWith(QLatin1String("no such index: "))) RaiseNoSuchIndex(message.mid(15));
  // A view, trigger or column that is not there (DROP VIEW, DROP TRIGGER,
  // ALTER TABLE ... DROP COLUMN): a missing object, named as SQLite names it.
  for (const char* missing : {"no such view: ", "no such trigger: ", "no such column: "})
    if (message.startsWith(QLatin1String(missing)))
      throw MissingObjectError(QStringLiteral("SQL error in %1: %2.%3").arg(Describe(), message, statement));
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
    // The file that is damaged, which need not be the connection's own.
    const QString damaged = DamagedSchema();
    if (const ParadoxSchema* paradox = damaged.isEmpty() ? nullptr : ParadoxOf(damaged))
      throw DamagedCacheError(DatabaseTexts::tr("The Paradox cache %1 of alias %2 is damaged (%3).").arg(paradox->file, paradox->alias, message),
                              damaged);
    throw DatabaseError(DatabaseTexts::tr("The database file %1 of alias %2 is damaged or is not a database (%3).")
                            .arg(FileOfSchema(damaged), AliasOfSchema(damaged), message));
  }
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    throw DatabaseError(DatabaseTexts::tr("The %1 is in use by another program (%2).").arg(Describe(), message));
  if (primary == SQLITE_READONLY) {
    // The database that cannot be written: the own one, else an attached one.
    QString schema;
    if (sqlite3_db_readonly(m_db, "main") != 1) {
      for (const QString& alias : m_attachedAliases) {
        const QByteArray name = sqldialect::SchemaName(alias).toUtf8();
        if (sqlite3_db_readonly(m_db, name.constData()) == 1) {
          schema = QString::fromUtf8(name);
          break;
        }
      }
    }
    throw DatabaseError(DatabaseTexts::tr("The %1 cannot be written (%2).").arg(Describe(schema), message));
  }
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_PERM)
    throw DatabaseError(DatabaseTexts::tr("The %1 cannot be read or written (%2).").arg(Describe(), message));
  throw DatabaseError(DatabaseTexts::tr("SQL error in %1: %2.%3").arg(Describe(), message, statement));
}

namespace {

// Lets the authorizer see the statement's text while SQLite prepares it.
class StatementTextScope {
 public:
  StatementTextScope(Connection& connection, const QByteArray& utf8) : m_connection(connection) {
    m_connection.SetStatementText(&utf8);
  }
  ~StatementTextScope() { m_connection.SetStatementText(nullptr); }
  StatementTextScope(const StatementTextScope&) = delete;
  StatementTextScope& operator=(const StatementTextScope&) = delete;

 private:
  Connection& m_connection;
};

}  // namespace

// ---- Paradox aliases -------------------------------------------------------------------

void Connection::AddParadoxSchema(const QString& schema, const QString& alias, bool settings) {
  const AliasDescription definition = TSession::Instance().Alias(alias);
  auto entry = std::make_unique<ParadoxSchema>();
  entry->schema = schema;
  entry->alias = definition.name;
  entry->folder = definition.paradoxFolder;
  entry->file = schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ? m_file : definition.file;
  entry->generation = CacheGenerations().value(entry->file);
  entry->cache = std::make_unique<paradox::FolderCache>(definition.name, definition.paradoxFolder, definition.codePage,
                                                        definition.tableCodePages);
  m_paradox[schema.toUpper()] = std::move(entry);
  // The cache is read again from the folder whenever needed: no need to wait for
  // the disk. Its write-ahead log lets a table read into it be committed while
  // another connection of the run still reads the cache.
  if (settings) UseScratchSettings(schema);
}

Connection::ParadoxSchema* Connection::ParadoxOf(const QString& schema) const {
  if (m_paradox.empty()) return nullptr;
  const auto it = m_paradox.find(schema.isEmpty() ? QStringLiteral("MAIN") : schema.toUpper());
  return it == m_paradox.end() ? nullptr : it->second.get();
}

bool Connection::AuthorizeParadox(int action, const char* a, const char* b, const char* schema) {
  // ALTER TABLE names its database first; a table read without columns
  // ("count(*)") comes without a database and may be any schema's.
  if (action == SQLITE_ALTER_TABLE) {
    schema = a;
    a = b;
  }
  if (action == SQLITE_READ && !schema && a) {
    for (const auto& [key, paradox] : m_paradox) m_tablesRead.emplace_back(paradox->schema, QString::fromUtf8(a));
    return false;
  }
  const ParadoxSchema* paradox = schema ? ParadoxOf(QString::fromUtf8(schema)) : nullptr;
  if (!paradox) return false;
  const QString table = QString::fromUtf8(action == SQLITE_CREATE_INDEX ? b : a);
  const bool ownTable = table.startsWith(QLatin1String("sqlite_")) || table == QLatin1String("hyd$paradox");
  switch (action) {
    case SQLITE_READ:
    case SQLITE_CREATE_INDEX:
      if (!ownTable) m_tablesRead.emplace_back(paradox->schema, table);
      return false;
    case SQLITE_DROP_INDEX:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_PRAGMA:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_ANALYZE:
    case SQLITE_REINDEX:
    case SQLITE_RECURSIVE:
      return false;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      // Making and dropping an index writes the schema table; that is allowed.
      if (ownTable) return false;
      break;
    default:
      break;
  }
  try {
    RequireWritable(paradox->schema, table);
  } catch (const DatabaseError& e) {
    m_refused = e.Message();
  }
  return true;
}

void Connection::RequireDroppable(const QString& schema, const QString& table) const {
  const ParadoxSchema* paradox = ParadoxOf(schema);
  // A table the folder does not have is missing, whether the alias could be written or not.
  if (paradox && paradox->cache->folder().TableFile(table).isEmpty())
    RaiseNoSuchTable(schema.isEmpty() ? table : schema + QLatin1Char('.') + table);
  RequireWritable(schema, table);
}

void Connection::RequireWritable(const QString& schema, const QString& table) const {
  const ParadoxSchema* paradox = ParadoxOf(schema);
  if (!paradox) return;
  throw DatabaseError(QStringLiteral("Table %1 of alias %2 cannot be changed: read-only Paradox alias (its tables are "
                                     "read from the folder %3 and never written; only CREATE INDEX is allowed, and it "
                                     "builds the index in the program's cache).")
                          .arg(table, paradox->alias, paradox->folder));
}

bool Connection::PrepareTable(const QString& schema, const QString& name) {
  ParadoxSchema* paradox = ParadoxOf(schema);
  if (!paradox) return false;
  // A cache emptied after damage (here or on another connection) holds no table yet.
  if (const int generation = CacheGenerations().value(paradox->file); generation != paradox->generation) {
    paradox->checked.clear();
    paradox->generation = generation;
  }
  if (paradox->checked.contains(name.toUpper())) return false;
  // Checked once per connection, whether the folder has the table or not.
  paradox->checked.insert(name.toUpper());
  // The cache's own writes pass the authorizer.
  struct Importing {
    bool& flag;
    bool before;
    ~Importing() { flag = before; }
  } importing{m_importing, m_importing};
  m_importing = true;
  try {
    try {
      return paradox->cache->Refresh(m_db, paradox->schema, name);
    } catch (const paradox::ParadoxError&) {
      throw;  // a table's own files, not the cache
    } catch (const DatabaseError&) {
      // The cache's own statements failed: when the cache is damaged it is emptied and the table read into it anew.
      if (!SameSchema(DamagedSchema(), paradox->schema) || !RebuildCache(paradox->schema)) throw;
      paradox->checked.insert(name.toUpper());
      return paradox->cache->Refresh(m_db, paradox->schema, name);
    }
  } catch (...) {
    paradox->checked.remove(name.toUpper());
    throw;
  }
}

QString Connection::DamagedSchema() const {
  QStringList schemas;
  {
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &list, nullptr) == SQLITE_OK)
      while (sqlite3_step(list) == SQLITE_ROW) schemas.append(Utf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 1))));
    sqlite3_finalize(list);
  }
  for (const QString& schema : schemas) {
    if (schema == QLatin1String("temp")) continue;
    const QByteArray check =
        QStringLiteral("PRAGMA %1.quick_check(1)").arg(sqldialect::QuoteIdentifier(schema)).toUtf8();
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(m_db, check.constData(), -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW &&
              qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0;
    sqlite3_finalize(statement);
    if (!ok) return schema;
  }
  return {};
}

bool Connection::RebuildCache(const QString& schema) {
  ParadoxSchema* paradox = ParadoxOf(schema);
  if (!paradox) return false;
  static QSet<QString> rebuilt;  // once per cache file and process
  if (rebuilt.contains(paradox->file)) return false;
  rebuilt.insert(paradox->file);
  // The run's read transactions end first, so that every connection sees the emptied cache.
  SuspendReads();
  if (!sqlite3_get_autocommit(m_db)) return false;
  // SQLite's own way to empty a database, also a badly damaged one, in place:
  // connections that have the file open see it empty at their next statement.
  const QByteArray vacuum = QStringLiteral("VACUUM %1").arg(sqldialect::QuoteIdentifier(paradox->schema)).toUtf8();
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_RESET_DATABASE, 1, nullptr);
  const bool emptied = sqlite3_exec(m_db, vacuum.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_RESET_DATABASE, 0, nullptr);
  if (!emptied) return false;
  ++CacheGenerations()[paradox->file];
  paradox->checked.clear();
  paradox->generation = CacheGenerations().value(paradox->file);
  RunNotice(DatabaseTexts::tr("The Paradox cache %1 of alias %2 was damaged; it was emptied, and the tables of %3 are read again.")
                .arg(paradox->file, paradox->alias, paradox->folder));
  return true;
}

// Tables of Paradox aliases that the statement just prepared reads and that
// were not yet compared with their files on this connection.
std::vector<std::pair<QString, QString>> Connection::UncheckedTablesRead() const {
  std::vector<std::pair<QString, QString>> unchecked;
  for (const auto& [schema, table] : m_tablesRead) {
    const ParadoxSchema* paradox = ParadoxOf(schema);
    if (paradox && !paradox->checked.contains(table.toUpper())) unchecked.emplace_back(schema, table);
  }
  return unchecked;
}

// A statement failed on a table that is not in its Paradox alias's cache yet
// ("no such table", or an unqualified name that the own database lacks): read
// it when the folder has it.
bool Connection::ReadMissingTable(int code, const QString& message) {
  if ((code & 0xff) == SQLITE_AUTH)
    return m_refused.isEmpty() && !m_refusedIndex && !m_refusedTable.isEmpty() && PrepareTable(QString(), m_refusedTable);
  if (!message.startsWith(QLatin1String("no such table: "))) return false;
  QString table = message.mid(15);
  QString schema;
  const qsizetype dot = table.indexOf(QLatin1Char('.'));
  if (dot > 0 && ParadoxOf(table.left(dot))) {
    schema = table.left(dot);
    table = table.mid(dot + 1);
  }
  return PrepareTable(schema, table);
}

QString Connection::StoredTableName(const QString& schema, const QString& name) {
  const QString master = schema.isEmpty() ? QStringLiteral("sqlite_master")
                                          : sqldialect::QuoteIdentifier(schema) + QStringLiteral(".sqlite_master");
  Statement tables(*this, QStringLiteral("SELECT name FROM %1 WHERE type = 'table'").arg(master));
  while (tables.Step()) {
    const QString stored = tables.Column(0).toString();
    if (stored.compare(name, Qt::CaseInsensitive) == 0) return stored;
  }
  return {};
}

// "no such table: NAME" for a table the database holds in another case of a
// letter beyond ASCII, which SQLite compares as it stands: the statement's
// quoted name is replaced by the stored one.
bool Connection::SpellAsStored(const QString& message, QByteArray& utf8) {
  if (!message.startsWith(QLatin1String("no such table: "))) return false;
  QString table = message.mid(15);
  bool ascii = true;
  for (const QChar c : table) ascii = ascii && c.unicode() < 128;
  if (ascii) return false;
  QString stored = StoredTableName(QString(), table);
  const qsizetype dot = table.indexOf(QLatin1Char('.'));
  if (stored.isEmpty() && dot > 0) {
    stored = StoredTableName(table.left(dot), table.mid(dot + 1));
    table = table.mid(dot + 1);
  }
  if (stored.isEmpty() || stored == table) return false;
  // The statement's quoted names ("NAME"), passing over string literals ('...').
  const QString sql = QString::fromUtf8(utf8);
  const QString written = sqldialect::QuoteIdentifier(table);
  QString text;
  bool changed = false;
  for (qsizetype i = 0; i < sql.size();) {
    const QChar quote = sql.at(i);
    if (quote != QLatin1Char('\'') && quote != QLatin1Char('"')) {
      text += sql.at(i++);
      continue;
    }
    qsizetype end = i + 1;
    while (end < sql.size() && (sql.at(end) != quote || (end + 1 < sql.size() && sql.at(end + 1) == quote)))
      end += sql.at(end) == quote ? 2 : 1;
    const QString quoted = sql.mid(i, end + 1 - i);
    const bool name = quote == QLatin1Char('"') && quoted == written;
    text += name ? sqldialect::QuoteIdentifier(stored) : quoted;
    changed = changed || name;
    i = end + 1;
  }
  if (changed) utf8 = text.toUtf8();
  return changed;
}

sqlite3_stmt* Connection::Prepare(QByteArray& utf8, const QString& sql, const QString& asWritten) {
  RequireIdle();
  for (int round = 1;; ++round) {
    m_tablesRead.clear();
    m_refused.clear();
    m_refusedTable.clear();
    m_refusedIndex = false;
    sqlite3_stmt* statement = nullptr;
    int rc = SQLITE_OK;
    {
      StatementTextScope scope(*this, utf8);
      rc = sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &statement, nullptr);
    }
    if (rc != SQLITE_OK) {
      sqlite3_finalize(statement);
      const int code = sqlite3_extended_errcode(m_db);
      const QString message = Utf8(sqlite3_errmsg(m_db));
      if (round < kMaxPrepareRounds && !m_paradox.empty() && ReadMissingTable(code, message)) continue;
      if (round < kMaxPrepareRounds && SpellAsStored(message, utf8)) continue;
      if ((code & 0xff) == SQLITE_AUTH && m_refused.isEmpty() && !m_refusedTable.isEmpty()) RaiseRefused(sql);
      RaiseError(code, message, asWritten.isEmpty() ? sql : asWritten);
    }
    if (!statement) throw DatabaseError(DatabaseTexts::tr("The SQL statement is empty."));
    if (m_paradox.empty() || round >= kMaxPrepareRounds) return statement;
    // A table copied from older files is read again before the statement
    // runs; the statement is then prepared anew on the fresh copy.
    const auto unchecked = UncheckedTablesRead();
    if (unchecked.empty()) return statement;
    sqlite3_finalize(statement);
    for (const auto& [schema, table] : unchecked) PrepareTable(schema, table);
  }
}

namespace {

int BindValue(sqlite3_stmt* stmt, int index, const QVariant& raw) {
  if (!raw.isValid() || raw.isNull()) return sqlite3_bind_null(stmt, index);
  switch (raw.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
      return sqlite3_bind_int64(stmt, index, raw.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(stmt, index, raw.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray bytes = raw.toByteArray();
      return sqlite3_bind_blob64(stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default: {
      const QByteArray text = raw.toString().toUtf8();
      return sqlite3_bind_text64(stmt, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
}

}  // namespace

Statement::Statement(Connection& connection, const QString& sql, const QString& asWritten)
    : m_connection(connection), m_utf8(sql.toUtf8()), m_sql(sql), m_asWritten(asWritten) {
  try {
    m_stmt = connection.Prepare(m_utf8, sql, asWritten);
  } catch (const DamagedCacheError& damage) {
    if (!PrepareAfterRebuild(damage)) throw;
  }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

bool Statement::PrepareAfterRebuild(const DamagedCacheError& damage) {
  if (!m_connection.RebuildCache(damage.Schema())) return false;
  sqlite3_finalize(m_stmt);
  m_stmt = nullptr;
  m_stmt = m_connection.Prepare(m_utf8, m_sql, m_asWritten);
  for (const auto& [index, value] : m_bound)
    if (BindValue(m_stmt, index, value) != SQLITE_OK) m_connection.Raise(m_asWritten);
  return true;
}

void Statement::Bind(int index, const QVariant& raw) {
  m_bound.emplace_back(index, raw);
  if (BindValue(m_stmt, index, raw) != SQLITE_OK) m_connection.Raise(m_asWritten);
}

bool Statement::Step() {
  m_connection.RequireIdle();
  for (int attempt = 1;; ++attempt) {
    int rc = SQLITE_OK;
    {
      // A changed schema makes SQLite prepare the statement again.
      StatementTextScope scope(m_connection, m_utf8);
      rc = sqlite3_step(m_stmt);
    }
    if (rc == SQLITE_ROW) {
      m_stepped = true;
      return true;
    }
    if (rc == SQLITE_DONE) return false;
    // With prepare_v2 the error code of the step is the connection's last error.
    sqlite3_reset(m_stmt);
    try {
      m_connection.Raise(m_asWritten);
    } catch (const DamagedCacheError& damage) {
      // Before its first row a statement simply runs again on the tables read
      // anew; one that has handed out rows lets its data set start over.
      if (attempt > 1) throw;
      const bool stepped = m_stepped;
      if (!PrepareAfterRebuild(damage)) throw;
      if (stepped) throw CacheRebuiltError(damage.Message());
    }
  }
}

void Statement::Reset() {
  sqlite3_reset(m_stmt);
  sqlite3_clear_bindings(m_stmt);
  m_bound.clear();
  m_stepped = false;
}

int Statement::ColumnCount() const { return sqlite3_column_count(m_stmt); }

QVariant StoredColumn(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
      return static_cast<qlonglong>(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, index);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
      return QString::fromUtf8(text, sqlite3_column_bytes(statement, index));
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
      return QByteArray(data, sqlite3_column_bytes(statement, index));
    }
    default:
      return {};
  }
}

QVariant Statement::Column(int index) const { return StoredColumn(m_stmt, index); }

QString Statement::ColumnName(int index) const { return Utf8(sqlite3_column_name(m_stmt, index)); }
QString Statement::DeclaredType(int index) const { return Utf8(sqlite3_column_decltype(m_stmt, index)); }
QString Statement::OriginTable(int index) const { return Utf8(sqlite3_column_table_name(m_stmt, index)); }
QString Statement::OriginColumn(int index) const { return Utf8(sqlite3_column_origin_name(m_stmt, index)); }
QString Statement::OriginSchema(int index) const { return Utf8(sqlite3_column_database_name(m_stmt, index)); }

// ---- connections of a run ------------------------------------------------------

namespace {

struct RunPool {
  int depth = 0;
  int readDepth = 0;
  std::vector<std::shared_ptr<Connection>> reading;  // connections with a read transaction of the scope
  std::vector<std::pair<QString, std::shared_ptr<Connection>>> connections;  // (file key, connection)
  QHash<QString, QString> fileKeys;  // upper-case alias -> file key, worked out once a run
};

RunPool& Pool() {
  static RunPool pool;
  return pool;
}

// A deferred transaction: it takes its read lock at the first statement.
void BeginReading(RunPool& pool, const std::shared_ptr<Connection>& connection) {
  static quint64 scopes = 0;
  if (!sqlite3_get_autocommit(connection->Handle())) return;  // already in a transaction
  if (connection->Polling()) return;  // in the middle of a statement: it refuses the reads anyway
  if (sqlite3_exec(connection->Handle(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
    pool.reading.push_back(connection);
    connection->SetReadScope(++scopes);
  }
}

}  // namespace

std::shared_ptr<Connection> PrivateConnection(const QString& alias) { return std::make_shared<Connection>(alias); }

std::shared_ptr<Connection> ConnectionFor(const QString& alias) {
  RunPool& pool = Pool();
  if (pool.depth == 0 || alias.trimmed().isEmpty()) return PrivateConnection(alias);
  const QString name = alias.trimmed().toUpper();
  auto known = pool.fileKeys.constFind(name);
  if (known == pool.fileKeys.constEnd())
    known = pool.fileKeys.insert(name, SameFileKey(TSession::Instance().AliasFile(name)));
  const QString& key = known.value();
  for (const auto& [file, connection] : pool.connections)
    if (file == key) return connection;
  auto connection = PrivateConnection(alias);
  pool.connections.emplace_back(key, connection);
  if (pool.readDepth > 0) BeginReading(pool, connection);
  return connection;
}

void BeginRun() { ++Pool().depth; }

void BeginReads() {
  RunPool& pool = Pool();
  if (pool.depth == 0 || pool.readDepth++ > 0) return;
  for (const auto& [file, connection] : pool.connections) BeginReading(pool, connection);
}

void EndReads() {
  RunPool& pool = Pool();
  if (pool.readDepth == 0 || --pool.readDepth > 0) return;
  for (const std::shared_ptr<Connection>& connection : pool.reading) {
    connection->SetReadScope(0);
    if (sqlite3_exec(connection->Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      sqlite3_exec(connection->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);  // never left open
  }
  pool.reading.clear();
}

void SuspendReads() {
  RunPool& pool = Pool();
  for (const std::shared_ptr<Connection>& connection : pool.reading)
    if (sqlite3_exec(connection->Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      sqlite3_exec(connection->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  pool.reading.clear();
}

void EndRun() {
  RunPool& pool = Pool();
  if (pool.depth > 0 && --pool.depth == 0) {
    pool.readDepth = 1;
    EndReads();
    pool.connections.clear();  // data sets still open keep theirs
    pool.fileKeys.clear();
  }
}

void BeginWatch(std::function<bool()> poll, int intervalMs) {
  auto watch = std::make_unique<Watch>();
  watch->poll = std::move(poll);
  watch->interval = std::chrono::milliseconds(qMax(1, intervalMs));
  watch->nextPoll = std::chrono::steady_clock::now() + watch->interval;
  Watches().push_back(std::move(watch));
}

void EndWatch() {
  if (!Watches().empty()) Watches().pop_back();
}

void CreateEmptyDatabase(const QString& file) {
  const QFileInfo info(file);
  if (info.exists()) return;
  // The alias's own file, never one another alias or a Paradox folder keeps.
  try {
    WriteTargetPath(info.absoluteFilePath(), QCoreApplication::translate("hyd::Database", "the new database file"),
                    info.absoluteFilePath());
  } catch (const Error& e) {
    throw DatabaseError(e.Message());
  }
  QDir().mkpath(info.absolutePath());
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(info.absoluteFilePath().toUtf8().constData(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Writing the header makes the file a real, empty database.
  const bool ok = rc == SQLITE_OK && sqlite3_exec(db, "CREATE TABLE hyd_init(x); DROP TABLE hyd_init", nullptr, nullptr, nullptr) == SQLITE_OK;
  const QString message = db ? Utf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
  sqlite3_close(db);
  if (!ok) throw DatabaseError(DatabaseTexts::tr("The database file %1 cannot be created: %2.").arg(file, message));
}

void CreateDatabaseForNewTable(const QString& alias, const QString& statement) {
  static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s"),
                                              QRegularExpression::CaseInsensitiveOption);
  const QString own = alias.trimmed();
  if (own.isEmpty() || !createTable.match(statement).hasMatch()) return;
  TSession& session = TSession::Instance();
  sqldialect::TranslateOptions options;
  options.ownAliases = AliasesOfFile(own, session.AliasFile(own));
  const sqldialect::Translation t = sqldialect::Translate(statement, options);
  QString target = own;
  for (const QString& attached : t.attachAliases)
    if (sqldialect::SchemaName(attached) == t.schema) target = attached;
  const AliasDescription definition = session.Alias(target);
  const QFileInfo file(definition.file);
  if (definition.IsParadox() || file.exists() || !file.absoluteDir().exists()) return;
  CreateEmptyDatabase(file.absoluteFilePath());
}

}  // namespace hyd::db
