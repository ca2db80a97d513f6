// Test plan: TQuery on real SQLite files of two aliases, "HYD" (billing) and
// "HYD-TEMP" (scratch), in a temporary folder. Each dialect rule runs with the
// statement text that needs it: cross-alias reads, the two list queries as the
// main window holds them, UPDATE with a table alias and correlated
// sub-selects, index names per table, CREATE INDEX over an existing index,
// DROP INDEX table.index, date literals in both forms, GROUP BY order, and
// literals that must stay untouched. Then key violations (message and kept
// rows), the rows each statement affected, live results posted back, the
// walk, and clear errors for a missing
// table, a syntax error, an unreadable statement and misuse.
#include "database_testhelpers.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::Column;
using test::ErrorOf;
using test::Exec;
using test::OpenQuery;
using test::RowTexts;
using test::Scalar;

// Both aliases live in the same fresh folder that SetUp creates for each test.
const QString kHyd = QStringLiteral("HYD");
const QString kTemp = QStringLiteral("HYD-TEMP");

class QueryTest : public ::testing::Test {
 protected:
  // The four PROSALDO rows fall into two periods: the September ones have DatumPosledniMan and
  // Transport set and the October ones have both NULL. PROSALDOU's 140004 has an extra ZA row in
  // September that the period-matching tests must leave out.
  void SetUp() override {
    TSession::Instance().ResetAliases();
    const QString dir = test::FreshDir(QStringLiteral("query"));
    test::NewDatabase(kHyd, dir);
    test::NewDatabase(kTemp, dir);
    Exec(kHyd, QStringLiteral(
        "CREATE TABLE PROSALDO (Faktura CHAR(10), Obdobi DATE, Davka SMALLINT, KcMD MONEY, DatumPosledniMan DATE, "
        "Transport INTEGER, ZALOHA1_ZAKLAD_KC MONEY, ProcPHVodne NUMERIC(10,2), Primary Key(Faktura))"));
    Exec(kHyd, QStringLiteral(
        "insert into PROSALDO values ('140001', '2014-09-01', 1, 1520, '2014-10-10', 101, NULL, NULL), "
        "('140002', '2014-09-01', 2, 300.5, '2014-10-12', 102, NULL, NULL), "
        "('140003', '2014-10-01', 1, 410, NULL, NULL, NULL, NULL), "
        "('140004', '2014-10-01', 2, 99.9, NULL, NULL, NULL, NULL)"));
    Exec(kHyd, QStringLiteral(
        "CREATE TABLE PROSALDOU (Doklad CHAR(10), Obdobi DATE, Typ CHAR(2), Poradi SMALLINT, Kc_D MONEY, "
        "Procento_DPH NUMERIC(10,2), Primary Key(Doklad, Obdobi, Typ, Poradi))"));
    Exec(kHyd, QStringLiteral(
        "insert into PROSALDOU values ('140003', '2014-10-01', 'ZA', 1, -200, 15), ('140003', '2014-10-01', 'ZA', 2, -50, 15), "
        "('140003', '2014-10-01', 'VD', 1, 500, 15), ('140004', '2014-10-01', 'VD', 1, 80, 10), "
        "('140004', '2014-09-01', 'ZA', 1, -999, 15)"));
    Exec(kHyd, QStringLiteral("CREATE TABLE STATISTIKA (Kod SMALLINT, Procento_DPH NUMERIC(10,2), Popis CHAR(40), "
                              "Primary Key(Kod, Procento_DPH))"));
    Exec(kHyd, QStringLiteral("insert into STATISTIKA values (1, 9, 'Domácnosti'), (1, 15, 'Domácnosti 15'), (2, 9, 'Firmy')"));
  }
  void TearDown() override { TSession::Instance().ResetAliases(); }
};

