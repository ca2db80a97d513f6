// Test plan: TTable on a real SQLite file. Rows come in primary-key order
// whatever the insertion order; the primary index is readable; GotoKey and
// GotoNearest position on the leading key fields, also under an active filter
// ("TYP='ZA'" / "TYP<>'ZA'", switched back and forth as the export run does);
// edits and inserts are posted and the row takes its key place; the table name
// forms of the old programs; clear errors for a missing table, index or bad filter.
#include "database_testhelpers.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::Column;
using test::ErrorOf;
using test::Exec;
using test::Scalar;

// Tests TTable on a SQLite file that SetUp builds in the scratch alias kTemp: PROSALDOU holds nine
// rows, inserted out of order, under a four-field primary key (Doklad, Obdobi, Typ, Poradi). Rows
// are read with First, Next and Eof in key order. Positioning fills a key buffer opened by SetKey
// and then calls GotoKey or GotoNearest. Changes go through Edit or Insert and end with Post or
// Cancel, while SetFilter and SetFiltered limit the rows that are seen and counted. The expected
// strings follow the text form of AsString: dates like 1.10.2014 and decimals with a comma, as in
// 77,8.
const QString kTemp = QStringLiteral("HYD-TEMP");

class TableTest : public ::testing::Test {
 protected:
  // Both aliases get new databases in a fresh folder for every test, so edits made in one test
  // never reach another. HYD is created too because some cases open tables through it.
  void SetUp() override {
    TSession::Instance().ResetAliases();
    const QString dir = test::FreshDir(QStringLiteral("table"));
    test::NewDatabase(QStringLiteral("HYD"), dir);
    test::NewDatabase(kTemp, dir);
    Exec(kTemp, QStringLiteral("CREATE TABLE PROSALDOU (Doklad CHAR(10), Obdobi DATE, Typ CHAR(2), Poradi SMALLINT, "
                               "Kc_D MONEY, Kc_D_DPH MONEY, Procento_DPH NUMERIC(10,2), "
                               "Primary Key(Doklad, Obdobi, Typ, Poradi))"));
    // Inserted against the key order.
    Exec(kTemp, QStringLiteral(
        "insert into PROSALDOU values "
        "('140003', '2014-10-01', 'ZA', 1, -300, -39.13, 15), ('140001', '2014-10-01', 'VD', 1, 389, 58.35, 15), "
        "('140001', '2014-10-01', 'ZA', 2, -100, -13.04, 15), ('140001', '2014-10-01', 'ZA', 1, -200, -26.09, 15), "
        "('140001', '2014-09-01', 'ZA', 1, -999, -130.3, 15), ('140002', '2014-10-01', 'VD', 1, 77.8, 11.67, 15), "
        "('140002', '2014-10-01', 'VO', 1, 68.2, 10.23, 15), ('140003', '2014-10-01', 'VD', 1, 155.6, 23.34, 15), "
        "('140001', '2014-10-01', 'VO', 1, 341, 51.15, 15)"));
  }
  // Reset so the aliases that point into this test's folder do not outlive it.
  void TearDown() override { TSession::Instance().ResetAliases(); }

  // The export run's advance walk: seek (document, period), then walk while both match.
  static QStringList Walk(TTable& t, const QString& document, const QDate& period) {
    // Only the two leading key fields are filled, so GotoNearest lands on the first visible row at
    // or after that partial key. The loop stops at the first row whose document or period differs,
    // which yields the matching rows that pass the current filter.
    t.SetKey();
    t.FieldByName(QStringLiteral("Doklad")).SetValue(document);
    t.FieldByName(QStringLiteral("Obdobi")).SetValue(period);
    t.GotoNearest();
    QStringList found;
    // Fields(0) and Fields(1) are Doklad and Obdobi, by column position.
    while (!t.Eof() && t.Fields(0).AsString() == document && t.Fields(1).AsDateTime().date() == period) {
      found.append(t.FieldByName(QStringLiteral("Typ")).AsString() + t.FieldByName(QStringLiteral("Poradi")).AsString() +
                   QLatin1Char(' ') + t.FieldByName(QStringLiteral("Kc_D")).AsString());
      t.Next();
    }
    return found;
  }
};

