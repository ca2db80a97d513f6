// Emptying a folder, the folder test and starting programs.
// Plan: DeleteFilesInDir keeps batch and ".PIF" files (any case, anywhere in
// the name), sub-folders and their content, and ignores a missing folder or an
// empty path; DirectoryExistsAt with and without the final separator;
// PlanCommand's direct/shell decision; RunAndWait's exit codes, argument
// list and -1 for a program that does not start.
#include "testsupport.h"

#include "fileutil/fileops.h"
#include "fileutil/runandwait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using hyd::test::FreshDir;
using hyd::test::ReadFileBytes;
using hyd::test::WriteFileBytes;

namespace {

QStringList EntriesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(DeleteFilesInDir, KeepsBatchAndPifFilesAndSubFolders) {
  struct Case {
    const char* name;
    QString suffix;  // after the folder path
  };
  const Case cases[] = {
      {"plain", ""},
      {"one trailing backslash", "\\"},
      {"several trailing backslashes", "\\\\\\"},
      {"trailing slash", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString dir = FreshDir(QStringLiteral("del"));
    for (const char* name : {"a.txt", "DATA.DB", ".hidden", "RUN.BAT", "setup.bat", "X.PIF", "old.BATCH", "noext"})
      WriteFileBytes(dir + "/" + name, "x");
    WriteFileBytes(dir + "/sub/inner.txt", "x");
    QDir().mkpath(dir + "/emptysub");
    ASSERT_TRUE(QFile::link(dir + "/sub", dir + "/linkToSub"));

    EXPECT_EQ(hyd::DeleteFilesInDir(dir + c.suffix), 4);
    EXPECT_EQ(EntriesIn(dir), (QStringList{"RUN.BAT", "X.PIF", "emptysub", "linkToSub", "old.BATCH", "setup.bat", "sub"}));
    EXPECT_TRUE(QFileInfo::exists(dir + "/sub/inner.txt"));
  }
}

TEST(DeleteFilesInDir, MissingFolderOrEmptyPathDeletesNothing) {
  EXPECT_EQ(hyd::DeleteFilesInDir(FreshDir() + "/missing"), 0);
  EXPECT_EQ(hyd::DeleteFilesInDir(QString()), 0);
  EXPECT_EQ(hyd::DeleteFilesInDir(QStringLiteral("\\\\")), 0);
}

TEST(DirectoryExistsAt, WithAndWithoutTheFinalSeparator) {
  const QString dir = FreshDir(QStringLiteral("Exists"));
  WriteFileBytes(dir + "/file.txt", "x");
  struct Case {
    QString path;
    bool expected;
  };
  const Case cases[] = {
      {dir, true},           {dir + "\\", true},           {dir + "/", true},
      {dir.toUpper(), true},  // found without regard to case
      {dir + "/file.txt", false}, {dir + "/missing", false}, {QString(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(hyd::DirectoryExistsAt(c.path), c.expected) << c.path.toStdString();
}

TEST(PlanCommand, ExecutablesRunDirectlyOthersThroughTheShell) {
  const QString dir = FreshDir(QStringLiteral("prog dir"));
  WriteFileBytes(dir + "/tool.sh", "#!/bin/sh\nexit 0\n");
  QFile::setPermissions(dir + "/tool.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  WriteFileBytes(dir + "/plain.txt", "not a program");

  struct Case {
    QString command;
    bool viaShell;
    QString program;  // expected program when direct ("" = ends with the first word)
    QStringList arguments;
  };
  const Case cases[] = {
      {"sh -c 'x y'", false, "", {"-c", "'x", "y'"}},
      {"exit 3", true, "/bin/sh", {"-c", "exit 3"}},
      {"  exit 3  ", true, "/bin/sh", {"-c", "exit 3"}},
      {"NOSUCHPROGRAM.EXE /a b", false, "NOSUCHPROGRAM.EXE", {"/a", "b"}},
      {"missing.com", false, "missing.com", {}},
      {"\"" + dir + "/tool.sh\" \"an argument\" two", false, dir + "/tool.sh", {"an argument", "two"}},
      {"tool.sh now", false, dir + "/tool.sh", {"now"}},  // beside the program
      {"\"" + dir + "/plain.txt\" arg", false, dir + "/plain.txt", {"arg"}},  // a path is never a built-in
      {"no_such_command_xyz arg", true, "/bin/sh", {"-c", "no_such_command_xyz arg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.toStdString());
    const hyd::ProgramInvocation plan = hyd::PlanCommand(c.command, dir + "/");
    EXPECT_EQ(plan.viaShell, c.viaShell);
    if (c.program.isEmpty())
      EXPECT_TRUE(plan.program.endsWith(QLatin1String("/sh"))) << plan.program.toStdString();
    else
      EXPECT_EQ(plan.program, c.program);
    EXPECT_EQ(plan.arguments, c.arguments);
  }
  EXPECT_TRUE(hyd::PlanCommand(QString()).program.isEmpty());
}

TEST(RunAndWait, ExitCodesAndArgumentList) {
  const QString dir = FreshDir(QStringLiteral("run"));
  struct Case {
    const char* name;
    QString program;
    QStringList arguments;
    int expected;
  };
  const Case cases[] = {
      {"exit code", "/bin/sh", {"-c", "exit 7"}, 7},
      // An argument with a blank and shell characters arrives as one untouched word.
      {"argument list", "/bin/sh", {"-c", "test \"$1\" = 'a b; $HOME'", "sh", "a b; $HOME"}, 0},
      {"missing program", dir + "/no-such-program", {}, -1},
      {"not executable", dir, {}, -1},
      {"empty program", QString(), {}, -1},
      {"killed", "/bin/sh", {"-c", "kill -9 $$"}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(hyd::RunAndWait(c.program, c.arguments), c.expected) << c.name;
}

TEST(RunAndWait, CommandLineWaitsForTheProgram) {
  const QString dir = FreshDir(QStringLiteral("wait"));
  const QString marker = dir + "/done.txt";
  // The file appears only after a pause inside the program; it must be there on return.
  EXPECT_EQ(hyd::RunAndWait(QStringLiteral("sh -c \"sleep 0.3; echo finished > '%1'\"").arg(marker)), 0);
  EXPECT_EQ(ReadFileBytes(marker), QByteArray("finished\n"));
  EXPECT_EQ(hyd::RunAndWait(QStringLiteral("exit 4")), 4);
  EXPECT_EQ(hyd::RunAndWait(QStringLiteral("NOSUCHPROGRAM.EXE")), -1);
}
