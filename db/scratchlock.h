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
// when it ends (or at Release, as soon as its work is done: the export frees
// them once its file is written, before it says so in a box), so a run that
// cannot have its scratch databases ends before it changes anything. A lock
// held by another run is waited for a few seconds (the notice says so); then
// the scope throws DatabaseError "another export is running (user, computer,
// since …)".
//
// The lock exists before the scratch file: a run that may create the file
// locks it too. The lock file is opened without following links and never
// truncated through one (a symlink or a hard link in its place is refused);
// whoever may write the scratch database may take it, also when another user
// left the file behind: flock decides, not the file's owner (it is opened for
// reading when it cannot be opened for writing, and made readable for them).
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

  // Frees the locks now when this is the outermost scope (the work is done);
  // the destructor then does nothing more.
  void Release();

  // How long a run waits for another one to end (default 5 s).
  static void SetWaitLimit(int milliseconds);
  static int WaitLimit();

 private:
  bool m_released = false;
};

namespace db {

// The lock file of a scratch database file: beside the file as it resolves
// (links of its folders followed), also when the file does not exist yet.
QString ScratchLockFile(const QString& databaseFile);

// Tells the current run's notice (the one its outermost ScratchRunScope was
// given) a passing line, e.g. that a damaged cache is read again. Nothing
// when no run is on.
void RunNotice(const QString& text);
// Who holds the lock of a scratch database file now, as its lock file tells
// ("user, computer, since <date time>"); "" when no run holds it (also when
// the database or its lock file does not exist). Looking takes the lock for
// no longer than the look.
QString ScratchLockHolder(const QString& databaseFile);

}  // namespace db

}  // namespace hyd