TEST_F(QueryTest, ReadsTablesOfAnotherAlias) {
  // The scratch alias has its own PROSALDO; ":HYD:" reads the billing one.
  Exec(kTemp, QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10), Primary Key(Faktura))"));
  Exec(kTemp, QStringLiteral("insert into PROSALDO values ('SCRATCH')"));
  auto own = OpenQuery(kTemp, QStringLiteral("select Faktura from PROSALDO"));
  EXPECT_EQ(Column(*own, QStringLiteral("Faktura")), QStringList{QStringLiteral("SCRATCH")});

  // The doubled spaces keep the text as the window holds it; ":HYD:" reads the billing table
  // although the query runs on HYD-TEMP, and only the two October invoices have no
  // DatumPosledniMan.
  auto other = OpenQuery(kTemp, QStringLiteral("Select * from :HYD:PROSALDO A\nWhere (DatumPosledniMan Is     Null)\n"
                                               "And   (Obdobi           Is not Null)"));
  EXPECT_EQ(Column(*other, QStringLiteral("Faktura")), (QStringList{QStringLiteral("140003"), QStringLiteral("140004")}));

  // The alias prefix is also taken inside single or double quotes with a ".DB" suffix; the three
  // ZA rows join STATISTIKA's 9% rows by Poradi (1 gives Domácnosti, 2 gives Firmy), and there is
  // no period filter, so 140004's September row appears.
  auto joined = OpenQuery(kTemp, QStringLiteral(
      "select a.Faktura, s.Popis From :HYD:PROSALDOU U Left Outer Join ':HYD:STATISTIKA.DB' S On ((U.Poradi = s.kod) "
      "And (s.Procento_DPH=9)) join \":HYD:PROSALDO.DB\" a on (a.Faktura = U.Doklad) where U.Typ = 'ZA' order by 1, 2"));
  EXPECT_EQ(RowTexts(*joined), (QStringList{QStringLiteral("140003|Domácnosti"), QStringLiteral("140003|Firmy"),
                                            QStringLiteral("140004|Domácnosti")}));
}

TEST_F(QueryTest, PeriodListQueryAsTheWindowHoldsIt) {
  auto q = OpenQuery(kHyd, QStringLiteral(
      "SELECT Min(Faktura) Od_faktury, Max(Faktura) Do_faktury, Count(Faktura) Faktur, Obdobi Období, Sum(KcMD) Celkem\n"
      "FROM \"PROSALDO.DB\" Prosaldo\n"
      "WHERE  Obdobi IS NOT NULL\n"
      "Group By Obdobi\n"
      "Order By Obdobi Desc"));
  // Sums show with the decimal comma (410 + 99.9 = 509,9) and the period shows as d.m.yyyy without
  // leading zeros.
  EXPECT_EQ(RowTexts(*q), (QStringList{QStringLiteral("140003|140004|2|1.10.2014|509,9"),
                                       QStringLiteral("140001|140002|2|1.9.2014|1820,5")}));
  // Field lookup ignores case, also for accented letters ("období" finds "Období").
  EXPECT_EQ(q->FieldByName(QStringLiteral("období")).DataType(), ftDate);
  EXPECT_EQ(q->FieldByName(QStringLiteral("Faktur")).DataType(), ftInteger);
  EXPECT_EQ(q->FieldByName(QStringLiteral("Celkem")).DataType(), ftFloat);
  EXPECT_EQ(q->FieldByName(QStringLiteral("Od_faktury")).DataType(), ftString);
}

// The double-quoted "01/10/1996" is taken as a date in m/d/yyyy form, so every period passes the
// filter.
TEST_F(QueryTest, HandOverListQueryAsTheWindowHoldsIt) {
  auto q = OpenQuery(kHyd, QStringLiteral(
      "Select DatumPosledniMan Odesláno_dne, obdobi Období, Count(faktura) Faktur, Transport, Sum(KcMD) Celkem From "
      "\":HYD:PROSALDO.DB\"\n"
      "Where Obdobi >= \"01/10/1996\"\n"
      "Group by Obdobi, DatumPosledniMan, transport\n"
      "Order By Obdobi Desc, Transport Desc"));
  // The October rows share NULL DatumPosledniMan and NULL Transport, so they form one group, and
  // the NULLs show as empty; within September, Transport Desc puts 102 before 101.
  EXPECT_EQ(RowTexts(*q), (QStringList{QStringLiteral("|1.10.2014|2||509,9"), QStringLiteral("12.10.2014|1.9.2014|1|102|300,5"),
                                       QStringLiteral("10.10.2014|1.9.2014|1|101|1520")}));
  EXPECT_EQ(q->Fields(0).FieldName(), QStringLiteral("Odesláno_dne"));
  // m/d/yyyy: "09/15/2014" is 15 September, so only the October period follows it.
  auto q2 = OpenQuery(kHyd, QStringLiteral("Select count(*) From \":HYD:PROSALDO.DB\" Where Obdobi >= \"09/15/2014\""));
  q2->First();
  EXPECT_EQ(q2->Fields(0).AsInteger(), 2);
}