// An empty index name selects the primary key, whose four fields come back in declaration order.
// The walk follows key order: 140001's September row comes first, though it was inserted fifth.
TEST_F(TableTest, RowsComeInPrimaryKeyOrderWithTheIndexReadable) {
  TTable t;
  t.SetDatabaseName(kTemp);
  t.SetTableName(QStringLiteral("PROSALDOU.DB"));
  t.SetIndexName(QString());
  t.SetExclusive(false);
  t.Open();
  ASSERT_EQ(t.IndexFieldCount(), 4);
  QStringList keys;
  for (int i = 0; i < t.IndexFieldCount(); ++i) keys.append(t.IndexFields(i).FieldName());
  EXPECT_EQ(keys, (QStringList{QStringLiteral("Doklad"), QStringLiteral("Obdobi"), QStringLiteral("Typ"), QStringLiteral("Poradi")}));
  QStringList order;
  for (t.First(); !t.Eof(); t.Next())
    order.append(t.Fields(0).AsString() + QLatin1Char('/') + t.Fields(1).AsString() + QLatin1Char('/') +
                 t.Fields(2).AsString() + t.Fields(3).AsString());
  EXPECT_EQ(order, (QStringList{QStringLiteral("140001/1.9.2014/ZA1"), QStringLiteral("140001/1.10.2014/VD1"),
                                QStringLiteral("140001/1.10.2014/VO1"), QStringLiteral("140001/1.10.2014/ZA1"),
                                QStringLiteral("140001/1.10.2014/ZA2"), QStringLiteral("140002/1.10.2014/VD1"),
                                QStringLiteral("140002/1.10.2014/VO1"), QStringLiteral("140003/1.10.2014/VD1"),
                                QStringLiteral("140003/1.10.2014/ZA1")}));
  EXPECT_EQ(t.RecordCount(), 9);
}

TEST_F(TableTest, GotoNearestUnderAnActiveFilter) {
  TTable t;
  t.SetDatabaseName(kTemp);
  t.SetTableName(QStringLiteral("PROSALDOU.DB"));
  t.SetFilter(QStringLiteral("TYP='ZA'"));
  t.SetFiltered(true);
  t.Open();
  // TYP='ZA' leaves four of the nine rows: 140003 ZA1, 140001's October ZA1 and ZA2, and 140001's
  // September ZA1.
  EXPECT_EQ(t.RecordCount(), 4);

  struct Case {
    const char* filter;
    const char* document;
    QDate period;
    QStringList rows;
  };
  // An empty result shows where the seek landed. For 140001 in September under TYP<>'ZA', the only
  // row is hidden, so GotoNearest goes on to 140001's October VD1. The period check then ends the
  // walk at once.
  const Case cases[] = {
      {"TYP='ZA'", "140001", QDate(2014, 10, 1), {QStringLiteral("ZA1 -200"), QStringLiteral("ZA2 -100")}},
      {"TYP<>'ZA'", "140001", QDate(2014, 10, 1), {QStringLiteral("VD1 389"), QStringLiteral("VO1 341")}},
      {"TYP='ZA'", "140001", QDate(2014, 9, 1), {QStringLiteral("ZA1 -999")}},
      {"TYP<>'ZA'", "140001", QDate(2014, 9, 1), {}},  // lands on another period's row
      {"TYP='ZA'", "140002", QDate(2014, 10, 1), {}},  // no advances: lands on 140003
      {"TYP<>'ZA'", "140002", QDate(2014, 10, 1), {QStringLiteral("VD1 77,8"), QStringLiteral("VO1 68,2")}},
      {"TYP='ZA'", "140003", QDate(2014, 10, 1), {QStringLiteral("ZA1 -300")}},
      {"TYP='ZA'", "140009", QDate(2014, 10, 1), {}},  // after the last key: Eof
      {"TYP='ZA'", "140000", QDate(2014, 10, 1), {}},  // before the first: on 140001's first advance
  };
  // Twice over, so every filter is switched to again after the others.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      // The filter is changed on the open table, without reopening it.
      t.SetFilter(QString::fromUtf8(c.filter));
      EXPECT_EQ(Walk(t, QString::fromUtf8(c.document), c.period), c.rows) << c.filter << " " << c.document;
    }
  }

  // Only Doklad is set here. Under TYP='ZA', 140002 has no visible row, so the cursor moves on to
  // 140003's ZA1. 140009 lies past every key and leaves the table at Eof.
  t.SetFilter(QStringLiteral("TYP='ZA'"));
  t.SetKey();
  t.FieldByName(QStringLiteral("Doklad")).SetValue(QStringLiteral("140002"));
  t.GotoNearest();
  EXPECT_FALSE(t.Eof());
  EXPECT_EQ(t.Fields(0).AsString(), QStringLiteral("140003"));
  t.SetKey();
  t.FieldByName(QStringLiteral("Doklad")).SetValue(QStringLiteral("140009"));
  t.GotoNearest();
  EXPECT_TRUE(t.Eof());

  // Without the filter all rows are walked again.
  t.SetFiltered(false);
  // With filtering off, all nine rows count again, but the filter text stays set.
  EXPECT_EQ(t.RecordCount(), 9);
  EXPECT_EQ(t.Filter(), QStringLiteral("TYP='ZA'"));
}

