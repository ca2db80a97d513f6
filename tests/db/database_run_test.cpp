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
//   - query results and key searches of tables read the same rows as before;
//   - within a read scope, key searches that read on through one statement
//     (rising keys, filters switched back and forth, keys searched again,
//     jumps back and far ahead, rows written in between, a key that sorts
//     without regard to case) find exactly what a fresh search finds.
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

// A key search on `table` as the export walk does it, then the walk over the
// rows of the key: "Kc Kc ... | the Kc of the row after them" ("-" when none
// follows), or "missing" for an exact search that finds nothing.
QString SearchAndWalk(TTable& table, const QString& filter, const QString& doklad, const QDate& obdobi, bool exact) {
  table.SetFilter(filter);
  table.SetFiltered(true);
  if (!table.Active()) table.Open();
  table.SetKey();
  table.Fields(0).SetValue(doklad);
  if (obdobi.isValid()) table.Fields(1).SetValue(obdobi);
  if (exact) {
    if (!table.GotoKey()) return QStringLiteral("missing");
  } else {
    table.GotoNearest();
  }
  QStringList walked;
  while (!table.Eof() && table.Fields(0).AsString() == doklad &&
         (!obdobi.isValid() || table.Fields(1).AsDate() == obdobi)) {
    walked.append(table.FieldByName(QStringLiteral("Kc")).AsString());
    table.Next();
  }
  walked.append(QStringLiteral("|"));
  walked.append(table.Eof() ? QStringLiteral("-") : table.FieldByName(QStringLiteral("Kc")).AsString());
  return walked.join(QLatin1Char(' '));
}

TEST_F(DatabaseRunTest, SearchesThatReadOnFindWhatAFreshSearchFinds) {
  struct Table {
    const char* name;
    const char* keyType;  // the first key field's type
  };
  const Table tables[] = {{"DOC", "CHAR(10)"}, {"DOCNOCASE", "CHAR(10) COLLATE NOCASE"}};
  for (const Table& definition : tables) {
    const QString name = QString::fromLatin1(definition.name);
    Exec(kTemp, QStringLiteral("CREATE TABLE %1 (Doklad %2, Obdobi DATE, Typ CHAR(2), Poradi SMALLINT, Kc MONEY, "
                               "PRIMARY KEY (Doklad, Obdobi, Typ, Poradi))")
                    .arg(name, QString::fromLatin1(definition.keyType)));
    // 60 documents, each with some of: two periods, advances and other rows;
    // every third has none in the second period, every fifth no advance.
    QStringList rows;
    for (int doc = 0; doc < 60; ++doc) {
      const QString doklad = (doc % 7 == 3 ? QStringLiteral("d%1") : QStringLiteral("D%1")).arg(doc, 3, 10, QLatin1Char('0'));
      for (int period = 0; period < (doc % 3 == 0 ? 1 : 2); ++period) {
        const QString obdobi = period == 0 ? QStringLiteral("2014-09-01") : QStringLiteral("2014-10-01");
        int poradi = 0;
        for (const char* typ : {"VD", "VO", "ZA", "ZA"}) {
          if (QLatin1String(typ) == QLatin1String("ZA") && doc % 5 == 0) continue;
          ++poradi;
          rows.append(QStringLiteral("('%1', '%2', '%3', %4, %5)")
                          .arg(doklad, obdobi, QString::fromLatin1(typ))
                          .arg(poradi)
                          .arg(doc * 100 + period * 10 + poradi));
        }
      }
    }
    Exec(kTemp, QStringLiteral("INSERT INTO %1 VALUES %2").arg(name, rows.join(QStringLiteral(", "))));

    // The searches: mostly rising, as alongside a result in key order, with
    // every kind of step between them.
    struct Search {
      QString filter;
      QString doklad;
      QDate obdobi;
      bool exact;
    };
    std::vector<Search> searches;
    const QString filters[] = {QStringLiteral("TYP='ZA'"), QStringLiteral("TYP<>'ZA'"), QString()};
    int doc = 0;
    for (int step = 0; step < 240; ++step) {
      if (step % 37 == 36) doc -= 9;       // back
      else if (step % 23 == 22) doc += 25;  // far ahead, past many rows
      else if (step % 4 != 3) doc += 1;     // on; every fourth step the same document again
      doc = (doc % 64 + 64) % 64;           // also documents that do not exist
      const QString doklad = (doc % 7 == 3 ? QStringLiteral("d%1") : QStringLiteral("D%1")).arg(doc, 3, 10, QLatin1Char('0'));
      const QDate obdobi = step % 5 == 4 ? QDate() : QDate(2014, step % 2 ? 10 : 9, 1);
      searches.push_back({filters[step % 3], step % 11 == 10 ? doklad.toLower() : doklad, obdobi, step % 13 == 12});
    }

    const DatabaseRun run;
    const DatabaseReadScope reads;
    TTable readingOn;
    readingOn.SetDatabaseName(kTemp);
    readingOn.SetTableName(name + QStringLiteral(".DB"));
    for (size_t i = 0; i < searches.size(); ++i) {
      const Search& s = searches[i];
      if (i == 120) {
        // A row written on the same connection where the walk stands.
        Exec(kTemp, QStringLiteral("INSERT INTO %1 VALUES ('%2', '2014-10-01', 'ZA', 9, 9999)").arg(name, s.doklad));
      }
      TTable fresh;
      fresh.SetDatabaseName(kTemp);
      fresh.SetTableName(name + QStringLiteral(".DB"));
      const QString expected = SearchAndWalk(fresh, s.filter, s.doklad, s.obdobi, s.exact);
      EXPECT_EQ(SearchAndWalk(readingOn, s.filter, s.doklad, s.obdobi, s.exact), expected)
          << definition.name << " search " << i << ": " << s.filter.toStdString() << " " << s.doklad.toStdString() << " "
          << s.obdobi.toString(Qt::ISODate).toStdString() << (s.exact ? " exact" : "");
    }
  }
}

}  // namespace
}  // namespace hyd
