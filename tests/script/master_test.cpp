// The master loop on a real SQLite file: opening (from the statement's SQL or
// from MASTERSQL), recording, loop-back with replay, a master without rows,
// field tokens of the master row, and the origins of replayed lines. The
// statement loop is driven here by a small stand-in that does what the
// executor does around DispatchOptions and MasterLoopBack.
#include "optionsfixture.h"

#include "foundation/errors.h"
#include "script/master.h"

namespace hyd::test {
namespace {

struct ExecutedStatement {
  QStringList sql;
  QString pageName;
};

// The statement loop as far as the master loop needs it: separators end a
// statement, comment and blank lines are skipped, every other line passes the
// dispatcher (a blanked line is deleted) and the rest is the statement's SQL.
struct MiniLoop {
  explicit MiniLoop(ScriptRun& run) : m_run(run) {}

  void Run(const QStringList& script) {
    for (int i = 0; i < script.size(); ++i) {
      LineOrigin origin;
      origin.kind = LineOrigin::Kind::Script;
      origin.line = i + 1;
      m_run.workingCopy.append(script.at(i), origin);
    }
    while (m_run.currentLine < m_run.workingCopy.size()) {
      m_run.query.Close();
      m_run.query.SQL().clear();
      ResetStatementOptions(m_run);
      while (m_run.currentLine < m_run.workingCopy.size() &&
             m_run.workingCopy.at(m_run.currentLine).startsWith(QLatin1Char('*')))
        ++m_run.currentLine;
      while (m_run.currentLine < m_run.workingCopy.size() &&
             !m_run.workingCopy.at(m_run.currentLine).startsWith(QLatin1Char('*'))) {
        QString line = m_run.workingCopy.at(m_run.currentLine);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char(';'))) {
          ++m_run.currentLine;
          continue;
        }
        DispatchOptions(m_run, line, m_run.currentLine);
        if (line.trimmed().isEmpty()) {
          m_run.workingCopy.removeAt(m_run.currentLine);
          continue;
        }
        m_run.workingCopy.set(m_run.currentLine, line);
        m_run.query.SQL().append(line);
        ++m_run.currentLine;
      }
      QStringList sql = m_run.query.SQL();
      m_run.dataValues.ExpandSql(sql);  // field values enter the statement as the executor puts them
      executed.push_back({sql, m_run.options.htmlName});
      snapshots.append(m_run.workingCopy.lines());
      if (MasterLoopBack(m_run)) replays.append(m_run.workingCopy.lines());
    }
  }

  std::vector<ExecutedStatement> executed;
  QList<QStringList> snapshots;  // working copy after each statement
  QList<QStringList> replays;    // working copy right after each loop-back replay

 private:
  ScriptRun& m_run;
};

class MasterLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDatabase(QStringLiteral("MASTERDB"),
                 "CREATE TABLE MISTA (KOD CHAR(5), NAZEV CHAR(20), OD TIME);"
                 "INSERT INTO MISTA VALUES ('A1', 'Alfa', '08:30:00');"
                 "INSERT INTO MISTA VALUES ('B2', 'Beta', '09:30:00');"
                 "INSERT INTO MISTA VALUES ('C3', 'Gama', '10:30:00');");
  }
  RunFixture f{QStringLiteral("MASTERDB")};
};

const QStringList kBlock = {
    QStringLiteral("*"),
    QStringLiteral("SELECT KOD, NAZEV, OD FROM MISTA ORDER BY KOD"),
    QStringLiteral("MASTER:OPEN"),
    QStringLiteral("; a comment inside the block"),
    QStringLiteral("HTMLNAME:<kod>.html"),
    QStringLiteral(""),
    QStringLiteral("SELECT '<NAZEV>' AS N, '<od>' AS T FROM MISTA"),
    QStringLiteral("MASTER:NEXT"),
};

