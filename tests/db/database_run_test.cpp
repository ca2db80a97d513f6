// Test plan: the connections of a run (DatabaseRun). Inside a run the data
// sets of one database share a connection, on which other databases stay
// attached from statement to statement; an unqualified table name must still
// mean the data set's own database only:
//   - a DROP TABLE of a scratch table that does not exist leaves the billing
//     table of the same name in the attached database alone, and a query or
//     index on such a name fails as it does without the attachment;
//   - a failed statement leaves the statements before it done;
//   - the scratch database runs with its own durability settings, the
//     billing database with SQLite's;
//   - query results and key searches of tables read the same rows as before.
#include "database_testhelpers.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::ErrorOf;
using test::Exec;
using test::OpenQuery;
using test::Scalar;

const QString kHyd = QStringLiteral("HYD");
const QString kTemp = QStringLiteral("HYD-TEMP");

class DatabaseRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSession::Instance().ResetAliases();
    const QString dir = test::FreshDir(QStringLiteral("run"));
    test::NewDatabase(kHyd, dir);
    test::NewDatabase(kTemp, dir);
    Exec(kHyd, QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10), KcMD MONEY, PRIMARY KEY (Faktura))"));
    Exec(kHyd, QStringLiteral("INSERT INTO PROSALDO VALUES ('1', 10), ('2', 20)"));
  }
  void TearDown() override { TSession::Instance().ResetAliases(); }

  // A statement on the scratch database that names the billing one, so it is attached.
  static void AttachBilling() { Scalar(kTemp, QStringLiteral("SELECT count(*) FROM :HYD:PROSALDO")); }
};

TEST_F(DatabaseRunTest, AnUnqualifiedNameNeverReachesAnAttachedDatabase) {
  const DatabaseRun run;
  AttachBilling();
  Exec(kTemp, QStringLiteral("CREATE TABLE Y (Faktura CHAR(10))"));
  // The scratch table does not exist: the DROP fails, the billing table stays.
  const QString dropped = ErrorOf([] { Exec(kTemp, QStringLiteral("DROP TABLE PROSALDO")); });
  EXPECT_TRUE(dropped.startsWith(QStringLiteral("Table PROSALDO does not exist in database HYD-TEMP"))) << dropped.toStdString();
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("SELECT count(*) FROM PROSALDO")), QStringLiteral("2"));

  struct Case {
    const char* sql;
    const char* error;  // the start of the message, as without an attachment
  };
  const Case cases[] = {
      {"SELECT * FROM prosaldo", "Table prosaldo does not exist in database HYD-TEMP"},
      {"INSERT INTO Y SELECT Faktura FROM PROSALDO", "Table PROSALDO does not exist in database HYD-TEMP"},
      {"DELETE FROM PROSALDO", "Table PROSALDO does not exist in database HYD-TEMP"},
      {"UPDATE PROSALDO SET KcMD = 0", "Table PROSALDO does not exist in database HYD-TEMP"},
      {"CREATE INDEX IX ON PROSALDO (Faktura)", "Table PROSALDO does not exist in database HYD-TEMP"},
  };
  for (const Case& c : cases) {
    const QString error = ErrorOf([&] {
      if (QString::fromLatin1(c.sql).startsWith(QLatin1String("SELECT")))
        OpenQuery(kTemp, QString::fromLatin1(c.sql));
      else
        Exec(kTemp, QString::fromLatin1(c.sql));
    });
    EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.error))) << c.sql << ": " << error.toStdString();
  }
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("SELECT sum(KcMD) FROM PROSALDO")), QStringLiteral("30"));
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'PROSALDO.IX'")),
            QStringLiteral("0"));

  // The billing table named with its alias is reached, and a scratch table of
  // the same name is the one an unqualified name means.
  Exec(kTemp, QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10))"));
  Exec(kTemp, QStringLiteral("INSERT INTO PROSALDO SELECT Faktura FROM :HYD:PROSALDO WHERE Faktura = '1'"));
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("SELECT count(*) FROM PROSALDO")), QStringLiteral("1"));
  Exec(kTemp, QStringLiteral("DROP TABLE PROSALDO"));
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("SELECT count(*) FROM PROSALDO")), QStringLiteral("2"));
}

TEST_F(DatabaseRunTest, AFailedStatementLeavesTheOnesBeforeItDone) {
  {
    const DatabaseRun run;
    Exec(kTemp, QStringLiteral("CREATE TABLE T (A INTEGER PRIMARY KEY)"));
    Exec(kTemp, QStringLiteral("INSERT INTO T VALUES (1)"));
    EXPECT_FALSE(ErrorOf([] { Exec(kTemp, QStringLiteral("INSERT INTO T VALUES (1)")); }).isEmpty());
    EXPECT_FALSE(ErrorOf([] { Exec(kTemp, QStringLiteral("INSERT INTO NOWHERE VALUES (1)")); }).isEmpty());
    Exec(kTemp, QStringLiteral("INSERT INTO T VALUES (2)"));
  }
  // Read back outside the run, on a connection of its own.
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("SELECT group_concat(A) FROM T")), QStringLiteral("1,2"));
}

