// Test plan: statements written for the old engine's local SQL give the old
// engine's results. Each feature has a table of cases with the real-shaped
// statement, the SQLite text the translator writes for it (with the column
// types of a small fixture, looked up as TQuery does), and the rows TQuery
// reads on that fixture (as the program shows them; dates in the short date
// format). Features: date arithmetic and the date words, a column several
// FROM tables have, ANY/SOME/ALL, ASCENDING/DESCENDING, quoted table names as
// qualifiers, quoted booleans, date literals stored into DATE/TIMESTAMP/TIME
// columns, TRIM, CAST, result names. Then the forms that cannot keep their old
// meaning and are refused, naming the form; and an UPDATE with date arithmetic
// over every date of a copy of the demo data, which moves every date by
// exactly that many days and changes nothing else.
#include "database_testhelpers.h"

#include "db/database_sqlite.h"
#include "db/sqldialect.h"

#include <QDate>
#include <QFile>

#include <cstdlib>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace hyd {
namespace {

using test::ErrorOf;
using test::Exec;
using test::OpenQuery;
using test::RowTexts;

// The alias of the fixture database that every case fills, translates against and queries.
const QString kOld = QStringLiteral("OLD");

// One parameterized case. For a statement that changes data, `rows` is what `check` returns
// afterwards. Empty text between separators stands for NULL, as in "2|".
struct Case {
  const char* statement;  // as the old programs wrote it
  const char* sqlite;     // what the translator makes of it
  const char* rows;       // rows of the statement (or of `check` after it), "|" between fields, " / " between rows
  const char* check = nullptr;  // a query that shows what a changing statement did
};

// gtest prints a parameter through this overload, so a failing case is shown by its old statement
// instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.statement; }

class MeaningTest : public ::testing::TestWithParam<Case> {
 protected:
  // Every case starts from fresh aliases and a new OLD database, so an UPDATE or INSERT in one
  // case never shows in another. The DATE, TIMESTAMP, TIME, BOOLEAN and MONEY declarations are
  // what the column lookup reports to the translator.
  void SetUp() override {
    TSession::Instance().ResetAliases();
    test::NewDatabase(kOld);
    for (const char* sql : {
             "CREATE TABLE facture2 (Nfact INTEGER, Date DATE, Date_fact DATE, Date_encais DATE, Montant MONEY)",
             "INSERT INTO facture2 VALUES (1, '2004-09-13', '2004-06-23', '2004-09-13', 120.5)",
             "INSERT INTO facture2 VALUES (2, '2004-10-01', '2004-09-30', NULL, 80)",
             "CREATE TABLE orders (OrderNo INTEGER, CustNo FLOAT, SaleDate DATE, ShipDate DATE, Stamp TIMESTAMP)",
             "INSERT INTO orders VALUES (1003, 1351, '1988-04-12', '1988-05-03', '1988-04-12 10:30:00')",
             "INSERT INTO orders VALUES (1004, 2156, '1988-04-17', '1988-04-18', '1988-04-17 08:00:00')",
             "CREATE TABLE fonction (code_fon INTEGER, lib_fon CHAR(20))",
             "INSERT INTO fonction VALUES (1, 'Directeur'), (2, 'Comptable')",
             "CREATE TABLE occupe (mat INTEGER, code_fon INTEGER)",
             "INSERT INTO occupe VALUES (10, 1), (11, 2), (12, 2)",
             "CREATE TABLE customer (CustNo FLOAT, Company CHAR(30), Preferred BOOLEAN)",
             "INSERT INTO customer VALUES (1221, 'Kauai Dive Shoppe', 1), (1231, 'Unisco', 0), (1351, 'Sight Diver', 1)",
             "CREATE TABLE employee (EmpNo INTEGER, Dept INTEGER, Salary MONEY)",
             "INSERT INTO employee VALUES (1, 10, 3000), (2, 10, 4000), (3, 20, 2500), (4, 20, NULL)",
             "CREATE TABLE dates (Id INTEGER, D DATE, T TIMESTAMP, H TIME)",
         })
      Exec(kOld, QString::fromUtf8(sql));
  }
  // Clears the aliases again so later suites do not see OLD.
  void TearDown() override { TSession::Instance().ResetAliases(); }

  // The translation as TQuery makes it: with the connection's column lookup.
  static QString Translated(const QString& statement) {
    // Uses the dialect options of the OLD connection, which carry the column lookup. The expected
    // SQLite texts depend on the column types those options report.
    return sqldialect::Translate(statement, db::ConnectionFor(kOld)->DialectOptions()).sql;
  }

