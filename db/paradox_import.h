// Paradox tables in SQLite: the column type a Paradox field becomes (the type
// texts of structure templates, so a table copied through a template has the
// same structure again), the import of one table into a SQLite database, and
// the folder of a Paradox alias with its cache: a SQLite database that holds
// the folder's tables and reads a table again only when its files' content
// changes.
#pragma once

#include "paradox.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

struct sqlite3;

namespace hyd::paradox {

// "CHAR(10)", "DATE", "SMALLINT", "INTEGER", "MONEY", "FLOAT", "NUMERIC(32,2)",
// "BOOLEAN", "BLOB(240,1)" (memo), "BLOB(0,3)" (binary), "TIME", "TIMESTAMP",
// "AUTOINC", "BYTES".
QString ColumnType(const Field& field);

struct ImportResult {
  qint64 rows = 0;
  int fields = 0;
  QStringList warnings;
};

// Creates table `name` in `schema` ("main" or an attached database) of `db`,
// replacing a table of that name and keeping the indexes it had, and fills it
// with the records of `source`; the key fields become the primary key. The
// caller brackets it in a transaction or savepoint. `progress` is told the
// rows read so far now and then. ParadoxError or DatabaseError on failure.
ImportResult ImportTable(sqlite3* db, const QString& schema, const QString& name, Table& source,
                         const std::function<void(qint64 rows)>& progress = {});

// One table of a folder conversion: what was written, or why it was not.
struct TableImport {
  QString table;
  QString file;
  ImportResult result;
  QString error;           // "" when the table was converted
  bool notATable = false;  // the file is no Paradox table (error says what it is): skipped, not failed
};

// Progress of a folder conversion: the table being read (1-based of `tables`)
// and its records so far of `records`.
using FolderProgress = std::function<void(int table, int tables, const QString& name, qint64 rows, qint64 records)>;

// Converts every table of `folder` into the new SQLite database `target`
// (built beside it and renamed over it at the end; an existing target is
// replaced only with `replace`, and never when it is not a regular file).
// A table that cannot be read, and a file whose name cannot be read in the
// code page, is reported with its error and left out; a file that is no
// Paradox table is reported as such (notATable).
std::vector<TableImport> ImportFolder(const QString& folder, const QString& target, int codePage, bool replace,
                                      const FolderProgress& progress = {});

// The .DB files of a folder, found by table name without regard to case (of
// every letter, not only ASCII). A file name that is not UTF-8, as an
// unpacked Windows archive leaves it ("cong\xE9.db"), is read in the folder's
// code page (Latin-1 when none is set) and reached through a link of that
// name in the per-user cache folder, its .MB likewise; a name the code page
// cannot read is listed in UnreadableFiles().
class Folder {
 public:
  struct Unreadable {
    QString file;    // its path, the bytes above ASCII as "\xE9"
    QString reason;
  };

  explicit Folder(const QString& path, int codePage = 0);
  const QString& path() const { return m_path; }
  // The file of table `name` ("PROSALDO", "prosaldo.db"), "" when there is
  // none; ParadoxError when two files differ only in the case of their names.
  QString TableFile(const QString& name) const;
  // The table names (file names without ".DB"), sorted.
  QStringList TableNames() const;
  // .DB files left out because their names cannot be read.
  const std::vector<Unreadable>& UnreadableFiles() const { return m_unreadable; }

 private:
  struct Entry {
    QString name;  // as read
    QString path;  // a path that opens it
  };
  QString m_path;
  std::map<QString, std::vector<Entry>> m_files;  // upper-case table name -> files
  std::vector<Unreadable> m_unreadable;
};

// How the cache of a folder stands against the folder's files, told without
// reading or changing anything.
struct CacheState {
  QString file;         // the cache database
  bool exists = false;  // false: the first use reads every table it needs
  QStringList fresh;    // tables whose copy matches their files
  QStringList stale;    // tables whose files changed since their copy was made (read again at the next use)
  QStringList absent;   // tables of the folder without a copy yet
};

// The tables of one Paradox folder kept in a SQLite database: Refresh reads a
// table when the database has no copy of it, when the content of its .DB or
// .MB changed since its copy was made (the size tells at once; same sizes are
// told apart by a fingerprint of the bytes, never by the modification time
// alone), or when the code page asked for is another. A table that changes
// while it is read is read again; one that keeps changing is an error.
class FolderCache {
 public:
  // `alias` names the cache in messages; `codePage` overrides the tables' own
  // (0: theirs), `tableCodePages` (upper-case table name -> code page) that for single tables.
  FolderCache(const QString& alias, const QString& folder, int codePage,
              const std::map<QString, int>& tableCodePages = {});

  // The per-user cache database of an alias and its folder.
  static QString CacheFile(const QString& alias, const QString& folder);

  const Folder& folder() const { return m_folder; }

  // How `cacheFile` stands against the tables of `folder` read with
  // `codePage` (0: their own). DatabaseError when the cache cannot be read.
  static CacheState State(const QString& cacheFile, const Folder& folder, int codePage);

  // Brings table `name` of `schema` in `db` up to date. Returns false when the
  // folder holds no such table (a copy left from a removed file is dropped).
  bool Refresh(sqlite3* db, const QString& schema, const QString& name);

  // Tables read into any cache by this process (tests).
  static int TablesRead();
  // Called after each reading of a table, before its files are compared with
  // their state before the reading (tests change a file there).
  static void SetAfterReadHook(std::function<void(const QString& dbPath)> hook);

 private:
  int CodePageOf(const QString& table) const;

  QString m_alias;
  Folder m_folder;
  int m_codePage;
  std::map<QString, int> m_tableCodePages;
};

}  // namespace hyd::paradox
