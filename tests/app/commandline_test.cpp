// The program's command-line shape: --version, --help listing the verbs, and
// exit code 2 with a clear message for unknown verbs and options.
#include "programrun.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

using Result = hyd::test::ProgramResult;
using hyd::test::RunProgram;

TEST(CommandLine, Version) {
  const Result r = RunProgram({QStringLiteral("--version")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("hyd_to_ledgra "))) << r.out.toStdString();
}

TEST(CommandLine, HelpListsTheVerbs) {
  const Result r = RunProgram({QStringLiteral("--help")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.contains(QStringLiteral("--version")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("start the main window")));
}

TEST(CommandLine, UnknownVerbAndOption) {
  const Result verb = RunProgram({QStringLiteral("frobnicate")});
  EXPECT_EQ(verb.exitCode, 2);
  EXPECT_TRUE(verb.err.contains(QStringLiteral("unknown verb 'frobnicate'"))) << verb.err.toStdString();
  const Result option = RunProgram({QStringLiteral("--frob")});
  EXPECT_EQ(option.exitCode, 2);
  EXPECT_TRUE(option.err.contains(QStringLiteral("unknown option '--frob'"))) << option.err.toStdString();
}

}  // namespace
