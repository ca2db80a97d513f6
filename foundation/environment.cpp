/*
 * Works out the process-wide Environment once from the program path and the system's user and host
 * name, keeps it in a file-local global, and writes the run record to the settings store.
 * InitialiseEnvironment has to run before Vtconst returns filled values. A second call leaves both
 * the values and the record alone.
 */
#include "environment.h"

#include "regional.h"
#include "registry.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace hyd {

namespace {

// The password entry of the effective user comes first and the USER variable second. When both are
// missing the result is empty, and ComputeEnvironment then turns it into "non NT".
QString SystemUserName() {
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr)
    return QString::fromLocal8Bit(entry->pw_name);
  return qEnvironmentVariable("USER");
}

Environment g_environment;
bool g_initialised = false;

}  // namespace

Environment ComputeEnvironment(const QString& programPath) {
  Environment env;
  // Every platform this build runs on is the counterpart of the NT platform.
  env.NtPlatform = true;
  env.ComputerName = QSysInfo::machineHostName().left(255);
  env.UserName = SystemUserName().left(255);

  const QFileInfo program(programPath);
  env.ProgramFileName = program.fileName().toUpper();
  // Case is kept: upper-casing would break every path on a case-sensitive file system.
  QString dir = program.absolutePath();
  // The folder always ends with "/", so a file name can be appended directly, as in ProgramDir +
  // "x.ini".
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  env.ProgramDir = dir;

  // The placeholder is set after the 255-character cut, so only a name that is empty from the
  // start gets it.
  if (env.UserName.isEmpty()) env.UserName = QStringLiteral("non NT");
  return env;
}

void WriteRunRecord(const Environment& env) {
  try {
    RegistryKey key(QStringLiteral("\\SOFTWARE\\VARTEK\\") + env.ProgramFileName);
    const QDateTime now = QDateTime::currentDateTime();
    key.WriteString(QStringLiteral("Program name"), env.ProgramFileName);
    key.WriteString(QStringLiteral("Program path"), env.ProgramDir);
    key.WriteString(QStringLiteral("Last start date"), regional::DateText(now.date()));
    key.WriteString(QStringLiteral("Last start time"), regional::TimeText(now.time()));
    key.WriteString(QStringLiteral("Last user"), env.UserName);
    key.WriteString(QStringLiteral("Last start dir"), env.ProgramDir);
    // A missing counter is created as 0, so the first run stores 1 and every later run adds one to
    // what is read back.
    if (!key.ValueExists(QStringLiteral("Run counter"))) key.WriteInteger(QStringLiteral("Run counter"), 0);
    key.WriteInteger(QStringLiteral("Run counter"), key.ReadInteger(QStringLiteral("Run counter")) + 1);
    key.Flush();
  } catch (...) {
    // The run record never stops the program and never shows a message.
  }
}

void InitialiseEnvironment(const QString& programPath) {
  if (g_initialised) return;
  g_environment = ComputeEnvironment(programPath);
  // The flag is set before the record is written, so a later call never computes the values again
  // and never counts a second run.
  g_initialised = true;
  WriteRunRecord(g_environment);
}

const Environment& Vtconst() { return g_environment; }

}  // namespace hyd
