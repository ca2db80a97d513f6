// Statement execution.
// Plan: the statement classes (every row of the table, in its order, and the
// edge cases of the first-line test), the modifying test, messages A and B
// exactly; then real runs on SQLite: each class's error policy, "!UPDATE" with
// a live and a non-live result, "!CREATEANDINSERT" with and without a name and
// into another alias; the water-meter rewriting (QuoteValueAt, the passes, the
// start-of-run replacements in the query's text).
#include "enginetestdb.h"

#include "script/statements.h"
#include "script/watermeter.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::EngineDatabases;
using test::ScriptedHost;

// --- Classes ---------------------------------------------------------------------

TEST(StatementClasses, FirstLineDecidesInTheTablesOrder) {
  // firstLine is classified on its own, with no later lines; the expected value is the row's class
  // as ClassifyStatement returns it for that text.
  struct Case {
    const char* firstLine;
    StatementClass expected;
  };
  // The "position 10" and "position 11" rows bound how far SELECT may stand from the start: nine
  // blanks put its S at 1-based position 10 and give Query, ten blanks put it at 11 and give
  // Other.
  const Case cases[] = {
      {"DROP TABLE PROSALDO", StatementClass::Drop},
      {"DROP INDEX PROSALDO.IX_OBDOBI_TEMP", StatementClass::Drop},
      {"select * from T", StatementClass::Query},
      {"         SELECT A", StatementClass::Query},          // position 10
      {"          SELECT A", StatementClass::Other},         // position 11
      {"SELECT A FROM T WHERE X IN (SELECT 1) ", StatementClass::Query},
      {"SELECT A, UPDATED FROM T", StatementClass::Other},   // holds "UPDATE"
      {"DELETE FILES ON DIR C:\\TEMP\\", StatementClass::DeleteFiles},
      {"  delete files on dir /tmp", StatementClass::DeleteFiles},
      {"DOS:notepad.exe a.txt", StatementClass::Program},
      {" DOS:notepad.exe", StatementClass::Other},
      {"SPEAK: Hotovo", StatementClass::Speech},
      {"ZIP archiv.zip *.txt", StatementClass::Archive},
      {"UNZIP archiv.zip", StatementClass::Archive},
      {"Insert InTo PROSALDO", StatementClass::Insert},
      {"CREATE INDEX OBDOBI ON :HYD:PROSALDO (OBDOBI)", StatementClass::Index},
      {"CREATE TABLE PROSALDO", StatementClass::Other},
      {"Update Prosaldo P set", StatementClass::Other},
      {"", StatementClass::Other},
      {"   ", StatementClass::Other},
      // The first matching row wins.
      {"DROP INDEX X; SELECT 1", StatementClass::Drop},
      {"INSERT INTO T SELECT * FROM U", StatementClass::Insert},
      {"SELECT * INTO X FROM T", StatementClass::Query},
  };
  // Each row is checked alone, so the table order only shows in the rows where a line matches more
  // than one class, such as DROP before SELECT, or INSERT before a SELECT inside it.
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyStatement(QString::fromUtf8(c.firstLine)), c.expected) << c.firstLine;
}

// IsModifyingStatement reads every line, comment lines included, so "; delete from t" after a
// plain SELECT makes it modifying. "UPDATED" here does not count as UPDATE, while
// ClassifyStatement sends "SELECT A, UPDATED FROM T" to Other because it holds "UPDATE".
TEST(StatementClasses, ModifyingTestLooksAtEveryLine) {
  EXPECT_FALSE(IsModifyingStatement({"SELECT A", "FROM T"}));
  EXPECT_TRUE(IsModifyingStatement({"SELECT A", "FROM T", "; delete from t"}));
  EXPECT_TRUE(IsModifyingStatement({"create table x (a integer)"}));
  EXPECT_TRUE(IsModifyingStatement({"Update T SET A = 1"}));
  EXPECT_FALSE(IsModifyingStatement({"SELECT UPDATED FROM T"}));
}

// Message A puts "\r\rScript:" before the SQL and message B puts a single "\rSQL:"; in both, each
// SQL line ends in "\r\n", so the two lines give "UPDATE T\r\nSET A = 1\r\n".
TEST(StatementMessages, AreExactlyAsShown) {
  const QStringList sql{"UPDATE T", "SET A = 1"};
  EXPECT_EQ(StatementErrorMessage(QStringLiteral("chyba"), sql),
            QStringLiteral("Nastala chyba v SQL skriptu :chyba\r\rScript:UPDATE T\r\nSET A = 1\r\n"));
  EXPECT_EQ(IndexErrorMessage(QStringLiteral("chyba"), sql),
            QStringLiteral("Nastala chyba v SQL skriptu :chyba\rSQL:UPDATE T\r\nSET A = 1\r\n"));
}

