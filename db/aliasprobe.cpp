// Looking at an alias's SQLite file or Paradox folder (see aliasprobe.h).
#include "aliasprobe.h"

#include "foundation/texts.h"
#include "paradox.h"
#include "paradox_import.h"
#include "sqldialect.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

#include <sqlite3.h>

namespace hyd {

namespace {

using sqldialect::QuoteIdentifier;

// A SQLite file opened read-only for the length of one look.
class ReadOnlyDatabase {
 public:
  // Opened with SQLITE_OPEN_READONLY alone, so a missing file fails instead of being created. Fail
  // throws DatabaseError with SQLite's message.
  explicit ReadOnlyDatabase(const QString& file) : m_file(file) {
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) Fail(DatabaseTexts::tr("The database %1 cannot be opened").arg(file));
    // A lock held by another connection is waited on for up to 2000 ms; after that a step fails,
    // and Query turns the failure into a DatabaseError.
    sqlite3_busy_timeout(m_db, 2000);
  }
  ~ReadOnlyDatabase() { sqlite3_close(m_db); }
  ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
  ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

  // Runs `sql` and calls `row` for each row.
  template <typename Row>
  void Query(const QString& sql, Row row) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
      Fail(DatabaseTexts::tr("The database %1 cannot be read").arg(m_file));
    // The statement is finalised even when the row callback or Fail throws.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(stmt, sqlite3_finalize);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    // The loop stops on SQLITE_DONE or on any failure; every code other than DONE raises
    // DatabaseError.
    if (rc != SQLITE_DONE) Fail(DatabaseTexts::tr("The database %1 cannot be read").arg(m_file));
  }

  static QString Text(sqlite3_stmt* stmt, int column) {
    // sqlite3_column_text gives null for an SQL NULL, which comes out as an empty QString.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
  }

 private:
  [[noreturn]] void Fail(const QString& what) const {
    // m_db can still be null here, in which case the message carries no SQLite text.
    throw DatabaseError(QStringLiteral("%1: %2.").arg(what, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "")));
  }

  QString m_file;
  sqlite3* m_db = nullptr;
};

// "Orders.DB " becomes "Orders", so SQLite lookups accept Paradox-style file names.
QString BareTableName(const QString& name) {
  QString table = name.trimmed();
  if (table.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) table.chop(3);
  return table;
}

// The SQLite table named `name` without regard to case, "" when none.
QString SqliteTable(ReadOnlyDatabase& db, const QString& name) {
  QString found;
  // Single quotes in the name are doubled inside the literal. NOCASE lets "ORDERS" find "orders",
  // folding ASCII letters only. If several tables match, the last row read wins.
  db.Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '%1' COLLATE NOCASE")
               .arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''"))),
           [&](sqlite3_stmt* stmt) { found = ReadOnlyDatabase::Text(stmt, 0); });
  return found;
}

// Matches the first field whose name is equal without regard to case; a missing field raises
// DatabaseError naming table and field.
int FieldIndex(const paradox::Table& table, const QString& field) {
  const auto& fields = table.fields();
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(field, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  throw DatabaseError(DatabaseTexts::tr("The table %1 has no field %2.").arg(table.name(), field));
}

// A value as text for comparing and showing: dates as ISO text.
QString ValueText(const paradox::Value& value) {
  using Kind = paradox::Value::Kind;
  switch (value.kind) {
    case Kind::Null: return {};
    case Kind::Date: return paradox::IsoDate(value.integer);
    case Kind::Time: return paradox::IsoTime(value.integer);
    case Kind::Timestamp: return paradox::IsoTimestamp(value.integer);
    case Kind::Text: return value.text;
    // 15 significant digits, the most a double keeps without noise.
    case Kind::Float: return QString::number(value.number, 'g', 15);
    default: return QString::number(value.integer);
  }
}

// Whether a value orders after another of the same column.
bool After(const paradox::Value& a, const paradox::Value& b) {
  using Kind = paradox::Value::Kind;
  // Null orders below every other value, so any non-null value is After a Null and a Null is after
  // nothing.
  if (b.kind == Kind::Null) return a.kind != Kind::Null;
  if (a.kind == Kind::Null) return false;
  // The comparison follows a's kind; both values are taken to be from the same column.
  switch (a.kind) {
    case Kind::Float:
    case Kind::Decimal: return a.number > b.number;
    // QString comparison goes by UTF-16 code units, not by locale collation.
    case Kind::Text: return a.text > b.text;
    default: return a.integer > b.integer;
  }
}

bool CzechLetter(QChar c) {
  static const QString letters = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
  return letters.contains(c);
}

bool PlainChar(QChar c) {
  // Below 128, only letters, digits and the listed punctuation count as plain. Above 127, only
  // Latin-script letters count, so symbols, digits and letters of other scripts make a value not
  // plain.
  if (c.unicode() < 128) return c.isLetterOrNumber() || QStringLiteral(" .,-&/'\"()+:;!?*#@_").contains(c);
  return c.isLetter() && c.script() == QChar::Script_Latin;
}

}  // namespace