TEST_F(QueryTest, DateLiteralsInBothFormsCompareAsDates) {
  struct Case {
    const char* where;
    int count;
  };
  // Single-quoted dates are d.m.yyyy, with or without leading zeros; double-quoted ones are
  // m/d/yyyy; BETWEEN and IN compare as dates too, and each count follows from the four SetUp
  // rows.
  const Case cases[] = {
      {"Where (A.Obdobi           = '1.10.2014')", 2},
      {"Where (A.Obdobi = '01.09.2014')", 2},
      {"Where (A.DatumPosledniMan = '10.10.2014')", 1},
      {"Where A.Obdobi = \"10/01/2014\"", 2},
      {"Where A.Obdobi between '1.9.2014' and '30.9.2014'", 2},
      {"Where A.DatumPosledniMan in ('10.10.2014', '12.10.2014')", 2},
      {"Where (A.DatumPosledniMan IS NULL)", 2},
  };
  for (const Case& c : cases) {
    // Every case runs on HYD-TEMP against the billing table through the alias prefix.
    auto q = OpenQuery(kTemp, QStringLiteral("select count(*) from :HYD:PROSALDO A ") + QString::fromUtf8(c.where));
    q->First();
    EXPECT_EQ(q->Fields(0).AsInteger(), c.count) << c.where;
  }
}

TEST_F(QueryTest, LiteralsKeepColonsKeywordsAndDateLikeTexts) {
  Exec(kTemp, QStringLiteral("CREATE TABLE T (Popis CHAR(60))"));
  // Alias prefix, GROUP BY, quotes, semicolon and a date-like text all inside one string literal
  // must reach the table unchanged.
  const QString tricky = QStringLiteral("Select * from :HYD:PROSALDO A group by \"X.DB\"; 1.10.2014");
  Exec(kTemp, QStringLiteral("insert into T values ('Select * from :HYD:PROSALDO A group by \"X.DB\"; 1.10.2014')"));
  // A double-quoted value in VALUES stays the text it was written as; it is not turned into a
  // date.
  Exec(kTemp, QStringLiteral("insert into T values (\"1.10.2014\")"));
  auto q = OpenQuery(kTemp, QStringLiteral("select Popis from T"));
  EXPECT_EQ(Column(*q, QStringLiteral("Popis")), (QStringList{tricky, QStringLiteral("1.10.2014")}));
}

TEST_F(QueryTest, UpdateWithTableAliasAndCorrelatedSubSelects) {
  Exec(kTemp, QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10), Obdobi DATE, ZALOHA1_ZAKLAD_KC MONEY, "
                             "ProcPHVodne NUMERIC(10,2), Primary Key(Faktura))"));
  // The scratch copy starts with both computed columns NULL, so the UPDATE alone fills them.
  Exec(kTemp, QStringLiteral("insert into PROSALDO select Faktura, Obdobi, NULL, NULL from :HYD:PROSALDO"));
  Exec(kTemp, QStringLiteral("CREATE TABLE PROSALDOU (Doklad CHAR(10), Obdobi DATE, Typ CHAR(2), Poradi SMALLINT, "
                             "Kc_D MONEY, Procento_DPH NUMERIC(10,2), Primary Key(Doklad, Obdobi, Typ, Poradi))"));
  Exec(kTemp, QStringLiteral("insert into PROSALDOU select * from :HYD:PROSALDOU"));
  // The sub-selects match the row by invoice and period: 140003 gets -200 + -50 = -250 and 15%,
  // and 140004 gets only 10%, because its ZA row is from September. 140001 and 140002 have no
  // detail rows and stay NULL.
  Exec(kTemp, QStringLiteral(
      "Update Prosaldo P set\n"
      " ZALOHA1_ZAKLAD_KC = (select sum(Kc_D)         From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = "
      "U.Obdobi) And (Typ='ZA') And (Kc_D IS NOT NULL)),\n"
      "  ProcPHVodne      = (select Max(Procento_DPH) From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = "
      "U.Obdobi) And (Typ='VD'))"));
  auto q = OpenQuery(kTemp, QStringLiteral("select Faktura, ZALOHA1_ZAKLAD_KC, ProcPHVodne from PROSALDO order by Faktura"));
  EXPECT_EQ(RowTexts(*q), (QStringList{QStringLiteral("140001||"), QStringLiteral("140002||"),
                                       QStringLiteral("140003|-250|15"), QStringLiteral("140004||10")}));
}

