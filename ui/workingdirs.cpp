// The main window's database working directories.
#include "workingdirs.h"

#include "db/database.h"
#include "foundation/errors.h"
#include "foundation/host.h"
#include "foundation/platformpaths.h"
#include "foundation/writetarget.h"

#include <QDir>
#include <QFileInfo>

namespace hyd {

namespace {

// True when `dir` is a directory now: it was one, or it could be made as a
// single level below an existing parent.
bool ExistsOrCreated(const QString& dir) {
  if (QFileInfo(dir).isDir()) return true;
  try {
    CheckOutputFolder(dir);
  } catch (const Error&) {
    return false;
  }
  return QDir().mkdir(dir) && QFileInfo(dir).isDir();
}

}  // namespace

QString SharedControlDir(const QString& cacheFolder) { return QDir(cacheFolder).filePath(QStringLiteral("VARTEK")); }

QString PrivateDatabaseDir(const QString& folder, const QString& computerName) {
  QString dir = folder;
  if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QDir::separator())) dir += QLatin1Char('/');
  return dir + QStringLiteral("PRIVATE-TEMP-") + computerName;
}

WorkingDirsOutcome SetDatabaseWorkingDirectories(const QString& folder, const QString& computerName, Host& host,
                                                 const QString& sharedDir) {
  WorkingDirsOutcome outcome;
  TSession& session = TSession::Instance();

  // The cache folder itself is missing on a fresh account.
  const QString privateDir = PrivateDatabaseDir(folder, computerName);
  QDir().mkpath(folder);
  if (ExistsOrCreated(privateDir)) {
    session.SetPrivateDir(privateDir);
    outcome.privateDirSet = true;
  } else {
    host.ShowInformation(QStringLiteral("Unable to create private database directory ") + privateDir);
  }

  QString nativeShared;
  try {
    nativeShared = NativePath(sharedDir);
  } catch (const PathError&) {
    nativeShared.clear();  // a drive this machine does not map: told below like any other failure
  }
  if (!nativeShared.isEmpty() && ExistsOrCreated(nativeShared)) {
    session.SetNetFileDir(nativeShared);
    outcome.sharedDirSet = true;
  } else {
    // Named as this system writes the path, when the drive maps to one.
    host.ShowInformation(QStringLiteral("Unable se netdir ") + (nativeShared.isEmpty() ? sharedDir : nativeShared));
  }
  return outcome;
}

}  // namespace hyd
