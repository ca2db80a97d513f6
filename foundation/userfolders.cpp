/*
 * Finds the per-user folders under the XDG base folders, adding the program's own folder name. A
 * folder counts as available only when its XDG variable holds an absolute path or a home folder
 * exists. UserDataDir and UserCacheDir throw otherwise. ScriptFolders then falls back to the
 * program's folder alone.
 */
#include "userfolders.h"

#include "errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace hyd {

namespace {
const QString kProgramFolderName = QStringLiteral("/hyd_to_ledgra");
}  // namespace

QString HomeFolder() {
  const QString home = qEnvironmentVariable("HOME");
  // A HOME that is blank or only spaces counts as no home.
  if (home.trimmed().isEmpty()) return {};
  const QString clean = QDir::cleanPath(home);
  // A HOME that cleans to the root, such as "//", also counts as no home.
  return clean == QLatin1String("/") ? QString() : clean;
}

bool HasXdgBase(const char* variable) {
  // A relative value in the variable is ignored.
  return QDir::isAbsolutePath(qEnvironmentVariable(variable)) || !HomeFolder().isEmpty();
}

namespace {

// Without a home folder and the variable, no per-user folder is guessed.
void RequireXdgBase(const char* variable) {
  if (HasXdgBase(variable)) return;
  throw Error(QCoreApplication::translate("hyd::UserFolders",
                                          "There is no per-user folder for the program's files: this process has no "
                                          "home folder (HOME is not set) and %1 is not set.")
                  .arg(QLatin1String(variable)));
}

}  // namespace

QString UserDataDir() {
  RequireXdgBase("XDG_DATA_HOME");
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kProgramFolderName;
}

QString UserCacheDir() {
  RequireXdgBase("XDG_CACHE_HOME");
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + kProgramFolderName;
}

QString UserConfigDir() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + kProgramFolderName;
}

QStringList ScriptFolders(const QString& programDir) {
  QString beside = programDir;
  // "C:\prog" becomes "C:\prog/"; a path that already ends in either separator is kept as it is.
  if (!beside.endsWith(QLatin1Char('/')) && !beside.endsWith(QLatin1Char('\\'))) beside += QLatin1Char('/');
  if (!HasXdgBase("XDG_DATA_HOME")) return {beside};
  // The user's data folder is listed before the program's own folder.
  return {UserDataDir() + QLatin1Char('/'), beside};
}

}  // namespace hyd