// share is the fraction of sample values whose every character is plain; czechLetters counts
// accented Czech letters over the whole sample. Example: for ["Novák", "Dvořák", "N╪vak"], two
// values are plain (share 0.667) and the letters á, ř, á give czechLetters 3.
CodePageReading ReadingOf(int codePage, const QStringList& sample) {
  CodePageReading reading;
  reading.codePage = codePage;
  reading.sample = sample;
  int plain = 0;
  for (const QString& value : sample) {
    bool all = true;
    for (QChar c : value) {
      all = all && PlainChar(c);
      if (CzechLetter(c)) ++reading.czechLetters;
    }
    if (all) ++plain;
  }
  // An empty sample counts as fully plain (share 1.0).
  reading.share = sample.isEmpty() ? 1.0 : double(plain) / double(sample.size());
  return reading;
}

// Only looks at the file system; the first problem found is kept in m_problem, and nothing is
// opened here.
AliasProbe::AliasProbe(const AliasDescription& alias) : m_alias(alias) {
  if (alias.IsParadox()) {
    const QFileInfo folder(alias.paradoxFolder);
    if (!folder.exists())
      m_problem = DatabaseTexts::tr("The Paradox folder %1 of alias %2 does not exist.").arg(alias.paradoxFolder, alias.name);
    else if (!folder.isDir())
      m_problem = DatabaseTexts::tr("%1 (alias %2) is not a folder of Paradox tables.").arg(alias.paradoxFolder, alias.name);
    else if (!folder.isReadable() || !folder.isExecutable())
      m_problem = DatabaseTexts::tr("The Paradox folder %1 of alias %2 cannot be read (no permission).")
                      .arg(alias.paradoxFolder, alias.name);
    return;
  }
  const QFileInfo file(alias.file);
  if (!file.exists())
    m_problem = DatabaseTexts::tr("The database file %1 of alias %2 does not exist.").arg(alias.file, alias.name);
  else if (!file.isFile())
    m_problem = DatabaseTexts::tr("%1 (alias %2) is not a database file.").arg(alias.file, alias.name);
  else if (!file.isReadable())
    m_problem = DatabaseTexts::tr("The database file %1 of alias %2 cannot be read (no permission).").arg(alias.file, alias.name);
}

QStringList AliasProbe::TableNames() const {
  if (!Reachable()) return {};
  if (m_alias.IsParadox()) return paradox::Folder(m_alias.paradoxFolder).TableNames();
  QStringList names;
  ReadOnlyDatabase db(m_alias.file);
  // SQLite's internal sqlite_ tables are left out.
  db.Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
           [&](sqlite3_stmt* stmt) { names.append(ReadOnlyDatabase::Text(stmt, 0)); });
  return names;
}

std::optional<ProbedTable> AliasProbe::Table(const QString& name) const {
  if (!Reachable()) return std::nullopt;
  ProbedTable table;
  if (m_alias.IsParadox()) {
    table.file = paradox::Folder(m_alias.paradoxFolder).TableFile(name);
    if (table.file.isEmpty()) return std::nullopt;
    table.name = QFileInfo(table.file).completeBaseName();
    paradox::FileSource source(table.file);
    // The header alone: the code page is looked at, not required (a table
    // whose code page cannot be told still has fields and records).
    try {
      // The table is read with the alias's code page; ChooseCodePage with 0 records the code page
      // the header itself gives.
      paradox::Table read(source, table.file, nullptr, {}, m_alias.codePage);
      for (const paradox::Field& field : read.fields()) table.fields.append(field.name);
      table.records = read.header().recordCount;
      table.codePage = paradox::ChooseCodePage(read.header(), 0);
    } catch (const paradox::ParadoxError&) {
      // The fallback applies only when the alias names no code page; a fixed code page lets the
      // error propagate. The 1250 reread only recovers field names and record count, and codePage
      // 0 marks the code page as unknown.
      if (m_alias.codePage != 0) throw;
      paradox::Table read(source, table.file, nullptr, {}, 1250);
      for (const paradox::Field& field : read.fields()) table.fields.append(field.name);
      table.records = read.header().recordCount;
      table.codePage = 0;
    }
    return table;
  }
  ReadOnlyDatabase db(m_alias.file);
  // The ".db" suffix is stripped and the name is matched without regard to case; no match gives
  // nullopt.
  table.name = SqliteTable(db, BareTableName(name));
  if (table.name.isEmpty()) return std::nullopt;
  table.file = m_alias.file;
  const QString quoted = QuoteIdentifier(table.name);
  db.Query(QStringLiteral("PRAGMA table_info(%1)").arg(quoted),
           [&](sqlite3_stmt* stmt) { table.fields.append(ReadOnlyDatabase::Text(stmt, 1)); });
  db.Query(QStringLiteral("SELECT count(*) FROM %1").arg(quoted),
           [&](sqlite3_stmt* stmt) { table.records = sqlite3_column_int64(stmt, 0); });
  return table;
}