// --- Runs ------------------------------------------------------------------------

class StatementRun : public ::testing::Test {
 protected:
  // A is the primary key, so reinserting rows 1 and 2 violates it. C starts empty in both rows, so
  // a row assignment into C can be seen by reading it back.
  void SetUp() override {
    EngineDatabases::Exec(QStringLiteral("HYD"),
                          {"CREATE TABLE T (A INTEGER, B CHAR(10), C CHAR(10), PRIMARY KEY (A))",
                           "INSERT INTO T (A, B, C) VALUES (1, 'jedna', '')",
                           "INSERT INTO T (A, B, C) VALUES (2, 'dva', '')"});
  }
  // Reads through EngineDatabases, not through the fixture's query, so it does not move or close a
  // query a test is checking.
  QStringList Rows(const QString& select, const QString& alias = QStringLiteral("HYD")) {
    return EngineDatabases::Rows(alias, select);
  }

  // Google Test builds a new fixture for each TEST_F, so the databases, host and query start fresh
  // in every test.
  EngineDatabases db;
  ScriptedHost host;
  TQuery query;
};

// A failing statement either stops the run or lets the run go on; the appended statement after "*"
// tells which happened, since it inserts row 3 only if it runs.
TEST_F(StatementRun, ErrorPolicyOfEachClass) {
  struct Case {
    const char* name;
    QStringList script;
    bool result;
    int errorBoxes;
    const char* messageStart;  // of the error box, when there is one
    bool laterStatementRuns;
  };
  // Drops of missing objects pass silently and the run goes on. A failing query or a key violation
  // on INSERT gives no box and does not stop the run either, while other failing drops, inserts,
  // indexes and commands show one box and stop.
  const Case cases[] = {
      {"a missing table to drop", {"DROP TABLE CHYBI"}, true, 0, "", true},
      {"a missing index to drop", {"DROP INDEX T.IX_CHYBI"}, true, 0, "", true},
      {"a missing view to drop", {"DROP VIEW NENI_POHLED"}, true, 0, "", true},
      {"a missing trigger to drop", {"DROP TRIGGER NENI_SPOUST"}, true, 0, "", true},
      {"a missing column to drop", {"ALTER TABLE T DROP COLUMN NENI"}, true, 0, "", true},
      {"a column of a missing table", {"ALTER TABLE NENI DROP COLUMN A"}, true, 0, "", true},
      {"a missing table dropped with CASCADE", {"DROP TABLE NENI CASCADE"}, true, 0, "", true},
      {"a missing view dropped with RESTRICT", {"DROP VIEW NENI_POHLED RESTRICT;"}, true, 0, "", true},
      {"a table that cannot be dropped", {"DROP TABLE sqlite_master"}, false, 1,
       "Nastala chyba v SQL skriptu :SQL error in database HYD (file ", false},
      {"a table dropped as a view", {"DROP VIEW T"}, false, 1, "Nastala chyba v SQL skriptu :SQL error in database HYD",
       false},
      {"a query that fails", {"SELECT * FROM CHYBI"}, false, 0, "", true},
      {"an insert violating the key", {"Insert InTo T (A, B)", "Select A, B from T"}, true, 0, "", true},
      {"an insert that fails otherwise", {"INSERT INTO CHYBI (A) VALUES (1)"}, false, 1,
       "Nastala chyba v SQL skriptu :", false},
      {"an index that fails", {"CREATE INDEX IX ON CHYBI (A)"}, false, 1, "Nastala chyba v SQL skriptu :", false},
      {"a command that fails", {"UPDATE CHYBI SET A = 1"}, false, 1, "Nastala chyba v SQL skriptu :", false},
  };
  // Row 3 is removed first, so a row 3 left by an earlier case cannot make a stopped run look as
  // if its later statement ran.
  for (const Case& c : cases) {
    EngineDatabases::Exec(QStringLiteral("HYD"), {"DELETE FROM T WHERE A = 3"});
    ScriptedHost caseHost;
    TQuery caseQuery;
    QStringList script = c.script;
    script << "*" << "INSERT INTO T (A, B) VALUES (3, 'tri')";
    // The case's own host and query keep error boxes and query state from leaking between cases.
    const bool result = db.Run(script, caseQuery, caseHost);
    const bool laterRan = Rows("SELECT B FROM T WHERE A = 3") == QStringList{"tri"};
    EXPECT_EQ(laterRan, c.laterStatementRuns) << c.name;
    // The run's result is checked only where the run stops; where it goes on, the final INSERT
    // decides the result.
    if (!c.laterStatementRuns) {
      EXPECT_EQ(result, c.result) << c.name;
    }
    ASSERT_EQ(caseHost.errors.size(), c.errorBoxes) << c.name;
    // Only the start of the first box is compared, because the database's own message that follows
    // is not fixed by the test.
    if (c.errorBoxes) {
      EXPECT_TRUE(caseHost.errors.first().startsWith(QString::fromUtf8(c.messageStart))) << c.name;
    }
  }
}

