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
inline ProgramResult RunProgram(const QStringList& arguments, const QString& workingDirectory = QString()) {
  QProcess process;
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
