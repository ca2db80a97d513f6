// Executor of MultiSQL.
// Plan: the line chain's classification (every row of its table, in its order),
// the SQL text rule with its ";" cut, the block removal of the start-up, then
// runs on real SQLite files: the result flag in each event that sets it, the
// separator and "*!" prompt lines, every edge case of the statement loop, the
// directives that act in the executor, the master loop-back, and the origin
// each error carries. What a script writer sees of prompts, the ";" cut and
// the remembering directives is shown by scripts in tests/language/statements.
#include "enginetestdb.h"

#include "script/linechain.h"
#include "script/multisql.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::EngineDatabases;
using test::ScriptedHost;

// --- Line chain ------------------------------------------------------------------

struct LineCase {
  // The raw script line as the chain sees it, before any cut at ";".
  const char* line;
  // Whether a WHERE line is already remembered; without it "!WHERE" stays SQL text, as the third
  // row shows.
  bool rememberedWhere;
  // Whether a SET line is already remembered; "!SET", "!OPEN" and "!CLOSE" act only when it is.
  bool rememberedSet;
  LineKind expected;
};

// Each row is checked on its own line, so the table shows both which kind wins when several
// patterns match and which small changes in spelling or position flip a line back to SQL text. For
// example, a leading blank or a lower-case "{$i" is no include, and "!display on" is matched in
// any case. COPY counts only while it starts among the first ten characters: in "123456789COPY" it
// starts at index 9, in "1234567890COPY" at index 10.
const LineCase kLineCases[] = {
    {"!WHERE", true, false, LineKind::WhereDirective},
    {";!WHERE", true, false, LineKind::WhereDirective},
    {"!WHERE", false, false, LineKind::SqlText},
    {"!SET", false, true, LineKind::SetDirective},
    {"!SET", true, false, LineKind::SqlText},
    {"!OPEN", false, true, LineKind::OpenDirective},
    {"!OPEN", false, false, LineKind::SqlText},
    {"!CLOSE", false, true, LineKind::CloseDirective},
    {"!CLOSE", false, false, LineKind::SqlText},
    {"!BROWSER", false, false, LineKind::Browser},
    {"!TXT", false, false, LineKind::Txt},
    {"!WWW stranka", false, false, LineKind::Www},
    {"!www-", false, false, LineKind::Www},
    {"!HTMLLIST", false, false, LineKind::HtmlList},
    {"!HTMLDIRLIST sub", false, false, LineKind::HtmlDirList},
    {"{$I inc.sql}", false, false, LineKind::Include},
    {" {$I inc.sql}", false, false, LineKind::SqlText},
    {"{$i inc.sql}", false, false, LineKind::SqlText},
    {"!HTMLHTML", false, false, LineKind::HtmlHtml},
    {"!GRAF", false, false, LineKind::Graf},
    {"!UPDATE CIL = ZDROJ", false, false, LineKind::Update},
    {";!DISPLAY OFF", false, false, LineKind::DisplayOff},
    {"!display on", false, false, LineKind::DisplayOn},
    {"COPY A.TXT B.TXT", false, false, LineKind::Copy},
    {"SELECT COPYNO FROM T", false, false, LineKind::Copy},
    {"123456789COPY", false, false, LineKind::Copy},
    {"1234567890COPY", false, false, LineKind::SqlText},
    {"!CREATEANDINSERT NOVA", false, false, LineKind::CreateAndInsert},
    {"SELECT * FROM T", false, false, LineKind::SqlText},
    {";comment", false, false, LineKind::SqlText},
    // The first matching row decides.
    {"!WHERE !SET", true, true, LineKind::WhereDirective},
    {"!TXT !WWW", false, false, LineKind::Txt},
    {"!WWW !HTMLLIST", false, false, LineKind::Www},
    {"!HTMLLIST !HTMLDIRLIST", false, false, LineKind::HtmlList},
    {"COPY !CREATEANDINSERT", false, false, LineKind::Copy},
    {"!CREATEANDINSERT COPY", false, false, LineKind::CreateAndInsert},
};

// One GoogleTest case per row of kLineCases, so a failing row is reported by itself.
class LineChainTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineChainTest, DecidesTheKindByTheFirstMatchingRow) {
  const LineCase& c = GetParam();
  // The line is streamed into the failure message because the parameter itself prints only as
  // bytes.
  EXPECT_EQ(ClassifyLine(QString::fromUtf8(c.line), c.rememberedWhere, c.rememberedSet), c.expected) << c.line;
}