// Key values are converted to the field's type, so the text "345" and the double 1000.0 both find
// INTEGER keys. A miss returns false and leaves the cursor on the row found by the previous case.
TEST_F(TableTest, GotoKeyFindsExactKeysOnly) {
  Exec(QStringLiteral("HYD"), QStringLiteral("CREATE TABLE ADRESAR (Odberatel INTEGER, Nazev CHAR(60), Primary Key(Odberatel))"));
  Exec(QStringLiteral("HYD"), QStringLiteral("insert into ADRESAR values (345, 'Dvořáková Marie'), (12, 'Obec Miletín'), (1000, 'Pila s.r.o.')"));
  TTable a;
  a.SetDatabaseName(QStringLiteral("HYD"));
  a.SetTableName(QStringLiteral("ADRESAR.DB"));
  a.Open();
  struct Case {
    QVariant key;
    bool found;
    const char* name;
  };
  const Case cases[] = {
      {QStringLiteral("345"), true, "Dvořáková Marie"},  // a text key for a number field
      {12, true, "Obec Miletín"},
      {1000.0, true, "Pila s.r.o."},
      {346, false, "Pila s.r.o."},  // not found: the position stays
  };
  for (const Case& c : cases) {
    a.SetKey();
    a.FieldByName(QStringLiteral("Odberatel")).SetValue(c.key);
    EXPECT_EQ(a.GotoKey(), c.found) << c.name;
    EXPECT_EQ(a.FieldByName(QStringLiteral("Nazev")).AsString(), QString::fromUtf8(c.name));
  }
}

TEST_F(TableTest, EditsAndInsertsArePostedAndTakeTheirKeyPlace) {
  TTable t;
  t.SetDatabaseName(kTemp);
  // The quoted name with a .DB suffix still opens PROSALDOU.
  t.SetTableName(QStringLiteral("\"PROSALDOU.DB\""));
  t.SetFilter(QStringLiteral("TYP='ZA'"));
  t.SetFiltered(true);
  t.Open();
  t.First();
  EXPECT_EQ(t.Fields(0).AsString(), QStringLiteral("140001"));

  // Changing a key moves the row to its place.
  t.Edit();
  // The first visible row is 140001's September ZA1. Renamed to 140004, it moves to the end. The
  // filtered order becomes 140001, 140001, 140003, 140004, so RecNo counts from 1 within the
  // filter and is 4.
  t.FieldByName(QStringLiteral("Doklad")).SetValue(QStringLiteral("140004"));
  t.Post();
  EXPECT_EQ(t.Fields(0).AsString(), QStringLiteral("140004"));
  EXPECT_EQ(t.RecNo(), 4);
  EXPECT_EQ(Column(t, QStringLiteral("Doklad")),
            (QStringList{QStringLiteral("140001"), QStringLiteral("140001"), QStringLiteral("140003"), QStringLiteral("140004")}));

  // An inserted advance shows under the filter, a water row does not.
  t.Insert();
  // An inserted ZA row passes the filter and raises the visible count from 4 to 5.
  t.FieldByName(QStringLiteral("Doklad")).SetValue(QStringLiteral("140002"));
  t.FieldByName(QStringLiteral("Obdobi")).SetValue(QDate(2014, 10, 1));
  t.FieldByName(QStringLiteral("Typ")).SetValue(QStringLiteral("ZA"));
  t.FieldByName(QStringLiteral("Poradi")).SetValue(1);
  t.FieldByName(QStringLiteral("Kc_D")).SetValue(-10.5);
  t.Post();
  EXPECT_EQ(t.Fields(0).AsString(), QStringLiteral("140002"));
  EXPECT_EQ(t.RecordCount(), 5);
  t.Insert();
  // Typ HV fails TYP='ZA', so the row is stored but stays hidden and the count stays 5.
  t.FieldByName(QStringLiteral("Doklad")).SetValue(QStringLiteral("140002"));
  t.FieldByName(QStringLiteral("Typ")).SetValue(QStringLiteral("HV"));
  t.Post();
  EXPECT_EQ(t.RecordCount(), 5);
  // SQL sees past the filter: the nine SetUp rows plus both inserts make 11.
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("select count(*) from PROSALDOU")), QStringLiteral("11"));
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("select Kc_D from PROSALDOU where Doklad = '140002' and Typ = 'ZA'")),
            QStringLiteral("-10,5"));

  // A key that exists is refused and the row stays in edit mode until cancelled.
  t.First();
  t.Edit();
  t.FieldByName(QStringLiteral("Poradi")).SetValue(2);
  EXPECT_TRUE(ErrorOf([&] { t.Post(); }).contains(QStringLiteral("Key violation")));
  t.Cancel();
  EXPECT_EQ(t.FieldByName(QStringLiteral("Poradi")).AsInteger(), 1);

  // Setting a value outside edit mode is an error, not a silent change.
  EXPECT_TRUE(ErrorOf([&] { t.FieldByName(QStringLiteral("Kc_D")).SetValue(1); }).contains(QStringLiteral("not in edit")));
}

