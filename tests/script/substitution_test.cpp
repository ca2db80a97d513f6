// Constants and text substitution.
// Plan: ShiftDate with its worked examples and month and year edges; the
// built-in constants at a fixed moment; the token scanners; the bracket tokens
// (case as written); the default file and include files through real runs:
// nesting, the "*" line in front of an included file that does not end the
// statement, missing and unreadable files, an include without "}", a file that
// includes itself, and the encoding of old files.
#include "enginetestdb.h"

#include "script/parameterform.h"
#include "script/substitution.h"
#include "script/tokenscanners.h"

#include "foundation/environment.h"
#include "foundation/regional.h"
#include "foundation/userfolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::EngineDatabases;
using test::ScriptedHost;

// Shortens the QDate literals in the tables below.
QDate D(int y, int m, int d) { return QDate(y, m, d); }

// ShiftDate(days, months, years, date) first moves months and years with the day held at 28, then
// adds the day's excess over 28 and then the days. 31 March minus one month gives 28 February plus
// 3 days, which is 3 March.
TEST(ShiftDate, MonthsAndYearsFirstWithTheDayHeldAt28) {
  struct Case {
    QDate date;
    int days, months, years;
    QDate expected;
  };
  // Month moves cross years both ways: minus 13 months from January 2026 gives December 2024, and
  // plus 25 months from June 2026 gives July 2028.
  const Case cases[] = {
      {D(2026, 3, 31), 0, -1, 0, D(2026, 3, 3)},    // 28 February plus 3 days
      {D(2026, 3, 15), 0, -1, 0, D(2026, 2, 15)},
      {D(2024, 2, 29), 0, 0, -1, D(2023, 3, 1)},    // 28 February 2023 plus 1 day
      {D(2026, 1, 10), 0, -13, 0, D(2024, 12, 10)},
      {D(2026, 5, 30), 0, -1, 0, D(2026, 4, 30)},   // 28 April plus 2 days
      {D(2026, 1, 15), 0, -1, 0, D(2025, 12, 15)},
      {D(2026, 12, 15), 0, 1, 0, D(2027, 1, 15)},
      {D(2026, 1, 31), 0, 1, 0, D(2026, 3, 3)},     // 28 February plus 3 days
      {D(2026, 6, 10), -7, 0, 0, D(2026, 6, 3)},
      {D(2026, 6, 10), 0, 25, 0, D(2028, 7, 10)},
      {D(2026, 6, 10), 0, -24, 0, D(2024, 6, 10)},
      {D(2026, 6, 28), 3, 0, 0, D(2026, 7, 1)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShiftDate(c.days, c.months, c.years, c.date), c.expected)
        << c.date.toString(Qt::ISODate).toStdString() << " " << c.months;
}

// The constants come as an ordered list of name and value pairs. Dates are written dd.MM.yyyy and
// CAS uses "~" between its parts; the path and the name given are returned as passed.
TEST(BuiltInConstants, NamesAndValuesInTheirOrder) {
  const QDateTime now(D(2026, 12, 14), QTime(13, 45, 7));
  const auto constants = BuiltInConstants(now, QStringLiteral("/opt/hyd/"), QStringLiteral("HYD_TO_LEDGRA"));
  const QList<QPair<QString, QString>> expected = {
      {"INDEX", "index.html"},
      {"DNES", "14.12.2026"},
      {"VCERA", "13.12.2026"},
      {"DNES_MINUS_7", "07.12.2026"},
      {"DNES_MINUS_MESIC", "14.11.2026"},
      {"DNES_MINUS_ROK", "14.12.2025"},
      {"CAS", "13~45~07"},
      {"NOW", regional::DateTimeText(now)},
      {"IMAGESDIR", "images/"},
      {"EXEPATH", "/opt/hyd/"},
      {"EXENAME", "HYD_TO_LEDGRA"},
  };
  EXPECT_EQ(constants, expected);
  // Fixes the NOW text at this moment, so the row above is checked against a known value and not
  // only against itself.
  EXPECT_EQ(regional::DateTimeText(now), QStringLiteral("14.12.2026 13:45:07"));
}

// BracketToken drops blanks and upper-cases the text: "[ Datum Od ]" gives "[DATUMOD]".
// TakeBracketName removes the whole token, brackets included, from the text.
TEST(TokenScanners, GiveWhatThePositionsYield) {
  struct Case {
    const char* text;
    const char* bracketToken;
    const char* bracketName;
    const char* afterTake;
  };
  const Case cases[] = {
      {"WHERE D >= '[ Datum Od ]'", "[DATUMOD]", "DATUMOD", "WHERE D >= ''"},
      {"[a][b]", "[A]", "A", "[b]"},
      {"bez tokenu", "", "", "bez tokenu"},
      {"jen [ otevřená", "", "", "jen [ otevřená"},
      {"] a [", "", "", "] a ["},
      {"a] b", "A]", "", "a] b"},  // no "[": the text up to the "]"
      // Found by fuzzing: with no "[" the name comes from the text's start and
      // nothing is taken, so a caller that takes names until none is left
      // must also stop when the text stays as it is.
      {"qIl($]", "QIL($]", "IL($", "qIl($]"},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(BracketToken(text), QString::fromUtf8(c.bracketToken)) << c.text;
    EXPECT_EQ(BracketName(text), QString::fromUtf8(c.bracketName)) << c.text;
    QString taken = text;
    EXPECT_EQ(TakeBracketName(taken), QString::fromUtf8(c.bracketName)) << c.text;
    EXPECT_EQ(taken, QString::fromUtf8(c.afterTake)) << c.text;
  }
  // TakeBraceName removes only the first brace token and leaves the blanks on both sides of it,
  // hence the two blanks before "{druhy}".
  QString line = QStringLiteral("CREATE TABLE X {:hyd: !- Prosaldo.db} {druhy}");
  EXPECT_EQ(BraceToken(line), QStringLiteral("{:HYD:!-PROSALDO.DB}"));
  EXPECT_EQ(TakeBraceName(line), QStringLiteral(":HYD:!-PROSALDO.DB"));
  EXPECT_EQ(line, QStringLiteral("CREATE TABLE X  {druhy}"));
  // StripBlanksUpper removes every blank, while StripLeadingBlanksUpper removes only the leading
  // ones.
  EXPECT_EQ(StripBlanksUpper(QStringLiteral(" a b č ")), QStringLiteral("ABČ"));
  EXPECT_EQ(StripLeadingBlanksUpper(QStringLiteral("  a b  ")), QStringLiteral("A B  "));
}

// The values are given in the order date, time, user, PC, program path. Only upper-case tokens are
// replaced, so "[dnes]" and the unknown "[Datum]" stay as they are.
TEST(BracketTokens, ReplacedCaseAsWritten) {
  BracketValues values{"14.12.2026", "13~45~07", "novak", "PC01", "/opt/hyd/"};
  EXPECT_EQ(ReplaceBracketTokensInLine(QStringLiteral("[DNES] [dnes] [CAS] [USER] [PC] [PROGRAMPATH]x [DNES]"), values),
            QStringLiteral("14.12.2026 [dnes] 13~45~07 novak PC01 /opt/hyd/x 14.12.2026"));
  EXPECT_EQ(ReplaceBracketTokensInLine(QStringLiteral("[Datum]"), values), QStringLiteral("[Datum]"));
}

class SubstitutionRun : public ::testing::Test {
 protected:
  EngineDatabases db;
  ScriptedHost host;
};

// Bracket tokens need upper case, while angle constants match any case ("<dnes>"). EXEPATH and
// PROGRAMPATH both give the run's program folder.
TEST_F(SubstitutionRun, BracketTokensAndBuiltInConstantsReachTheStatement) {
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  const QStringList statements =
      db.DryRun({"SELECT '[DNES]' AS A, '<dnes>' AS B, '<EXEPATH>' AS C, '[PROGRAMPATH]' AS D"}, host);
  ASSERT_EQ(statements.size(), 1);
  EXPECT_EQ(statements.first(), QStringLiteral("SELECT '%1' AS A, '%1' AS B, '%2' AS C, '%2' AS D")
                                    .arg(today, db.ProgramDir()));
}

// CONST lines produce no statement. They can replace a built-in constant such as DNES, and
// "<Dnes>" and "<jmeno>" match without regard to case.
TEST_F(SubstitutionRun, ConstantsCanBeRedefined) {
  EXPECT_EQ(db.DryRun({"CONST:DNES=01.01.2000", "CONST:JMENO=Novák", "SELECT '<Dnes>', '<jmeno>'"}, host),
            QStringList{"SELECT '01.01.2000', 'Novák'"});
}

// Included lines go where the include line stood, nested includes too. The "; konec" comment line
// is not in the statement text, and the "*" after WHERE still ends the statement.
TEST_F(SubstitutionRun, IncludedLinesContinueTheStatement) {
  db.WriteScriptFile(QStringLiteral("sloupce.sql"), {"B, C", "{$I tabulka.sql}"});
  db.WriteScriptFile(QStringLiteral("tabulka.sql"), {"FROM T", "; konec"});
  EXPECT_EQ(db.DryRun({"SELECT A,", "{$I sloupce.sql}", "WHERE A = 1", "*", "SELECT 2"}, host),
            (QStringList{"SELECT A,\nB, C\nFROM T\nWHERE A = 1", "SELECT 2"}));
}

// The file name is matched without regard to case, and the blank before "}" is ignored.
TEST_F(SubstitutionRun, IncludeNamesAreFoundWithoutRegardToCase) {
  db.WriteScriptFile(QStringLiteral("Spolecne.sql"), {"SELECT 1"});
  EXPECT_EQ(db.DryRun({"{$I SPOLECNE.SQL }"}, host), QStringList{"SELECT 1"});
}

TEST_F(SubstitutionRun, BracketTokensOfIncludedFilesAreReplaced) {
  db.WriteScriptFile(QStringLiteral("datum.sql"), {"SELECT '[DNES]'"});
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  EXPECT_EQ(db.DryRun({"{$I datum.sql}"}, host), QStringList{"SELECT '" + today + "'"});
}

// sam.sql includes itself, so nesting stops at the level limit. The folder slozka.sql exists under
// WWW-SQL so that opening it fails as a file read.
TEST_F(SubstitutionRun, IncludeFailuresLeaveTheRunNamingTheFile) {
  db.WriteScriptFile(QStringLiteral("sam.sql"), {"{$I sam.sql}"});
  QDir().mkpath(db.ProgramDir() + QStringLiteral("WWW-SQL/slozka.sql"));
  struct Case {
    const char* line;
    const char* named;
  };
  const Case cases[] = {
      {"{$I chybi.sql}", "chybi.sql"},
      {"{$I chybi.sql", "WWW-SQL"},          // no "}": the name is empty, the folder is not a file
      {"{$I slozka.sql}", "slozka.sql"},     // a folder, not a file
      {"{$I sam.sql}", "more than 32 levels"},
  };
  // Each failure must leave Run through ScriptError; reaching ADD_FAILURE means the line ran
  // without one.
  for (const Case& c : cases) {
    TQuery query;
    try {
      db.Run({"SELECT 1", QString::fromUtf8(c.line)}, query, host);
      ADD_FAILURE() << c.line << " ran";
    } catch (const ScriptError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.named))) << e.Message().toStdString();
    }
    EXPECT_EQ(db.outcome.ending, RunOutcome::Ending::Exception) << c.line;
  }
}

