// The scratch-run lock: flock() on a file beside the scratch database, held for
// the outermost ScratchRunScope of the process.
#include "scratchlock.h"

#include "database.h"

#include "foundation/environment.h"
#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/writetarget.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hyd {

namespace {

constexpr int kPollMs = 100;

struct RunState {
  int depth = 0;
  int waitLimitMs = 5000;
  std::map<QString, int> held;  // lock file -> descriptor
  std::function<void(const QString&)> notice;  // the outermost scope's
};


RunState& State() {
  static RunState state;
  return state;
}

QString UserName() {
  const QString name = Vtconst().UserName;
  if (!name.isEmpty()) return name;
  return qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME", QStringLiteral("?")));
}

QString ComputerName() {
  const QString name = Vtconst().ComputerName;
  return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

// Who holds a lock, as its file tells: "user, computer, since <date time>".
QString HolderText(int fd) {
  QByteArray bytes(4096, '\0');
  const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
  const QStringList lines = QString::fromUtf8(bytes.left(n > 0 ? n : 0)).split(QLatin1Char('\n'));
  const QDateTime since = QDateTime::fromString(lines.value(2), Qt::ISODate);
  return LockTexts::tr("%1, %2, since %3")
      .arg(lines.value(0, QStringLiteral("?")), lines.value(1, QStringLiteral("?")),
           since.isValid() ? regional::DateTimeText(since) : QStringLiteral("?"));
}

void WriteHolder(int fd) {
  const QByteArray text = (UserName() + QLatin1Char('\n') + ComputerName() + QLatin1Char('\n') +
                           QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char('\n') +
                           QString::number(QCoreApplication::applicationPid()) + QLatin1Char('\n'))
                              .toUtf8();
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), text.size(), 0) == text.size()) ::fsync(fd);
}

// The permission bits that let everyone who may write the scratch database
// open its lock for reading (all that flock needs): read for all, and the
// write bits of the database (or, before it exists, of its folder).
mode_t LockMode(const QString& databaseFile) {
  struct stat st {};
  if (::stat(QFile::encodeName(databaseFile).constData(), &st) != 0 &&
      ::stat(QFile::encodeName(QFileInfo(databaseFile).absolutePath()).constData(), &st) != 0)
    return 0644;
  return 0644 | (st.st_mode & 0066);
}

// Opens the lock file of a scratch database: never through a link, never a
// file with other names, never anything but a regular file; for reading when
// it cannot be opened for writing (another user's file). `writable` tells
// which.
int OpenLockFile(const QString& alias, const QString& lockFile, const QString& databaseFile, bool& writable) {
  // The write guard's word first: a lock is no other file the program keeps.
  try {
    WriteTargetPath(lockFile, LockTexts::tr("the lock file of the scratch database %1").arg(alias), lockFile);
  } catch (const Error& e) {
    throw DatabaseError(e.Message());
  }
  const QByteArray path = QFile::encodeName(lockFile);
  // O_NONBLOCK: a FIFO put in its place must not block the open.
  constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  writable = true;
  int fd = ::open(path.constData(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && errno == EACCES) {
    writable = false;
    fd = ::open(path.constData(), O_RDONLY | kFlags);
  }
  if (fd < 0) {
    const int reason = errno;
    if (reason == ELOOP)
      throw DatabaseError(LockTexts::tr("The lock file %1 of the scratch database %2 is a symbolic link; a lock is never opened "
                             "through a link. Remove the link when no export is running.")
                              .arg(lockFile, alias));
    throw DatabaseError(QStringLiteral("The lock file %1 of the scratch database %2 cannot be opened: %3.")
                            .arg(lockFile, alias, QString::fromLocal8Bit(strerror(reason))));
  }
  struct stat st {};
  QString complaint;
  if (::fstat(fd, &st) != 0)
    complaint = QString::fromLocal8Bit(strerror(errno));
  else if (!S_ISREG(st.st_mode))
    complaint = LockTexts::tr("it is not a regular file");
  else if (st.st_nlink != 1)
    complaint = LockTexts::tr("it has other names (hard links), so writing it would change another file");
  if (!complaint.isEmpty()) {
    ::close(fd);
    throw DatabaseError(LockTexts::tr("The lock file %1 of the scratch database %2 cannot be used: %3. Remove it when no export "
                           "is running.")
                            .arg(lockFile, alias, complaint));
  }
  // A lock this user owns is made takeable by the others who may write the database.
  const mode_t mode = LockMode(databaseFile);
  if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != mode) (void)::fchmod(fd, mode);
  return fd;
}

// Takes the lock of one scratch database, waiting for another run to end.
void HoldLock(const QString& alias, const QString& file, const std::function<void(const QString&)>& notice) {
  RunState& state = State();
  const QString lockFile = db::ScratchLockFile(file);
  bool writable = false;
  const int fd = OpenLockFile(alias, lockFile, file, writable);
  QElapsedTimer waited;
  waited.start();
  bool told = false;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const QString holder = HolderText(fd);
    if (waited.elapsed() >= state.waitLimitMs) {
      ::close(fd);
      throw DatabaseError(LockTexts::tr("The scratch database %1 (file %2) is in use: another export is running (%3).")
                              .arg(alias, file, holder));
    }
    if (!told && notice) notice(LockTexts::tr("Waiting for another export to end (%1) ...").arg(holder));
    told = true;
    QThread::msleep(kPollMs);
  }
  if (writable) WriteHolder(fd);
  state.held.emplace(lockFile, fd);
}

void ReleaseAll() {
  RunState& state = State();
  for (const auto& [file, fd] : state.held) ::close(fd);  // closing frees the lock
  state.held.clear();
  state.notice = nullptr;
}

}  // namespace

ScratchRunScope::ScratchRunScope(const std::function<void(const QString&)>& notice) {
  RunState& state = State();
  if (++state.depth > 1) return;
  state.notice = notice;
  try {
    TSession& session = TSession::Instance();
    for (const QString& name : session.AliasNames()) {
      const AliasDescription alias = session.Alias(name);
      if (!alias.scratch) continue;
      // Locked also before the file exists, since the run may create it; a
      // file whose folder is missing cannot be made by a run, nor spoiled.
      const QString file = ResolvedPath(alias.file);
      if (!QFileInfo(QFileInfo(file).absolutePath()).isDir() || state.held.count(db::ScratchLockFile(file))) continue;
      HoldLock(alias.name, file, notice);
    }
  } catch (...) {
    ReleaseAll();
    --state.depth;
    throw;
  }
}

ScratchRunScope::~ScratchRunScope() { Release(); }

void ScratchRunScope::Release() {
  if (m_released) return;
  m_released = true;
  if (--State().depth == 0) ReleaseAll();
}

void ScratchRunScope::SetWaitLimit(int milliseconds) { State().waitLimitMs = milliseconds; }
int ScratchRunScope::WaitLimit() { return State().waitLimitMs; }

namespace db {

QString ScratchLockFile(const QString& databaseFile) { return ResolvedPath(databaseFile) + QStringLiteral(".lock"); }

void RunNotice(const QString& text) {
  if (State().notice) State().notice(text);
}

QString ScratchLockHolder(const QString& databaseFile) {
  // Opened as the run opens it: never through a link.
  const int fd = ::open(QFile::encodeName(ScratchLockFile(databaseFile)).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {};
  QString holder;
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
    holder = HolderText(fd);
  else
    ::flock(fd, LOCK_UN);
  ::close(fd);
  return holder;
}

}  // namespace db

}  // namespace hyd
