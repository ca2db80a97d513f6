// Test plan: the lists' filter conditions. Each visible row's values become
// literals over the invoice table's alias A (quotes doubled, NULL as IS NULL,
// repeats dropped); no visible row selects nothing. Run against a real
// PROSALDO table, a condition selects exactly the invoices of the rows it was
// built from — also for values with quotes, NULL hand-over dates and
// transports, and for thousands of rows (the expression stays shallow enough
// for SQLite).
#include "ui/grid/gridcondition.h"

#include "mainwindow_testsupport.h"

#include <QSet>

#include <gtest/gtest.h>

namespace hyd {
namespace {

// V wraps UTF-8 text as an ordinary value. The false flag marks it as not NULL, so V("") stays an
// empty text and becomes '' in the condition.
ConditionValue V(const char* text) { return {QString::fromUtf8(text), false}; }
// The true flag makes a value test as IS NULL, whatever its text.
const ConditionValue kNull{QString(), true};

// Each case gives the period values of the visible rows in list order, and the exact text
// PeriodListCondition must return for them.
TEST(PeriodListCondition, ListsTheVisiblePeriods) {
  struct Case {
    const char* name;
    QList<ConditionValue> periods;
    const char* expected;
  };
  const Case cases[] = {
      {"one", {V("2014-10-01")}, "A.Obdobi IN ('2014-10-01')"},
      {"several in list order", {V("2014-10-01"), V("2014-09-01")}, "A.Obdobi IN ('2014-10-01', '2014-09-01')"},
      {"repeats dropped", {V("2014-10-01"), V("2014-10-01")}, "A.Obdobi IN ('2014-10-01')"},
      {"quotes doubled", {V("x' OR 1=1 --")}, "A.Obdobi IN ('x'' OR 1=1 --')"},
      {"null", {kNull}, "A.Obdobi IS NULL"},
      {"none visible", {}, "1=0"},
  };
  // Streaming the case name after the check shows which row of the table failed.
  for (const Case& c : cases) EXPECT_EQ(PeriodListCondition(c.periods), QString::fromUtf8(c.expected)) << c.name;
}

// A HandOverKey holds period, hand-over date and transport in that order. Each distinct key
// becomes one parenthesised AND of three column tests, and the terms are joined by OR in
// first-seen order.
TEST(HandOverListCondition, OneTermPerVisibleRow) {
  struct Case {
    const char* name;
    QList<HandOverKey> rows;
    const char* expected;
  };
  const Case cases[] = {
      {"all values",
       {{V("2014-10-01"), V("2014-11-05"), V("T7")}},
       "(A.Obdobi = '2014-10-01' AND A.DatumPosledniMan = '2014-11-05' AND A.Transport = 'T7')"},
      {"not yet handed over",
       {{V("2014-10-01"), kNull, kNull}},
       "(A.Obdobi = '2014-10-01' AND A.DatumPosledniMan IS NULL AND A.Transport IS NULL)"},
      {"two rows, a repeat dropped",
       {{V("2014-10-01"), kNull, kNull}, {V("2014-09-01"), V("2014-10-03"), V("O'B")}, {V("2014-10-01"), kNull, kNull}},
       "(A.Obdobi = '2014-10-01' AND A.DatumPosledniMan IS NULL AND A.Transport IS NULL) OR "
       "(A.Obdobi = '2014-09-01' AND A.DatumPosledniMan = '2014-10-03' AND A.Transport = 'O''B')"},
      {"an empty text is not NULL", {{V("2014-10-01"), kNull, V("")}},
       "(A.Obdobi = '2014-10-01' AND A.DatumPosledniMan IS NULL AND A.Transport = '')"},
      {"none visible", {}, "1=0"},
  };
  for (const Case& c : cases) EXPECT_EQ(HandOverListCondition(c.rows), QString::fromUtf8(c.expected)) << c.name;
}

// With 120 keys the terms are nested into groups, so the text opens with two parentheses. Counting
// every transport test proves the grouping loses no row.
TEST(HandOverListCondition, LongListsAreGroupedInParentheses) {
  QList<HandOverKey> rows;
  // The rows differ only in their transport, 0 to 119, so no key is dropped as a repeat and all
  // 120 terms must appear.
  for (int i = 0; i < 120; ++i) rows.append({V("2014-10-01"), kNull, {QString::number(i), false}});
  const QString condition = HandOverListCondition(rows);
  EXPECT_TRUE(condition.startsWith(QStringLiteral("((A.Obdobi"))) << condition.left(40).toStdString();
  EXPECT_EQ(condition.count(QStringLiteral("A.Transport = ")), 120);
}

// A PROSALDO with invoices over three periods, hand-over dates and transports,
// NULLs and a quote in a transport code.
class ConditionOnData : public ::testing::Test {
 protected:
  // Each test resets the aliases and makes HYD afresh in a new folder, so rows from another test
  // never reach these queries.
  void SetUp() override {
    TSession::Instance().ResetAliases();
    test::NewAliasFile(QStringLiteral("HYD"), test::FreshDir(QStringLiteral("cond")));
    test::ExecSql(QStringLiteral("HYD"),
                  QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10), Obdobi DATE, DatumPosledniMan DATE, "
                                 "Transport CHAR(10), KcMD MONEY, PRIMARY KEY (Faktura))"));
    // F1 and F2 share period and hand-over date but differ in transport. F3 has a quoted
    // transport. F4 and F5 have neither date nor transport. F6 has a transport but no date, so it
    // shows whether NULL and value tests are kept apart.
    const char* rows[] = {
        "('F1', '2014-08-01', '2014-09-03', 'T1', 10)",  "('F2', '2014-08-01', '2014-09-03', 'T2', 20)",
        "('F3', '2014-09-01', '2014-10-02', 'O''B', 30)", "('F4', '2014-09-01', NULL, NULL, 40)",
        "('F5', '2014-10-01', NULL, NULL, 50)",           "('F6', '2014-10-01', NULL, 'T3', 60)",
    };
    for (const char* row : rows)
      test::ExecSql(QStringLiteral("HYD"), QStringLiteral("INSERT INTO PROSALDO VALUES ") + QString::fromUtf8(row));
  }
  void TearDown() override { TSession::Instance().ResetAliases(); }