TEST_F(QueryTest, IndexNamesBelongToTheirTable) {
  Exec(kTemp, QStringLiteral("CREATE TABLE ODECTY (Davka SMALLINT, Obdobi_odectu DATE)"));
  Exec(kTemp, QStringLiteral("CREATE TABLE GHISTORY (Davka SMALLINT, Obdobi DATE)"));
  // The same index name on two tables.
  Exec(kTemp, QStringLiteral("CREATE INDEX IX_NAZEV ON ODECTY (DAVKA,OBDOBI_ODECTU)"));
  Exec(kTemp, QStringLiteral("CREATE INDEX IX_NAZEV ON GHISTORY (Davka,Obdobi)"));
  // Creating an index that exists succeeds, also on another alias's table, again and again.
  for (int run = 0; run < 2; ++run) Exec(kTemp, QStringLiteral("CREATE INDEX OBDOBI ON :HYD:PROSALDO (OBDOBI)"));
  Exec(kHyd, QStringLiteral("CREATE INDEX OBDOBI ON PROSALDO (OBDOBI, Davka)"));  // replaced by the new definition
  EXPECT_TRUE(Scalar(kHyd, QStringLiteral("select sql from sqlite_master where name = 'PROSALDO.OBDOBI'"))
                  .contains(QStringLiteral("Davka")));

  Exec(kTemp, QStringLiteral("CREATE INDEX IX_OBDOBI_TEMP ON ODECTY (OBDOBI_ODECTU)"));
  // Only ODECTY's IX_NAZEV goes; GHISTORY's of the same name stays.
  Exec(kTemp, QStringLiteral("DROP INDEX ODECTY.IX_NAZEV"));
  EXPECT_EQ(Column(*OpenQuery(kTemp, QStringLiteral("select name from sqlite_master where type = 'index' order by name")),
                   QStringLiteral("name")),
            (QStringList{QStringLiteral("GHISTORY.IX_NAZEV"), QStringLiteral("ODECTY.IX_OBDOBI_TEMP")}));

  // Without a table, an index name used once is found; used twice it is ambiguous.
  Exec(kTemp, QStringLiteral("CREATE INDEX IX_NAZEV ON ODECTY (DAVKA)"));
  EXPECT_TRUE(ErrorOf([] { Exec(kTemp, QStringLiteral("DROP INDEX IX_NAZEV")); }).contains(QStringLiteral("several tables")));
  // IX_OBDOBI_TEMP exists on one table only, so it drops without a table name.
  Exec(kTemp, QStringLiteral("DROP INDEX IX_OBDOBI_TEMP"));

  // The error names the index, the table it was looked for on, and the alias.
  const QString missing = ErrorOf([] { Exec(kTemp, QStringLiteral("DROP INDEX PROSALDO.IX_OBDOBI_TEMP")); });
  EXPECT_TRUE(missing.contains(QStringLiteral("Index IX_OBDOBI_TEMP does not exist on table PROSALDO"))) << missing.toStdString();
  EXPECT_TRUE(missing.contains(QStringLiteral("HYD-TEMP"))) << missing.toStdString();
}

TEST_F(QueryTest, GroupByWithoutOrderByReturnsGroupsInGroupOrder) {
  Exec(kTemp, QStringLiteral("CREATE TABLE R (Faktura CHAR(10), Stat SMALLINT, Kc MONEY)"));
  // Inserted against the order, with an index that would favour another order.
  Exec(kTemp, QStringLiteral("insert into R values ('3', 2, 1), ('1', 9, 1), ('2', 1, 1), ('1', 1, 2), ('3', 1, 1), ('2', 1, 3)"));
  Exec(kTemp, QStringLiteral("CREATE INDEX IX ON R (Stat, Faktura)"));
  // The groups must come in GROUP BY column order (Faktura, then Stat), not in the order of the
  // index on (Stat, Faktura): '1' gives 1 and 9, '2' gives 1 with 1 + 3 = 4, and '3' gives 1 and
  // 2.
  auto q = OpenQuery(kTemp, QStringLiteral("select Stat, Faktura, sum(Kc) Kc from R\nGroup By\n  Faktura, Stat"));
  EXPECT_EQ(RowTexts(*q), (QStringList{QStringLiteral("1|1|2"), QStringLiteral("9|1|1"), QStringLiteral("1|2|4"),
                                       QStringLiteral("1|3|1"), QStringLiteral("2|3|1")}));
}