QString AliasProbe::MaxValue(const QString& tableName, const QString& field) const {
  if (!Reachable()) return {};
  if (m_alias.IsParadox()) {
    const QString file = paradox::Folder(m_alias.paradoxFolder).TableFile(tableName);
    if (file.isEmpty()) return {};
    // Every record is read, so this costs a full table scan.
    paradox::TableFile table(file, m_alias.codePage);
    const int index = FieldIndex(table.table(), field);
    paradox::Value largest;
    table.table().ReadRecords([&](const std::vector<paradox::Value>& row) {
      if (After(row[static_cast<size_t>(index)], largest)) largest = row[static_cast<size_t>(index)];
    });
    return ValueText(largest);
  }
  ReadOnlyDatabase db(m_alias.file);
  const QString table = SqliteTable(db, BareTableName(tableName));
  if (table.isEmpty()) return {};
  QString largest;
  // SQL max ignores NULLs and yields NULL for an empty table, which reads as "".
  db.Query(QStringLiteral("SELECT max(%1) FROM %2").arg(QuoteIdentifier(field), QuoteIdentifier(table)),
           [&](sqlite3_stmt* stmt) { largest = ReadOnlyDatabase::Text(stmt, 0); });
  return largest;
}

// codePage overrides the alias's code page for Paradox reads; 0 keeps the alias's. SQLite ignores
// it.
QStringList AliasProbe::TextSample(const QString& tableName, const QString& field, int limit, int codePage) const {
  QStringList sample;
  if (!Reachable() || limit <= 0) return sample;
  if (m_alias.IsParadox()) {
    const QString file = paradox::Folder(m_alias.paradoxFolder).TableFile(tableName);
    if (file.isEmpty()) return sample;
    paradox::TableFile table(file, codePage != 0 ? codePage : m_alias.codePage);
    const int index = FieldIndex(table.table(), field);
    // Records are read until the sample is full or the table ends; blank values do not count.
    quint32 wanted = static_cast<quint32>(limit);
    // Each pass rereads from the first record, growing the window fourfold while the sample is
    // short and the table has more. Example with limit 20: 20 records give 12 non-blank values, so
    // 80 are read; the loop stops once 20 values are found or fewer records than asked for come
    // back.
    while (sample.size() < limit) {
      // Cleared because the next pass starts again from the first record; keeping it would
      // duplicate values.
      sample.clear();
      quint32 seen = 0;
      table.table().ReadFirstRecords(wanted, [&](const std::vector<paradox::Value>& row) {
        ++seen;
        const QString text = ValueText(row[static_cast<size_t>(index)]).trimmed();
        if (!text.isEmpty() && sample.size() < limit) sample.append(text);
      });
      if (seen < wanted) break;
      wanted *= 4;
    }
    return sample;
  }
  ReadOnlyDatabase db(m_alias.file);
  const QString table = SqliteTable(db, BareTableName(tableName));
  if (table.isEmpty()) return sample;
  const QString column = QuoteIdentifier(field);
  // NULL rows drop out too, since trim(NULL) <> '' is not true.
  db.Query(QStringLiteral("SELECT trim(%1) FROM %2 WHERE trim(%1) <> '' LIMIT %3").arg(column, QuoteIdentifier(table)).arg(limit),
           [&](sqlite3_stmt* stmt) { sample.append(ReadOnlyDatabase::Text(stmt, 0)); });
  return sample;
}

std::vector<CodePageReading> AliasProbe::ReadInEachCodePage(const QString& table, const QString& field, int limit) const {
  std::vector<CodePageReading> readings;
  // Only Paradox tables are read through code pages; SQLite aliases get an empty list.
  if (!Reachable() || !m_alias.IsParadox()) return readings;
  const std::optional<ProbedTable> found = Table(table);
  if (!found) return readings;
  // The code page in use is the alias's fixed one, otherwise the header's; that may be 0 when the
  // header's cannot be told.
  const int inUse = m_alias.codePage != 0 ? m_alias.codePage : found->codePage;
  for (int codePage : paradox::KnownCodePages())
    if (paradox::SingleByteCodePage(codePage)) readings.push_back(ReadingOf(codePage, TextSample(table, field, limit, codePage)));
  // The code page in use ranks first, then 1250, then 852, then all others.
  auto rank = [inUse](int codePage) {
    const int usual[] = {1250, 852};
    if (codePage == inUse) return 0;
    for (int i = 0; i < 2; ++i)
      if (codePage == usual[i]) return i + 1;
    return 3;
  };
  // Higher share comes first, then more Czech letters, then rank; stable_sort keeps KnownCodePages
  // order for full ties. Example: 1250 and 852 both with share 1.0 and 5 Czech letters, with 852
  // in use, put 852 first (rank 0 against 1).
  std::stable_sort(readings.begin(), readings.end(), [&](const CodePageReading& a, const CodePageReading& b) {
    if (a.share != b.share) return a.share > b.share;
    if (a.czechLetters != b.czechLetters) return a.czechLetters > b.czechLetters;
    return rank(a.codePage) < rank(b.codePage);
  });
  return readings;
}

}  // namespace hyd
