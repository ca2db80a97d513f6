// Runs the built program (HYD_PROGRAM) as a process for the command-line
// tests: its exit code (-1 when it crashed or hung) and both outputs.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace hyd::test {

struct ProgramResult {
  int exitCode = -1;
  QString out;
  QString err;
};

// `workingDirectory`: the program's current folder (empty: the test's).
// `environment`: "NAME=VALUE" to set, "NAME" alone to remove, over the test's own.
inline ProgramResult RunProgram(const QStringList& arguments, const QString& workingDirectory = QString(),
                                const QStringList& environment = {}) {
  QProcess process;
  if (!environment.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
      const qsizetype eq = entry.indexOf(QLatin1Char('='));
      if (eq < 0)
        env.remove(entry);
      else
        env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    process.setProcessEnvironment(env);
  }
  process.setProgram(QStringLiteral(HYD_PROGRAM));
  process.setArguments(arguments);
  process.setWorkingDirectory(workingDirectory);
  process.start();
  EXPECT_TRUE(process.waitForFinished(300000)) << arguments.join(QLatin1Char(' ')).toStdString();
  ProgramResult result;
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

}  // namespace hyd::test