TEST_F(QueryTest, RowsAffectedByEachKindOfStatement) {
  TQuery q;
  q.SetDatabaseName(kHyd);
  // RowsAffected is -1 until a statement runs.
  EXPECT_EQ(q.RowsAffected(), -1) << "before any statement";
  struct Case {
    const char* sql;
    bool open;
    int rows;
  };
  // DDL reports 0; a SELECT reports its row count; the delete of Kod > 2 removes the two rows the
  // first case inserted; a delete that matches nothing reports 0.
  const Case cases[] = {
      {"insert into STATISTIKA values (3, 9, 'A'), (4, 9, 'B')", false, 2},
      {"update PROSALDO set Davka = 3 where Obdobi = '2014-10-01'", false, 2},
      {"delete from STATISTIKA where Kod > 2", false, 2},
      {"create table NOVA (A INTEGER)", false, 0},
      {"create index IX_A on NOVA (A)", false, 0},
      {"select Faktura from PROSALDO", true, 4},
      {"delete from STATISTIKA where Kod = 99", false, 0},
  };
  int executions = 0;
  for (const Case& c : cases) {
    // Assigning the whole list replaces the statement text before each run.
    q.SQL() = QStringList{QString::fromUtf8(c.sql)};
    if (c.open)
      q.Open();
    else
      q.ExecSQL();
    // The count is read after Close, so Close must not reset it.
    q.Close();
    EXPECT_EQ(q.RowsAffected(), c.rows) << c.sql << " (closing keeps it)";
    EXPECT_EQ(q.Executions(), ++executions) << c.sql;
  }
  // UPDATE of a missing table throws, RowsAffected goes back to -1, and the run is still counted
  // in Executions.
  q.SQL() = QStringList{QStringLiteral("update CHYBI set A = 1")};
  EXPECT_THROW(q.ExecSQL(), DatabaseError);
  EXPECT_EQ(q.RowsAffected(), -1) << "after a failure";
  EXPECT_EQ(q.Executions(), executions + 1) << "a failed statement ran too";
}

TEST_F(QueryTest, KeyViolationIsReportedAndTheOtherRowsAreKept) {
  Exec(kTemp, QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10), KcMD MONEY, Primary Key(Faktura))"));
  Exec(kTemp, QStringLiteral("insert into PROSALDO values ('140002', 1)"));
  // The INSERT ... SELECT meets the existing 140002; the rows below show that the other three are
  // added and that 140002 keeps its old KcMD of 1.
  const QString message = ErrorOf([] {
    Exec(kTemp, QStringLiteral("Insert InTo PROSALDO\nSelect Faktura, KcMD from :HYD:PROSALDO A"));
  });
  EXPECT_TRUE(message.contains(QStringLiteral("Key violation"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Key "))) << message.toStdString();
  auto q = OpenQuery(kTemp, QStringLiteral("select Faktura, KcMD from PROSALDO order by Faktura"));
  EXPECT_EQ(RowTexts(*q), (QStringList{QStringLiteral("140001|1520"), QStringLiteral("140002|1"),
                                       QStringLiteral("140003|410"), QStringLiteral("140004|99,9")}));

  // A single row, and an update that makes two keys equal.
  EXPECT_TRUE(ErrorOf([] { Exec(kTemp, QStringLiteral("insert into PROSALDO values ('140001', 5)")); })
                  .contains(QStringLiteral("Key violation")));
  // An UPDATE that makes two keys equal is reported the same way as an INSERT, and the count stays
  // 4.
  EXPECT_TRUE(ErrorOf([] { Exec(kTemp, QStringLiteral("update PROSALDO set Faktura = '140001' where Faktura = '140002'")); })
                  .contains(QStringLiteral("Key violation")));
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("select count(*) from PROSALDO")), QStringLiteral("4"));

  // Another error of an INSERT keeps nothing and says what it is.
  const QString other = ErrorOf([] { Exec(kTemp, QStringLiteral("insert into PROSALDO (Faktura, Nothing) values ('9', 1)")); });
  EXPECT_FALSE(other.contains(QStringLiteral("Key "))) << other.toStdString();
  EXPECT_TRUE(other.contains(QStringLiteral("Nothing"))) << other.toStdString();
}

