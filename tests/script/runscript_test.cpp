// The command line verb "run-script", run as a process: what the script
// language does is shown by the scripts under tests/language/ (language_test);
// here only the command line's own mistakes, which exit 2 with a message.
#include "programrun.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

TEST(RunScriptVerb, CommandLineMistakesExitTwo) {
  const QString dir = test::FreshDir(QStringLiteral("runscript"));
  test::WriteFileBytes(dir + QStringLiteral("/aliases.ini"), "[HYD]\npath=hyd.db\n");
  struct Case {
    QStringList args;
    const char* errStart;
  };
  const Case cases[] = {
      {{dir + "/neni.sql"}, "The script file"},
      {{}, "hyd_to_ledgra run-script: give exactly one script file"},
      {{"a.sql", "--answer", "mozna"}, "hyd_to_ledgra run-script: --answer takes yes or no"},
      {{"a.sql", "--param", "bez_rovnitka"}, "hyd_to_ledgra run-script: --param takes NAME=VALUE"},
      {{"a.sql", "--nic"}, "hyd_to_ledgra run-script: unknown option"},
  };
  for (const Case& c : cases) {
    const test::ProgramResult r = test::RunProgram(QStringList{"run-script", "--aliases", dir + "/aliases.ini"} + c.args);
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.errStart))) << r.err.toStdString();
  }
}

}  // namespace
}  // namespace hyd