TEST_F(SubstitutionRun, DefaultFileRunsFirst) {
  db.WriteScriptFile(QStringLiteral("DEFAULT_VAR.SQL"), {"CONST:FIRMA=Vodárna", "SELECT '[DNES]' AS X", "*"});
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  RunSettings settings = db.Settings();
  settings.dryRun = true;
  settings.scriptName = QStringLiteral("s.sql");
  QStringList statements, origins;
  settings.statementObserver = [&](const QString& s, const QString& o) {
    statements << s;
    origins << o;
  };
  TQuery query;
  query.SetDatabaseName(QStringLiteral("HYD"));
  MultiSQL(query, {"SELECT '<FIRMA>' AS F"}, host, settings);
  EXPECT_EQ(statements, (QStringList{"SELECT '" + today + "' AS X", "SELECT 'Vodárna' AS F"}));
  EXPECT_EQ(origins, (QStringList{"WWW-SQL/DEFAULT_VAR.SQL:2", "s.sql:1"}));
}

// The default file's head lines come first in the one form. The text "abc" reaches the statement
// upper-cased as 'ABC'.
TEST_F(SubstitutionRun, HeadLinesOfTheDefaultFileAndOfTheScriptMakeOneDialog) {
  db.WriteScriptFile(QStringLiteral("DEFAULT_VAR.SQL"), {"DIALOG [ROK] Rok:=", "CONST:OBEC=27"});
  QStringList asked;
  host.onParameterForm = [&](ParameterForm& form) {
    for (ParameterEntry& entry : form.entries) {
      asked.append(entry.name);
      entry.text = entry.name == QLatin1String("ROK") ? QStringLiteral("2014") : QStringLiteral("abc");
    }
    return true;
  };
  EXPECT_EQ(db.DryRun({"DIALOG [X] Hodnota:=", "SELECT '[ROK]' AS R, '[X]' AS X, '<OBEC>' AS O"}, host),
            QStringList{"SELECT '2014' AS R, 'ABC' AS X, '27' AS O"});
  EXPECT_EQ(asked, (QStringList{"ROK", "X"}));
  EXPECT_EQ(host.parameterFormsShown, 1);
}

