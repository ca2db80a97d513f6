// Paradox tables into SQLite (see paradox_import.h). Values are stored as the
// database layer stores them: dates, times and timestamps as ISO text, money,
// numbers and BCD as REAL, logicals 0/1, memos as text, binary values as BLOBs.
#include "paradox_import.h"

#include "foundation/userfolders.h"
#include "foundation/writetarget.h"
#include "sqldialect.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>
#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace hyd::paradox {

namespace {

// Each stamp row stores this number and SameShape compares it, so raising it makes every stored
// stamp differ from a new one and every cached table be read again on its next use.
constexpr int kCacheFormat = 2;  // raise when the stored form of values or stamps changes
// Refresh reads a table at most this many times while its files keep changing under it; with the
// pause below, five attempts wait at least 4 × 300 = 1200 ms in all.
constexpr int kReadAttempts = 5;
constexpr int kAttemptPauseMs = 300;
// One table of this name in each cache schema holds one stamp row per copied table; every
// statement quotes it with QuoteIdentifier.
const char* const kStampTable = "hyd$paradox";

// Counts the tables Refresh has read and stored in this process; a table found fresh by its
// fingerprints is not counted, so TablesRead tells whether a refresh really read anything.
std::atomic<int> g_tablesRead{0};
// Called with the .DB path after each read attempt in Refresh, before the files are stamped again,
// so whatever it does to the files is seen by that second stamp.
std::function<void(const QString&)> g_afterReadHook;

using sqldialect::QuoteIdentifier;

// The message is the caller's text, a colon and SQLite's own message for the connection, e.g.
// "Reading the cache failed: disk I/O error.".
[[noreturn]] void RaiseSqlite(sqlite3* db, const QString& what) {
  throw DatabaseError(QStringLiteral("%1: %2.").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}

void Exec(sqlite3* db, const QString& sql) {
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
    RaiseSqlite(db, ParadoxTexts::tr("The cache statement \"%1\" failed").arg(sql));
}

// Owns one prepared statement and finalizes it on destruction, so a throw between preparing and
// the last step leaks nothing; copying is deleted so no two owners finalize it twice.
class Prepared {
 public:
  Prepared(sqlite3* db, const QString& sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
      RaiseSqlite(db, ParadoxTexts::tr("The cache statement \"%1\" failed").arg(sql));
  }
  ~Prepared() { sqlite3_finalize(m_stmt); }
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;
  sqlite3_stmt* operator*() const { return m_stmt; }
  // True for a row, false once the statement is done; any other result code throws, so callers
  // never see a half-read result as an end.
  bool Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    RaiseSqlite(m_db, ParadoxTexts::tr("Reading the cache failed"));
  }
  // A NULL column gives a null pointer from SQLite, which reads here as an empty string.
  QString Text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)));
  }

 private:
  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

// A savepoint that is rolled back unless released.
class Savepoint {
 public:
  // SQLite allows nested savepoints of one name, so a Savepoint can be opened while another is
  // live; the innermost of the name is the one rolled back or released.
  explicit Savepoint(sqlite3* db) : m_db(db) { Exec(db, QStringLiteral("SAVEPOINT hyd_paradox")); }
  // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow; errors
  // are ignored here since this may run while an exception unwinds.
  ~Savepoint() {
    if (!m_released) sqlite3_exec(m_db, "ROLLBACK TO hyd_paradox; RELEASE hyd_paradox", nullptr, nullptr, nullptr);
  }
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  // When RELEASE fails, Exec throws before m_released is set, so the destructor still rolls the
  // work back.
  void Release() {
    Exec(m_db, QStringLiteral("RELEASE hyd_paradox"));
    m_released = true;
  }

 private:
  sqlite3* m_db;
  bool m_released = false;
};

// The indexes a table has, as statements that create them again.
QStringList IndexStatements(sqlite3* db, const QString& schema, const QString& table) {
  // ImportTable drops and recreates a table, which drops its indexes with it; these statements
  // recreate indexes added to the cached copy by CREATE INDEX.
  QStringList statements;
  Prepared list(db, QStringLiteral("PRAGMA %1.index_list(%2)").arg(QuoteIdentifier(schema), QuoteIdentifier(table)));
  while (list.Step()) {
    // Column 3 of index_list is the origin: "u" and "pk" indexes come from UNIQUE and PRIMARY KEY
    // clauses and return with the CREATE TABLE, so only "c" ones are kept.
    if (list.Text(3) != QLatin1String("c")) continue;  // only indexes made by CREATE INDEX
    const QString index = list.Text(1);
    const bool unique = sqlite3_column_int(*list, 2) != 0;
    QStringList columns;
    // Column 2 of index_info is the indexed column's name, in the index's column order.
    Prepared info(db, QStringLiteral("PRAGMA %1.index_info(%2)").arg(QuoteIdentifier(schema), QuoteIdentifier(index)));
    while (info.Step()) columns.append(QuoteIdentifier(info.Text(2)));
    // E.g. CREATE UNIQUE INDEX "main"."by_name" ON "clients" ("name", "town"); the schema goes on
    // the index name, as SQLite requires, and the table is left unqualified.
    statements.append(QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
                          .arg(unique ? QStringLiteral("UNIQUE ") : QString(), QuoteIdentifier(schema),
                               QuoteIdentifier(index), QuoteIdentifier(table), columns.join(QStringLiteral(", "))));
  }
  return statements;
}