// CASCADE and RESTRICT on an existing table still drop it; the count of 0 in sqlite_master shows
// both U and W are gone.
TEST_F(StatementRun, CascadeAndRestrictDropAnExistingTable) {
  EngineDatabases::Exec(QStringLiteral("HYD"), {"CREATE TABLE U (A INTEGER)", "CREATE TABLE W (A INTEGER)"});
  EXPECT_TRUE(db.Run({"DROP TABLE U CASCADE", "*", "DROP TABLE W RESTRICT", "*", "SELECT 1 AS ONE"}, query, host));
  EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Rows("SELECT count(*) FROM sqlite_master WHERE name IN ('U', 'W')"), QStringList{"0"});
}

// An index error uses message B, which has "SQL:" and no "Script:", with the statement's text at
// its end.
TEST_F(StatementRun, FailedIndexUsesMessageB) {
  EXPECT_FALSE(db.Run({"CREATE INDEX IX ON CHYBI (A)"}, query, host));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().endsWith(QStringLiteral("\rSQL:CREATE INDEX IX ON CHYBI (A)\r\n")));
  EXPECT_FALSE(host.errors.first().contains(QStringLiteral("Script:")));
}

// "UPDATED" makes this SELECT class Other, so it is executed as a command and leaves the query
// inactive with no result open.
TEST_F(StatementRun, SelectHoldingUpdateIsExecutedNotOpened) {
  EXPECT_TRUE(db.Run({"SELECT A AS UPDATED FROM T"}, query, host));
  EXPECT_FALSE(query.Active());
}

// "!UPDATE c = b" copies B into C on every row of the result, matching field names without regard
// to case. Afterwards the query stays open and its controls are enabled again.
TEST_F(StatementRun, RowAssignmentCopiesTheSourceFieldIntoTheTarget) {
  EXPECT_TRUE(db.Run({"SELECT A, B, C FROM T", "!UPDATE c = b"}, query, host));
  EXPECT_EQ(Rows("SELECT C FROM T ORDER BY A"), (QStringList{"jedna", "dva"}));
  EXPECT_TRUE(query.Active());
  EXPECT_FALSE(query.ControlsDisabled());
}

// Each "!UPDATE" belongs to the statement it follows: the later UPDATE sets C to 'x' and the final
// SELECT, having no directive, leaves 'x' in place.
TEST_F(StatementRun, RowAssignmentLivesForOneStatement) {
  EXPECT_TRUE(db.Run({"SELECT A, B, C FROM T", "!UPDATE C = B", "!UPDATE C = A", "*", "UPDATE T SET C = 'x'", "*",
                      "SELECT A, B, C FROM T"},
                     query, host));
  EXPECT_EQ(Rows("SELECT C FROM T ORDER BY A"), (QStringList{"x", "x"}));
}

// With REQUESTLIVE:OFF the result cannot be edited, so "!UPDATE" throws DatabaseError out of Run.
// Controls are enabled again even on that path, and C keeps its empty values.
TEST_F(StatementRun, RowAssignmentOnAResultThatIsNotLiveLeavesTheRun) {
  EXPECT_THROW(db.Run({"REQUESTLIVE:OFF", "SELECT A, B, C FROM T", "!UPDATE C = B"}, query, host), DatabaseError);
  EXPECT_FALSE(query.ControlsDisabled());
  EXPECT_EQ(Rows("SELECT C FROM T ORDER BY A"), (QStringList{"", ""}));
}

