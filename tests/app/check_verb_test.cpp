// Test plan: the verb "check" on billing data kept as Paradox tables, run as
// the program (a table of results, exit 0 when an export can run, 1 with what
// to do otherwise):
// - a good folder: every table with its records, the newest period, the code
//   page from the headers, the cache not made yet, the lock free; exit 0;
// - a folder lacking ADRESAR: the table named as missing; exit 1;
// - a folder whose text is in 852 while its headers say 1250: the share of
//   names read right is low and 852 is named; exit 1;
// - a scratch database whose lock another run holds: the holder named; exit 1;
// - "--aliases" without a file, unknown arguments: exit 2.
// And one language per person: the same errors (a missing Paradox folder, a
// held lock) in English under LANG=C and in Czech under cs_CZ.UTF-8, from
// `check` and from `export`.
#include "db/database.h"
#include "db/scratchlock.h"
#include "paradox_demo.h"
#include "programrun.h"
#include "testsupport.h"

#include <QDir>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace hyd {
namespace {

// A folder with an alias file: HYD on `paradoxFolder`, HYD-TEMP in temp/.
QString AliasFileFor(const QString& dir, const QString& paradoxFolder) {
  QDir().mkpath(dir + QStringLiteral("/temp"));
  const QString file = dir + QStringLiteral("/aliases.ini");
  test::WriteFileBytes(file, QStringLiteral("[HYD]\nparadox=%1\n[HYD-TEMP]\npath=temp/HYD-TEMP.db\n").arg(paradoxFolder).toUtf8());
  return file;
}

const QStringList kEnglish = {QStringLiteral("LANG=C"), QStringLiteral("LC_ALL"), QStringLiteral("LC_MESSAGES"),
                              QStringLiteral("LANGUAGE")};
const QStringList kCzech = {QStringLiteral("LANG=cs_CZ.UTF-8"), QStringLiteral("LC_ALL"), QStringLiteral("LC_MESSAGES"),
                            QStringLiteral("LANGUAGE")};

test::ProgramResult Check(const QString& aliases, const QStringList& environment = kEnglish) {
  return test::RunProgram({QStringLiteral("check"), QStringLiteral("--aliases"), aliases}, QString(), environment);
}

TEST(CheckVerb, TellsWhetherAnExportCanRun) {
  struct Case {
    const char* name;
    int codePage;        // the text's
    int headerCodePage;  // what the headers say (0: the same)
    QStringList skip;
    int exitCode;
    QStringList expected;  // in the output
  };
  const Case cases[] = {
      {"a good folder", 1250, 0, {}, 0,
       {QStringLiteral("An export can run."), QStringLiteral("newest period"), QStringLiteral("1.10.2014"),
        QStringLiteral("1250 (from the table headers)"), QStringLiteral("not made yet"), QStringLiteral("free")}},
      {"ADRESAR missing", 1250, 0, {QStringLiteral("ADRESAR")}, 1,
       {QStringLiteral("ADRESAR"), QStringLiteral("missing: the folder"), QStringLiteral("holds no table ADRESAR.DB"),
        QStringLiteral("An export cannot run. What to do:")}},
      {"text in 852, headers say 1250", 852, 1250, {}, 1,
       {QStringLiteral("code page 852 reads 100 %"), QStringLiteral("Choose code page 852"),
        QStringLiteral("codepage=852")}},
  };
  for (const Case& c : cases) {
    const QString dir = test::FreshDir(QStringLiteral("check"));
    const QString folder =
        test::WriteDemoParadoxFolder(dir + QStringLiteral("/data"), 120, c.codePage, c.headerCodePage, c.skip);
    const test::ProgramResult result = Check(AliasFileFor(dir, folder));
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.out.toStdString() << result.err.toStdString();
    for (const QString& text : c.expected) EXPECT_TRUE(result.out.contains(text)) << c.name << ": " << text.toStdString()
                                                                                  << "\n" << result.out.toStdString();
  }
}

TEST(CheckVerb, NamesWhoHoldsTheScratchDatabase) {
  const QString dir = test::FreshDir(QStringLiteral("check-lock"));
  const QString aliases = AliasFileFor(dir, test::WriteDemoParadoxFolder(dir + QStringLiteral("/data")));
  EnsureDatabaseFile(dir + QStringLiteral("/temp/HYD-TEMP.db"));
  TSession::Instance().LoadAliases(aliases);
  {
    const ScratchRunScope run;  // this process holds HYD-TEMP
    EXPECT_FALSE(db::ScratchLockHolder(dir + QStringLiteral("/temp/HYD-TEMP.db")).isEmpty());
    const test::ProgramResult held = Check(aliases);
    EXPECT_EQ(held.exitCode, 1) << held.out.toStdString();
    EXPECT_TRUE(held.out.contains(QStringLiteral("held by another export (")) &&
                held.out.contains(QSysInfo::machineHostName()))
        << held.out.toStdString();
    EXPECT_TRUE(held.out.contains(QStringLiteral("Wait until that export ends"))) << held.out.toStdString();
  }
  EXPECT_TRUE(db::ScratchLockHolder(dir + QStringLiteral("/temp/HYD-TEMP.db")).isEmpty());
  EXPECT_EQ(Check(aliases).exitCode, 0);
  TSession::Instance().ResetAliases();
}

TEST(CheckVerb, CommandLineMistakes) {
  EXPECT_EQ(test::RunProgram({QStringLiteral("check"), QStringLiteral("--aliases")}).exitCode, 2);
  EXPECT_EQ(test::RunProgram({QStringLiteral("check"), QStringLiteral("--what")}).exitCode, 2);
  // A missing alias file is a failed check, not a mistake of the command line.
  const test::ProgramResult missing = Check(test::FreshDir() + QStringLiteral("/none.ini"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.out.contains(QStringLiteral("none.ini"))) << missing.out.toStdString();
}

TEST(ConsoleLanguage, TheSameErrorInEnglishAndInCzech) {
  const QString dir = test::FreshDir(QStringLiteral("language"));
  const QString missingFolder = dir + QStringLiteral("/no-such-folder");
  const QString aliases = AliasFileFor(dir, missingFolder);
  struct Case {
    const char* name;
    QStringList environment;
    QString missing;  // what check and export say of the missing folder
    QString advice;   // what check says to do
  };
  const Case cases[] = {
      {"LANG=C", kEnglish, QStringLiteral("The Paradox folder %1 of alias HYD does not exist.").arg(missingFolder),
       QStringLiteral("An export cannot run. What to do:")},
      {"cs_CZ.UTF-8", kCzech, QStringLiteral("Složka tabulek Paradoxu %1 aliasu HYD neexistuje.").arg(missingFolder),
       QStringLiteral("Export nelze spustit. Co udělat:")},
  };
  for (const Case& c : cases) {
    const test::ProgramResult check = Check(aliases, c.environment);
    EXPECT_EQ(check.exitCode, 1) << c.name;
    EXPECT_TRUE(check.out.contains(c.missing)) << c.name << "\n" << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(c.advice)) << c.name << "\n" << check.out.toStdString();
    const test::ProgramResult exported = test::RunProgram(
        {QStringLiteral("export"), QStringLiteral("--aliases"), aliases, QStringLiteral("--out"), dir + QStringLiteral("/x.csv")},
        QString(), c.environment);
    EXPECT_EQ(exported.exitCode, 1) << c.name;
    EXPECT_TRUE(exported.err.contains(c.missing)) << c.name << "\n" << exported.err.toStdString();
  }

  // A held scratch database: the export waits, then says who holds it.
  const QString good = dir + QStringLiteral("/good");
  QDir().mkpath(good);
  const QString goodAliases = AliasFileFor(good, test::WriteDemoParadoxFolder(good + QStringLiteral("/data")));
  EnsureDatabaseFile(good + QStringLiteral("/temp/HYD-TEMP.db"));
  TSession::Instance().LoadAliases(goodAliases);
  const ScratchRunScope run;
  const struct {
    const char* name;
    QStringList environment;
    QString held;
  } locks[] = {
      {"LANG=C", kEnglish, QStringLiteral("is in use: another export is running (")},
      {"cs_CZ.UTF-8", kCzech, QStringLiteral("se právě používá: běží jiný export (")},
  };
  for (const auto& c : locks) {
    const test::ProgramResult exported =
        test::RunProgram({QStringLiteral("export"), QStringLiteral("--aliases"), goodAliases, QStringLiteral("--out"),
                          good + QStringLiteral("/x.csv")},
                         QString(), c.environment);
    EXPECT_EQ(exported.exitCode, 1) << c.name;
    EXPECT_TRUE(exported.err.contains(c.held)) << c.name << "\n" << exported.err.toStdString();
  }
  TSession::Instance().ResetAliases();
}

}  // namespace
}  // namespace hyd