// `buffer` belongs to the caller so its memory is reused across rows; SQLITE_TRANSIENT makes
// SQLite copy the bytes, so the next call may overwrite the buffer while the bound value stays
// intact.
void BindValue(sqlite3_stmt* insert, int index, const Value& v, QByteArray& buffer) {
  switch (v.kind) {
    case Value::Kind::Null:
      sqlite3_bind_null(insert, index);
      return;
    case Value::Kind::Integer:
    case Value::Kind::Boolean:
      sqlite3_bind_int64(insert, index, v.integer);
      return;
    case Value::Kind::Float:
    // A Decimal is bound as its double, so its exact text form is not stored; e.g. a BCD "-1.23"
    // becomes the REAL -1.23.
    case Value::Kind::Decimal:
      sqlite3_bind_double(insert, index, v.number);
      return;
    case Value::Kind::Bytes:
      sqlite3_bind_blob64(insert, index, v.bytes.constData(), static_cast<sqlite3_uint64>(v.bytes.size()),
                          SQLITE_TRANSIENT);
      return;
    case Value::Kind::Text:
      buffer = v.text.toUtf8();
      break;
    // Dates, times and timestamps are bound as ISO text, e.g. day number 1 as "0001-01-01"; that
    // text is plain ASCII, so Latin-1 encoding keeps it unchanged as UTF-8.
    case Value::Kind::Date:
      buffer = IsoDate(v.integer).toLatin1();
      break;
    case Value::Kind::Time:
      buffer = IsoTime(v.integer).toLatin1();
      break;
    case Value::Kind::Timestamp:
      buffer = IsoTimestamp(v.integer).toLatin1();
      break;
  }
  // Every text-like kind reaches here with its UTF-8 bytes in `buffer`; the size is passed, so no
  // terminating zero is needed.
  sqlite3_bind_text64(insert, index, buffer.constData(), static_cast<sqlite3_uint64>(buffer.size()), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
}

// What a copy in the cache was made from. Size and time are the quick test;
// the content's fingerprint (XXH3 of the bytes of the .DB and the .MB)
// decides, since a table edited in place can keep both (times kept to 2 s, a
// file share's cached attributes).
struct Stamp {
  // The .DB file's name without its folder, so renaming the file, even only in case, changes the
  // stamp.
  QString file;
  qint64 dbSize = -1;
  qint64 dbTime = 0;
  // Stays -1 when the table has no .MB file, so a .MB that appears or disappears changes the
  // shape.
  qint64 mbSize = -1;
  qint64 mbTime = 0;
  // 0 until StampOf computes it with `withContent`; both hashes stay 0 in a quick stamp.
  quint64 dbHash = 0;
  quint64 mbHash = 0;
  int codePage = 0;
  int format = kCacheFormat;

  // Compares every member, times and fingerprints included; Refresh uses it to tell whether the
  // files changed at all while they were read.
  bool operator==(const Stamp&) const = default;
  // Everything but the times and the fingerprints: what a cheap look tells.
  bool SameShape(const Stamp& o) const {
    // Leaves out the times and the fingerprints, so a stamp taken without content can still be
    // compared with a stored one.
    return file == o.file && dbSize == o.dbSize && mbSize == o.mbSize && codePage == o.codePage && format == o.format;
  }
};

// XXH3 (64 bits) of a file's bytes, read with ordinary reads. ParadoxError
// naming the file when it is not a regular file (a FIFO would block) or
// cannot be read.
quint64 Fingerprint(const QString& path) {
  // O_NONBLOCK makes opening a FIFO without a writer return at once instead of hanging, so fstat
  // below can refuse it by its kind.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    throw ParadoxError(ParadoxTexts::tr("The Paradox file %1 cannot be opened: %2.")
                           .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  // Closes the descriptor and frees the hash state on every way out, throws included.
  struct Closer {
    int fd;
    XXH3_state_t* state;
    ~Closer() {
      ::close(fd);
      XXH3_freeState(state);
    }
  } closer{fd, XXH3_createState()};
  // A FIFO, device or socket would never end or could block a read; only a regular file is hashed.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw ParadoxError(QCoreApplication::translate("hyd::ParadoxImport", "The Paradox file %1 is not a regular file; it is not read.")
                           .arg(path));
  // XXH3_createState gives null when it cannot allocate, which is checked here, after the closer
  // already owns the pointer.
  if (!closer.state || XXH3_64bits_reset(closer.state) != XXH_OK) throw ParadoxError(QStringLiteral("Out of memory."));
  // Files are hashed in 1 MiB pieces, so memory stays bounded whatever the table's size.
  constexpr size_t kChunk = 1 << 20;
  const std::unique_ptr<char[]> buffer(new char[kChunk]);
  for (;;) {
    // A read of 0 bytes is the end of the file; a read interrupted by a signal is simply repeated.
    const ssize_t n = ::read(fd, buffer.get(), kChunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ParadoxError(ParadoxTexts::tr("The Paradox file %1 cannot be read: %2.")
                             .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    XXH3_64bits_update(closer.state, buffer.get(), static_cast<size_t>(n));
  }
  return XXH3_64bits_digest(closer.state);
}

// The stamp of a table's files now; the fingerprints only `withContent`.
Stamp StampOf(const QString& dbPath, int codePage, bool withContent) {
  // Only the file name, the sizes, the times and the code page are taken unless `withContent`,
  // which reads both files whole to hash them.
  Stamp s;
  s.file = QFileInfo(dbPath).fileName();
  const QFileInfo db(dbPath);
  s.dbSize = db.size();
  s.dbTime = db.lastModified().toMSecsSinceEpoch();
  // The .MB is found the same way the reader finds it, so the stamp covers the very file that is
  // read.
  const QString mbPath = TableFile::FindBlobFile(dbPath);
  if (!mbPath.isEmpty()) {
    const QFileInfo mb(mbPath);
    s.mbSize = mb.size();
    s.mbTime = mb.lastModified().toMSecsSinceEpoch();
  }
  if (withContent) {
    s.dbHash = Fingerprint(dbPath);
    if (!mbPath.isEmpty()) s.mbHash = Fingerprint(mbPath);
  }
  // The code page is part of the stamp, so reading a table in another code page makes its stored
  // copy differ in shape and be read again.
  s.codePage = codePage;
  return s;
}

// Whether the copy stamped `stored` still holds the content stamped `now`.
bool FreshByContent(const Stamp& stored, const Stamp& now) {
  // Only the fingerprints are compared; callers check SameShape first, so this decides only among
  // stamps of equal size, file name, code page and format.
  return now.dbHash == stored.dbHash && now.mbHash == stored.mbHash;
}

// The stamp table's columns in their stored order, as the statements that read it name them.
const char kStampColumns[] = "name, file, db_size, db_time, mb_size, mb_time, code_page, format, db_hash, mb_hash";

// Whether the stamp table of `schema` exists, and whether it is of the
// current format (with fingerprints).
struct StampTableShape {
  bool exists = false;
  bool current = false;
};
// table_info yields no rows for a table that does not exist, so `exists` stays false; column 1 of
// each row is a column's name.
StampTableShape ShapeOfStampTable(sqlite3* db, const QString& schema) {
  StampTableShape shape;
  Prepared columns(db, QStringLiteral("PRAGMA %1.table_info(%2)")
                           .arg(QuoteIdentifier(schema), QuoteIdentifier(QLatin1String(kStampTable))));
  while (columns.Step()) {
    shape.exists = true;
    shape.current = shape.current || columns.Text(1) == QLatin1String("db_hash");
  }
  return shape;
}

// The stamp of a row selected as kStampColumns.
Stamp StampOfRow(Prepared& row) {
  // Column 0 is the table name, which is the row's key and not part of the stamp; the fingerprints
  // are stored as signed 64-bit integers and cast back bit for bit.
  Stamp stamp;
  stamp.file = row.Text(1);
  stamp.dbSize = sqlite3_column_int64(*row, 2);
  stamp.dbTime = sqlite3_column_int64(*row, 3);
  stamp.mbSize = sqlite3_column_int64(*row, 4);
  stamp.mbTime = sqlite3_column_int64(*row, 5);
  stamp.codePage = sqlite3_column_int(*row, 6);
  stamp.format = sqlite3_column_int(*row, 7);
  stamp.dbHash = static_cast<quint64>(sqlite3_column_int64(*row, 8));
  stamp.mbHash = static_cast<quint64>(sqlite3_column_int64(*row, 9));
  return stamp;
}

// The stamp table of a cache schema, made when missing; one of an older
// format (without fingerprints) is dropped, so every table is read again.
void EnsureStampTable(sqlite3* db, const QString& schema, const QString& stamps) {
  // An old stamp table is dropped together with its rows, so every table of the schema counts as
  // never read and is read again.
  const StampTableShape shape = ShapeOfStampTable(db, schema);
  if (shape.exists && !shape.current) Exec(db, QStringLiteral("DROP TABLE %1").arg(stamps));
  if (shape.exists && shape.current) return;
  // The name column is NOCASE, so a table looked up in another case finds its row, and INSERT OR
  // REPLACE replaces it instead of adding a second one.
  Exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT PRIMARY KEY COLLATE NOCASE, file TEXT, "
                          "db_size INTEGER, db_time INTEGER, mb_size INTEGER, mb_time INTEGER, code_page INTEGER, "
                          "format INTEGER, db_hash INTEGER, mb_hash INTEGER)")
               .arg(stamps));
}

