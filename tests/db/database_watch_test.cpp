// Test plan: the statement watch. A long statement of each kind that changes
// rows (an INSERT fed by a recursive CTE, an UPDATE whose every row takes a
// while, a DELETE likewise) is stopped from the poll after it has run for a
// while: it throws StatementInterrupted (not a DatabaseError) and the
// database holds exactly what it held before. A long query stopped while it
// opens leaves the query closed. Once stopped, the watch stops every further
// long statement at once; without a watch the same statement runs to its end.
// While the poll runs, the running statement's connection refuses another
// statement with a DatabaseError, and the running statement is not disturbed.
#include "database_testhelpers.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

// A recursive CTE counting to `n`: a statement that takes as long as one likes.
QString Counting(int n) {
  return QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) SELECT x FROM c").arg(n);
}

class StatementWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSession::Instance().ResetAliases();
    test::NewDatabase(QStringLiteral("HYD"));
    test::Exec(QStringLiteral("HYD"), QStringLiteral("CREATE TABLE T (N INTEGER, NAZEV CHAR(20))"));
    // 200 rows 1..200, named after their number.
    test::Exec(QStringLiteral("HYD"), QStringLiteral("INSERT INTO T SELECT x, 'r' || x FROM (%1)").arg(Counting(200)));
  }
  void TearDown() override { TSession::Instance().ResetAliases(); }

  QStringList Rows() {
    auto q = test::OpenQuery(QStringLiteral("HYD"), QStringLiteral("SELECT N, NAZEV FROM T ORDER BY N, NAZEV"));
    return test::RowTexts(*q);
  }
};

TEST_F(StatementWatchTest, AStoppedStatementLeavesTheDatabaseAsBefore) {
  struct Case {
    const char* what;
    QString sql;
  };
  const Case cases[] = {
      {"an insert fed by a recursive CTE", QStringLiteral("INSERT INTO T SELECT x + 1000, 'nový' FROM (%1)").arg(Counting(200000000))},
      // Each row counts anew (the count depends on the row): a row takes some
      // 30 ms, so a few have changed when the stop comes at about 300 ms.
      {"an update whose rows take a while",
       QStringLiteral("UPDATE T SET NAZEV = 'změněno', N = N + (SELECT count(*) FROM (%1) WHERE x > T.N)").arg(Counting(20000))},
      {"a delete whose rows take a while",
       QStringLiteral("DELETE FROM T WHERE N < (SELECT count(*) FROM (%1) WHERE x > T.N)").arg(Counting(20000))},
  };
  const QStringList before = Rows();
  ASSERT_EQ(before.size(), 200);
  for (const Case& c : cases) {
    int polls = 0;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("HYD"));
    q.SQL() << c.sql;
    bool interrupted = false;
    try {
      const StatementWatch watch([&polls] { return ++polls >= 6; }, 50);
      q.ExecSQL();
    } catch (const StatementInterrupted& e) {
      interrupted = true;
      EXPECT_TRUE(e.Message().contains(QStringLiteral("database HYD"))) << e.Message().toStdString();
    } catch (const DatabaseError& e) {
      ADD_FAILURE() << c.what << ": " << e.Message().toStdString();
    }
    EXPECT_TRUE(interrupted) << c.what;
    EXPECT_EQ(polls, 6) << c.what;
    EXPECT_EQ(q.RowsAffected(), -1) << c.what;
    EXPECT_EQ(Rows(), before) << c.what << ": the database is as before the statement";
  }
}

TEST_F(StatementWatchTest, AStoppedQueryIsNotOpen) {
  const StatementWatch watch([] { return true; }, 1);
  TQuery q;
  q.SetDatabaseName(QStringLiteral("HYD"));
  q.SQL() << QStringLiteral("SELECT count(*) AS C FROM (%1)").arg(Counting(200000000));
  EXPECT_THROW(q.Open(), StatementInterrupted);
  EXPECT_FALSE(q.Active());
}

TEST_F(StatementWatchTest, AStoppedWatchStopsEveryLongStatementAfterwardsAndNoWatchNone) {
  const QString sql = QStringLiteral("SELECT count(*) AS C FROM (%1)").arg(Counting(300000));
  {
    int polls = 0;
    const StatementWatch watch([&polls] { return ++polls == 1; }, 1);
    EXPECT_THROW(test::OpenQuery(QStringLiteral("HYD"), sql), StatementInterrupted);
    EXPECT_THROW(test::OpenQuery(QStringLiteral("HYD"), sql), StatementInterrupted);
    EXPECT_EQ(polls, 1) << "the second statement stops without asking again";
    // A short statement is over before the watch looks at it.
    EXPECT_EQ(test::Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("200"));
  }
  EXPECT_EQ(test::Scalar(QStringLiteral("HYD"), sql), QStringLiteral("300000"));
}

TEST_F(StatementWatchTest, WhileThePollRunsTheConnectionRefusesOtherStatements) {
  const DatabaseRun run;  // the data sets share one connection, as in a script run
  QString refused;
  int polls = 0;
  const StatementWatch watch(
      [&] {
        if (++polls == 1) refused = test::ErrorOf([] { test::Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT 1")); });
        return false;
      },
      1);
  EXPECT_EQ(test::Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM (%1)").arg(Counting(300000))),
            QStringLiteral("300000"))
      << "the running statement goes on undisturbed";
  EXPECT_GE(polls, 1);
  EXPECT_TRUE(refused.contains(QStringLiteral("busy"))) << refused.toStdString();
  EXPECT_TRUE(refused.contains(QStringLiteral("database HYD"))) << refused.toStdString();
}

}  // namespace
}  // namespace hyd
