// The database layer's two working directories of the main window: the
// private one, "PRIVATE-TEMP-" + computer name in the user's cache folder (the
// program's own folder need not be writable), and the shared control directory,
// the old engine's "C:\VARTEK" for its lock files: nothing is written into it
// here, so it is "VARTEK" in the user's cache folder too and the home folder
// stays as it was. A directory that cannot be made is told to the person and
// the program goes on.
#pragma once

#include <QString>

namespace hyd {

class Host;

// "VARTEK" inside `cacheFolder`.
QString SharedControlDir(const QString& cacheFolder);

// "PRIVATE-TEMP-" + computerName inside `folder` (a missing trailing separator is added).
QString PrivateDatabaseDir(const QString& folder, const QString& computerName);

struct WorkingDirsOutcome {
  bool privateDirSet = false;
  bool sharedDirSet = false;
};

// Makes the private directory in `folder` (with the folder when missing) and
// `sharedDir` (a path of this system or in the old form, one level) when
// missing and hands them to TSession. On failure shows "Unable to create
// private database directory " + D, or "Unable se netdir " + the shared
// directory (as this system writes it), and leaves that directory of the
// session as it was; the second step runs in both outcomes of the first.
WorkingDirsOutcome SetDatabaseWorkingDirectories(const QString& folder, const QString& computerName, Host& host,
                                                 const QString& sharedDir);

}  // namespace hyd