// A folder's key in the per-user cache folder: a hash of its canonical path.
QString FolderKey(const QString& folder) {
  // canonicalFilePath is empty for a path that does not exist, so the cleaned path is hashed then;
  // for an existing folder, paths through symlinks give the same key.
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  // The first 12 hex digits of the SHA-1, i.e. 48 bits.
  return QString::fromLatin1(QCryptographicHash::hash((canonical.isEmpty() ? QDir::cleanPath(folder) : canonical).toUtf8(),
                                                      QCryptographicHash::Sha1)
                                 .toHex()
                                 .left(12));
}

// The names of a folder's files (all but its folders) as its file system holds
// them. On POSIX they are bytes, which Qt's listing leaves out when they are
// not UTF-8. A FIFO or device stays listed, so that reading it is refused with
// its name and kind instead of the table seeming not to be there.
std::vector<QByteArray> FileNames(const QString& folder) {
  std::vector<QByteArray> names;
#ifdef Q_OS_UNIX
  const QByteArray native = QFile::encodeName(folder);
  // The directory stream is closed by closedir whatever way the function ends.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(native.constData()), &closedir);
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) {
    const QByteArray name(entry->d_name);
    struct stat info;
    // stat follows symlinks: a link to a file is listed, a link to a folder is not, a dangling
    // link fails stat and is left out, as are "." and "..", which are folders.
    if (stat((native + '/' + name).constData(), &info) == 0 && !S_ISDIR(info.st_mode)) names.push_back(name);
  }
