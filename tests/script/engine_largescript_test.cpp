// A long script: 50,000 lines of plain statements (separators, comments, option
// lines and SQL) must run through the executor in one linear pass. The test
// checks what ran and prints how long it took; it sets no time limit.
#include "enginetestdb.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>

namespace hyd {
namespace {

using test::EngineDatabases;
using test::ScriptedHost;

TEST(LargeScript, FiftyThousandLinesRunStatementByStatement) {
  EngineDatabases db;
  EngineDatabases::Exec(QStringLiteral("HYD"), {QStringLiteral("CREATE TABLE T (A INTEGER, B CHAR(10))")});
  // 10,000 statements of five lines each: a separator, a comment, an option
  // line the dispatcher empties and deletes, and a two-line SELECT; every
  // 1,000th statement writes a row.
  QStringList script;
  constexpr int kStatements = 10000;
  for (int i = 0; i < kStatements; ++i) {
    script << QStringLiteral("*") << QStringLiteral("; statement %1").arg(i)
           << QStringLiteral("REQUESTLIVE:ON");
    if (i % 1000 == 0)
      script << QStringLiteral("INSERT INTO T (A, B)") << QStringLiteral("VALUES (%1, 'r%1')").arg(i);
    else
      script << QStringLiteral("SELECT A, B FROM T") << QStringLiteral("WHERE A = %1").arg(i);
  }
  ASSERT_EQ(script.size(), 50000);

  ScriptedHost host;
  TQuery query;
  QElapsedTimer timer;
  timer.start();
  EXPECT_TRUE(db.Run(script, query, host));
  const qint64 elapsed = timer.elapsed();
  std::printf("50,000 lines, %d statements: %lld ms\n", db.outcome.statementsRun, static_cast<long long>(elapsed));

  EXPECT_EQ(db.outcome.statementsRun, kStatements);
  EXPECT_EQ(db.statements.size(), kStatements);
  EXPECT_EQ(EngineDatabases::Rows(QStringLiteral("HYD"), QStringLiteral("SELECT COUNT(*) FROM T")), QStringList{"10"});
  EXPECT_TRUE(host.errors.isEmpty());

  // The executor alone, without the database: a dry run of the same script.
  timer.restart();
  EXPECT_EQ(db.DryRun(script, host).size(), kStatements);
  std::printf("the same as a dry run: %lld ms\n", static_cast<long long>(timer.elapsed()));
}

}  // namespace
}  // namespace hyd