// The "Table" prefix names the instantiation; rows are taken in the order of kLineCases.
INSTANTIATE_TEST_SUITE_P(Table, LineChainTest, ::testing::ValuesIn(kLineCases));

// SqlTextOf cuts at the first ";" wherever it stands, even inside quotes, as the 'x;y' row shows.
// A line that is empty or blank before the cut adds nothing, yet blanks in front of a ";" are
// still added.
TEST(SqlText, CutsAtTheFirstSemicolon) {
  struct Case {
    const char* line;
    const char* added;
    bool adds;
  };
  const Case cases[] = {
      {"SELECT A FROM T", "SELECT A FROM T", true},
      {"SELECT A FROM T ; komentář", "SELECT A FROM T ", true},
      {"WHERE B = 'x;y'", "WHERE B = 'x", true},
      {";komentář", "", false},
      {"   ;komentář", "   ", true},
      {"    ", "", false},
  };
  // Each case starts from adds = true, so a case expecting false proves that SqlTextOf itself
  // cleared the flag.
  for (const Case& c : cases) {
    bool adds = true;
    EXPECT_EQ(SqlTextOf(QString::fromUtf8(c.line), adds), QString::fromUtf8(c.added)) << c.line;
    EXPECT_EQ(adds, c.adds) << c.line;
  }
}

// --- Block removal ---------------------------------------------------------------

TEST(BlockRemoval, DeletesFromTheLastPlusToTheLastMinusLine) {
  struct Case {
    QStringList lines;
    QStringList expected;
    int first = 0;  // lines of a default file above the script's
  };
  const Case cases[] = {
      {{"a", "b", "c", "+x", "s1", "-y", "s2"}, {"a", "b", "c", "s2"}},  // lines 3 to 5
      {{"a", "-b", "c"}, {"c"}},                                         // no "+": from line 0
      {{"a", "b", "-c"}, {"a", "b", "-c"}},                              // last line not seen
      {{"-a", "b", "c"}, {"-a", "b", "c"}},                              // V = 0 does not act
      {{"a", "-b", "+c", "d"}, {"a", "-b", "+c", "d"}},                  // "+" after "-"
      {{"+a", "b", "-c", "d"}, {"d"}},
      {{"a", "-b", "-c", "d"}, {"d"}},                                   // the last "-" counts
      // Below a default file the script's own lines are counted: its last line
      // is still not seen, the default file's lines never.
      {{"-d1", "d2", "a", "-b", "c"}, {"-d1", "d2", "c"}, 2},
      {{"d1", "d2", "a", "b", "-c"}, {"d1", "d2", "a", "b", "-c"}, 2},
      {{"d1", "-d2", "-a", "b", "c"}, {"d1", "-d2", "-a", "b", "c"}, 2},
  };
  for (const Case& c : cases) {
    WorkingCopy copy;
    for (const QString& line : c.lines) copy.append(line);
    // The second argument counts the script's own lines and the third the default file's lines
    // above them. Trace of the first case: 7 lines and first = 0; the last "+" is at index 3 and
    // the last "-" at index 5, so indexes 3 to 5 go.
    RemoveMarkedBlock(copy, c.lines.size() - c.first, c.first);
    // Joining the input lines with "," in the message shows which case failed.
    EXPECT_EQ(copy.lines(), c.expected) << c.lines.join(QLatin1Char(',')).toStdString();
  }
}

// --- Runs ------------------------------------------------------------------------

class EngineRun : public ::testing::Test {
 protected:
  // Every run test starts from T with rows 1 'jedna' and 2 'dva' in HYD and X with one row in
  // HYD-TEMP. Row counts checked later, such as {"1", "2", "3"}, build on these.
  void SetUp() override {
    EngineDatabases::Exec(QStringLiteral("HYD"),
                          {QStringLiteral("CREATE TABLE T (A INTEGER, B CHAR(10))"),
                           QStringLiteral("INSERT INTO T (A, B) VALUES (1, 'jedna')"),
                           QStringLiteral("INSERT INTO T (A, B) VALUES (2, 'dva')")});
    EngineDatabases::Exec(QStringLiteral("HYD-TEMP"), {QStringLiteral("CREATE TABLE X (C CHAR(5))"),
                                                       QStringLiteral("INSERT INTO X (C) VALUES ('temp')")});
  }

  // Reads back from HYD only, the alias that Run uses by default.
  QStringList Rows(const QString& select) { return EngineDatabases::Rows(QStringLiteral("HYD"), select); }

