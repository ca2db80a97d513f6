// The write-target rule: symlinks followed, anything but a regular file refused.
#include "writetarget.h"

#include "errors.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace hyd {

namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit for a path

// What a file that is not a regular one is, in words.
QString KindOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("not a regular file");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("a device");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("a FIFO (named pipe)");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("a socket");
  if (S_ISDIR(st.st_mode)) return QStringLiteral("a folder");
  return QStringLiteral("not a regular file");
}

}  // namespace

QString WriteTargetPath(const QString& nativePath) {
  QFileInfo info(nativePath);
  for (int links = 0; info.isSymLink(); ++links) {
    if (links == kMostLinks)
      throw Error(QStringLiteral("%1 is a chain of links that does not end; nothing was written.").arg(nativePath));
    info.setFile(info.symLinkTarget());
  }
  const QString path = info.filePath();
  if (info.exists() && !info.isFile()) {
    const QString through = path == nativePath ? QString() : QStringLiteral(" (reached through the link %1)").arg(nativePath);
    throw Error(QStringLiteral("%1%2 is %3, not a regular file; nothing was written to it.")
                    .arg(path, through, KindOf(path)));
  }
  return path;
}

}  // namespace hyd
