#include "userfolders.h"

#include <QStandardPaths>

namespace hyd {

namespace {
const QString kProgramFolderName = QStringLiteral("/hyd_to_ledgra");
}  // namespace

QString UserDataDir() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kProgramFolderName;
}

QString UserCacheDir() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + kProgramFolderName;
}

QStringList ScriptFolders(const QString& programDir) {
  QString beside = programDir;
  if (!beside.endsWith(QLatin1Char('/')) && !beside.endsWith(QLatin1Char('\\'))) beside += QLatin1Char('/');
  return {UserDataDir() + QLatin1Char('/'), beside};
}

}  // namespace hyd