  // Members are built before SetUp runs, so EngineDatabases has already set the two aliases when
  // SetUp executes on them.
  EngineDatabases db;
  // Shared by tests that make one run; tests with a table of cases make a fresh host and query per
  // case so that answers and open results do not carry over.
  ScriptedHost host;
  TQuery query;
};

TEST_F(EngineRun, EmptyScriptRunsNothingAndReturnsTrue) {
  EXPECT_TRUE(db.Run({}, query, host));
  // Blank, whitespace-only and comment-only lines give no statement at all, so the observer's list
  // stays empty.
  EXPECT_TRUE(db.Run({QString(), QStringLiteral("   "), QStringLiteral(";komentář")}, query, host));
  EXPECT_TRUE(db.statements.isEmpty());
  EXPECT_EQ(db.outcome.ending, RunOutcome::Ending::Completed);
  EXPECT_FALSE(query.Active());
}

TEST_F(EngineRun, ResultFlagFollowsTheEventsThatSetIt) {
  struct Case {
    const char* name;
    QStringList script;
    QList<Answer> answers;
    bool expected;
    RunOutcome::Ending ending;
  };
  const Case cases[] = {
      {"a query that opens", {"SELECT * FROM T"}, {}, true, RunOutcome::Ending::Completed},
      {"a query that does not open", {"SELECT * FROM CHYBI"}, {}, false, RunOutcome::Ending::Completed},
      {"the run goes on after a query that did not open",
       {"SELECT * FROM CHYBI", "*", "INSERT INTO T (A, B) VALUES (3, 'tri')"}, {}, true,
       RunOutcome::Ending::Completed},
      {"comments and directives keep the previous flag",
       {"SELECT * FROM CHYBI", "*", ";jen komentář", "!DISPLAY OFF"}, {}, false, RunOutcome::Ending::Completed},
      {"a command", {"DELETE FROM T WHERE A = 99"}, {}, true, RunOutcome::Ending::Completed},
      {"speech", {"SPEAK: dobrý den"}, {}, false, RunOutcome::Ending::Completed},
      {"archive", {"ZIP archiv.zip"}, {}, true, RunOutcome::Ending::Completed},
      {"a declined prompt", {"DELETE FROM T WHERE A = 99", "*!Pokračovat?", "SELECT * FROM T"}, {Answer::No},
       false, RunOutcome::Ending::PromptDeclined},
      {"a cancelled prompt", {"*!Pokračovat?", "SELECT * FROM T"}, {Answer::Cancel}, false,
       RunOutcome::Ending::PromptDeclined},
      {"an accepted prompt", {"*!Pokračovat?", "SELECT * FROM T"}, {Answer::Yes}, true,
       RunOutcome::Ending::Completed},
      {"a reported statement error", {"UPDATE CHYBI SET A = 1", "*", "SELECT * FROM T"}, {}, false,
       RunOutcome::Ending::StatementError},
      {"a list directive keeps the flag", {"SELECT * FROM CHYBI", "*", "!HTMLLIST", "*", "SELECT * FROM T"}, {},
       false, RunOutcome::Ending::ListDirective},
  };
  // db.outcome is overwritten by each Run, so it is read right after its own case.
  for (const Case& c : cases) {
    ScriptedHost caseHost;
    caseHost.answers = c.answers;
    TQuery caseQuery;
    // The return value and outcome.resultFlag must agree in every case.
    EXPECT_EQ(db.Run(c.script, caseQuery, caseHost), c.expected) << c.name;
    EXPECT_EQ(db.outcome.ending, c.ending) << c.name;
    EXPECT_EQ(db.outcome.resultFlag, c.expected) << c.name;
  }
}

TEST_F(EngineRun, OnlyTheLastResultSetStaysOpen) {
  // "*" ends the first statement, so only the second SELECT's rows, B ordered by A, remain in the
  // query.
  EXPECT_TRUE(db.Run({"SELECT A FROM T", "*", "SELECT B FROM T ORDER BY A"}, query, host));
  ASSERT_TRUE(query.Active());
  EXPECT_EQ(EngineDatabases::RowsOf(query), (QStringList{"jedna", "dva"}));
}

TEST_F(EngineRun, ASeparatorAfterTheLastQueryLeavesNoResult) {
  EXPECT_TRUE(db.Run({"SELECT A FROM T", "*"}, query, host));
  // Clearing the SQL text as well shows that the separator reset the query, not only closed it.
  EXPECT_FALSE(query.Active());
  EXPECT_TRUE(query.SQL().isEmpty());
}

