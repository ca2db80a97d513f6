// Test plan: parts of a script that run on their own. The statement under a
// line is cut as the engine cuts statements (a table of cursor lines in a
// three-statement script with head lines, a prompt, a script without head
// lines, trailing separators); a line range keeps its line numbers. Run
// through MultiSQL, a part names the lines of the whole text in its origins
// (also the line of a statement error), its head lines ask for the
// parameters, and a placeholder that no parameter fills is reported with its
// name and line, the password's placeholder and a filled one are not.
#include "enginetestdb.h"

#include "script/parameterform.h"
#include "script/scriptparts.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

const QStringList kScript = {
    "MESSAGE Přehled",             // 1
    "DIALOG [OD]Od čísla:=",       // 2
    "; první příkaz",              // 3
    "INSERT INTO T VALUES ([OD])", // 4
    "*",                           // 5
    "*!Smazat velká čísla?",       // 6
    "DELETE FROM T",               // 7
    "WHERE N > 5",                 // 8
    "*",                           // 9
    "SELECT N FROM T",             // 10
    "ORDER BY N",                  // 11
};

TEST(ScriptParts, TheStatementUnderALineIsCutAsTheEngineCutsStatements) {
  struct Case {
    const char* what;
    QStringList script;
    int line;  // 0-based
    QList<int> numbers;
  };
  const Case cases[] = {
      {"a line of the first statement", kScript, 3, {1, 2, 3, 4}},
      {"the first statement's comment", kScript, 2, {1, 2, 3, 4}},
      {"a head line gives the first statement", kScript, 0, {1, 2, 3, 4}},
      {"the second statement with its prompt", kScript, 7, {1, 2, 5, 6, 7, 8}},
      {"its prompt line", kScript, 5, {1, 2, 5, 6, 7, 8}},
      {"the separator before it", kScript, 4, {1, 2, 5, 6, 7, 8}},
      {"the last statement", kScript, 10, {1, 2, 9, 10, 11}},
      {"without head lines", {"SELECT 1", "*", "SELECT 2", "FROM T"}, 3, {2, 3, 4}},
      {"the first statement without head lines", {"SELECT 1", "*", "SELECT 2"}, 0, {1}},
      {"a trailing separator runs nothing", {"SELECT 1", "*"}, 1, {2}},
      {"past the end", {"SELECT 1"}, 5, {}},
  };
  for (const Case& c : cases) {
    const ScriptPart part = StatementPart(c.script, c.line);
    EXPECT_EQ(part.lineNumbers, c.numbers) << c.what;
    ASSERT_EQ(part.lines.size(), part.lineNumbers.size()) << c.what;
    for (qsizetype i = 0; i < part.lines.size(); ++i)
      EXPECT_EQ(part.lines.at(i), c.script.at(part.lineNumbers.at(i) - 1)) << c.what;
  }
  const ScriptPart range = LinesPart(kScript, 6, 7);
  EXPECT_EQ(range.lines, (QStringList{"DELETE FROM T", "WHERE N > 5"}));
  EXPECT_EQ(range.lineNumbers, (QList<int>{7, 8}));
}

class ScriptPartRun : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EngineDatabases::Exec(QStringLiteral("HYD"), {"CREATE TABLE T (N INTEGER)", "INSERT INTO T VALUES (1)"});
  }
  test::EngineDatabases m_db;
};

TEST_F(ScriptPartRun, OriginsNameTheLinesOfTheWholeTextAndTheHeadLinesAskForTheParameters) {
  test::ScriptedHost host;
  host.onParameterForm = [](ParameterForm& form) {
    form.entries.first().text = QStringLiteral("7");
    return true;
  };
  const ScriptPart part = StatementPart(kScript, 3);
  TQuery query;
  query.SetDatabaseName(QStringLiteral("HYD"));
  RunSettings settings = m_db.Settings();
  settings.scriptName = QStringLiteral("obec.sql");
  settings.lineNumbers = part.lineNumbers;
  QStringList origins;
  QStringList unfilled;
  settings.statementObserver = [&](const QString&, const QString& origin) { origins << origin; };
  settings.unfilledPlaceholder = [&](const QString& name, const QString& origin) { unfilled << name + " " + origin; };
  RunOutcome outcome;
  MultiSQL(query, part.lines, host, settings, &outcome);
  EXPECT_EQ(host.parameterFormsShown, 1);
  EXPECT_EQ(origins, QStringList{"obec.sql:4"});
  EXPECT_TRUE(unfilled.isEmpty()) << unfilled.join(", ").toStdString();
  EXPECT_EQ(test::EngineDatabases::Rows(QStringLiteral("HYD"), QStringLiteral("SELECT N FROM T ORDER BY N")),
            (QStringList{"1", "7"}));

  // A statement error of a part names its line in the whole text.
  const ScriptPart failing = LinesPart({"SELECT N FROM T", "*", "", "UPDATE CHYBI SET A = 1"}, 2, 3);
  settings.lineNumbers = failing.lineNumbers;
  MultiSQL(query, failing.lines, host, settings, &outcome);
  EXPECT_EQ(outcome.ending, RunOutcome::Ending::StatementError);
  EXPECT_EQ(outcome.origin, QStringLiteral("obec.sql:4"));
  EXPECT_EQ(outcome.place.line, 4);
}

TEST_F(ScriptPartRun, APlaceholderThatNoParameterFillsIsReportedWithItsLine) {
  test::ScriptedHost host;
  host.onParameterForm = [](ParameterForm& form) {
    for (ParameterEntry& entry : form.entries) entry.text = entry.password ? QStringLiteral("tajne") : QStringLiteral("3");
    return true;
  };
  const QStringList script = {
      "DIALOG [OD]Od:=",
      "DIALOG [HESLO]Heslo:=tajne",
      "SELECT N FROM T",
      "WHERE N >= [OD] AND N <= [DO] AND '[HESLO]' = ''",
      "*",
      "SELECT '[ŽÁDNÝ]' AS X FROM T",
  };
  TQuery query;
  query.SetDatabaseName(QStringLiteral("HYD"));
  RunSettings settings = m_db.Settings();
  settings.scriptName = QStringLiteral("meze.sql");
  QStringList unfilled;
  settings.unfilledPlaceholder = [&](const QString& name, const QString& origin) { unfilled << name + " " + origin; };
  MultiSQL(query, script, host, settings);
  EXPECT_EQ(unfilled, (QStringList{"DO meze.sql:4", "ŽÁDNÝ meze.sql:6"}));

  // The same without the head lines (a selection): every placeholder is unfilled.
  unfilled.clear();
  const ScriptPart part = LinesPart(script, 2, 3);
  settings.lineNumbers = part.lineNumbers;
  MultiSQL(query, part.lines, host, settings);
  EXPECT_EQ(unfilled, (QStringList{"OD meze.sql:4", "DO meze.sql:4", "HESLO meze.sql:4"}));
}

}  // namespace
}  // namespace hyd