TEST_F(TableTest, TableNameFormsAndNamedIndexes) {
  // IX_KC is a one-field secondary index on Kc_D.
  Exec(kTemp, QStringLiteral("CREATE INDEX IX_KC ON PROSALDOU (Kc_D)"));
  struct Case {
    const char* database;
    const char* table;
    const char* index;
    const char* first;
  };
  // The table name may omit .DB, carry a :HYD-TEMP: prefix to reach another alias's table from
  // HYD, be quoted, and differ in case.
  const Case cases[] = {
      {"HYD-TEMP", "PROSALDOU", "", "140001"},
      {"HYD", ":HYD-TEMP:PROSALDOU.DB", "", "140001"},
      {"HYD", "\":HYD-TEMP:prosaldou.db\"", "", "140001"},
      {"HYD-TEMP", "PROSALDOU.DB", "IX_KC", "140001"},  // the smallest Kc_D is 140001's -999
  };
  for (const Case& c : cases) {
    TTable t;
    t.SetDatabaseName(QString::fromUtf8(c.database));
    t.SetTableName(QString::fromUtf8(c.table));
    t.SetIndexName(QString::fromUtf8(c.index));
    t.Open();
    t.First();
    EXPECT_EQ(t.Fields(0).AsString(), QString::fromUtf8(c.first)) << c.table;
    if (QString::fromUtf8(c.index).isEmpty()) continue;
    EXPECT_EQ(t.IndexFieldCount(), 1);
    EXPECT_EQ(t.IndexFields(0).FieldName(), QStringLiteral("Kc_D"));
    // With IX_KC the rows run by Kc_D, from the smallest value, -999, to the largest, 389.
    EXPECT_EQ(Column(t, QStringLiteral("Kc_D")).first(), QStringLiteral("-999"));
    EXPECT_EQ(Column(t, QStringLiteral("Kc_D")).last(), QStringLiteral("389"));
  }
}

// Each bad setup must fail in Open or First with a message that names the table, index or filter
// text and the cause. The unknown-column case expects SQLite's own wording, "no such column".
TEST_F(TableTest, ClearErrors) {
  struct Case {
    const char* table;
    const char* index;
    const char* filter;
    QStringList mentions;
  };
  const Case cases[] = {
      {"NEEXISTUJE.DB", "", "", {QStringLiteral("Table NEEXISTUJE does not exist"), QStringLiteral("HYD-TEMP")}},
      {"PROSALDOU.DB", "IX_NIC", "", {QStringLiteral("Index IX_NIC does not exist on table PROSALDOU")}},
      {"PROSALDOU.DB", "", "TYP='ZA", {QStringLiteral("TYP='ZA"), QStringLiteral("cannot be read")}},
      {"PROSALDOU.DB", "", "NIC = 1", {QStringLiteral("NIC = 1"), QStringLiteral("no such column")}},
      {"", "", "", {QStringLiteral("No table name")}},
  };
  for (const Case& c : cases) {
    TTable t;
    t.SetDatabaseName(kTemp);
    t.SetTableName(QString::fromUtf8(c.table));
    t.SetIndexName(QString::fromUtf8(c.index));
    t.SetFilter(QString::fromUtf8(c.filter));
    t.SetFiltered(true);
    const QString message = ErrorOf([&] {
      t.Open();
      t.First();
    });
    ASSERT_FALSE(message.isEmpty()) << c.table << c.index << c.filter;
    for (const QString& part : c.mentions) EXPECT_TRUE(message.contains(part)) << message.toStdString();
  }
  // A table without a primary key opens with zero index fields, and seeking on it is refused with
  // a message about the missing key.
  TTable noKey;
  Exec(kTemp, QStringLiteral("CREATE TABLE BEZKLICE (A CHAR(1))"));
  noKey.SetDatabaseName(kTemp);
  noKey.SetTableName(QStringLiteral("BEZKLICE"));
  noKey.Open();
  EXPECT_EQ(noKey.IndexFieldCount(), 0);
  noKey.SetKey();
  EXPECT_TRUE(ErrorOf([&] { noKey.GotoNearest(); }).contains(QStringLiteral("no key")));
}

}  // namespace
}  // namespace hyd