// The prompt shown to the host is cut to its first 255 characters. The answer Yes lets the run go
// on to the SELECT, so the result is true.
TEST_F(EngineRun, PromptTextIsCutAt255Characters) {
  host.answers = {Answer::Yes};
  const QString longText = QString(300, QLatin1Char('x'));
  EXPECT_TRUE(db.Run({"*!" + longText, "SELECT * FROM T"}, query, host));
  ASSERT_EQ(host.questions.size(), 1);
  EXPECT_EQ(host.questions.first(), QString(255, QLatin1Char('x')));
}

TEST_F(EngineRun, StatementErrorShowsMessageAAndEndsTheRun) {
  // The failing statement spans two lines. The error text joins them, each followed by "\r\n",
  // after "\r\rScript:". The INSERT before it stays in the table, and the one after it never runs,
  // so the rows read back are 1, 2 and 3.
  EXPECT_FALSE(db.Run({"INSERT INTO T (A, B) VALUES (3, 'tri')", "*", "UPDATE CHYBI SET A = 1", "WHERE A = 2", "*",
                       "INSERT INTO T (A, B) VALUES (4, 'ctyri')"},
                      query, host));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().startsWith(QStringLiteral("Nastala chyba v SQL skriptu :")));
  EXPECT_TRUE(host.errors.first().endsWith(
      QStringLiteral("\r\rScript:UPDATE CHYBI SET A = 1\r\nWHERE A = 2\r\n")));
  EXPECT_EQ(Rows("SELECT A FROM T ORDER BY A"), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(db.outcome.message, host.errors.first());
}

TEST_F(EngineRun, BlankBeforeACommentMakesABlankStatementThatFails) {
  // SqlTextOf keeps the three blanks in front of the ";", so a statement made of blanks reaches
  // the database and fails.
  EXPECT_FALSE(db.Run({"   ;komentář"}, query, host));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().endsWith(QStringLiteral("Script:   \r\n")));
  EXPECT_EQ(db.outcome.ending, RunOutcome::Ending::StatementError);
}

TEST_F(EngineRun, CopyAmongTheFirstTenCharactersIsACommandNotSql) {
  // In a dry run the observer receives each statement as it would be executed, and nothing touches
  // the database.
  const QStringList statements = db.DryRun({"SELECT COPYNO FROM T"}, host);
  EXPECT_EQ(statements, QStringList{"SELECT COPYNO FROM T"});  // reported as the copy command
  EXPECT_EQ(db.outcome.statementsRun, 0);                       // no SQL statement was collected
}

TEST_F(EngineRun, DirectiveWithoutRememberedLineFallsThroughToSql) {
  // With nothing remembered, "!WHERE" and "!OPEN" are SQL text and join the statement, each on its
  // own "\n" line. ";!WHERE" is also text, but it is cut at its ";" and adds nothing.
  EXPECT_EQ(db.DryRun({"SELECT A FROM T", "!WHERE", "!OPEN"}, host), QStringList{"SELECT A FROM T\n!WHERE\n!OPEN"});
  EXPECT_EQ(db.DryRun({"SELECT A FROM T", ";!WHERE"}, host), QStringList{"SELECT A FROM T"});
}

TEST_F(EngineRun, CommentLinesAreRememberedToo) {
  // The comment line ";where A = 2" becomes the remembered WHERE line, and "!WHERE" puts it into
  // the statement as written, semicolon included.
  EXPECT_EQ(db.DryRun({";where A = 2", "SELECT A FROM T", "!WHERE"}, host),
            QStringList{"SELECT A FROM T\n;where A = 2"});
}

TEST_F(EngineRun, OpenDirectiveAfterASetLineOpensAtOnce) {
  // The earlier UPDATE line supplies the remembered SET line that "!OPEN" and "!CLOSE" need in
  // order to act, as in the line-chain table. "!OPEN" opens "SELECT A FROM T" at once; "WHERE A =
  // 2" is then added, and the end of the script opens the whole text, leaving the single row 2.
  EXPECT_TRUE(db.Run({"UPDATE T SET B = 'x' WHERE A = 0", "*", "SELECT A FROM T", "!OPEN", "!CLOSE",
                      "WHERE A = 2"},
                     query, host));
  // The observer saw the opening of the text so far and then the whole statement.
  EXPECT_EQ(db.statements, (QStringList{"UPDATE T SET B = 'x' WHERE A = 0", "SELECT A FROM T",
                                        "SELECT A FROM T\nWHERE A = 2"}));
  ASSERT_TRUE(query.Active());
  EXPECT_EQ(EngineDatabases::RowsOf(query), QStringList{"2"});
}

