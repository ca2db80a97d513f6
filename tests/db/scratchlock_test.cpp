// Test plan for the scratch lock (db/scratchlock.h), as a second user of a
// shared scratch folder meets it:
// - the lock exists before the scratch file: a run whose scratch database is
//   not there yet waits for, and is refused by, a run that holds its lock;
// - the lock file is never opened through a link nor written through one: a
//   symlink or a hard link in its place to a person's file leaves that file
//   as it was, and so does a FIFO (the run ends naming the lock);
// - a lock file another user left behind (not writable for this one) is no
//   obstacle: flock decides, not the file's owner;
// - Release frees the lock before the scope ends.
#include "database_testhelpers.h"
#include "db/scratchlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hyd {
namespace {

using test::ErrorOf;
using test::FreshDir;
using test::ReadFileBytes;
using test::WriteFileBytes;

// Whether another holder could take the lock now.
bool LockIsFree(const QString& lockFile) {
  const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return true;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

class ScratchLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_waitLimit = ScratchRunScope::WaitLimit();
    ScratchRunScope::SetWaitLimit(200);
    m_dir = FreshDir(QStringLiteral("scratch-lock"));
    m_scratch = m_dir + QStringLiteral("/HYD-TEMP.db");  // not there yet: a freshly written alias file
    m_lock = m_scratch + QStringLiteral(".lock");
    TSession::Instance().ResetAliases();
    TSession::Instance().SetAlias(QStringLiteral("HYD-TEMP"), m_scratch);
  }
  void TearDown() override {
    ScratchRunScope::SetWaitLimit(m_waitLimit);
    TSession::Instance().ResetAliases();
  }

  int m_waitLimit = 0;
  QString m_dir;
  QString m_scratch;
  QString m_lock;
};

TEST_F(ScratchLockTest, TheLockExistsBeforeTheScratchFile) {
  ASSERT_FALSE(QFileInfo::exists(m_scratch));
  {
    const ScratchRunScope run;
    EXPECT_FALSE(LockIsFree(m_lock)) << "a run that may create the scratch file holds its lock";
  }
  EXPECT_TRUE(LockIsFree(m_lock));

  // Another run holds it: this one waits, then is refused.
  const int fd = ::open(QFile::encodeName(m_lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const QString message = ErrorOf([] { const ScratchRunScope run; });
  ::close(fd);
  EXPECT_TRUE(message.contains(QLatin1String("another export is running"))) << message.toStdString();
  EXPECT_FALSE(QFileInfo::exists(m_scratch));
}

TEST_F(ScratchLockTest, ALinkOrAFifoInThePlaceOfTheLockLeavesWhatItNamesAlone) {
  EnsureDatabaseFile(m_scratch);
  const QString notes = FreshDir(QStringLiteral("home")) + QStringLiteral("/notes.txt");
  const QByteArray kept = "Schůzka ve středu, nezapomenout na odečty.\n";
  struct Case {
    const char* what;
    std::function<bool()> make;
  };
  const Case cases[] = {
      {"a symlink to a person's file", [&] { return QFile::link(notes, m_lock); }},
      {"a hard link to a person's file",
       [&] { return ::link(QFile::encodeName(notes).constData(), QFile::encodeName(m_lock).constData()) == 0; }},
      {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(m_lock).constData(), 0666) == 0; }},
  };
  for (const Case& c : cases) {
    WriteFileBytes(notes, kept);
    QFile::remove(m_lock);
    ASSERT_TRUE(c.make()) << c.what;
    const QString message = ErrorOf([] { const ScratchRunScope run; });
    EXPECT_EQ(ReadFileBytes(notes), kept) << c.what;
    EXPECT_TRUE(message.contains(m_lock)) << c.what << ": " << message.toStdString();
    QFile::remove(m_lock);
  }
}

// Runs a scope as another user (a child process that gives up root), or, when
// the tests do not run as root, as this user on a lock file it may not write:
// both meet a lock file they cannot open for writing. True when the run got the lock.
bool RunAsAnotherUser(const QString& lockFile) {
  if (::geteuid() != 0) {
    ::chmod(QFile::encodeName(lockFile).constData(), 0444);
    try {
      const ScratchRunScope run;
      return !LockIsFree(lockFile);
    } catch (const Error&) {
      return false;
    }
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    try {
      const ScratchRunScope run;
      ::_exit(0);
    } catch (...) {
      ::_exit(1);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ScratchLockTest, AStaleLockFileOfAnotherUserIsNoObstacle) {
  // A shared scratch folder every user may write, as on a file server.
  QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/hyd-shared-XXXXXX"));
  ASSERT_TRUE(shared.isValid());
  ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
  const QString scratch = shared.path() + QStringLiteral("/HYD-TEMP.db");
  EnsureDatabaseFile(scratch);
  TSession::Instance().ResetAliases();
  TSession::Instance().SetAlias(QStringLiteral("HYD-TEMP"), scratch);
  {
    const ScratchRunScope earlier;  // the first user's run leaves its lock file behind
  }
  const QString lock = scratch + QStringLiteral(".lock");
  ASSERT_TRUE(QFileInfo::exists(lock));
  EXPECT_TRUE(RunAsAnotherUser(lock)) << "the second user's run was locked out by a lock nobody holds";
}

TEST_F(ScratchLockTest, ReleaseFreesTheLockBeforeTheScopeEnds) {
  ScratchRunScope run;
  EXPECT_FALSE(LockIsFree(m_lock));
  run.Release();
  EXPECT_TRUE(LockIsFree(m_lock));
  run.Release();  // once is enough
}

}  // namespace
}  // namespace hyd