  // Runs the condition against the real table under alias A, the alias the builder writes, and
  // returns the selected invoice numbers. A set is used so row order does not matter.
  static QSet<QString> Selected(const QString& condition) {
    TQuery q;
    q.SetDatabaseName(QStringLiteral("HYD"));
    q.SQL() << QStringLiteral("SELECT Faktura FROM PROSALDO A") << QStringLiteral(" Where (") + condition + QLatin1Char(')');
    q.Open();
    QSet<QString> invoices;
    for (q.First(); !q.Eof(); q.Next()) invoices.insert(q.Fields(0).AsString());
    return invoices;
  }
};

TEST_F(ConditionOnData, SelectsExactlyTheInvoicesOfTheRows) {
  struct Case {
    const char* name;
    QString condition;
    QSet<QString> invoices;
  };
  // "no period" uses 1=0, which selects nothing. In "two rows", 2014-09-01 with NULLs matches F4
  // but not F3, which has a date, and T2 matches F2 but not F1.
  const Case cases[] = {
      {"two periods", PeriodListCondition({V("2014-10-01"), V("2014-08-01")}), {"F1", "F2", "F5", "F6"}},
      {"no period", PeriodListCondition({}), {}},
      {"handed over with a quoted transport", HandOverListCondition({{V("2014-09-01"), V("2014-10-02"), V("O'B")}}), {"F3"}},
      {"not handed over, no transport", HandOverListCondition({{V("2014-10-01"), kNull, kNull}}), {"F5"}},
      {"two rows",
       HandOverListCondition({{V("2014-09-01"), kNull, kNull}, {V("2014-08-01"), V("2014-09-03"), V("T2")}}),
       {"F4", "F2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Selected(c.condition), c.invoices) << c.name;
}

// The query must still open and select exactly F1, so the nesting has to keep the parser's depth
// in bounds even for thousands of terms.
TEST_F(ConditionOnData, ThousandsOfRowsStayWithinTheExpressionDepth) {
  QList<HandOverKey> rows;
  // None of the 3000 X transports exist in the table, so they select nothing.
  for (int i = 0; i < 3000; ++i) rows.append({V("2014-08-01"), V("2014-09-03"), {QStringLiteral("X%1").arg(i), false}});
  // The only matching key is appended last. F1 must be found in the final group, while F2, with
  // the same period and date but transport T2, stays out.
  rows.append({V("2014-08-01"), V("2014-09-03"), V("T1")});
  EXPECT_EQ(Selected(HandOverListCondition(rows)), QSet<QString>{QStringLiteral("F1")});
}

}  // namespace
}  // namespace hyd