TEST_F(EngineRun, FailingOpenDirectiveLeavesTheRun) {
  // A failing "!OPEN" is not reported like a statement error: the DatabaseError leaves Run, yet
  // the outcome still records the Exception ending.
  EXPECT_THROW(db.Run({"UPDATE T SET B = 'x' WHERE A = 0", "*", "SELECT A FROM CHYBI", "!OPEN"}, query, host),
               DatabaseError);
  EXPECT_EQ(db.outcome.ending, RunOutcome::Ending::Exception);
}

TEST_F(EngineRun, DatabaseItemLineIsDeletedAndTheNextLineTakesItsPlace) {
  // The DATABASE line switches the query to HYD-TEMP and is no statement itself, so the observer
  // sees only the SELECT.
  EXPECT_TRUE(db.Run({"DATABASE:HYD-TEMP", "SELECT C FROM X"}, query, host));
  EXPECT_EQ(query.DatabaseName(), QStringLiteral("HYD-TEMP"));
  ASSERT_TRUE(query.Active());
  EXPECT_EQ(EngineDatabases::RowsOf(query), QStringList{"temp"});
  EXPECT_EQ(db.statements, QStringList{"SELECT C FROM X"});
}

TEST_F(EngineRun, TheCallersLinesAreNotChanged) {
  db.WriteScriptFile(QStringLiteral("inc.sql"), {"SELECT B FROM T"});
  const QStringList script{"DATABASE:HYD", "SELECT A FROM T", "*", "{$I inc.sql}", "*", "-a", "+b"};
  const QStringList copy = script;
  // The return value is ignored; only the caller's list matters, which must survive include
  // expansion, the DATABASE line and the "+"/"-" lines unchanged.
  db.Run(script, query, host);
  EXPECT_EQ(script, copy);
}

// --- Parameter dialog in the start-up ---------------------------------------------

TEST_F(EngineRun, DialogNotConfirmedEndsTheRunBeforeAnyStatement) {
  // A form callback that returns false stands for a dialog left unconfirmed. Run still returns
  // true, but the DELETE never runs, so rows 1 and 2 remain.
  host.onParameterForm = [](ParameterForm&) { return false; };
  EXPECT_TRUE(db.Run({"MESSAGE Smazat vše?", "DELETE FROM T"}, query, host));
  EXPECT_EQ(host.parameterFormsShown, 1);
  EXPECT_EQ(db.outcome.ending, RunOutcome::Ending::DialogNotConfirmed);
  EXPECT_TRUE(db.statements.isEmpty());
  EXPECT_EQ(Rows("SELECT A FROM T ORDER BY A"), (QStringList{"1", "2"}));
}

TEST_F(EngineRun, ScriptOfHeadLinesOnlyShowsTheDialogAndRunsNothing) {
  // MESSAGE and DIALOG lines all belong to the head, so one dialog serves all of them and no line
  // is left to run.
  EXPECT_TRUE(db.Run({"MESSAGE Jen otázka", "DIALOG [X] Hodnota:=", "DIALOG [Y] Druhá:="}, query, host));
  EXPECT_EQ(host.parameterFormsShown, 1);
  EXPECT_TRUE(db.statements.isEmpty());
  EXPECT_EQ(db.outcome.ending, RunOutcome::Ending::Completed);
}

TEST_F(EngineRun, StatementsStartAfterTheHeadAndBlocksGoBeforeTheDialog) {
  // Trace: the MESSAGE head is skipped, the "+" to "-" block with the DELETE is removed before the
  // dialog is shown, and "[X]" is replaced by the value entered, here nothing, which gives "SELECT
  // '' AS B".
  EXPECT_EQ(db.DryRun({"MESSAGE Spustit?", "SELECT A FROM T", "+", "DELETE FROM T", "-", "SELECT '[X]' AS B"}, host),
            (QStringList{"SELECT A FROM T\nSELECT '' AS B"}));
  EXPECT_EQ(host.parameterFormsShown, 1);
}

// --- Master loop-back ----------------------------------------------------------