TEST_F(DatabaseRunTest, TheScratchDatabaseTradesDurabilityTheBillingOneKeepsIt) {
  const DatabaseRun run;
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("PRAGMA journal_mode")).toLower(), QStringLiteral("wal"));
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("PRAGMA synchronous")), QStringLiteral("0"));
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("PRAGMA journal_mode")).toLower(), QStringLiteral("delete"));
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("PRAGMA synchronous")), QStringLiteral("2"));
}

TEST_F(DatabaseRunTest, AResultOutlivesItsRunAndReadsLikeARowList) {
  std::unique_ptr<TQuery> q;
  {
    const DatabaseRun run;
    Exec(kHyd, QStringLiteral("INSERT INTO PROSALDO VALUES ('3', 30.5), ('4', NULL)"));
    q = OpenQuery(kHyd, QStringLiteral("SELECT Faktura, KcMD, KcMD * 2 AS Double FROM PROSALDO ORDER BY Faktura DESC"));
  }
  EXPECT_EQ(q->RecordCount(), 4);
  EXPECT_EQ(test::RowTexts(*q), (QStringList{QStringLiteral("4||"), QStringLiteral("3|30,5|61"),
                                              QStringLiteral("2|20|40"), QStringLiteral("1|10|20")}));
  // Moves in every direction land on the same rows.
  q->Last();
  EXPECT_EQ(q->FieldByName(QStringLiteral("faktura")).AsString(), QStringLiteral("1"));
  q->Prior();
  EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("2"));
  q->SetRecNo(2);
  EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("3"));
  EXPECT_EQ(q->Fields(2).DataType(), ftFloat);
  EXPECT_THROW(q->Edit(), DatabaseError);
}

// A key search walks the rows from the key on as the loaded table has them,
// and loading the rows in the middle of the walk keeps its row.
TEST_F(DatabaseRunTest, KeySearchesWalkLikeTheLoadedTable) {
  Exec(kHyd, QStringLiteral("CREATE TABLE DOC (Doklad CHAR(10), Obdobi DATE, Typ CHAR(2), Poradi SMALLINT, Kc MONEY, "
                            "PRIMARY KEY (Doklad, Obdobi, Typ, Poradi))"));
  Exec(kHyd, QStringLiteral("INSERT INTO DOC VALUES ('A', '2014-10-01', 'ZA', 2, 1), ('A', '2014-10-01', 'VD', 1, 2), "
                            "('A', '2014-11-01', 'ZA', 1, 3), ('B', '2014-10-01', 'ZA', 1, 4), ('C', '2014-10-01', 'ZA', 1, 5)"));
  struct Case {
    const char* filter;
    const char* doklad;
    QDate obdobi;  // invalid: search on the first field only
    bool exact;
    const char* walk;  // Kc of the rows from the key on, to the end
  };
  const Case cases[] = {
      {"", "A", QDate(2014, 10, 1), false, "2 1 3 4 5"},
      {"TYP='ZA'", "A", QDate(2014, 10, 1), false, "1 3 4 5"},
      {"TYP<>'ZA'", "A", QDate(2014, 11, 1), false, ""},
      {"TYP='ZA'", "AA", QDate(), false, "4 5"},
      {"", "B", QDate(), true, "4 5"},
      {"", "BB", QDate(), true, "-"},
  };
  for (const Case& c : cases) {
    TTable t;
    t.SetDatabaseName(kHyd);
    t.SetTableName(QStringLiteral("DOC.DB"));
    t.SetFilter(QString::fromLatin1(c.filter));
    t.SetFiltered(true);
    t.Open();
    t.SetKey();
    t.Fields(0).SetValue(QString::fromLatin1(c.doklad));
    if (c.obdobi.isValid()) t.Fields(1).SetValue(c.obdobi);
    QStringList walked;
    if (c.exact ? t.GotoKey() : (t.GotoNearest(), true)) {
      for (; !t.Eof(); t.Next()) walked.append(t.FieldByName(QStringLiteral("Kc")).AsString());
    } else {
      walked.append(QStringLiteral("-"));
    }
    EXPECT_EQ(walked.join(QLatin1Char(' ')), QString::fromLatin1(c.walk)) << c.filter << " " << c.doklad;
  }

  TTable t;
  t.SetDatabaseName(kHyd);
  t.SetTableName(QStringLiteral("DOC.DB"));
  t.Open();
  t.SetKey();
  t.Fields(0).SetValue(QStringLiteral("A"));
  t.GotoNearest();
  t.Next();
  t.Next();
  EXPECT_EQ(t.FieldByName(QStringLiteral("Kc")).AsString(), QStringLiteral("3"));
  EXPECT_EQ(t.RecNo(), 3);  // loads the rows, on the same row
  t.Prior();
  EXPECT_EQ(t.FieldByName(QStringLiteral("Kc")).AsString(), QStringLiteral("1"));
  EXPECT_EQ(t.RecordCount(), 5);
}

}  // namespace
}  // namespace hyd