TEST_F(QueryTest, LiveResultIsPostedBackToItsTable) {
  // The third argument opens the result live, so Edit and Insert write back to PROSALDO; the date
  // filter leaves 140003 and 140004.
  auto q = OpenQuery(kHyd, QStringLiteral("SELECT * FROM \"PROSALDO.DB\" WHERE Obdobi = '1.10.2014'"), true);
  ASSERT_EQ(q->RecordCount(), 2);
  q->First();
  q->Next();
  EXPECT_EQ(q->FieldByName(QStringLiteral("Faktura")).AsString(), QStringLiteral("140004"));
  q->Edit();
  q->FieldByName(QStringLiteral("KcMD")).SetAsString(QStringLiteral("123,45"));
  q->FieldByName(QStringLiteral("DatumPosledniMan")).SetValue(QDate(2014, 11, 10));
  // After Post the cursor stays on the edited row (RecNo 2), and the table holds the stored forms
  // "123.45" and the ISO date.
  q->Post();
  EXPECT_EQ(q->FieldByName(QStringLiteral("KcMD")).AsFloat(), 123.45);
  EXPECT_EQ(q->RecNo(), 2);
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select KcMD || ' ' || DatumPosledniMan from PROSALDO where Faktura = '140004'")),
            QStringLiteral("123.45 2014-11-10"));

  q->Insert();
  q->FieldByName(QStringLiteral("Faktura")).SetValue(QStringLiteral("140005"));
  q->FieldByName(QStringLiteral("Obdobi")).SetAsString(QStringLiteral("1.10.2014"));
  q->Post();
  // The posted insert joins the open result, which now has three rows.
  EXPECT_EQ(q->RecordCount(), 3);
  // A plain date column read through Scalar shows the regional form, unlike the concatenation
  // above, which gives the stored text.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select Obdobi from PROSALDO where Faktura = '140005'")), QStringLiteral("1.10.2014"));

  // A posted key violation keeps the row in edit mode.
  q->Edit();
  q->FieldByName(QStringLiteral("Faktura")).SetValue(QStringLiteral("140001"));
  // The failed Post leaves the row in edit mode, so Cancel is still needed to drop the change.
  EXPECT_TRUE(ErrorOf([&] { q->Post(); }).contains(QStringLiteral("Key violation")));
  q->Cancel();
}

TEST_F(QueryTest, LiveResultOfAnotherAliasAndReadOnlyResults) {
  // As "!CREATEANDINSERT" does it: a live query on one alias fills a table of another.
  Exec(kHyd, QStringLiteral("CREATE TABLE :HYD-TEMP:NOVA (A CHAR(10), B MONEY)"));
  auto target = OpenQuery(kHyd, QStringLiteral("SELECT * FROM :HYD-TEMP:NOVA"), true);
  auto source = OpenQuery(kHyd, QStringLiteral("select Faktura, KcMD from PROSALDO where Transport is not null order by 1"));
  for (source->First(); !source->Eof(); source->Next()) {
    target->Insert();
    // Values are copied column by column through AsVariant, in the order of the two SELECTs.
    for (int i = 0; i < source->FieldCount(); ++i) target->Fields(i).SetValue(source->Fields(i).AsVariant());
    target->Post();
  }
  EXPECT_EQ(RowTexts(*OpenQuery(kTemp, QStringLiteral("select * from NOVA"))),
            (QStringList{QStringLiteral("140001|1520"), QStringLiteral("140002|300,5")}));

  struct Case {
    const char* sql;
    bool live;
    const char* reason;
  };
  const Case cases[] = {
      {"select * from PROSALDO", false, "not opened live"},
      {"select Obdobi, count(*) from PROSALDO group by Obdobi", true, "only a SELECT from one table"},
      {"select * from PROSALDO a join PROSALDOU u on (a.Faktura = u.Doklad)", true, "only a SELECT from one table"},
      {"select * from POHLED", true, "only a SELECT from one table"},  // a view has no rows of its own
  };
  // The view is created before the loop, so it exists when its case runs.
  Exec(kHyd, QStringLiteral("CREATE VIEW POHLED AS select Faktura, KcMD from PROSALDO"));
  for (const Case& c : cases) {
    auto q = OpenQuery(kHyd, QString::fromUtf8(c.sql), c.live);
    q->First();
    const QString message = ErrorOf([&] { q->Edit(); });
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << c.sql << ": " << message.toStdString();
  }
  // An expression column of a live result cannot be set.
  auto mixed = OpenQuery(kHyd, QStringLiteral("select Faktura, KcMD * 2 Dvakrat from PROSALDO"), true);
  mixed->First();
  mixed->Edit();
  EXPECT_TRUE(ErrorOf([&] { mixed->FieldByName(QStringLiteral("Dvakrat")).SetValue(1); }).contains(QStringLiteral("cannot be modified")));
}