TEST_F(EngineRun, MasterBlockRunsOncePerRow) {
  // Three master rows and an empty LOG table that the loop fills.
  EngineDatabases::Exec(QStringLiteral("HYD"), {"CREATE TABLE M (NAME CHAR(10))", "INSERT INTO M VALUES ('alfa')",
                                                 "INSERT INTO M VALUES ('beta')", "INSERT INTO M VALUES ('gama')",
                                                 "CREATE TABLE LOG (NAME CHAR(10))"});
  // The SELECT becomes the master. The lines between MASTER:OPEN and MASTER:NEXT run once per row,
  // with <NAME> replaced by that row's NAME. After "*" the count query is what stays open, giving
  // 3.
  EXPECT_TRUE(db.Run({"SELECT NAME FROM M", "MASTER:OPEN", "INSERT INTO LOG (NAME) VALUES ('<NAME>')",
                      "MASTER:NEXT", "*", "SELECT COUNT(*) FROM LOG"},
                     query, host));
  EXPECT_EQ(Rows("SELECT NAME FROM LOG"), (QStringList{"alfa", "beta", "gama"}));
  ASSERT_TRUE(query.Active());
  EXPECT_EQ(EngineDatabases::RowsOf(query), QStringList{"3"});
}

// --- Origins ---------------------------------------------------------------------

TEST_F(EngineRun, ErrorsCarryTheOriginOfTheirLine) {
  // In inc.sql the failing UPDATE is the second line, below a comment, which is why its origin is
  // "inc.sql:2".
  db.WriteScriptFile(QStringLiteral("inc.sql"), {"; vložený soubor", "UPDATE CHYBI SET A = 1"});
  db.WriteScriptFile(QStringLiteral("outer.sql"), {"{$I inc.sql}"});
  // The second master row names a table that is never created, so the master case fails on row 2.
  EngineDatabases::Exec(QStringLiteral("HYD"), {"CREATE TABLE M (NAME CHAR(10))", "INSERT INTO M VALUES ('T')",
                                                 "INSERT INTO M VALUES ('CHYBI')"});
  struct Case {
    QStringList script;
    const char* origin;
    RunOutcome::Ending ending;
  };
  const Case cases[] = {
      {{"SELECT * FROM T", "*", ";chyba", "UPDATE CHYBI", "SET A = 1"}, "t.sql:4", RunOutcome::Ending::StatementError},
      {{"SELECT * FROM T", "{$I chybi.sql}"}, "t.sql:2", RunOutcome::Ending::Exception},
      {{"SELECT * FROM T", "*", "{$I inc.sql}"}, "WWW-SQL/inc.sql:2 (included from t.sql:3)",
       RunOutcome::Ending::StatementError},
      {{"{$I outer.sql}"}, "WWW-SQL/inc.sql:2 (included from WWW-SQL/outer.sql:1 (included from t.sql:1))",
       RunOutcome::Ending::StatementError},
      {{"SELECT NAME FROM M", "MASTER:OPEN", "UPDATE <NAME> SET A = A", "MASTER:NEXT"}, "t.sql:3 (master row 2)",
       RunOutcome::Ending::StatementError},
      {{"*!Pokračovat?", "SELECT * FROM T"}, "t.sql:1", RunOutcome::Ending::PromptDeclined},
  };
  // MultiSQL is called directly so that each case can set scriptName and write into a fresh
  // RunOutcome.
  for (const Case& c : cases) {
    RunSettings settings = db.Settings();
    settings.scriptName = QStringLiteral("t.sql");
    RunOutcome outcome;
    ScriptedHost caseHost;
    TQuery caseQuery;
    caseQuery.SetDatabaseName(QStringLiteral("HYD"));
    // Cases that end by throwing are caught here, so the outcome can still be checked afterwards.
    try {
      MultiSQL(caseQuery, c.script, caseHost, settings, &outcome);
    } catch (const Error&) {
    }
    EXPECT_EQ(outcome.origin, QString::fromUtf8(c.origin)) << c.script.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outcome.ending, c.ending) << c.origin;
  }
}

TEST_F(EngineRun, AnErrorThatLeavesTheRunIsRecordedInTheOutcome) {
  try {
    // The missing include file makes the run throw a ScriptError whose message names the file.
    db.Run({"SELECT * FROM T", "*", "{$I chybi.sql}"}, query, host);
    // Reached only if Run came back without throwing.
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_TRUE(e.Message().contains(QLatin1String("chybi.sql")));
  }
  // The outcome keeps the ending and the message even though the error left the run.
  EXPECT_EQ(db.outcome.ending, RunOutcome::Ending::Exception);
  EXPECT_TRUE(db.outcome.message.contains(QLatin1String("chybi.sql")));
  EXPECT_FALSE(query.Active());
}

}  // namespace
}  // namespace hyd