  // Rows are joined with " / ", the same form as Case::rows.
  static QString Rows(const QString& sql) { return RowTexts(*OpenQuery(kOld, sql)).join(QStringLiteral(" / ")); }
};

TEST_P(MeaningTest, GivesTheOldResult) {
  const Case& c = GetParam();
  const QString statement = QString::fromUtf8(c.statement);
  // The translation is checked before the rows, so a failure shows whether the text or the result
  // moved.
  EXPECT_EQ(Translated(statement).toStdString(), std::string(c.sqlite)) << c.statement;
  // With `check` set, the statement runs only for its effect, and `check` reads the outcome.
  if (c.check) {
    Exec(kOld, statement);
    EXPECT_EQ(Rows(QString::fromUtf8(c.check)).toStdString(), std::string(c.rows)) << c.statement;
  } else {
    EXPECT_EQ(Rows(statement).toStdString(), std::string(c.rows)) << c.statement;
  }
}

// A date plus or minus a number is that many days later or earlier; a date
// minus a date is the number of days between them.
const Case kDateArithmetic[] = {
    {"UPDATE facture2 SET Date_encais = Date_encais - 1",
     "UPDATE \"facture2\" SET Date_encais = date(julianday(Date_encais) - 1)", "1|12.9.2004 / 2|",
     "SELECT Nfact, Date_encais FROM facture2"},
    {"SELECT Nfact, Date_fact + (-1) FROM facture2",
     "SELECT Nfact, date(julianday(Date_fact) + (-1)) AS \"Date_fact + (-1)\" FROM \"facture2\"",
     "1|22.6.2004 / 2|29.9.2004"},
    {"SELECT OrderNo, SaleDate + 30, ShipDate - SaleDate Dny FROM orders",
     "SELECT OrderNo, date(julianday(SaleDate) + 30) AS \"SaleDate + 30\", ((strftime('%s', ShipDate) - "
     "strftime('%s', SaleDate)) / 86400.0) Dny FROM \"orders\"",
     "1003|12.5.1988|21 / 1004|17.5.1988|1"},
    {"SELECT OrderNo, Stamp + 1, Stamp - SaleDate FROM orders WHERE OrderNo = 1004",
     "SELECT OrderNo, datetime(julianday(Stamp) + 1) AS \"Stamp + 1\", ((strftime('%s', Stamp) - strftime('%s', "
     "SaleDate)) / 86400.0) AS \"Stamp - SaleDate\" FROM \"orders\" WHERE OrderNo = 1004",
     "1004|18.4.1988 8:00:00|0,333333333333333"},
    {"SELECT 2 + MAX(SaleDate), MAX(ShipDate) - MIN(SaleDate) FROM orders",
     "SELECT date(julianday(MAX(SaleDate)) + 2) AS \"2 + MAX(SaleDate)\", ((strftime('%s', MAX(ShipDate)) - "
     "strftime('%s', MIN(SaleDate))) / 86400.0) AS \"MAX(ShipDate) - MIN(SaleDate)\" FROM \"orders\"",
     "19.4.1988|21"},
    {"SELECT OrderNo FROM orders WHERE ShipDate - 7 > SaleDate AND SaleDate + 1 = '13.4.1988'",
     "SELECT OrderNo FROM \"orders\" WHERE date(julianday(ShipDate) - 7) > SaleDate AND date(julianday(SaleDate) + 1) "
     "= '1988-04-13'",
     "1003"},
    {"SELECT Nfact FROM facture2 WHERE Date_encais - (SELECT MIN(Date_fact) FROM facture2) > 50",
     "SELECT Nfact FROM \"facture2\" WHERE ((strftime('%s', Date_encais) - strftime('%s', (SELECT MIN(Date_fact) FROM "
     "\"facture2\"))) / 86400.0) > 50",
     "1"},
};
// Worked numbers for the cases above. 2004-09-13 minus 1 gives 12.9.2004, and row 2's NULL stays
// NULL. For order 1003, 3 May minus 12 Apr is 21 days. Stamp 1988-04-17 08:00 minus that day's
// midnight is 8/24 ≈ 0.333, shown with a decimal comma. In 2 + MAX(SaleDate) the date is moved to
// the front, giving 17 Apr + 2 = 19.4.1988. Only 1003 passes the WHERE: 26 Apr > 12 Apr, while 11
// Apr is not after 17 Apr. In the last case, 13 Sep minus 23 Jun is 82 days, which is more than
// 50.
INSTANTIATE_TEST_SUITE_P(DateArithmetic, MeaningTest, ::testing::ValuesIn(kDateArithmetic));

// "NOW", "TODAY", "TOMORROW", "YESTERDAY" in comparisons and arithmetic (the
// rows hold whatever today is; DateWordsAreTodaysDate checks the values).
const Case kDateWords[] = {
    {"SELECT OrderNo FROM orders WHERE SaleDate < 'TODAY' - 30 AND Stamp < \"yesterday\" ORDER BY OrderNo",
     "SELECT OrderNo FROM \"orders\" WHERE SaleDate < date(julianday(date('now','localtime')) - 30) AND Stamp < "
     "datetime('now','localtime','start of day','-1 day') ORDER BY OrderNo",
     "1003 / 1004"},
    {"SELECT OrderNo FROM orders WHERE CAST((SaleDate - \"NOW\") AS INTEGER) < -14000 AND 'Tomorrow' - ShipDate > 0",
     "SELECT OrderNo FROM \"orders\" WHERE CAST((((strftime('%s', SaleDate) - strftime('%s', "
     "date('now','localtime'))) / 86400.0)) AS INTEGER) < -14000 AND ((strftime('%s', "
     "date('now','localtime','+1 day')) - strftime('%s', ShipDate)) / 86400.0) > 0",
     "1003 / 1004"},
    {"UPDATE facture2 SET Date_encais = 'TODAY' WHERE Date_encais IS NULL",
     "UPDATE \"facture2\" SET Date_encais = date('now','localtime') WHERE Date_encais IS NULL", "1",
     "SELECT Count(*) FROM facture2 WHERE Date_encais = 'TODAY' AND Date_encais > 'NOW' - 1"},
};
// The date words match in any letter case and either quote style. Both orders date from 1988, far
// before today − 30, so both rows pass. The UPDATE fills only invoice 2's NULL, so one row equals
// today's date.
INSTANTIATE_TEST_SUITE_P(DateWords, MeaningTest, ::testing::ValuesIn(kDateWords));

// An unqualified column that several tables of the FROM list have is the first one's.
const Case kFirstTableResolves[] = {
    {"select lib_fon, count(mat) from fonction, occupe where (code_fon = code_fon) group by lib_fon",
     "select lib_fon, count(mat) from \"fonction\", \"occupe\" where (\"fonction\".code_fon = \"fonction\".code_fon) "
     "group by lib_fon\nORDER BY lib_fon",
     "Comptable|3 / Directeur|3"},
    {"select lib_fon, mat from fonction f, occupe o where f.code_fon = o.code_fon and code_fon = 2 order by mat",
     "select lib_fon, mat from \"fonction\" f, \"occupe\" o where f.code_fon = o.code_fon and \"f\".code_fon = 2 order "
     "by mat",
     "Comptable|11 / Comptable|12"},
    {"select mat, code_fon from occupe, fonction where occupe.code_fon = fonction.code_fon and lib_fon = 'Directeur'",
     "select mat, \"occupe\".code_fon from \"occupe\", \"fonction\" where occupe.code_fon = fonction.code_fon and "
     "lib_fon = 'Directeur'",
     "10|1"},
    {"select lib_fon from fonction where code_fon in (select code_fon from occupe where mat = 11)",
     "select lib_fon from \"fonction\" where code_fon in (select code_fon from \"occupe\" where mat = 11)",
     "Comptable"},
};
// In the first case both code_fon resolve to fonction's, so the condition holds for every non-NULL
// pair. Each function then meets all 3 occupe rows, and the added ORDER BY lib_fon fixes the row
// order. An alias is used as the qualifier when the FROM list gives one. An unqualified column in
// the select list takes the first FROM table, here occupe. Inside a sub-select, whose FROM lists
// only occupe, the column is left as written.
INSTANTIATE_TEST_SUITE_P(FirstTableResolves, MeaningTest, ::testing::ValuesIn(kFirstTableResolves));

// x op ANY/SOME/ALL (sub-select).
const Case kQuantifiers[] = {
    {"SELECT EmpNo FROM employee WHERE Salary = ANY (SELECT Salary FROM employee WHERE Dept = 20)",
     "SELECT EmpNo FROM \"employee\" WHERE Salary IN (SELECT Salary FROM \"employee\" WHERE Dept = 20)", "3"},
    {"SELECT EmpNo FROM employee WHERE Salary <> ALL (SELECT Salary FROM employee WHERE Dept = 10) ORDER BY EmpNo",
     "SELECT EmpNo FROM \"employee\" WHERE Salary NOT IN (SELECT Salary FROM \"employee\" WHERE Dept = 10) ORDER BY "
     "EmpNo",
     "3"},
    {"SELECT EmpNo FROM employee WHERE Salary > SOME (SELECT Salary FROM employee WHERE Dept = 20) ORDER BY EmpNo",
     "SELECT EmpNo FROM \"employee\" WHERE EXISTS (WITH \"hyd$any\"(\"hyd$v\") AS (SELECT Salary FROM \"employee\" "
     "WHERE Dept = 20) SELECT 1 FROM \"hyd$any\" WHERE Salary > \"hyd$v\") ORDER BY EmpNo",
     "1 / 2"},
    {"SELECT e.EmpNo FROM employee e WHERE e.Salary >= ALL (SELECT x.Salary FROM employee x WHERE x.Dept = e.Dept AND "
     "x.Salary IS NOT NULL) ORDER BY 1",
     "SELECT e.EmpNo FROM \"employee\" e WHERE NOT EXISTS (WITH \"hyd$any\"(\"hyd$v\") AS (SELECT x.Salary FROM "
     "\"employee\" x WHERE x.Dept = e.Dept AND x.Salary IS NOT NULL) SELECT 1 FROM \"hyd$any\" WHERE (e.Salary >= "
     "\"hyd$v\") IS NOT TRUE) ORDER BY 1",
     "2 / 3"},
    // A NULL among the values makes "> ALL" unknown: no row, as in SQL.
    {"SELECT EmpNo FROM employee WHERE Salary > ALL (SELECT Salary FROM employee WHERE Dept = 20)",
     "SELECT EmpNo FROM \"employee\" WHERE NOT EXISTS (WITH \"hyd$any\"(\"hyd$v\") AS (SELECT Salary FROM "
     "\"employee\" WHERE Dept = 20) SELECT 1 FROM \"hyd$any\" WHERE (Salary > \"hyd$v\") IS NOT TRUE)",
     ""},
};
// Dept 20's salaries are 2500 and NULL. = ANY becomes IN, giving EmpNo 3, and > SOME becomes
// EXISTS over a CTE, where 3000 and 4000 beat 2500. ALL forms become NOT EXISTS with IS NOT TRUE,
// so an unknown comparison counts as failing. Under >= ALL per department, employee 4's NULL
// salary fails against 2500 and drops out.
INSTANTIATE_TEST_SUITE_P(Quantifiers, MeaningTest, ::testing::ValuesIn(kQuantifiers));

const Case kLongOrderWords[] = {
    {"SELECT EmpNo, Salary FROM employee ORDER BY Salary DESCENDING, EmpNo ASCENDING",
     "SELECT EmpNo, Salary FROM \"employee\" ORDER BY Salary DESC, EmpNo ASC", "2|4000 / 1|3000 / 3|2500 / 4|"},
    {"SELECT Dept, Count(*) Pocet FROM employee GROUP BY Dept ORDER BY Pocet DESCENDING, Dept DESCENDING",
     "SELECT Dept, Count(*) Pocet FROM \"employee\" GROUP BY Dept ORDER BY Pocet DESC, Dept DESC", "20|2 / 10|2"},
};
// DESCENDING and ASCENDING become DESC and ASC. SQLite sorts NULL as the smallest value, so EmpNo
// 4 comes last under DESC. Both departments count 2, so Dept DESC breaks the tie, putting 20
// first.
INSTANTIATE_TEST_SUITE_P(LongOrderWords, MeaningTest, ::testing::ValuesIn(kLongOrderWords));

// A quoted table name (with or without alias prefix and ending) as a column qualifier.
const Case kQuotedQualifiers[] = {
    {"SELECT \"facture2.DB\".Nfact, \":OLD:facture2.DB\".\"Date\" FROM \"facture2.DB\" WHERE \"facture2.db\".Nfact = 2",
     "SELECT \"facture2\".Nfact, \"facture2\".\"Date\" FROM \"facture2\" WHERE \"facture2\".Nfact = 2", "2|1.10.2004"},
    {"SELECT \"facture2.DB\".Nfact FROM \"facture2.DB\" F WHERE \"facture2.DB\".Date_fact < '1.9.2004'",
     "SELECT \"F\".Nfact FROM \"facture2\" F WHERE \"F\".Date_fact < '2004-09-01'", "1"},
    {"SELECT facture2.DB.Nfact FROM facture2.DB ORDER BY 1", "SELECT \"facture2\".Nfact FROM \"facture2\" ORDER BY 1",
     "1 / 2"},
};
// The ".DB" ending and the ":OLD:" alias prefix are dropped, and letter case is ignored, so
// "facture2.db" matches. When the FROM list gives the alias F, the qualifier becomes "F". In the
// second case, '1.9.2004' becomes 2004-09-01: invoice 1's 23 Jun is earlier, invoice 2's 30 Sep is
// not.
INSTANTIATE_TEST_SUITE_P(QuotedQualifiers, MeaningTest, ::testing::ValuesIn(kQuotedQualifiers));

// Quoted boolean words against a BOOLEAN column.
const Case kQuotedBooleans[] = {
    {"SELECT Company FROM customer WHERE Preferred = 'True' ORDER BY Company",
     "SELECT Company FROM \"customer\" WHERE Preferred = 1 ORDER BY Company", "Kauai Dive Shoppe / Sight Diver"},
    {"SELECT Company FROM customer WHERE Preferred = \"False\"",
     "SELECT Company FROM \"customer\" WHERE Preferred = 0", "Unisco"},
    {"SELECT Company FROM customer WHERE 'f' = Preferred", "SELECT Company FROM \"customer\" WHERE 0 = Preferred",
     "Unisco"},
    {"UPDATE customer SET Preferred = 'T' WHERE Company = 'Unisco'",
     "UPDATE \"customer\" SET Preferred = 1 WHERE Company = 'Unisco'", "3",
     "SELECT Count(*) FROM customer WHERE Preferred = TRUE"},
};
// 'True' and 'T' become 1, while 'False' and 'f' become 0, on either side of the comparison. After
// Unisco is set to preferred, all three customers count.
INSTANTIATE_TEST_SUITE_P(QuotedBooleans, MeaningTest, ::testing::ValuesIn(kQuotedBooleans));

// Date literals wherever a DATE, TIMESTAMP or TIME column receives a value.
const Case kStoredDates[] = {
    {"INSERT INTO dates (Id, D, T, H) VALUES (1, '10/15/2004', '10/15/2004 13:45', '8:05')",
     "INSERT INTO \"dates\" (Id, D, T, H) VALUES (1, '2004-10-15', '2004-10-15 13:45:00', '08:05:00')",
     "1|15.10.2004|15.10.2004 13:45:00|8:05:00",
     "SELECT * FROM dates WHERE D = '15.10.2004' AND T > '10/15/2004' AND H < '9:00'"},
    {"INSERT INTO dates VALUES (2, '1.2.2005', '2005-02-01', '')",
     "INSERT INTO \"dates\" VALUES (2, '2005-02-01', '2005-02-01 00:00:00', NULL)", "2|1.2.2005|1.2.2005|",
     "SELECT * FROM dates WHERE T = '1.2.2005'"},
    {"INSERT INTO dates (D, Id) SELECT '12/31/1999', OrderNo FROM orders WHERE OrderNo = 1003",
     "INSERT INTO \"dates\" (D, Id) SELECT '1999-12-31', OrderNo FROM \"orders\" WHERE OrderNo = 1003",
     "1003|31.12.1999", "SELECT Id, D FROM dates WHERE D < '1.1.2000'"},
    {"UPDATE orders SET ShipDate = '5/20/1988', Stamp = '20.5.1988 9:15' WHERE OrderNo = 1004",
     "UPDATE \"orders\" SET ShipDate = '1988-05-20', Stamp = '1988-05-20 09:15:00' WHERE OrderNo = 1004",
     "1004|20.5.1988|20.5.1988 9:15:00", "SELECT OrderNo, ShipDate, Stamp FROM orders WHERE ShipDate > '5/19/1988'"},
    // A date meets a timestamp as its midnight, stored and compared.
    {"UPDATE orders SET Stamp = SaleDate WHERE OrderNo = 1003",
     "UPDATE \"orders\" SET Stamp = datetime(SaleDate) WHERE OrderNo = 1003", "1003",
     "SELECT OrderNo FROM orders WHERE Stamp = '12.4.1988' AND Stamp = SaleDate AND SaleDate <= Stamp"},
    // A date-like text into a CHAR column stays the text written.
    {"UPDATE customer SET Company = '1.2.2005' WHERE CustNo = 1231",
     "UPDATE \"customer\" SET Company = '1.2.2005' WHERE CustNo = 1231", "1.2.2005",
     "SELECT Company FROM customer WHERE Company = '1.2.2005'"},
};
// The separator picks the order: with "/" the month comes first, as in '10/15/2004', and with "."
// the day comes first, as in '20.5.1988'. Times are padded to HH:MM:SS, a bare date stored into
// TIMESTAMP gets 00:00:00, and '' into TIME becomes NULL. In INSERT … SELECT, a literal takes the
// type of the column it fills. Literals in the WHERE of each check are converted too, which is how
// the stored rows are found again.
INSTANTIATE_TEST_SUITE_P(StoredDates, MeaningTest, ::testing::ValuesIn(kStoredDates));

const Case kTrimCastAndNames[] = {
    {"SELECT TRIM(BOTH ' ' FROM '  x  ') || '|', TRIM(LEADING FROM '  x') || '|', TRIM(TRAILING '-' FROM 'y--') FROM "
     "orders WHERE OrderNo = 1003",
     "SELECT trim('  x  ', ' ') || '|' AS \"TRIM(BOTH ' ' FROM '  x  ') || '|'\", ltrim('  x') || '|' AS "
     "\"TRIM(LEADING FROM '  x') || '|'\", rtrim('y--', '-') AS \"TRIM(TRAILING '-' FROM 'y--')\" FROM \"orders\" "
     "WHERE OrderNo = 1003",
     "x||x||y"},
    {"SELECT CAST(SaleDate AS DATE), CAST('01/02/1990' AS DATE), CAST(CustNo AS CHAR(10)), CAST(Stamp AS TIME) FROM "
     "orders WHERE OrderNo = 1003",
     "SELECT SaleDate AS \"CAST(SaleDate AS DATE)\", '1990-01-02' AS \"CAST('01/02/1990' AS DATE)\", "
     "substr(printf('%.15g', CustNo), 1, 10) AS \"CAST(CustNo AS CHAR(10))\", time(Stamp) AS \"CAST(Stamp AS TIME)\" "
     "FROM \"orders\" WHERE OrderNo = 1003",
     "12.4.1988|2.1.1990|1351|10:30:00"},
    {"SELECT CAST(Stamp AS DATE), CAST(SaleDate AS TIMESTAMP), CAST(Montant AS INTEGER), CAST(Nfact AS CHAR(3)) FROM "
     "orders, facture2 WHERE OrderNo = 1003 AND Nfact = 1",
     "SELECT date(Stamp) AS \"CAST(Stamp AS DATE)\", datetime(SaleDate) AS \"CAST(SaleDate AS TIMESTAMP)\", "
     "CAST(Montant AS INTEGER), substr(CAST(Nfact AS TEXT), 1, 3) AS \"CAST(Nfact AS "
     "CHAR(3))\" FROM \"orders\", \"facture2\" WHERE OrderNo = 1003 AND Nfact = 1",
     "12.4.1988|12.4.1988|120|1"},
    {"SELECT EXTRACT(YEAR FROM SaleDate), SUBSTRING(Company FROM 1 FOR 5) Firma FROM orders, customer WHERE "
     "orders.CustNo = customer.CustNo",
     "SELECT CAST(strftime('%Y' , SaleDate) AS INTEGER) AS \"EXTRACT(YEAR FROM SaleDate)\", substr(Company , 1 , 5) "
     "Firma FROM \"orders\", \"customer\" WHERE orders.CustNo = customer.CustNo",
     "1988|Sight"},
};
// The TRIM forms become trim, ltrim and rtrim with the value first and the characters second. A
// CAST to the type the value already has is dropped. CAST of a FLOAT to CHAR(n) formats with
// '%.15g' and keeps the first n characters, so 1351.0 shows as 1351, and Montant 120.5 cast to
// INTEGER gives 120. Only order 1003's CustNo 1351 matches a customer, so SUBSTRING yields
// "Sight".
INSTANTIATE_TEST_SUITE_P(TrimCastAndNames, MeaningTest, ::testing::ValuesIn(kTrimCastAndNames));

TEST_F(MeaningTest, ResultColumnsAreNamedAsWritten) {
  auto q = OpenQuery(kOld, QStringLiteral("SELECT EXTRACT(YEAR FROM SaleDate), SaleDate + 1, OrderNo, CAST(CustNo AS "
                                          "CHAR(4)) Zakaznik FROM orders"));
  QStringList names;
  for (int i = 0; i < q->FieldCount(); ++i) names.append(q->Fields(i).FieldName());
  // Unaliased expressions are named by their text as written, while the alias Zakaznik replaces
  // the CAST's text.
  EXPECT_EQ(names, (QStringList{QStringLiteral("EXTRACT(YEAR FROM SaleDate)"), QStringLiteral("SaleDate + 1"),
                                QStringLiteral("OrderNo"), QStringLiteral("Zakaznik")}));
}

// "NOW", "TODAY", "TOMORROW", "YESTERDAY" are the current local date and time.
TEST_F(MeaningTest, DateWordsAreTodaysDate) {
  // Today's date is taken before the inserts, and every stored value is compared with it.
  const QDate today = QDate::currentDate();
  Exec(kOld, QStringLiteral("INSERT INTO dates (Id, D, T) VALUES (1, 'TODAY', 'NOW')"));
  Exec(kOld, QStringLiteral("INSERT INTO dates (Id, D) VALUES (2, 'Tomorrow')"));
  Exec(kOld, QStringLiteral("INSERT INTO dates (Id, D) VALUES (3, \"YESTERDAY\")"));
  auto q = OpenQuery(kOld, QStringLiteral("SELECT Id, D, T FROM dates ORDER BY Id"));
  q->First();
  EXPECT_EQ(q->FieldByName(QStringLiteral("D")).AsDateTime().date(), today);
  // NOW must lie within 60 seconds of the test's own clock.
  EXPECT_LE(std::abs(q->FieldByName(QStringLiteral("T")).AsDateTime().secsTo(QDateTime::currentDateTime())), 60);
  q->Next();
  EXPECT_EQ(q->FieldByName(QStringLiteral("D")).AsDateTime().date(), today.addDays(1));
  q->Next();
  EXPECT_EQ(q->FieldByName(QStringLiteral("D")).AsDateTime().date(), today.addDays(-1));

  // d - "NOW": whole days against a DATE column (the old programs cast it).
  const qint64 days = QDate(1988, 4, 12).daysTo(today);
  // SaleDate − NOW is negative for a 1988 date, hence −days, the day count from 1988-04-12 to
  // today.
  EXPECT_EQ(test::Scalar(kOld, QStringLiteral("SELECT CAST((SaleDate - \"NOW\") AS INTEGER) FROM orders WHERE "
                                              "OrderNo = 1003")),
            QString::number(-days));
  // D >= TODAY together with D < TOMORROW + 1 takes rows 1 and 2; yesterday's row falls outside
  // the range.
  EXPECT_EQ(test::Scalar(kOld, QStringLiteral("SELECT Count(*) FROM dates WHERE D >= 'TODAY' AND D < 'TOMORROW' + 1")),
            QStringLiteral("2"));
}

// Where the old meaning cannot be kept, the statement is refused with an
// error naming the form, and nothing runs.
TEST_F(MeaningTest, FormsWithoutTheirOldMeaningAreRefused) {
  struct Refused {
    const char* statement;
    const char* names;
  };
  const Refused cases[] = {
      {"SELECT Company FROM customer WHERE Preferred = 'Y'", "the text 'Y' is not a BOOLEAN value"},
      {"INSERT INTO dates VALUES (5, 'abc', NULL, NULL)", "the text 'abc' is not a DATE value (column D)"},
      {"UPDATE dates SET T = '31.2.2004'", "the text '31.2.2004' is not a TIMESTAMP value (column T)"},
      {"SELECT SaleDate + ShipDate FROM orders", "DATE + DATE"},
      {"SELECT 5 - SaleDate FROM orders", "INTEGER - DATE"},
      {"SELECT H + 1 FROM dates", "arithmetic with a TIME value"},
      {"SELECT -SaleDate FROM orders", "- with a DATE value"},
      {"SELECT OrderNo FROM orders WHERE SaleDate * 2 > 0", "* with a DATE value"},
      {"SELECT 2 * (Stamp + 1) FROM orders", "* with a TIMESTAMP value"},
      {"UPDATE dates SET Id = H / 2", "/ with a TIME value"},
      {"SELECT SUM(ShipDate - 1) FROM orders", "SUM of a DATE value"},
      {"SELECT SaleDate - x.n FROM orders, (SELECT 1 n) x", "DATE minus a value whose type is not known"},
      {"SELECT EmpNo FROM employee WHERE Salary > ANY (1000, 2000)", "> ANY with a list of values"},
      {"SELECT CAST(SaleDate AS CHAR(10)) FROM orders", "CAST of a DATE value AS CHAR(10)"},
      {"SELECT CAST('soon' AS DATE) FROM orders", "CAST of the text 'soon' AS DATE"},
      {"SELECT CAST(Company AS DATE) FROM customer", "CAST of a CHAR value AS DATE"},
  };
  // Each message must carry the general phrase, the refused form, and the whole statement as
  // written.
  for (const Refused& c : cases) {
    const QString message = ErrorOf([&] { OpenQuery(kOld, QString::fromUtf8(c.statement)); });
    EXPECT_TRUE(message.contains(QStringLiteral("cannot be kept"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.names))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.statement))) << message.toStdString();
  }
  // The dates table stays empty, so neither the refused INSERT nor any other refused statement
  // ran. The UPDATE on that empty table is refused as well, so the refusal comes from the
  // statement's text, not from data.
  EXPECT_EQ(test::Scalar(kOld, QStringLiteral("SELECT Count(*) FROM dates")), QStringLiteral("0"));
}

