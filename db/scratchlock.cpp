// The scratch-run lock: flock() on a file beside the scratch database, held for
// the outermost ScratchRunScope of the process.
#include "scratchlock.h"

#include "database.h"

#include "foundation/environment.h"
#include "foundation/errors.h"
#include "foundation/regional.h"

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
#include <unistd.h>

namespace hyd {

namespace {

constexpr int kPollMs = 100;

struct RunState {
  int depth = 0;
  int waitLimitMs = 5000;
  std::map<QString, int> held;  // lock file -> descriptor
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
  return QStringLiteral("%1, %2, since %3")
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

// Takes the lock of one scratch database, waiting for another run to end.
void HoldLock(const QString& alias, const QString& file, const std::function<void(const QString&)>& notice) {
  RunState& state = State();
  const QString lockFile = db::ScratchLockFile(file);
  const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0)
    throw DatabaseError(QStringLiteral("The lock file %1 of the scratch database %2 cannot be opened: %3.")
                            .arg(lockFile, alias, QString::fromLocal8Bit(strerror(errno))));
  QElapsedTimer waited;
  waited.start();
  bool told = false;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const QString holder = HolderText(fd);
    if (waited.elapsed() >= state.waitLimitMs) {
      ::close(fd);
      throw DatabaseError(QStringLiteral("The scratch database %1 (file %2) is in use: another export is running (%3).")
                              .arg(alias, file, holder));
    }
    if (!told && notice) notice(QStringLiteral("Waiting for another export to end (%1) ...").arg(holder));
    told = true;
    QThread::msleep(kPollMs);
  }
  WriteHolder(fd);
  state.held.emplace(lockFile, fd);
}

void ReleaseAll() {
  RunState& state = State();
  for (const auto& [file, fd] : state.held) ::close(fd);  // closing frees the lock
  state.held.clear();
}

}  // namespace

ScratchRunScope::ScratchRunScope(const std::function<void(const QString&)>& notice) {
  RunState& state = State();
  if (++state.depth > 1) return;
  try {
    TSession& session = TSession::Instance();
    for (const QString& name : session.AliasNames()) {
      const AliasDescription alias = session.Alias(name);
      // A database that does not exist cannot be used by a run, nor spoiled.
      const QString file = QFileInfo(alias.file).canonicalFilePath();
      if (!alias.scratch || file.isEmpty() || state.held.count(db::ScratchLockFile(file))) continue;
      HoldLock(alias.name, file, notice);
    }
  } catch (...) {
    ReleaseAll();
    --state.depth;
    throw;
  }
}

ScratchRunScope::~ScratchRunScope() {
  if (--State().depth == 0) ReleaseAll();
}

void ScratchRunScope::SetWaitLimit(int milliseconds) { State().waitLimitMs = milliseconds; }
int ScratchRunScope::WaitLimit() { return State().waitLimitMs; }

namespace db {

QString ScratchLockFile(const QString& databaseFile) { return databaseFile + QStringLiteral(".lock"); }

}  // namespace db

}  // namespace hyd