#else
  // Elsewhere the names come from Qt as strings and are turned back into the system's bytes.
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
    names.push_back(QFile::encodeName(name));
#endif
  return names;
}

// Latin-1 turns bytes 0x80 to 0x9F into C1 control characters, so a name written in another code
// page usually shows one here.
bool HasControlCharacter(const QString& text) {
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control) return true;
  return false;
}

// A file name's bytes with those above ASCII as "\xE9", for messages.
QString EscapedName(const QByteArray& raw) {
  // E.g. the bytes of "caf", 0xE9 and ".db" give "caf\xE9.db"; a byte below 0x20 is written the
  // same way, e.g. a tab as "\x09".
  QString text;
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x80)
      text += QLatin1Char(c);
    else
      text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
  }
  return text;
}

// Makes `links`/`name` a link to the file `raw` of `folder` (kept when it
// points there already); false with the system's reason when it cannot.
bool LinkTo(const QString& folder, const QByteArray& raw, const QString& links, const QString& name, QString& reason) {
#ifdef Q_OS_UNIX
  // The links folder is made with its parents on first use.
  if (!QDir().mkpath(links)) {
    reason = QCoreApplication::translate("Paradox", "the folder %1 cannot be made").arg(links);
    return false;
  }
  // The target is absolute and keeps the name's raw bytes, so the link reaches the file whatever
  // the current folder and whatever the name's encoding.
  const QByteArray target = QFile::encodeName(QFileInfo(folder).absoluteFilePath()) + '/' + raw;
  const QByteArray link = QFile::encodeName(links + QLatin1Char('/') + name);
  char current[4096];
  // readlink writes no terminating zero; `length` bounds the comparison.
  const ssize_t length = readlink(link.constData(), current, sizeof current);
  if (length >= 0 && QByteArray(current, length) == target) return true;
  // A link pointing elsewhere is removed first, since symlink fails on an existing name; when none
  // exists the unlink fails harmlessly.
  unlink(link.constData());
  if (symlink(target.constData(), link.constData()) == 0) return true;
  // errno here is the one left by the failed symlink call.
  reason = QString::fromLocal8Bit(std::strerror(errno));
#else
  (void)folder, (void)raw, (void)links, (void)name;
  reason = QCoreApplication::translate("Paradox", "not supported here");
#endif
  return false;
}

// Removes the links of `links` that name no file of the folder any more.
void RemoveLinksBut(const QString& links, const QStringList& keep) {
  // Only symbolic links are removed, so a file of another kind in the links folder is never
  // deleted; `keep` holds the names linked in this pass.
  const QDir dir(links);
  if (!dir.exists()) return;
  for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
    if (entry.isSymLink() && !keep.contains(entry.fileName())) QFile::remove(entry.filePath());
}

}  // namespace

// These declared types keep Paradox's types readable in the schema; SQLite derives the column
// affinity from them by its own rules, e.g. an "A30" field becomes CHAR(30), of TEXT affinity.
QString ColumnType(const Field& field) {
  switch (field.type) {
    case FieldType::Alpha: return QStringLiteral("CHAR(%1)").arg(field.size);
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Short: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Money: return QStringLiteral("MONEY");
    case FieldType::Number: return QStringLiteral("FLOAT");
    case FieldType::Bcd: return QStringLiteral("NUMERIC(32,%1)").arg(field.decimals);
    case FieldType::Logical: return QStringLiteral("BOOLEAN");
    case FieldType::Memo:
    // The number in BLOB(...) is the field's leader size, its size less 10, e.g. 240 for a field
    // of 250 bytes.
    case FieldType::FormattedMemo: return QStringLiteral("BLOB(%1,1)").arg(field.LeaderSize());
    case FieldType::Blob:
    case FieldType::Ole:
    case FieldType::Graphic: return QStringLiteral("BLOB(%1,3)").arg(field.LeaderSize());
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::Timestamp: return QStringLiteral("TIMESTAMP");
    case FieldType::AutoIncrement: return QStringLiteral("AUTOINC");
    case FieldType::Bytes: return QStringLiteral("BYTES");
  }
  // Reached only for a type byte outside the enumerators, which gives an empty column type.
  return {};
}

