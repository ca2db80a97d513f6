// File operations of the script commands: attribute test, folder test and the
// deletion of a folder's files.
#include "fileops.h"

#include "foundation/platformpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace hyd {

namespace {

bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

}  // namespace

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
  if (!QFileInfo::exists(NativePath(path))) return false;
  return (FileAttributes(path) & mask) == mask;
}

bool DirectoryExistsAt(const QString& path) {
  QString p = path;
  if (!p.isEmpty() && IsSeparator(p.back())) p.chop(1);
  if (p.isEmpty()) return false;
  return QFileInfo(NativePath(p)).isDir();
}

int DeleteFilesInDir(const QString& path) {
  QString p = path;
  while (!p.isEmpty() && IsSeparator(p.back())) p.chop(1);
  // An empty text would name the root folder; it names nothing here.
  if (p.isEmpty()) return 0;
  const QString folder = NativePath(p + QLatin1Char('\\'));
  const QDir dir(folder);
  if (!dir.exists()) return 0;

  QStringList collected;
  const QStringList entries =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : entries) {
    const QString upper = name.toUpper();
    if (upper.contains(QLatin1String(".BAT")) || upper.contains(QLatin1String(".PIF"))) continue;
    collected << name;
  }

  int deleted = 0;
  for (const QString& name : collected) {
    const QString full = dir.filePath(name);
    // Sub-folders (also when reached through a link) are never removed.
    if (QFileInfo(full).isDir()) continue;
    if (QFile::remove(full)) ++deleted;
  }
  return deleted;
}

}  // namespace hyd
