// File operations of the script commands: the attribute test of the copy
// dialog, the folder test and the "empty a folder" operation. Paths are taken
// as scripts write them and pass through NativePath.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace hyd {

// Attribute bits as the copy dialog tests them.
enum FileAttribute : std::uint16_t {
  faReadOnly = 1,
  faHidden = 2,
  faSysFile = 4,
  faVolumeID = 8,
  faDirectory = 16,
  faArchive = 32,
};

// The attribute bits that hold for an existing entry: read-only when it cannot
// be written, hidden for a name beginning with ".", directory for a folder,
// archive for an ordinary file. A path that does not exist has no bits at all
// (the caller decides what a missing destination is; see VTCopyJob).
std::uint16_t FileAttributes(const QString& path);

// True when every bit of `mask` is set in the attributes of `path`. False for a
// path that does not exist, whatever the mask.
bool HasAttributes(const QString& path, std::uint16_t mask);

// True when a folder exists at `path`; one trailing "\" (or "/") is ignored.
bool DirectoryExistsAt(const QString& path);

// Deletes every entry of the folder whose upper-cased name holds neither ".BAT"
// nor ".PIF". Sub-folders stay (it never descends); an entry that cannot be
// deleted is left and the next one is tried. A missing folder deletes nothing.
// Returns the number of entries deleted.
//
// The folder is resolved first ("." and ".." removed, links followed). Throws
// Error naming the folder as written and as resolved, deleting nothing, for an
// empty or relative name, the root of a file system, the home folder or any
// folder above it, and the folders in `programFolders` (the program's own).
int DeleteFilesInDir(const QString& path, const QStringList& programFolders = {});

// The resolving and refusing step of DeleteFilesInDir alone: the folder it
// would empty, "" when there is none at `path`.
QString FolderToEmpty(const QString& path, const QStringList& programFolders = {});

}  // namespace hyd
