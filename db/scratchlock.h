// One run at a time per scratch database. The export and script runs rebuild
// the tables of the scratch alias (HYD-TEMP, or any alias with "scratch=yes")
// on every run; two runs at once would drop and fill each other's tables and
// write wrong files. So a run holds a lock on every scratch database: a lock
// file beside the database file ("HYD-TEMP.db.lock"), locked with flock() for
// as long as the run lasts and freed by the system when the process dies. The
// file tells who holds it (user, computer, since).
//
// A run is a ScratchRunScope; scopes nest (the export's script run inside the
// export), and the outermost one takes the locks when it starts and frees them
// when it ends, so a run that cannot have its scratch databases ends before it
// changes anything. A lock held by another run is waited for a few seconds
// (the notice says so); then the scope throws DatabaseError "another export is
// running (user, computer, since …)".
#pragma once

#include <QString>

#include <functional>

namespace hyd {

class ScratchRunScope {
 public:
  // `notice` is told once when the run has to wait for another one.
  explicit ScratchRunScope(const std::function<void(const QString&)>& notice = {});
  ~ScratchRunScope();
  ScratchRunScope(const ScratchRunScope&) = delete;
  ScratchRunScope& operator=(const ScratchRunScope&) = delete;

  // How long a run waits for another one to end (default 5 s).
  static void SetWaitLimit(int milliseconds);
  static int WaitLimit();
};

namespace db {

// The lock file of a scratch database file.
QString ScratchLockFile(const QString& databaseFile);

}  // namespace db

}  // namespace hyd