// ImportTable opens no transaction itself; its callers wrap it (ImportFolder in BEGIN/COMMIT,
// Refresh in a Savepoint), so a failure after the DROP undoes the drop as well.
ImportResult ImportTable(sqlite3* db, const QString& schema, const QString& name, Table& source,
                         const std::function<void(qint64 rows)>& progress) {
  const std::vector<Field>& fields = source.fields();
  const QString qualified = QuoteIdentifier(schema) + QLatin1Char('.') + QuoteIdentifier(name);
  ImportResult result;
  result.fields = static_cast<int>(fields.size());
  if (source.header().needsRebuild)
    result.warnings.append(ParadoxTexts::tr("the table is marked as damaged; rebuild it in Paradox"));
  for (const Field& f : fields)
    if (f.type == FieldType::FormattedMemo)
      result.warnings.append(ParadoxTexts::tr("field %1 is a formatted memo; its text keeps Paradox's formatting codes").arg(f.name));

  // The index statements are taken before the DROP below, which removes the indexes with the
  // table.
  const QStringList indexes = IndexStatements(db, schema, name);
  QStringList columns;
  QStringList key;
  for (size_t i = 0; i < fields.size(); ++i) {
    columns.append(QuoteIdentifier(fields[i].name) + QLatin1Char(' ') + ColumnType(fields[i]));
    // The first keyFieldCount fields are the key, in field order, e.g. 2 gives PRIMARY KEY
    // ("code", "year").
    if (static_cast<int>(i) < source.header().keyFieldCount) key.append(QuoteIdentifier(fields[i].name));
  }
  if (!key.isEmpty()) columns.append(QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", "))));
  Exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified));
  Exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(qualified, columns.join(QStringLiteral(", "))));

  QStringList marks;
  for (size_t i = 0; i < fields.size(); ++i) marks.append(QStringLiteral("?"));
  // One placeholder per field; the values of each record are bound to them in field order.
  Prepared insert(db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(qualified, marks.join(QLatin1Char(','))));
  QByteArray buffer;
  source.ReadRecords([&](const std::vector<Value>& values) {
    // Placeholders count from 1, so value i binds to i + 1.
    for (size_t i = 0; i < values.size(); ++i) BindValue(*insert, static_cast<int>(i) + 1, values[i], buffer);
    if (sqlite3_step(*insert) != SQLITE_DONE) {
      const QString message = QString::fromUtf8(sqlite3_errmsg(db));
      // The low byte of an extended code is its primary code, so every kind of constraint failure,
      // a repeated primary key among them, is treated as a duplicate record.
      if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_CONSTRAINT)
        throw ParadoxError(ParadoxTexts::tr("The Paradox table %1 cannot be read: record %2 repeats the key of an "
                                          "earlier record (%3); rebuild the table in Paradox.")
                               .arg(source.name())
                               .arg(result.rows + 1)
                               .arg(message));
      throw DatabaseError(ParadoxTexts::tr("Writing the rows of %1 into %2 failed: %3.").arg(source.name(), name, message));
    }
    // Resetting makes the statement runnable again; the old bindings stay but every one is
    // replaced on the next record.
    sqlite3_reset(*insert);
    ++result.rows;
    // Progress comes every 4096 rows, e.g. at 4096 and 8192 for 10000 rows, with a last call for
    // all rows after the loop.
    if (progress && result.rows % 4096 == 0) progress(result.rows);
  });
  // The indexes are made after the rows are in, so a UNIQUE index that the new rows break fails
  // here and the caller's transaction undoes the whole table.
  for (const QString& index : indexes) Exec(db, index);
  if (progress) progress(result.rows);
  return result;
}

// ---- folder ---------------------------------------------------------------------------