TEST_F(MasterLoop, ThreeRowsRunTheBlockThreeTimes) {
  MiniLoop loop(f.run);
  loop.Run(kBlock);
  ASSERT_EQ(loop.executed.size(), 3u);
  const char* names[] = {"A1.html", "B2.html", "C3.html"};
  const char* sql[] = {"SELECT 'Alfa' AS N, '8x~x30x~x00' AS T FROM MISTA",
                       "SELECT 'Beta' AS N, '9x~x30x~x00' AS T FROM MISTA",
                       "SELECT 'Gama' AS N, '10x~x30x~x00' AS T FROM MISTA"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loop.executed[i].pageName, QString::fromUtf8(names[i]));
    // The master took the statement's first SELECT; only the block's own SQL remains.
    EXPECT_EQ(loop.executed[i].sql, QStringList{QString::fromUtf8(sql[i])});
  }
  // Before each replay the working copy holds the recorded block again: the
  // remains of the opening line, the page name line with its token, the SQL line
  // and the remains of the next line; no comment and no blank script line.
  const QStringList recorded = {QString(), QStringLiteral("HTMLNAME:<kod>.html"),
                                QStringLiteral("SELECT '<NAZEV>' AS N, '<od>' AS T FROM MISTA"), QString()};
  ASSERT_EQ(loop.replays.size(), 2);
  for (const QStringList& replay : loop.replays) EXPECT_EQ(replay, recorded);
  // The master is freed at the end of its rows.
  EXPECT_FALSE(f.run.master.active);
  EXPECT_EQ(f.run.master.resultSet, nullptr);
  EXPECT_FALSE(f.run.master.hasRecordedLines);
  EXPECT_TRUE(f.run.recordedOrigins.isEmpty());
  // One event pass per row: at the opening line and after each move.
  EXPECT_EQ(f.host.eventPasses, 3);
}

TEST_F(MasterLoop, ReplayedLinesCarryTheirRecordedOriginAndRow) {
  // One pass by hand, then one loop-back, to look at the origins.
  const QStringList script = kBlock;
  for (int i = 0; i < script.size(); ++i) {
    LineOrigin origin;
    origin.kind = LineOrigin::Kind::Script;
    origin.line = i + 1;
    f.run.workingCopy.append(script.at(i), origin);
  }
  for (f.run.currentLine = 0; f.run.currentLine < f.run.workingCopy.size();) {
    QString line = f.run.workingCopy.at(f.run.currentLine);
    if (line.startsWith(QLatin1Char('*')) || line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';'))) {
      ++f.run.currentLine;
      continue;
    }
    DispatchOptions(f.run, line, f.run.currentLine);
    if (!line.trimmed().isEmpty()) f.query.SQL().append(line);
    ++f.run.currentLine;
  }
  ASSERT_TRUE(MasterLoopBack(f.run));
  ASSERT_EQ(f.run.workingCopy.size(), 4);
  const int recordedLines[] = {3, 5, 7, 8};
  for (int i = 0; i < 4; ++i) {
    const LineOrigin& origin = f.run.workingCopy.origin(i);
    EXPECT_EQ(origin.kind, LineOrigin::Kind::MasterReplay);
    EXPECT_EQ(origin.replayRow, 2);
    EXPECT_EQ(origin.line, recordedLines[i]);
  }
  EXPECT_EQ(OriginText(f.run.workingCopy.origin(1), QStringLiteral("report.sql")),
            QStringLiteral("report.sql:5 (master row 2)"));
  EXPECT_EQ(f.run.currentLine, 0);
}

TEST_F(MasterLoop, MasterWithoutRowsRunsTheBlockOnceWithEmptyFields) {
  QStringList script = kBlock;
  script[1] = QStringLiteral("SELECT KOD, NAZEV, OD FROM MISTA WHERE KOD = 'none'");
  MiniLoop loop(f.run);
  loop.Run(script);
  ASSERT_EQ(loop.executed.size(), 1u);
  EXPECT_EQ(loop.executed[0].pageName, QStringLiteral(".html"));
  EXPECT_EQ(loop.executed[0].sql, QStringList{QStringLiteral("SELECT '' AS N, '' AS T FROM MISTA")});
  EXPECT_FALSE(f.run.master.active);
}

TEST_F(MasterLoop, MasterSqlOnAnEarlierLineServesTheOpening) {
  const QStringList script = {
      QStringLiteral("MASTERSQL:SELECT KOD FROM MISTA ORDER BY KOD DESC"),
      QStringLiteral("MASTER:OPEN"),
      QStringLiteral("HTMLNAME:<KOD>.html"),
      QStringLiteral("MASTER:NEXT"),
  };
  MiniLoop loop(f.run);
  loop.Run(script);
  ASSERT_EQ(loop.executed.size(), 3u);
  EXPECT_EQ(loop.executed[0].pageName, QStringLiteral("C3.html"));
  EXPECT_EQ(loop.executed[2].pageName, QStringLiteral("A1.html"));
  // The master did not take SQL from the caller's query, which stays empty.
  EXPECT_TRUE(loop.executed[0].sql.isEmpty());
}