// On a copy of the demo data, "col = col + 7" for every DATE and TIMESTAMP
// column moves each date by exactly 7 days; every other value stays.
TEST(DemoDataDates, UpdateWithDateArithmeticMovesEveryDateAndNothingElse) {
  TSession::Instance().ResetAliases();
  const QString dir = test::FreshDir(QStringLiteral("demodates"));
  const QString original = dir + QStringLiteral("/HYD-ORIGINAL.db");
  DemoDataOptions options;
  // 120 invoices give enough rows that over a thousand date values move.
  options.invoices = 120;
  WriteDemoDatabase(original, options);
  const QString copy = dir + QStringLiteral("/HYD.db");
  // The untouched original stays beside the copy as the reference for the row-by-row comparison.
  ASSERT_TRUE(QFile::copy(original, copy));
  TSession::Instance().SetAlias(QStringLiteral("HYD"), copy);

  struct Table {
    QString name;
    QStringList dates;  // DATE and TIMESTAMP columns
    QStringList others;
  };
  std::vector<Table> tables;
  {
    const auto connection = db::ConnectionFor(QStringLiteral("HYD"));
    // Lists the tables, skipping names beginning with "sqlite" or "hyd".
    db::Statement list(*connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                   "LIKE 'sqlite%' AND name NOT LIKE 'hyd%' ORDER BY name"));
    while (list.Step()) tables.push_back(Table{list.Column(0).toString(), {}, {}});
    for (Table& table : tables) {
      for (const sqldialect::ColumnInfo& column : connection->TableColumns({QString(), QString(), table.name})) {
        // Declared types are compared in upper case. DATE and TIMESTAMP columns are shifted; every
        // other type, TIME included, must stay equal.
        const QString type = column.declaredType.toUpper();
        (type == QLatin1String("DATE") || type == QLatin1String("TIMESTAMP") ? table.dates : table.others)
            .append(column.name);
      }
    }
  }
  int dateColumns = 0;
  for (const Table& table : tables) {
    if (table.dates.isEmpty()) continue;
    QStringList sets;
    for (const QString& column : table.dates) sets.append(QStringLiteral("%1 = %1 + 7").arg(column));
    // One UPDATE per table, sent through the HYD alias, so "col = col + 7" goes through the
    // translator's date arithmetic.
    Exec(QStringLiteral("HYD"), QStringLiteral("UPDATE %1 SET %2").arg(table.name, sets.join(QStringLiteral(", "))));
    dateColumns += static_cast<int>(table.dates.size());
  }
  // At least 10 date columns, so the comparison below covers a real spread of tables.
  ASSERT_GE(dateColumns, 10);

  // Row by row against the original: dates 7 days on (NULL stays NULL), the rest equal.
  sqlite3* db = nullptr;
  // The copy is opened read-only through plain sqlite3 and the original is attached as "o", so the
  // comparisons bypass the translator.
  ASSERT_EQ(sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, QStringLiteral("ATTACH '%1' AS o").arg(original).toUtf8().constData(), nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  // Returns the first column of the first row, or −1 when the statement yields no row.
  const auto count = [db](const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK) << sql.toStdString();
    qint64 n = -1;
    if (sqlite3_step(statement) == SQLITE_ROW) n = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return n;
  };
  qint64 moved = 0;
  for (const Table& table : tables) {
    QStringList same;
    // IS compares NULL-safely, so NULL IS NULL holds.
    for (const QString& column : table.others) same.append(QStringLiteral("n.\"%1\" IS o.\"%1\"").arg(column));
    QStringList shifted;
    // An original value longer than 10 characters is more than YYYY-MM-DD, so it is treated as a
    // timestamp and shifted with datetime(). A NULL original goes to date(NULL), which is NULL, so
    // a NULL stays a match.
    for (const QString& column : table.dates) {
      // A timestamp keeps its time of day; a date stays a date.
      shifted.append(QStringLiteral("(n.\"%1\" IS CASE WHEN length(o.\"%1\") > 10 THEN datetime(o.\"%1\", '+7 days') "
                                    "ELSE date(o.\"%1\", '+7 days') END)")
                         .arg(column));
      // Counts the non-NULL values of this column in the copy, which are the values that moved.
      moved += count(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" IS NOT NULL").arg(table.name, column));
    }
    const QString where = (same + shifted).join(QStringLiteral(" AND "));
    // Both sides must hold the same number of rows before they are paired.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM main.\"%1\"").arg(table.name)),
              count(QStringLiteral("SELECT count(*) FROM o.\"%1\"").arg(table.name)))
        << table.name.toStdString();
    // Rows are paired by rowid, which an UPDATE of other columns leaves unchanged; no pair may
    // fail the combined condition.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM main.\"%1\" n JOIN o.\"%1\" o ON n.rowid = o.rowid WHERE NOT "
                                   "(%2)")
                        .arg(table.name, where)),
              0)
        << table.name.toStdString();
  }
  // More than 1000 moved values keep the check from passing with nothing moved.
  EXPECT_GT(moved, 1000);
  sqlite3_close(db);
  // Clears the HYD alias so later tests do not open the copy.
  TSession::Instance().ResetAliases();
}

}  // namespace
}  // namespace hyd