Folder::Folder(const QString& path, int codePage) : m_path(QDir::cleanPath(path)) {
  // The links are kept per folder and per code page, so names decoded in different code pages
  // never share a links folder.
  const QString links =
      UserCacheDir() + QStringLiteral("/paradox/names/%1-%2").arg(FolderKey(m_path)).arg(codePage);
  QStringList linked;
  for (const QByteArray& raw : FileNames(m_path)) {
    // The test is on raw bytes, without regard to case; a file named only ".db" has no table name
    // and is skipped.
    const bool table = raw.toLower().endsWith(".db") && raw.size() > 3;
    // .MB files go through the same decoding, so one with an unreadable name also gets a link and
    // is found beside its linked .DB.
    if (!table && !raw.toLower().endsWith(".mb")) continue;
    // A new decoder for each name, so an error in one name does not mark the next.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString name = utf8.decode(raw);
    QString file = m_path + QLatin1Char('/') + name;
    if (utf8.hasError()) {
      // The folder's code page, else Latin-1; a control character is no letter of a name.
      QString reason;
      // Latin-1 decodes every byte, so with no code page a name fails only when it shows a control
      // character.
      if (codePage == 0) {
        name = QString::fromLatin1(raw);
        if (HasControlCharacter(name))
          reason = QCoreApplication::translate("Paradox", "its name is neither UTF-8 nor Latin-1; name the folder's code page");
      } else if (!DecodeCodePage(raw, codePage, name) || HasControlCharacter(name)) {
        reason = QCoreApplication::translate("Paradox", "its name cannot be read in code page %1").arg(codePage);
      }
      if (reason.isEmpty() && !LinkTo(m_path, raw, links, name, reason))
        reason = QCoreApplication::translate("Paradox", "no link of a readable name can be made for it (%1)").arg(reason);
      if (!reason.isEmpty()) {
        // Only tables are reported; a .MB whose name cannot be read is skipped without a word.
        if (table) m_unreadable.push_back({m_path + QLatin1Char('/') + EscapedName(raw), reason});
        continue;
      }
      file = links + QLatin1Char('/') + name;
      linked.append(name);
    }
    // The key is the name without its three-character extension, upper-cased: "Clients.db" and
    // "CLIENTS.DB" both land under "CLIENTS", and that collision is reported by TableFile.
    if (table) m_files[name.left(name.size() - 3).toUpper()].push_back({name, file});
  }
  // Links made for names no longer in the folder are removed, so the links folder never keeps a
  // table that is gone.
  RemoveLinksBut(links, linked);
}

QString Folder::TableFile(const QString& name) const {
  // E.g. " clients.DB " and "Clients" both look up "CLIENTS"; an unknown name gives an empty path.
  QString table = name.trimmed();
  if (table.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) table.chop(3);
  const auto it = m_files.find(table.toUpper());
  if (it == m_files.end()) return {};
  // Files that differ only in case cannot be told apart by the caller's name, so asking for either
  // is an error that names them all in sorted order.
  if (it->second.size() > 1) {
    QStringList names;
    for (const Entry& entry : it->second) names.append(entry.name);
    names.sort();
    throw ParadoxError(ParadoxTexts::tr("The Paradox folder %1 holds %2, which differ only in case; keep one of them.")
                           .arg(m_path, names.join(ParadoxTexts::tr(" and "))));
  }
  return it->second.front().path;
}

QStringList Folder::TableNames() const {
  QStringList names;
  // One name per key, taken from the first file under that key, with its own spelling and without
  // its extension.
  for (const auto& [key, files] : m_files) names.append(QFileInfo(files.front().name).completeBaseName());
  return names;
}

// ---- folder conversion ----------------------------------------------------------------