TEST_F(MasterLoop, MasterSqlOnTheOpeningLineComesTooLate) {
  QString line = QStringLiteral("MASTERSQL:SELECT KOD FROM MISTA; MASTER:OPEN");
  EXPECT_THROW(DispatchOptions(f.run, line, 0), Error);
  EXPECT_FALSE(f.run.master.active);
}

TEST_F(MasterLoop, OpeningErrorIsNotCaught) {
  f.query.SQL() = QStringList{QStringLiteral("SELECT NOTHING FROM NOWHERE")};
  QString line = QStringLiteral("MASTER:OPEN");
  EXPECT_THROW(DispatchOptions(f.run, line, 0), DatabaseError);
}

TEST_F(MasterLoop, OpeningUsesTheDatabaseOption) {
  MakeDatabase(QStringLiteral("SECONDDB"),
               "CREATE TABLE MISTA (KOD CHAR(5));INSERT INTO MISTA VALUES ('Z9');");
  RunFixture other{QStringLiteral("MASTERDB")};
  QString database = QStringLiteral("DATABASE:SECONDDB");
  DispatchOptions(other.run, database, 0);
  other.query.SQL() = QStringList{QStringLiteral("SELECT KOD FROM MISTA")};
  QString open = QStringLiteral("MASTER:OPEN");
  DispatchOptions(other.run, open, 1);
  ASSERT_TRUE(other.run.master.active);
  EXPECT_EQ(other.run.master.resultSet->DatabaseName(), QStringLiteral("SECONDDB"));
  QString line = QStringLiteral("x<KOD>x");
  ReplaceMasterFieldTokens(other.run, line);
  EXPECT_EQ(other.run.dataValues.Plain(line), QStringLiteral("xZ9x"));
}

TEST_F(MasterLoop, LoopBackWaitsForTheNextItem) {
  f.query.SQL() = QStringList{QStringLiteral("SELECT KOD FROM MISTA ORDER BY KOD")};
  QString open = QStringLiteral("MASTER:OPEN");
  DispatchOptions(f.run, open, -1);
  EXPECT_TRUE(f.run.master.recording);
  EXPECT_EQ(f.run.options.master, QString());
  EXPECT_FALSE(MasterLoopBack(f.run));  // MASTER is not "NEXT"
  EXPECT_TRUE(f.run.master.active);
  EXPECT_TRUE(f.run.master.recording);
}

struct FieldTokenCase {
  const char* line;
  const char* expected;
};

const FieldTokenCase kFieldTokenCases[] = {
    {"<KOD>", "A1"},
    {"<kod>-<Nazev>-<KOD>", "A1-Alfa-A1"},
    {"<OD>", "8x~x30x~x00"},
    {"<NEZNAMY> <KOD", "<NEZNAMY> <KOD"},
    {"no tokens", "no tokens"},
};

TEST_F(MasterLoop, FieldTokensTakeTheCurrentRow) {
  f.query.SQL() = QStringList{QStringLiteral("SELECT KOD, NAZEV, OD FROM MISTA ORDER BY KOD")};
  QString open = QStringLiteral("MASTER:OPEN");
  DispatchOptions(f.run, open, -1);
  for (const FieldTokenCase& c : kFieldTokenCases) {
    SCOPED_TRACE(c.line);
    QString line = QString::fromUtf8(c.line);
    ReplaceMasterFieldTokens(f.run, line);
    EXPECT_EQ(f.run.dataValues.Plain(line), QString::fromUtf8(c.expected));
  }
}

TEST_F(MasterLoop, FieldTextHoldingItsOwnTokenEnds) {
  MakeDatabase(QStringLiteral("SELFDB"), "CREATE TABLE T (KOD CHAR(10));INSERT INTO T VALUES ('<KOD>');");
  RunFixture self{QStringLiteral("SELFDB")};
  self.query.SQL() = QStringList{QStringLiteral("SELECT KOD FROM T")};
  QString open = QStringLiteral("MASTER:OPEN");
  DispatchOptions(self.run, open, -1);
  QString line = QStringLiteral("[<KOD>]");
  ReplaceMasterFieldTokens(self.run, line);
  // The field's text is a value: the token in it is never looked at.
  EXPECT_TRUE(DataValues::HasMarker(line));
  EXPECT_EQ(self.run.dataValues.Plain(line), QStringLiteral("[<KOD>]"));
}

TEST_F(MasterLoop, NoMasterNoReplacement) {
  QString line = QStringLiteral("<KOD>");
  ReplaceMasterFieldTokens(f.run, line);
  EXPECT_EQ(line, QStringLiteral("<KOD>"));
}

}  // namespace
}  // namespace hyd::test