TEST_F(SubstitutionRun, WithoutAProgramFolderOfItsOwnTheRunFindsTheUsersScripts) {
  // An installed program's folder holds no scripts; the user's data folder does.
  test::WriteFileBytes(UserDataDir() + QStringLiteral("/WWW-SQL/uzivatel.sql"), "SELECT 'z dat' AS X\n");
  RunSettings settings;
  settings.dryRun = true;
  QStringList statements;
  settings.statementObserver = [&](const QString& s, const QString&) { statements << s; };
  TQuery query;
  query.SetDatabaseName(QStringLiteral("HYD"));
  MultiSQL(query, {"{$I uzivatel.sql}"}, host, settings);
  EXPECT_EQ(statements, QStringList{"SELECT 'z dat' AS X"});

  // A run given its own program folder reads only that folder's WWW-SQL.
  EXPECT_THROW(db.DryRun({"{$I uzivatel.sql}"}, host), ScriptError);
  // EXPECT_THROW does not end the test, so the file is removed even when the throw does not
  // happen.
  QFile::remove(UserDataDir() + QStringLiteral("/WWW-SQL/uzivatel.sql"));
}

// The bytes are written in the ANSI code page, and the include must decode them back to the same
// Czech text.
TEST_F(SubstitutionRun, OldFilesInTheAnsiCodePageAreRead) {
  test::WriteFileBytes(db.ProgramDir() + QStringLiteral("WWW-SQL/stary.sql"),
                       regional::ToAnsi(QStringLiteral("SELECT 'Žluťoučký kůň' AS X\r\n")));
  EXPECT_EQ(db.DryRun({"{$I stary.sql}"}, host), QStringList{"SELECT 'Žluťoučký kůň' AS X"});
}

}  // namespace
}  // namespace hyd
