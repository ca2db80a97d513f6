// The program's command-line shape: --version, --help listing the verbs, and
// exit code 2 with a clear message for unknown verbs and options; a script run
// with the window's dialogs (run-script --gui) ends when the run ends.
#include "db/demodata.h"
#include "programrun.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

using Result = hyd::test::ProgramResult;
using hyd::test::RunProgram;

// The version line goes to standard output and starts with the program name and a space, so
// whatever follows the space can change without breaking the test.
TEST(CommandLine, Version) {
  const Result r = RunProgram({QStringLiteral("--version")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("hyd_to_ledgra "))) << r.out.toStdString();
}

// The help text has to name the --version option and carry the phrase that describes starting the
// main window; both checks look only at standard output.
TEST(CommandLine, HelpListsTheVerbs) {
  const Result r = RunProgram({QStringLiteral("--help")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.contains(QStringLiteral("--version")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("start the main window")));
}

// An unknown verb and an unknown option both count as command-line mistakes (exit 2), and the
// message quotes the word exactly as it was typed.
TEST(CommandLine, UnknownVerbAndOption) {
  const Result verb = RunProgram({QStringLiteral("frobnicate")});
  EXPECT_EQ(verb.exitCode, 2);
  EXPECT_TRUE(verb.err.contains(QStringLiteral("unknown verb 'frobnicate'"))) << verb.err.toStdString();
  const Result option = RunProgram({QStringLiteral("--frob")});
  EXPECT_EQ(option.exitCode, 2);
  EXPECT_TRUE(option.err.contains(QStringLiteral("unknown option '--frob'"))) << option.err.toStdString();
}

// The run has to finish by itself and return exit 0 even with --gui, so a dialog that waited for a
// click would make the process time out.
TEST(CommandLine, RunScriptWithDialogsEndsWhenTheRunEnds) {
  const QString dir = hyd::test::FreshDir(QStringLiteral("gui"));
  hyd::EnsureDatabaseFile(dir + QStringLiteral("/HYD.db"));
  hyd::test::WriteFileBytes(dir + QStringLiteral("/aliases.ini"), "[HYD]\npath=HYD.db\n");
  hyd::test::WriteFileBytes(dir + QStringLiteral("/dva.sql"), "SELECT 2 AS X\n");
  const QString aliases = dir + QStringLiteral("/aliases.ini");
  const QString script = dir + QStringLiteral("/dva.sql");

  const Result run = RunProgram({QStringLiteral("run-script"), script, QStringLiteral("--gui"), QStringLiteral("--aliases"), aliases});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Standard output holds only the result: the column name X, then the value 2, each line ending
  // in CRLF.
  EXPECT_EQ(run.out, QStringLiteral("X\r\n2\r\n"));

  // Together with --gui, --answer is refused as a command-line mistake (exit 2), and the message
  // tells the user to leave it out; this call passes no alias file at all.
  const Result mixed = RunProgram({QStringLiteral("run-script"), script, QStringLiteral("--gui"), QStringLiteral("--answer"),
                                   QStringLiteral("yes")});
  EXPECT_EQ(mixed.exitCode, 2);
  EXPECT_TRUE(mixed.err.contains(QStringLiteral("leave out --answer"))) << mixed.err.toStdString();
}

}  // namespace
