// Environment values and the run record: two real starts of the program count
// 1 then 2 under a private config folder; program paths are made absolute.
#include "foundation/environment.h"
#include "foundation/regional.h"
#include "foundation/registry.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include <gtest/gtest.h>

namespace hyd {
namespace {

// ComputeEnvironment gets a relative program path here, so it has to resolve it against the
// current folder. The folder part keeps its mixed case ("MixedCase"), and only the file name is
// upper-cased.
TEST(Environment, ProgramPathIsMadeAbsoluteAndCaseKept) {
  const QString dir = test::FreshDir(QStringLiteral("MixedCase"));
  const QString saved = QDir::currentPath();
  // The current folder is switched just for the call and restored right after it, so later tests
  // do not run inside the fresh folder.
  ASSERT_TRUE(QDir::setCurrent(dir));
  const Environment env = ComputeEnvironment(QStringLiteral("Bin/hyd_to_ledgra"));
  QDir::setCurrent(saved);

  // The expected folder is the canonical form of the fresh folder plus "/Bin/", with exactly one
  // trailing slash.
  EXPECT_EQ(env.ProgramDir, QFileInfo(dir).canonicalFilePath() + QStringLiteral("/Bin/"));
  EXPECT_TRUE(QFileInfo(env.ProgramDir).isAbsolute());
  EXPECT_EQ(env.ProgramFileName, "HYD_TO_LEDGRA");
  EXPECT_TRUE(env.NtPlatform);
  EXPECT_FALSE(env.UserName.isEmpty());
  EXPECT_LE(env.ComputerName.size(), 255);
}

// For a program in "/" the folder is "/" alone, not "//", and the file name is still upper-cased
// ("prog.exe" gives "PROG.EXE").
TEST(Environment, ProgramInTheRootFolderGetsOneSlash) {
  EXPECT_EQ(ComputeEnvironment(QStringLiteral("/prog.exe")).ProgramDir, "/");
  EXPECT_EQ(ComputeEnvironment(QStringLiteral("/prog.exe")).ProgramFileName, "PROG.EXE");
}

TEST(RunRecord, EachProgramNameHasItsOwnCounter) {
  Environment a = ComputeEnvironment(QStringLiteral("/opt/x/first"));
  Environment b = ComputeEnvironment(QStringLiteral("/opt/x/second"));
  WriteRunRecord(a);
  WriteRunRecord(a);
  WriteRunRecord(b);
  EXPECT_EQ(RegistryKey(QStringLiteral("\\SOFTWARE\\VARTEK\\FIRST")).ReadInteger(QStringLiteral("Run counter")), 2);
  EXPECT_EQ(RegistryKey(QStringLiteral("\\SOFTWARE\\VARTEK\\SECOND")).ReadInteger(QStringLiteral("Run counter")), 1);
}

// XDG_CONFIG_HOME points at a fresh folder, so the counter starts from nothing and the settings
// file is at a known place.
TEST(RunRecord, TwoStartsOfTheProgram) {
  const QString config = test::FreshDir(QStringLiteral("xdg-config"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  const QFileInfo program(QStringLiteral(HYD_PROGRAM));

  for (int start = 1; start <= 2; ++start) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // Started through a relative path from its own folder.
    process.setWorkingDirectory(program.absolutePath());
    // Starting through "./name" from the program's folder means "Program path" and "Last start
    // dir" must both come out as that absolute folder.
    process.start(QStringLiteral("./") + program.fileName(), {QStringLiteral("--version")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0);

    // The file is opened again after each finished run, so it shows exactly what that run wrote.
    QSettings ini(config + QStringLiteral("/hyd_to_ledgra/HKEY_CURRENT_USER.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("SOFTWARE/VARTEK/HYD_TO_LEDGRA"));
    EXPECT_EQ(ini.value(QStringLiteral("Run counter")).toInt(), start);
    EXPECT_EQ(ini.value(QStringLiteral("Program name")).toString(), "HYD_TO_LEDGRA");
    const QString dir = program.absolutePath() + QStringLiteral("/");
    EXPECT_EQ(ini.value(QStringLiteral("Program path")).toString(), dir);
    EXPECT_EQ(ini.value(QStringLiteral("Last start dir")).toString(), dir);
    EXPECT_FALSE(ini.value(QStringLiteral("Last user")).toString().isEmpty());
    const QDate date = regional::ParseShortDate(ini.value(QStringLiteral("Last start date")).toString());
    EXPECT_TRUE(date.isValid());
    // A one-day tolerance lets a start just before midnight still pass.
    EXPECT_LE(std::abs(date.daysTo(QDate::currentDate())), 1);
    EXPECT_TRUE(QTime::fromString(ini.value(QStringLiteral("Last start time")).toString(), QStringLiteral("H:mm:ss")).isValid());
  }
}

}  // namespace
}  // namespace hyd