// Without a name the table is TempCreateTabeName; blanks around a given name are dropped;
// ":ALIAS:NAME" puts the table in another alias's database.
TEST_F(StatementRun, CreateAndInsertCopiesTheResultIntoANewTable) {
  struct Case {
    const char* directive;
    const char* alias;
    const char* table;
  };
  const Case cases[] = {
      {"!CREATEANDINSERT", "HYD", "TempCreateTabeName"},
      {"!CREATEANDINSERT   KOPIE  ", "HYD", "KOPIE"},
      {"!CREATEANDINSERT :HYD-TEMP:KOPIE", "HYD-TEMP", "KOPIE"},
  };
  // Each directive gets its own host and query so the Eof and error checks see only that
  // directive's runs.
  for (const Case& c : cases) {
    ScriptedHost caseHost;
    TQuery caseQuery;
    // Twice: the second run replaces the table made by the first.
    for (int i = 0; i < 2; ++i)
      EXPECT_TRUE(db.Run({"SELECT A, B FROM T ORDER BY A", QString::fromUtf8(c.directive)}, caseQuery, caseHost))
          << c.directive;
    EXPECT_EQ(Rows(QStringLiteral("SELECT A, B FROM %1 ORDER BY A").arg(QString::fromUtf8(c.table)),
                   QString::fromUtf8(c.alias)),
              (QStringList{"1|jedna", "2|dva"}))
        << c.directive;
    // After the copy, the query is still open and stands at its end.
    EXPECT_TRUE(caseQuery.Active());
    EXPECT_TRUE(caseQuery.Eof());
    EXPECT_TRUE(caseHost.errors.isEmpty());
  }
  // KOPIE in HYD-TEMP comes from the last case. Its columns keep the source's types: A as integer,
  // and B as a string of size 10 from CHAR(10).
  TTable copy;
  copy.SetDatabaseName(QStringLiteral("HYD-TEMP"));
  copy.SetTableName(QStringLiteral("KOPIE"));
  copy.Open();
  ASSERT_EQ(copy.FieldCount(), 2);
  EXPECT_EQ(copy.Fields(0).DataType(), ftInteger);
  EXPECT_EQ(copy.Fields(1).DataType(), ftString);
  EXPECT_EQ(copy.Fields(1).Size(), 10);
}

// "DATABASE:HYD-TEMP" in a statement of its own moves the query to that alias before the next
// statement, and the query stays there after the run.
TEST_F(StatementRun, DatabaseOptionMovesTheQueryBeforeTheStatement) {
  EngineDatabases::Exec(QStringLiteral("HYD-TEMP"), {"CREATE TABLE U (X INTEGER)", "INSERT INTO U VALUES (7)"});
  EXPECT_TRUE(db.Run({"SELECT A FROM T", "*", "DATABASE:HYD-TEMP", "*", "SELECT X FROM U"}, query, host));
  EXPECT_EQ(query.DatabaseName(), QStringLiteral("HYD-TEMP"));
  EXPECT_EQ(EngineDatabases::RowsOf(query), QStringList{"7"});
}

// ":PC:" is removed wherever it stands, in a table name and inside a quoted literal alike.
TEST_F(StatementRun, PcMarkerIsRemovedFromTheStatement) {
  EXPECT_EQ(db.DryRun({"SELECT A FROM :PC:T", "WHERE B = ':PC:'"}, host), QStringList{"SELECT A FROM T\nWHERE B = ''"});
}

// --- Water-meter columns ----------------------------------------------------------