TEST_F(QueryTest, WalkAndStateOfAQuery) {
  TQuery q;
  q.SetDatabaseName(kHyd);
  EXPECT_FALSE(q.Active());
  // A closed query reports Eof, and moving in it is refused with a message that says it is closed.
  EXPECT_TRUE(q.Eof());
  EXPECT_TRUE(ErrorOf([&] { q.First(); }).contains(QStringLiteral("closed")));
  q.Close();  // allowed when closed

  q.SQL() << QStringLiteral("select Faktura from PROSALDO") << QStringLiteral("where Faktura > '140001' order by 1");
  q.Open();
  EXPECT_TRUE(q.Active());
  EXPECT_EQ(q.RecordCount(), 3);
  q.First();
  EXPECT_EQ(q.RecNo(), 1);
  q.Next();
  q.Next();
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.RecNo(), 3);
  q.Next();
  EXPECT_TRUE(q.Eof());
  // Next past the last row sets Eof but leaves the fields on the last row.
  EXPECT_EQ(q.FieldByName(QStringLiteral("FAKTURA")).AsString(), QStringLiteral("140004"));  // stays on the last row
  EXPECT_TRUE(ErrorOf([&] { q.FieldByName(QStringLiteral("Nic")); }).contains(QStringLiteral("Field 'Nic' not found")));

  // Changing the statement text closes the query, as the export run relies on.
  q.SQL().clear();
  EXPECT_FALSE(q.Active());

  // An empty result: after First it is at Eof with RecNo 0, and its fields read as NULL.
  q.SQL() << QStringLiteral("select Faktura from PROSALDO where 1 = 0");
  q.Open();
  q.First();
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.RecordCount(), 0);
  EXPECT_EQ(q.RecNo(), 0);
  EXPECT_TRUE(q.Fields(0).IsNull());

  // Repeated result names get a suffix; the first keeps the name.
  auto dup = OpenQuery(kHyd, QStringLiteral("select sum(KcMD) HV, sum(KcMD) HV, 0 Záloha_DPH from PROSALDO"));
  EXPECT_EQ(dup->Fields(0).FieldName(), QStringLiteral("HV"));
  EXPECT_EQ(dup->Fields(1).FieldName(), QStringLiteral("HV_1"));
  EXPECT_EQ(dup->FieldByName(QStringLiteral("záloha_dph")).DataType(), ftInteger);

  // Only the flag and the stored filter text are checked here, not any filtering of rows.
  q.DisableControls();
  EXPECT_TRUE(q.ControlsDisabled());
  q.EnableControls();
  EXPECT_FALSE(q.ControlsDisabled());
  q.SetFilter(QStringLiteral("Obdobi = '1.10.2014'"));
  EXPECT_EQ(q.Filter(), QStringLiteral("Obdobi = '1.10.2014'"));
}

TEST_F(QueryTest, ClearErrorsInsteadOfCrashes) {
  struct Case {
    const char* what;
    QString alias;
    const char* sql;
    bool open;
    QStringList mentions;
  };
  // The path of HYD's file, which the error for a missing table of another alias has to name.
  const QString hydFile = TSession::Instance().AliasFile(kHyd);
  // Besides SQLite's own messages (shown with the statement as written), the translator refuses an
  // unclosed literal and an unexpanded '{' template; a DELETE passed to Open points to ExecSQL; a
  // blank statement and a missing alias are refused.
  const Case cases[] = {
      {"missing table", kTemp, "select * from PROSALDO", true,
       {QStringLiteral("Table PROSALDO does not exist"), QStringLiteral("HYD-TEMP")}},
      {"missing table of another alias", kTemp, "select * from ':HYD:NEEXISTUJE.DB'", true,
       {QStringLiteral("Table NEEXISTUJE does not exist"), QStringLiteral("database HYD"), hydFile}},
      {"missing table in a drop", kTemp, "DROP TABLE PROSALDO", false, {QStringLiteral("Table PROSALDO does not exist")}},
      {"syntax error shows the statement as written", kTemp, "Select * frm :HYD:PROSALDO.DB A", true,
       {QStringLiteral("syntax error"), QStringLiteral("Select * frm :HYD:PROSALDO.DB A")}},
      {"unknown column", kHyd, "select Neznamy from \"PROSALDO.DB\"", true,
       {QStringLiteral("no such column: Neznamy"), QStringLiteral("select Neznamy from \"PROSALDO.DB\"")}},
      {"statement the translator cannot read", kHyd, "select * from PROSALDO where Typ = 'ZA", true,
       {QStringLiteral("Cannot read the SQL statement"), QStringLiteral("string literal is not closed")}},
      {"structure template left in", kTemp, "CREATE TABLE PROSALDO\n{:HYD:!-PROSALDO.DB}", false,
       {QStringLiteral("Cannot read the SQL statement"), QStringLiteral("'{'")}},
      {"opening a statement without rows", kHyd, "delete from PROSALDO", true, {QStringLiteral("ExecSQL")}},
      {"empty statement", kHyd, "   ", false, {QStringLiteral("empty")}},
      {"no alias set", QString(), "select 1", true, {QStringLiteral("No database alias")}},
  };
  for (const Case& c : cases) {
    TQuery q;
    q.SetDatabaseName(c.alias);
    q.SQL() << QString::fromUtf8(c.sql);
    const QString message = ErrorOf([&] { c.open ? q.Open() : q.ExecSQL(); });
    ASSERT_FALSE(message.isEmpty()) << c.what;
    for (const QString& part : c.mentions)
      EXPECT_TRUE(message.contains(part)) << c.what << ": " << message.toStdString();
    // Every failure leaves the query closed.
    EXPECT_FALSE(q.Active()) << c.what;
  }
  // Nothing was deleted by the refused Open.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDO")), QStringLiteral("4"));
}

