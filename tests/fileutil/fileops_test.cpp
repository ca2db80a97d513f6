// Emptying a folder, the folder test and starting programs.
// Plan: DeleteFilesInDir keeps batch and ".PIF" files (any case, anywhere in
// the name), sub-folders and their content, and ignores a missing folder; it
// refuses, deleting nothing, an empty or relative name, a file-system root,
// the home folder, a folder above it and the program's folder, however the
// name reaches them ("." and "..", "C:", links); DirectoryExistsAt with and without the final separator;
// PlanCommand's direct/shell decision (program files directly, everything
// else through the shell); RunAndWait's exit codes, argument
// list and -1 for a program that does not start.
#include "testsupport.h"

#include "fileutil/fileops.h"
#include "fileutil/runandwait.h"
#include "foundation/errors.h"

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

TEST(DeleteFilesInDir, MissingFolderDeletesNothing) {
  EXPECT_EQ(hyd::DeleteFilesInDir(FreshDir() + "/missing"), 0);
}

// Folders that must never be emptied: each is refused with an error naming it,
// and nothing in it is deleted. The home folder is the test's sandbox home;
// names that reach the file-system root are only resolved, never emptied, so a
// fault here cannot touch the machine's root folder.
TEST(DeleteFilesInDir, RefusesRootsHomeFoldersAboveItTheProgramFolderAndRelativeNames) {
  const QString home = QDir::homePath();
  for (const char* name : {".bashrc", ".profile", "notes.txt"}) WriteFileBytes(home + "/" + name, "keep");
  QDir().mkpath(home + "/sub");
  const QString program = FreshDir(QStringLiteral("program"));
  WriteFileBytes(program + "/aliases.ini", "keep");
  const QString links = FreshDir(QStringLiteral("links"));
  ASSERT_TRUE(QFile::link(home, links + "/home"));

  struct Case {
    QString path;
    const char* reason;
    bool resolveOnly;  // names the root: resolved, never emptied
  };
  const Case cases[] = {
      {QString(), "an empty name", false},
      {QStringLiteral("   "), "an empty name", false},
      {QStringLiteral("."), "a relative name", false},
      {QStringLiteral("Temp\\Export"), "a relative name", false},
      {QStringLiteral("C:\\"), "the home folder", false},
      {QStringLiteral("C:"), "the home folder", false},
      {home + "/.", "the home folder", false},
      {home + "/sub/..", "the home folder", false},
      {links + "/home", "the home folder", false},
      {QStringLiteral("C:\\.."), "a folder above the home folder", false},
      {program + "\\", "the program's own folder", false},
      {QStringLiteral("/"), "the root of a file system", true},
      {QStringLiteral("\\"), "the root of a file system", true},
      {QStringLiteral("/."), "the root of a file system", true},
      {QStringLiteral("/tmp/.."), "the root of a file system", true},
      {QStringLiteral("C:\\..\\..\\..\\..\\..\\..\\..\\..\\..\\.."), "the root of a file system", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QString message;
    try {
      if (c.resolveOnly)
        hyd::FolderToEmpty(c.path, {program});
      else
        hyd::DeleteFilesInDir(c.path, {program});
    } catch (const hyd::Error& e) {
      message = e.Message();
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("DELETE FILES ON DIR refuses to empty \"%1\"").arg(c.path)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
  }
  EXPECT_EQ(EntriesIn(home), (QStringList{".bashrc", ".profile", "notes.txt", "sub"}));
  EXPECT_EQ(EntriesIn(program), QStringList{"aliases.ini"});
}

// A folder below the home folder, named through "..", or through a link, is emptied as before.
TEST(DeleteFilesInDir, FoldersBelowTheHomeFolderAreEmptiedWhereverTheNameLeads) {
  const QString dir = FreshDir(QStringLiteral("del"));
  WriteFileBytes(dir + "/a.txt", "x");
  QDir().mkpath(dir + "/other");
  const QString links = FreshDir(QStringLiteral("links"));
  ASSERT_TRUE(QFile::link(dir, links + "/del"));
  EXPECT_EQ(hyd::DeleteFilesInDir(dir + "/other/.."), 1);
  WriteFileBytes(dir + "/b.txt", "x");
  EXPECT_EQ(hyd::DeleteFilesInDir(links + "/del"), 1);
  EXPECT_EQ(EntriesIn(dir), QStringList{"other"});
  EXPECT_TRUE(QFileInfo(links + "/del").isSymLink());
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

TEST(PlanCommand, ProgramFilesRunDirectlyEverythingElseThroughTheShell) {
  const QString dir = FreshDir(QStringLiteral("prog dir"));
  WriteFileBytes(dir + "/TOOL.EXE", "#!/bin/sh\nexit 0\n");
  QFile::setPermissions(dir + "/TOOL.EXE", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  struct Case {
    QString command;
    bool viaShell;
    QString program;  // expected program when direct
    QStringList arguments;
  };
  const Case cases[] = {
      // A program file (".EXE", ".COM", any case) is started with an argument list.
      {"NOSUCHPROGRAM.EXE /a b", false, "NOSUCHPROGRAM.EXE", {"/a", "b"}},
      {"missing.com", false, "missing.com", {}},
      {"tool.exe now", false, dir + "/TOOL.EXE", {"now"}},  // beside the program, any case
      {"\"" + dir + "/TOOL.EXE\" \"an argument\" two", false, dir + "/TOOL.EXE", {"an argument", "two"}},
      // Everything else is a shell line, also a program found on PATH.
      {"echo hello > out.txt", true, "/bin/sh", {"-c", "echo hello > out.txt"}},
      {"cp dir/*.txt other/", true, "/bin/sh", {"-c", "cp dir/*.txt other/"}},
      {"sh -c 'x y'", true, "/bin/sh", {"-c", "sh -c 'x y'"}},
      {"  exit 3  ", true, "/bin/sh", {"-c", "exit 3"}},
      {"\"" + dir + "/TOOL.EXE.txt\" arg", true, "/bin/sh", {"-c", "\"" + dir + "/TOOL.EXE.txt\" arg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.toStdString());
    const hyd::ProgramInvocation plan = hyd::PlanCommand(c.command, dir + "/");
    EXPECT_EQ(plan.viaShell, c.viaShell);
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
