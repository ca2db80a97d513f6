// The export's preparation script run through MultiSQL on the demo billing
// data: it must rebuild the scratch tables and leave the final result open in
// the query, run after run, and with a selection line put in as the export run
// does it.
#include "enginetestdb.h"

#include "db/demodata.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::EngineDatabases;
using test::ScriptedHost;

QStringList PreparationScript() {
  QFile file(QStringLiteral(HYD_SOURCE_DIR "/export/preparation.sql"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  lines.removeLast();  // the text ends with a line break
  return lines;
}

int Count(const QString& alias, const QString& select) {
  return EngineDatabases::Rows(alias, select).value(0).toInt();
}

class PreparationScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoDataOptions options;
    options.invoices = 400;
    summary = WriteDemoDatabase(db.Dir() + QStringLiteral("/hyd.db"), options);
    script = PreparationScript();
    ASSERT_EQ(script.size(), 150);
  }

  EngineDatabases db;
  DemoDataSummary summary;
  QStringList script;
};

TEST_F(PreparationScriptRun, LeavesTheResultOfItsLastStatementOpen) {
  const int waiting =
      Count("HYD", "SELECT COUNT(*) FROM PROSALDO WHERE DatumPosledniMan IS NULL AND Obdobi IS NOT NULL");
  ASSERT_GT(waiting, 0);
  for (int run = 0; run < 2; ++run) {  // the second run rebuilds what the first made
    ScriptedHost host;
    TQuery query;
    EXPECT_TRUE(db.Run(script, query, host)) << "run " << run;
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(host.informations.isEmpty()) << host.informations.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(db.outcome.ending, RunOutcome::Ending::Completed);
    EXPECT_EQ(query.DatabaseName(), QStringLiteral("HYD-TEMP"));
    ASSERT_TRUE(query.Active());
    ASSERT_TRUE(query.HasField(QStringLiteral("Záloha")));
    ASSERT_TRUE(query.HasField(QStringLiteral("Celkem_V_kc")));

    // One row per invoice waiting for the hand-over, and one more for each
    // further statistic code of an invoice's readings.
    QSet<QString> invoices;
    int rows = 0;
    query.First();
    while (!query.Eof()) {
      invoices.insert(query.FieldByName(QStringLiteral("Faktura")).AsString());
      ++rows;
      query.Next();
    }
    EXPECT_EQ(invoices.size(), waiting);
    EXPECT_GE(rows, waiting);
    EXPECT_EQ(Count("HYD-TEMP", "SELECT COUNT(*) FROM PROSALDO"), waiting);
  }
  // The scratch copies and the advance sums.
  EXPECT_GT(Count("HYD-TEMP", "SELECT COUNT(*) FROM PROSALDOU"), 0);
  EXPECT_GT(Count("HYD-TEMP", "SELECT COUNT(*) FROM ODECTY"), 0);
  EXPECT_GT(Count("HYD-TEMP", "SELECT COUNT(*) FROM GHISTORY"), 0);
  EXPECT_EQ(EngineDatabases::Rows("HYD-TEMP",
                                  "SELECT COUNT(*) FROM PROSALDO P WHERE ZALOHA1_ZAKLAD_KC IS NOT NULL AND "
                                  "ZALOHA1_ZAKLAD_KC <> (SELECT SUM(Kc_D) FROM PROSALDOU U WHERE U.Doklad = P.Faktura "
                                  "AND U.Obdobi = P.Obdobi AND U.Typ = 'ZA' AND U.Kc_D IS NOT NULL)"),
            QStringList{"0"});
}

TEST_F(PreparationScriptRun, SelectionLinesChooseThePeriod) {
  ASSERT_GE(summary.periods.size(), 2);
  const QDate period = summary.periods.first();  // handed over already
  const QString date = period.toString(QStringLiteral("d.M.yyyy"));
  QStringList selected = script;
  ASSERT_EQ(selected.at(12), QStringLiteral(";;;***;;;"));
  ASSERT_EQ(selected.at(127), QStringLiteral(";;;***;;;"));
  selected[13] = QStringLiteral("Where (A.Obdobi = '%1')").arg(date);
  selected[128] = QStringLiteral("Where (A.Obdobi = '%1')").arg(date);
  ScriptedHost host;
  TQuery query;
  EXPECT_TRUE(db.Run(selected, query, host));
  EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(query.Active());
  const int inPeriod =
      Count("HYD", QStringLiteral("SELECT COUNT(*) FROM PROSALDO WHERE Obdobi = '%1'").arg(period.toString(Qt::ISODate)));
  ASSERT_GT(inPeriod, 0);
  EXPECT_EQ(Count("HYD-TEMP", "SELECT COUNT(*) FROM PROSALDO"), inPeriod);
  QSet<QString> invoices;
  query.First();
  while (!query.Eof()) {
    invoices.insert(query.FieldByName(QStringLiteral("Faktura")).AsString());
    EXPECT_EQ(query.FieldByName(QStringLiteral("Obdobi")).AsString(), date);
    query.Next();
  }
  EXPECT_EQ(invoices.size(), inPeriod);
}

}  // namespace
}  // namespace hyd