std::vector<TableImport> ImportFolder(const QString& folderPath, const QString& target, int codePage, bool replace,
                                      const FolderProgress& progress) {
  if (!QFileInfo(folderPath).isDir())
    throw DatabaseError(ParadoxTexts::tr("The Paradox folder %1 does not exist.").arg(folderPath));
  // The folder being read is kept like any alias's: a new file there would be a
  // table of it (or the case twin of one).
  const ProtectedPathScope source(
      {folderPath, QCoreApplication::translate("hyd::ParadoxImport", "the Paradox folder being converted"), true});
  QString finalPath;  // a symlink is written through to the file it names
  try {
    finalPath = WriteTargetPath(QFileInfo(target).absoluteFilePath(),
                                QCoreApplication::translate("hyd::ParadoxImport", "the converted database"));
  } catch (const Error& e) {
    // The error of the write target check is passed on as a DatabaseError with the same message.
    throw DatabaseError(e.Message());
  }
  const QFileInfo targetInfo(target);
  // `replace` only decides whether an existing target may be overwritten; the rename at the end
  // does the overwriting.
  if (targetInfo.exists() && !replace)
    throw DatabaseError(ParadoxTexts::tr("%1 exists already; it is left as it is (--force replaces it).").arg(target));
  if (!targetInfo.absoluteDir().exists())
    throw DatabaseError(ParadoxTexts::tr("The folder of %1 does not exist.").arg(target));
  // The database is built in a ".part" file beside the final one; a leftover one from an earlier
  // run is removed first.
  const QString part = finalPath + QStringLiteral(".part");
  QFile::remove(part);

  const Folder folder(folderPath, codePage);
  const QStringList names = folder.TableNames();
  std::vector<TableImport> imports;
  // Tables whose names could not be read come first in the result, each with an error and no rows.
  for (const Folder::Unreadable& unreadable : folder.UnreadableFiles()) {
    TableImport import;
    import.file = unreadable.file;
    import.table = QFileInfo(unreadable.file).completeBaseName();
    import.error = QCoreApplication::translate("Paradox", "%1 is left out: %2.").arg(unreadable.file, unreadable.reason);
    imports.push_back(import);
  }
  sqlite3* db = nullptr;
  // sqlite3_close accepts a null handle, so this can run whether or not opening succeeded, and
  // twice.
  auto close = [&] {
    sqlite3_close(db);
    db = nullptr;
  };
  try {
    if (sqlite3_open_v2(part.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      RaiseSqlite(db, ParadoxTexts::tr("The database %1 cannot be created").arg(part));
    // A new file that is renamed into place only when complete needs no
    // journal on disk; one in memory still undoes a table that fails halfway.
    Exec(db, QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF"));
    // Each table is read in its own transaction, so one table that fails leaves the tables before
    // it in place.
    for (int i = 0; i < names.size(); ++i) {
      TableImport import;
      import.table = names.at(i);
      try {
        import.file = folder.TableFile(import.table);
        paradox::TableFile file(import.file, codePage);
        const qint64 records = file.table().header().recordCount;
        // Each table first reports 0 of its header's record count, before any row is read.
        if (progress) progress(i + 1, static_cast<int>(names.size()), import.table, 0, records);
        Exec(db, QStringLiteral("BEGIN"));
        try {
          import.result = ImportTable(db, QStringLiteral("main"), import.table, file.table(), [&](qint64 rows) {
            if (progress) progress(i + 1, static_cast<int>(names.size()), import.table, rows, records);
          });
          Exec(db, QStringLiteral("COMMIT"));
        } catch (...) {
          // The table's partial rows are rolled back before the exception goes on to be sorted
          // below.
          sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
          throw;
        }
      } catch (const NotParadoxTableError& e) {
        import.error = e.Message();
        import.notATable = true;
      } catch (const ParadoxError& e) {
        import.error = e.Message();
      }
      // Every table gets an entry, with its error when it failed; a failure other than a
      // ParadoxError ends the whole conversion in the outer handler.
      imports.push_back(import);
    }
    // The connection is closed before the rename, so every write has reached the file.
    close();
  } catch (...) {
    close();
    // Any failure outside a single table removes the half-built file, so the target is never left
    // incomplete.
    QFile::remove(part);
    throw;
  }
  // On POSIX, rename replaces an existing target in one step, so readers see either the old
  // database or the complete new one.
  if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(finalPath).constData()) != 0) {
    QFile::remove(part);
    throw DatabaseError(ParadoxTexts::tr("The database %1 cannot be put in place.").arg(finalPath));
  }
  return imports;
}

// ---- cache ----------------------------------------------------------------------------

FolderCache::FolderCache(const QString& alias, const QString& folder, int codePage,
                         const std::map<QString, int>& tableCodePages)
    : m_alias(alias), m_folder(folder, codePage), m_codePage(codePage), m_tableCodePages(tableCodePages) {}

int FolderCache::CodePageOf(const QString& table) const {
  // Table names are looked up in upper case, so the overrides must be keyed by upper-case names to
  // be found; any other table takes the folder's code page.
  const auto it = m_tableCodePages.find(table.toUpper());
  return it == m_tableCodePages.end() ? m_codePage : it->second;
}

int FolderCache::TablesRead() { return g_tablesRead; }

void FolderCache::SetAfterReadHook(std::function<void(const QString& dbPath)> hook) { g_afterReadHook = std::move(hook); }

// Characters other than ASCII letters, digits, '-' and '_' become '_', e.g. alias "Ma base" gives
// "Ma_base-" followed by the folder's key and ".db"; the key keeps one alias for two folders in
// two files.
QString FolderCache::CacheFile(const QString& alias, const QString& folder) {
  QString safe = alias;
  for (QChar& c : safe)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
  return UserCacheDir() + QStringLiteral("/paradox/%1-%2.db").arg(safe, FolderKey(folder));
}

// True when the schema holds a copy of the table afterwards, whether fresh or just read; false
// when the folder has no such table, in which case any old copy and its stamp are removed.
bool FolderCache::Refresh(sqlite3* db, const QString& schema, const QString& name) {
  const QString stamps = QuoteIdentifier(schema) + QLatin1Char('.') + QuoteIdentifier(QLatin1String(kStampTable));
  EnsureStampTable(db, schema, stamps);
  const QString path = m_folder.TableFile(name);
  QString table = name.trimmed();
  if (table.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) table.chop(3);
  // Kept under the file's own spelling: SQLite folds the case of ASCII letters only.
  if (!path.isEmpty()) table = QFileInfo(path).completeBaseName();
  const int codePage = CodePageOf(table);

  Stamp stored;
  bool haveStored = false;
  {
    Prepared select(db, QStringLiteral("SELECT %1 FROM %2 WHERE name = ?1").arg(QLatin1String(kStampColumns), stamps));
    const QByteArray key = table.toUtf8();
    sqlite3_bind_text(*select, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (select.Step()) {
      haveStored = true;
      // The stored row may spell the name in another case, since its key is NOCASE; that spelling
      // is the one `forget` must drop.
      table = select.Text(0);
      stored = StampOfRow(select);
    }
  }

  // The copy and its stamp go under one savepoint, so either both are removed or neither.
  auto forget = [&] {
    Savepoint savepoint(db);
    Exec(db, QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(QuoteIdentifier(schema), QuoteIdentifier(table)));
    Prepared remove(db, QStringLiteral("DELETE FROM %1 WHERE name = ?1").arg(stamps));
    const QByteArray key = table.toUtf8();
    sqlite3_bind_text(*remove, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    remove.Step();
    savepoint.Release();
  };
  if (path.isEmpty()) {
    if (haveStored) forget();
    return false;
  }
  // The new copy and its stamp take the file's spelling again, whatever the stored row held.
  table = QFileInfo(path).completeBaseName();
  // Unchanged content is not read again, whatever its times say; changed content always is.
  if (haveStored && stored.SameShape(StampOf(path, codePage, false))) {
    if (FreshByContent(stored, StampOf(path, codePage, true))) return true;
  }

  // Each attempt is under its own savepoint, so an attempt left by `continue` or a throw is rolled
  // back when the savepoint goes out of scope.
  for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
    if (attempt > 1) QThread::msleep(kAttemptPauseMs);
    // Stamped with fingerprints before reading, so the stamp stored below describes exactly the
    // bytes that were read.
    const Stamp before = StampOf(path, codePage, true);
    Savepoint savepoint(db);
    try {
      paradox::TableFile file(path, codePage);
      ImportTable(db, schema, table, file.table());
    } catch (const ParadoxError&) {
      // A table caught in the middle of a save looks damaged; only one that
      // stays the same while it fails is.
      if (g_afterReadHook) g_afterReadHook(path);
      // Files that stayed the same through a failed read are really damaged and the error is
      // passed on; files that changed are tried again.
      if (StampOf(path, codePage, true) == before) throw;
      continue;
    }
    if (g_afterReadHook) g_afterReadHook(path);
    // A read that succeeded while the files changed may mix two saves, so it is discarded and
    // tried again.
    if (!(StampOf(path, codePage, true) == before)) continue;
    Prepared save(db, QStringLiteral("INSERT OR REPLACE INTO %1 VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)").arg(stamps));
    const QByteArray key = table.toUtf8();
    const QByteArray file = before.file.toUtf8();
    sqlite3_bind_text(*save, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(*save, 2, file.constData(), static_cast<int>(file.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(*save, 3, before.dbSize);
    sqlite3_bind_int64(*save, 4, before.dbTime);
    sqlite3_bind_int64(*save, 5, before.mbSize);
    sqlite3_bind_int64(*save, 6, before.mbTime);
    sqlite3_bind_int(*save, 7, before.codePage);
    sqlite3_bind_int(*save, 8, before.format);
    sqlite3_bind_int64(*save, 9, static_cast<sqlite3_int64>(before.dbHash));
    sqlite3_bind_int64(*save, 10, static_cast<sqlite3_int64>(before.mbHash));
    // INSERT OR REPLACE keeps one stamp row per table; the NOCASE key replaces a row of another
    // spelling too.
    save.Step();
    savepoint.Release();
    ++g_tablesRead;
    return true;
  }
  // Reached only when every attempt saw the files change, whether the read failed or not.
  throw ParadoxError(ParadoxTexts::tr("The Paradox table %1 of alias %2 kept changing while it was read (%3 attempts); "
                                    "the billing program may be saving it. Try again when it is idle.")
                         .arg(path, m_alias)
                         .arg(kReadAttempts));
}

CacheState FolderCache::State(const QString& cacheFile, const Folder& folder, int codePage) {
  CacheState state;
  state.file = cacheFile;
  state.exists = QFileInfo(cacheFile).isFile();
  // Keyed by upper-case names, matching the stamp table's NOCASE lookups.
  std::map<QString, Stamp> stored;  // upper-case table name -> stamp of its copy
  if (state.exists) {
    sqlite3* db = nullptr;
    // The cache is opened read-only, so asking for its state never writes it; the closer below
    // closes the handle even when opening failed.
    const int rc = sqlite3_open_v2(cacheFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, sqlite3_close);
    if (rc != SQLITE_OK) RaiseSqlite(db, ParadoxTexts::tr("The cache %1 cannot be opened").arg(cacheFile));
    // A stamp table of an older format (without fingerprints) counts as none:
    // the next use reads every table again.
    if (ShapeOfStampTable(db, QStringLiteral("main")).current) {
      Prepared select(db, QStringLiteral("SELECT %1 FROM %2")
                              .arg(QLatin1String(kStampColumns), QuoteIdentifier(QLatin1String(kStampTable))));
      while (select.Step()) stored[select.Text(0).toUpper()] = StampOfRow(select);
    }
  }
  // Each table of the folder is absent (no stamp), fresh (same shape and same fingerprints with
  // the given code page) or stale; checking freshness hashes the table's files, and a table with
  // case twins throws from TableFile.
  for (const QString& table : folder.TableNames()) {
    const auto it = stored.find(table.toUpper());
    if (it == stored.end())
      state.absent.append(table);
    else if (const QString file = folder.TableFile(table); it->second.SameShape(StampOf(file, codePage, false)) &&
                                                           FreshByContent(it->second, StampOf(file, codePage, true)))
      state.fresh.append(table);
    else
      state.stale.append(table);
  }
  return state;
}

}  // namespace hyd::paradox