// A background query gives what the TQuery gives, translated by the alias's
// own rules ('1.10.2014' is a date), on a connection of its own where it can;
// traced, it runs in place; its errors are the TQuery's.
TEST_F(QueryTest, BackgroundQueryGivesTheRowsOfTheQuery) {
  // Without alias prefixes on HYD: 140003's October rows give 3 and -200 - 50 + 500 = 250, and
  // 140004 gives 1 and 80; the September ZA row fails U.Obdobi = A.Obdobi.
  const QStringList sql{QStringLiteral("SELECT A.Faktura, COUNT(*) AS N, SUM(U.Kc_D) AS KC FROM PROSALDO A, PROSALDOU U"),
                        QStringLiteral("Where (A.Obdobi = '1.10.2014') And (U.Doklad = A.Faktura) And (U.Obdobi = A.Obdobi)"),
                        QStringLiteral("GROUP BY A.Faktura")};
  auto texts = [](const std::vector<std::vector<QVariant>>& rows) {
    QStringList lines;
    for (const std::vector<QVariant>& row : rows)
      lines << QStringLiteral("%1|%2|%3").arg(row[0].toString()).arg(row[1].toLongLong()).arg(row[2].toDouble());
    return lines;
  };
  const QStringList expected{QStringLiteral("140003|3|250"), QStringLiteral("140004|1|80")};

  TBackgroundQuery own;
  own.Start(kHyd, sql);
  EXPECT_EQ(texts(own.Rows()), expected);
  // With no trace file set, the query runs on its own connection.
  EXPECT_TRUE(own.RanInBackground());
  EXPECT_EQ(texts(own.Rows()), expected) << "the rows stay";

  const QString trace = test::FreshDir(QStringLiteral("query-trace")) + QStringLiteral("/trace.sql");
  // With a trace file set, the query runs in place, and its text goes into the trace; the file is
  // cleared afterwards so later tests are not traced.
  TSession::Instance().SetTraceFile(trace);
  TBackgroundQuery traced;
  traced.Start(kHyd, sql);
  EXPECT_EQ(texts(traced.Rows()), expected);
  EXPECT_FALSE(traced.RanInBackground());
  TSession::Instance().SetTraceFile(QString());
  EXPECT_TRUE(test::ReadFileBytes(trace).contains("SUM(U.Kc_D)")) << "the traced query is in the trace";

  const QStringList missing{QStringLiteral("select * from NEEXISTUJE")};
  // The expected message comes from a TQuery with the same lines joined by newlines, so both must
  // produce identical text.
  const QString expectedError = ErrorOf([&] { OpenQuery(kHyd, missing.join(QLatin1Char('\n'))); });
  ASSERT_FALSE(expectedError.isEmpty());
  TBackgroundQuery failing;
  failing.Start(kHyd, missing);
  // The error surfaces from Rows(), not from Start.
  EXPECT_EQ(ErrorOf([&] { failing.Rows(); }), expectedError);

  TBackgroundQuery unstarted;  // destroyed without Rows: its thread is waited for
  unstarted.Start(kHyd, sql);
}

}  // namespace
}  // namespace hyd
