// File operations of the script commands: attribute test, folder test and the
// deletion of a folder's files.
#include "fileops.h"

#include "foundation/errors.h"
#include "foundation/platformpaths.h"
#include "foundation/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace hyd {

namespace {

bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

}  // namespace

// The bits come from QFileInfo alone, so faSysFile and faVolumeID are never set. For example, a
// writable file "/home/u/.profile" gives faHidden | faArchive = 34.
std::uint16_t FileAttributes(const QString& path) {
  if (path.isEmpty()) return 0;
  const QFileInfo info(NativePath(path));
  if (!info.exists()) return 0;
  std::uint16_t bits = 0;
  if (!info.isWritable()) bits |= faReadOnly;
  if (info.fileName().startsWith(QLatin1Char('.'))) bits |= faHidden;
  if (info.isDir())
    bits |= faDirectory;
  else
    bits |= faArchive;
  return bits;
}

bool HasAttributes(const QString& path, std::uint16_t mask) {
  if (path.isEmpty()) return false;
  // The existence test comes first because a mask of 0 would otherwise pass for a missing path,
  // since 0 & 0 == 0.
  if (!QFileInfo::exists(NativePath(path))) return false;
  return (FileAttributes(path) & mask) == mask;
}

bool DirectoryExistsAt(const QString& path) {
  QString p = path;
  if (!p.isEmpty() && IsSeparator(p.back())) p.chop(1);
  if (p.isEmpty()) return false;
  return QFileInfo(NativePath(p)).isDir();
}

namespace {

QString Canonical(const QString& folder) {
  // canonicalFilePath gives an empty text for a path that does not exist, so callers read "" as
  // "no such folder".
  return folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
}

// Why the resolved folder `folder` must not be emptied, or "" when it may be.
QString ProtectedFolderReason(const QString& folder, const QStringList& programFolders) {
  // The folder is refused when it is itself the root of the mounted file system holding it.
  if (QStorageInfo(folder).rootPath() == folder) return FileTexts::tr("the root of a file system");
  const QString home = Canonical(QDir::homePath());
  if (folder == home) return FileTexts::tr("the home folder");
  // The added "/" keeps prefixes honest: with home "/home/u", the folder "/home" is refused, while
  // "/ho" is not taken as lying above it.
  if (!home.isEmpty() && home.startsWith(folder + QLatin1Char('/'))) return FileTexts::tr("a folder above the home folder");
  for (const QString& program : programFolders) {
    QString native;
    try {
      native = NativePath(program);
    } catch (const PathError&) {
      // A program folder on an unmapped drive is skipped instead of failing the whole check.
      continue;
    }
    if (folder == Canonical(native)) return FileTexts::tr("the program's own folder");
  }
  return {};
}

}  // namespace

QString FolderToEmpty(const QString& path, const QStringList& programFolders) {
  auto refuse = [&](const QString& resolved, const QString& reason) {
    // The resolved name is added in parentheses only when it differs from what the script wrote.
    const QString shown = resolved.isEmpty() || resolved == path ? QString() : QStringLiteral(" (%1)").arg(resolved);
    throw Error(FileTexts::tr("DELETE FILES ON DIR refuses to empty \"%1\"%2: it is %3.").arg(path, shown, reason));
  };
  QString p = path.trimmed();
  if (p.isEmpty()) refuse(QString(), FileTexts::tr("an empty name"));
  while (p.size() > 1 && IsSeparator(p.back())) p.chop(1);
  // A PathError from an unmapped drive is not caught here and reaches the caller.
  const QString native = NativePath(p);
  if (QFileInfo(native).isRelative()) refuse(QString(), FileTexts::tr("a relative name; write the whole path"));
  const QString folder = Canonical(native);
  // A missing path, or one that is not a folder, gives "", and DeleteFilesInDir then deletes
  // nothing.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
  const QString reason = ProtectedFolderReason(folder, programFolders);
  if (!reason.isEmpty()) refuse(folder, reason);
  return folder;
}

int DeleteFilesInDir(const QString& path, const QStringList& programFolders) {
  const QString folder = FolderToEmpty(path, programFolders);
  if (folder.isEmpty()) return 0;
  const QDir dir(folder);

  QStringList collected;
  const QStringList entries =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : entries) {
    const QString upper = name.toUpper();
    // The test looks anywhere in the name, so "RUN.BATCH.TXT" and "X.PIFF" are kept as well as
    // "GO.BAT".
    if (upper.contains(QLatin1String(".BAT")) || upper.contains(QLatin1String(".PIF"))) continue;
    collected << name;
  }

  int deleted = 0;
  // Names are collected in full before the first deletion, so removing entries never disturbs the
  // listing.
  for (const QString& name : collected) {
    const QString full = dir.filePath(name);
    // Sub-folders (also when reached through a link) are never removed.
    if (QFileInfo(full).isDir()) continue;
    // A failed removal is not reported; only successful ones are counted.
    if (QFile::remove(full)) ++deleted;
  }
  return deleted;
}

}  // namespace hyd