TEST(WaterMeter, QuoteValueAtPutsTheValueInQuotes) {
  // position is 1-based: "WHERE VODOMER = " has 16 characters, so 17 is the first digit of 12345.
  struct Case {
    const char* text;
    int position;
    const char* expected;
  };
  // The value ends at a blank, at ")" or at the end of the text; in "A = B.VODOMER" everything
  // from position 5 to the end is quoted.
  const Case cases[] = {
      {"WHERE VODOMER = 12345", 17, "WHERE VODOMER = '12345'"},
      {"(VODOMER = 12345)", 12, "(VODOMER = '12345')"},
      {"VODOMER = 1 AND X", 11, "VODOMER = '1' AND X"},
      {"VODOMER = 5)", 11, "VODOMER = '5')"},
      {"A = B.VODOMER", 5, "A = 'B.VODOMER'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuoteValueAt(QString::fromUtf8(c.text), c.position), QString::fromUtf8(c.expected)) << c.text;
}

// Only comparisons inside a condition are quoted. WHERE, ON after JOIN and HAVING open a
// condition; "*" and ORDER BY end it; the word is also found with its accented spelling.
TEST(WaterMeter, PassQuotesComparedValuesInConditions) {
  struct Case {
    QStringList lines;
    QStringList expected;
  };
  const Case cases[] = {
      {{"SELECT * FROM T", "WHERE Vodomer = 12345"}, {"SELECT * FROM T", "WHERE Vodomer = '12345'"}},
      {{"WHERE A.VODOMER = B.VODOMER"}, {"WHERE A.VODOMER = 'B.VODOMER'"}},
      {{"WHERE VODOMER = '12345'"}, {"WHERE VODOMER = '12345'"}},
      {{"WHERE vodoměr >= -5"}, {"WHERE vodoměr >= '-5'"}},
      {{"WHERE VODOMER = 0123"}, {"WHERE VODOMER = ''123"}},  // the 0 becomes two quotes
      {{"WHERE VODOMER = 0"}, {"WHERE VODOMER = ''"}},
      // Outside a condition nothing is quoted.
      {{"SELECT VODOMER = 5 FROM T"}, {"SELECT VODOMER = 5 FROM T"}},
      {{"WHERE X = 1", "ORDER BY VODOMER = 5"}, {"WHERE X = 1", "ORDER BY VODOMER = 5"}},
      {{"WHERE X = 1", "*", "VODOMER = 5"}, {"WHERE X = 1", "*", "VODOMER = 5"}},
      {{"LEFT JOIN U ON U.VODOMER = 7"}, {"LEFT JOIN U ON U.VODOMER = '7'"}},
      // A "." before the comparison ends the scan.
      {{"WHERE VODOMER.X = 5"}, {"WHERE VODOMER.X = 5"}},
      {{"DIALOG [VODOMER] WHERE VODOMER = 5"}, {"DIALOG [VODOMER] WHERE VODOMER = 5"}},
      // Declarations become text columns; the line is then upper case.
      {{"create table x (vodomer integer, c_vdm_3 integer)"}, {"CREATE TABLE X (VODOMER CHAR(20), C_VDM_3 CHAR(20))"}},
      {{"  vdm integer, vodomer integer"}, {"  VDM CHAR(20), VODOMER CHAR(20)"}},
  };
  // Each case uses a fresh copy, so the state of one case cannot affect the next.
  for (const Case& c : cases) {
    WorkingCopy copy;
    for (const QString& line : c.lines) copy.append(line);
    RewriteWaterMeterColumns(copy);
    EXPECT_EQ(copy.lines(), c.expected) << c.lines.join(QLatin1Char('|')).toStdString();
    // A second pass changes nothing more.
    RewriteWaterMeterColumns(copy);
    EXPECT_EQ(copy.lines(), c.expected) << c.lines.join(QLatin1Char('|')).toStdString();
  }
}

TEST(WaterMeter, NothingHappensWithoutTheWord) {
  WorkingCopy copy;
  copy.append(QStringLiteral("create table x (vdm integer)"));
  RewriteWaterMeterColumns(copy);
  EXPECT_EQ(copy.at(0), QStringLiteral("create table x (vdm integer)"));
  copy.append(QStringLiteral("; vodomer"));
  RewriteWaterMeterColumns(copy);
  EXPECT_EQ(copy.at(0), QStringLiteral("CREATE TABLE X (VDM CHAR(20))"));
}

// The passes before each statement look only at what changed since the last
// ones; after every edit the copy must read as if every line had been passed
// again. The reference is a fresh copy of the same lines, passed in full.
TEST(WaterMeter, PassesOverChangedLinesRewriteAsPassesOverAll) {
  // The script holds each kind of line the pass treats: a declaration, a condition across lines,
  // comparisons outside conditions, a JOIN condition and a comment.
  const QStringList script = {
      "CREATE TABLE M (VODOMER INTEGER, VDM INTEGER)", "*", "SELECT * FROM M", "WHERE X = 1", "AND VODOMER = 5",
      "*", "SELECT VODOMER = 5 FROM M", "ORDER BY VODOMER = 6", "*", "SELECT * FROM M LEFT JOIN U ON U.VODOMĚR = 7",
      "HAVING VODOMER = 8", "*", "; comment"};
  struct Edit {
    enum Kind { Set, Insert, Remove } kind;
    int index;
    const char* text;
  };
  // Each edit applies to the copy as it stands after the earlier edits, so a later index names a
  // line after earlier inserts and removals.
  const Edit edits[] = {
      {Edit::Set, 3, "SELECT 1"},                    // the condition of line 4 goes away
      {Edit::Set, 3, "WHERE Y = 2"},                 // and comes back
      {Edit::Insert, 6, "WHERE Z = 3"},              // a condition before a SELECT line
      {Edit::Remove, 5, ""},                         // the separator before it goes
      {Edit::Insert, 0, "DIALOG [VODOMER] WHERE VODOMER = 1"},
      {Edit::Set, 12, "WHERE VODOMER = 9"},
      {Edit::Insert, 14, "vodomer integer"},
      {Edit::Remove, 0, ""},
      {Edit::Set, 0, "*"},
  };
  // passed gets one full pass up front; after that, each pass over it sees only the lines changed
  // since.
  WorkingCopy passed;
  for (const QString& line : script) passed.append(line);
  RewriteWaterMeterColumns(passed);
  for (const Edit& edit : edits) {
    // The index is clamped to the copy's size: an insert may go at size, which appends, while a
    // set or remove needs an existing line, at most size - 1.
    const int index = qMin(edit.index, passed.size() - (edit.kind == Edit::Insert ? 0 : 1));
    switch (edit.kind) {
      case Edit::Set: passed.set(index, QString::fromUtf8(edit.text)); break;
      case Edit::Insert: passed.insert(index, QString::fromUtf8(edit.text)); break;
      case Edit::Remove: passed.removeAt(index); break;
    }
    // full is rebuilt from passed's current text and passed in full, so it shows what a complete
    // pass would give.
    WorkingCopy full;
    for (const QString& line : passed.lines()) full.append(line);
    RewriteWaterMeterColumns(full);
    RewriteWaterMeterColumns(passed);
    ASSERT_EQ(passed.lines(), full.lines()) << "after editing line " << index;
  }

  // Found by fuzzing: the quote put in breaks the "JOIN " that opened the
  // condition, so a pass over the rewritten line hands another flag on.
  WorkingCopy broken;
  // The quote put after 5JOIN turns it into '5JOIN', so on a later pass the line no longer reads
  // as opening a condition for the following lines.
  for (const char* line : {"SELECT * FROM M", "AND VODOMER = 5JOIN X", "X"}) broken.append(QString::fromUtf8(line));
  RewriteWaterMeterColumns(broken);
  EXPECT_EQ(broken.at(1), QStringLiteral("AND VODOMER = '5JOIN' X"));
  broken.insert(3, QStringLiteral("AND VODOMER = 7"));
  WorkingCopy full;
  for (const QString& line : broken.lines()) full.append(line);
  RewriteWaterMeterColumns(full);
  RewriteWaterMeterColumns(broken);
  EXPECT_EQ(broken.lines(), full.lines());
  EXPECT_EQ(broken.at(3), QStringLiteral("AND VODOMER = 7"));
}

// The query text's own comparisons are quoted at the start of a run, bracket placeholders
// included, on both sides of "=".
TEST(WaterMeter, QueryTextIsRewrittenAtTheStartOfARun) {
  QStringList sql{"SELECT * FROM T WHERE ([PVodomer]=0)", "AND X = [PVodoměr1]"};
  RewriteWaterMeterQueryText(sql);
  EXPECT_EQ(sql, (QStringList{"SELECT * FROM T WHERE ('[PVodomer]'='0')", "AND X = '[PVodoměr1]'"}));
}

// The executed text shows 123 quoted, so it matches the CHAR column's '123' and the query returns
// the row.
TEST_F(StatementRun, WaterMeterValuesAreQuotedBeforeEachStatement) {
  EngineDatabases::Exec(QStringLiteral("HYD"), {"CREATE TABLE M (VODOMER CHAR(20))", "INSERT INTO M VALUES ('123')"});
  EXPECT_TRUE(db.Run({"SELECT VODOMER FROM M", "WHERE VODOMER = 123"}, query, host));
  EXPECT_EQ(db.statements, QStringList{"SELECT VODOMER FROM M\nWHERE VODOMER = '123'"});
  EXPECT_EQ(EngineDatabases::RowsOf(query), QStringList{"123"});
}

}  // namespace
}  // namespace hyd
