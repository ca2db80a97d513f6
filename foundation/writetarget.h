// The write guard: the one check that every file the program writes passes
// first (the export file and its copies, the trace, the converted database of
// an import, COPY's copies, pages, folders and images of a site, the
// generation log, the scratch lock, the Paradox cache, a new database file).
//
// - A symlink is followed to the file it names (the link stays, the file
//   behind it is written); a target that exists and is not a regular file
//   (device, FIFO, socket, folder) is refused before anything opens it.
// - A target that is a protected file, or lies inside a protected folder, is
//   refused with an error naming both. Protected are the files the program
//   must keep: every alias's database file with its SQLite journals, the
//   scratch locks, the Paradox caches, everything inside a Paradox folder, and
//   what other parts register (an export journal). The database layer
//   registers its own as a source that is asked at every check, so aliases
//   loaded later are covered too.
// - Identity is the file itself: device and inode where it exists (hard links
//   and symlinks are seen through), the resolved path (folders' links
//   followed, "." and ".." removed) where it does not exist yet. The
//   same-file rule between aliases uses the same identity.
//
// Files the program reads that a person or the data names (alias files,
// scripts, tables) pass RequireRegularFile first: a FIFO would block forever.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace hyd {

// The identity of the file `path` names (links followed): "dev:inode" when it
// exists, else "path:" + its resolved absolute path. Equal keys, same file.
QString FileIdentityKey(const QString& path);
bool SameFile(const QString& a, const QString& b);

// The absolute path as the system resolves it: its longest existing part with
// every link followed and "." and ".." removed (realpath), the part that does
// not exist yet as written.
QString ResolvedPath(const QString& path);

// True when `path` lies inside `folder`, at any depth; folders are compared by
// their identity, so links to them are seen through.
bool IsInsideFolder(const QString& path, const QString& folder);

// A file, or a folder with everything inside it, that no output may land on.
struct ProtectedPath {
  QString path;
  QString role;  // for messages: "the database file of alias HYD"
  bool folder = false;
};

// A source of protected paths, asked at every check (the database layer lists
// its aliases' files). Sources stay for the life of the process.
using ProtectedPathSource = std::function<QList<ProtectedPath>()>;
void AddProtectedPathSource(ProtectedPathSource source);

// One more protected path while the object lives (the folder an import reads,
// an export journal while it is open).
class ProtectedPathScope {
 public:
  explicit ProtectedPathScope(ProtectedPath path);
  ~ProtectedPathScope();
  ProtectedPathScope(const ProtectedPathScope&) = delete;
  ProtectedPathScope& operator=(const ProtectedPathScope&) = delete;

 private:
  int m_id;
};

// Every protected path known now (sources asked), for tests and messages.
QList<ProtectedPath> ProtectedPaths();

// The path to write for `nativePath`: the path itself, or for a symlink (also
// a chain of them, also one naming a file not yet there) the file it names.
// Throws Error naming the path (and `what` it is, e.g. "the export file") when
// it names a device, a FIFO, a socket or a folder, or a chain of links that
// never ends; and naming both files when it is a protected file or lies
// inside a protected folder. `ownFile` is the one protected file this writer
// exists to write (the scratch lock its lock, the cache its cache, a new
// database its alias's file): that one is allowed.
QString WriteTargetPath(const QString& nativePath, const QString& what = {}, const QString& ownFile = {});

// The same check for a folder made for outputs (a site's level folder): Error
// when it is a protected path or lies inside a protected folder, or exists and
// is not a folder.
void CheckOutputFolder(const QString& nativePath, const QString& what = {});

// Before a file is read: Error naming it (and `what` it is) when `path`, links
// followed, exists and is not a regular file. A missing file passes (its
// reader reports it as missing).
void RequireRegularFile(const QString& path, const QString& what = {});

}  // namespace hyd
