// Test plan: every column type a structure template writes reads back with its
// field type code and size, and shows its values as the old toolkit did
// (regional dates and times, general float format with the decimal comma,
// "True"/"False", "(BLOB)", NULL as ""); values set through TField are stored
// in the documented forms; result columns of expressions get a type from their
// values; a table created from its own structure text reads back the same
// structure; AUTOINC columns number new rows.
#include "database_testhelpers.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::ErrorOf;
using test::Exec;
using test::OpenQuery;
using test::Scalar;
using test::StructureText;

const QString kDb = QStringLiteral("HYD-TEMP");

// One column for each type the tests cover, with a two-column key (S, D); the three BLOB(5,n)
// columns differ only in the second number, which by the cases below gives ftBytes for 2, ftBlob
// for 3 and ftMemo for 1.
const char* const kAllTypes =
    "CREATE TABLE VSE (S CHAR(12), SI SMALLINT, I INTEGER, B BOOLEAN, M MONEY, N NUMERIC(10,2), D DATE, T TIME, "
    "TS Timestamp, BT BLOB(5,2), BL BLOB(5,3), ME BLOB(5,1), A AUTOINC, F FLOAT, Primary Key(S, D))";

class FieldTest : public ::testing::Test {
 protected:
  // Aliases are reset before the database is made, so HYD-TEMP resolves to a fresh file and not to
  // whatever an earlier test left loaded.
  void SetUp() override {
    TSession::Instance().ResetAliases();
    test::NewDatabase(kDb);
    Exec(kDb, QString::fromUtf8(kAllTypes));
  }
  void TearDown() override { TSession::Instance().ResetAliases(); }
};

TEST_F(FieldTest, TypeCodesSizesAndDisplayTexts) {
  TTable t;
  t.SetDatabaseName(kDb);
  t.SetTableName(QStringLiteral("VSE.DB"));
  t.Open();
  t.Insert();
  t.FieldByName(QStringLiteral("S")).SetValue(QStringLiteral("Hořice"));
  t.FieldByName(QStringLiteral("SI")).SetValue(12);
  t.FieldByName(QStringLiteral("I")).SetAsString(QStringLiteral("-345"));
  t.FieldByName(QStringLiteral("B")).SetValue(true);
  t.FieldByName(QStringLiteral("M")).SetAsString(QStringLiteral("1520,5"));
  t.FieldByName(QStringLiteral("N")).SetValue(12.25);
  t.FieldByName(QStringLiteral("D")).SetAsString(QStringLiteral("1.10.2014"));
  t.FieldByName(QStringLiteral("T")).SetValue(QTime(13, 45, 10));
  t.FieldByName(QStringLiteral("TS")).SetValue(QDateTime(QDate(2014, 10, 1), QTime(13, 45, 10)));
  t.FieldByName(QStringLiteral("BT")).SetValue(QByteArray("\x01\x02", 2));
  t.FieldByName(QStringLiteral("BL")).SetValue(QByteArray("blob"));
  t.FieldByName(QStringLiteral("ME")).SetValue(QStringLiteral("poznámka"));
  // In double arithmetic 0.1 + 0.2 is not exactly 0.3, yet both the shown text "0,3" and the
  // stored "0.3" below expect the short form.
  t.FieldByName(QStringLiteral("F")).SetValue(0.1 + 0.2);
  t.Post();

  // Size is nonzero only for CHAR columns, where it is the declared length (12 for S).
  struct Case {
    const char* field;
    FieldType type;
    int size;
    const char* text;
    const char* stored;  // as SQLite keeps it
  };
  const Case cases[] = {
      {"S", ftString, 12, "Hořice", "Hořice"},
      {"SI", ftSmallint, 0, "12", "12"},
      {"I", ftInteger, 0, "-345", "-345"},
      {"B", ftBoolean, 0, "True", "1"},
      {"M", ftCurrency, 0, "1520,5", "1520.5"},
      {"N", ftBCD, 0, "12,25", "12.25"},
      {"D", ftDate, 0, "1.10.2014", "2014-10-01"},
      {"T", ftTime, 0, "13:45:10", "13:45:10"},
      {"TS", ftDateTime, 0, "1.10.2014 13:45:10", "2014-10-01 13:45:10"},
      {"BT", ftBytes, 0, "(BLOB)", "\x01\x02"},
      {"BL", ftBlob, 0, "(BLOB)", "blob"},
      {"ME", ftMemo, 0, "poznámka", "poznámka"},
      {"A", ftAutoInc, 0, "1", "1"},
      {"F", ftFloat, 0, "0,3", "0.3"},
  };
  // Every column of the single posted row is checked four ways: type code, size, display text, and
  // the raw stored form.
  for (const Case& c : cases) {
    TField f = t.FieldByName(QString::fromUtf8(c.field));
    EXPECT_EQ(f.DataType(), c.type) << c.field;
    EXPECT_EQ(f.Size(), c.size) << c.field;
    EXPECT_EQ(f.AsString().toStdString(), c.text) << c.field;
    EXPECT_FALSE(f.IsNull()) << c.field;
    // Prefixing '=' with || makes SQLite hand back the stored value as text, so the check sees the
    // stored form ("2014-10-01", "1" for True) and not the regional display.
    EXPECT_EQ(Scalar(kDb, QStringLiteral("select '=' || %1 from VSE").arg(QString::fromUtf8(c.field))).toStdString(),
              "=" + std::string(c.stored))
        << c.field;
  }

  EXPECT_EQ(t.FieldByName(QStringLiteral("D")).AsVariant(), QVariant(QDate(2014, 10, 1)));
  EXPECT_EQ(t.FieldByName(QStringLiteral("T")).AsVariant(), QVariant(QTime(13, 45, 10)));
  EXPECT_EQ(t.FieldByName(QStringLiteral("B")).AsVariant(), QVariant(true));
  EXPECT_EQ(t.FieldByName(QStringLiteral("SI")).AsVariant(), QVariant(12));
  EXPECT_EQ(t.FieldByName(QStringLiteral("BT")).AsVariant(), QVariant(QByteArray("\x01\x02", 2)));
  EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("M")).AsFloat(), 1520.5);
  // 41913 days before 1.10.2014 is 30.12.1899, the day the serial counts from.
  EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("D")).AsFloat(), 41913.0);  // the old toolkit's date serial
  EXPECT_EQ(t.FieldByName(QStringLiteral("TS")).AsDateTime(), QDateTime(QDate(2014, 10, 1), QTime(13, 45, 10)));
  // A DATE column read as a date-time gets midnight.
  EXPECT_EQ(t.FieldByName(QStringLiteral("D")).AsDateTime(), QDateTime(QDate(2014, 10, 1), QTime(0, 0)));
  // 12.25 read as an integer gives 12, so the fraction is dropped.
  EXPECT_EQ(t.FieldByName(QStringLiteral("N")).AsInteger(), 12);

  // A midnight timestamp shows the date only; NULL shows "" in every type.
  t.Insert();
  // Only S and TS are given; every other column except the AUTOINC one is left NULL for the loop
  // below.
  t.FieldByName(QStringLiteral("S")).SetValue(QStringLiteral("prázdný"));
  // Date-only text stored in a Timestamp column becomes midnight, which the next line shows as the
  // date alone.
  t.FieldByName(QStringLiteral("TS")).SetAsString(QStringLiteral("2.10.2014"));
  t.Post();
  EXPECT_EQ(t.FieldByName(QStringLiteral("TS")).AsString(), QStringLiteral("2.10.2014"));
  // The second insert gets the next AUTOINC number.
  EXPECT_EQ(t.FieldByName(QStringLiteral("A")).AsString(), QStringLiteral("2"));
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.field);
    // S and TS were set and A is filled automatically, so only these three are not NULL.
    if (name == QLatin1String("S") || name == QLatin1String("TS") || name == QLatin1String("A")) continue;
    TField f = t.FieldByName(name);
    EXPECT_TRUE(f.IsNull()) << c.field;
    EXPECT_EQ(f.AsString(), QString()) << c.field;
    EXPECT_FALSE(f.AsVariant().isValid()) << c.field;
    // A NULL of any type reads as 0.0 through AsFloat.
    EXPECT_EQ(f.AsFloat(), 0.0) << c.field;
  }
}

// Each refused value gives a message that names the text, the expected kind of value and the
// field.
TEST_F(FieldTest, ValuesThatDoNotFitTheTypeAreRefusedByName) {
  TTable t;
  t.SetDatabaseName(kDb);
  t.SetTableName(QStringLiteral("VSE"));
  t.Open();
  t.Insert();
  struct Case {
    const char* field;
    QVariant value;
    const char* mentions;
  };
  const Case cases[] = {
      {"I", QStringLiteral("dvanáct"), "'dvanáct' is not a valid integer value for field I"},
      {"M", QStringLiteral("12,5 Kč"), "'12,5 Kč' is not a valid floating point value for field M"},
      {"D", QStringLiteral("32.1.2014"), "'32.1.2014' is not a valid date value for field D"},
      {"T", QStringLiteral("25:00"), "not a valid time value for field T"},
      {"B", QStringLiteral("možná"), "not a valid boolean value for field B"},
  };
  for (const Case& c : cases) {
    // ErrorOf returns the message of the error the lambda throws, so a value that is accepted
    // would fail the contains check.
    const QString message = ErrorOf([&] { t.FieldByName(QString::fromUtf8(c.field)).SetValue(c.value); });
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.mentions))) << message.toStdString();
  }
  // The row with the refused values is cancelled so the next Insert starts from an empty row.
  t.Cancel();
  // An empty text is NULL, as in the old tables.
  t.Insert();
  t.FieldByName(QStringLiteral("S")).SetValue(QStringLiteral("x"));
  // Both an empty text and a text of only a space are stored as NULL; the count below finds
  // exactly one row where both columns are NULL.
  t.FieldByName(QStringLiteral("ME")).SetAsString(QString());
  t.FieldByName(QStringLiteral("I")).SetAsString(QStringLiteral(" "));
  t.Post();
  EXPECT_EQ(Scalar(kDb, QStringLiteral("select count(*) from VSE where ME is null and I is null")), QStringLiteral("1"));
}

TEST_F(FieldTest, ExpressionColumnsTakeTheirTypeFromTheirValues) {
  Exec(kDb, QStringLiteral("insert into VSE (S, D, M, I) values ('a', '2014-09-01', 10, 1), ('b', '2014-10-01', 2.5, 2)"));
  auto q = OpenQuery(kDb, QStringLiteral(
      "select sum(I) SI, sum(M) SM, max(D) MD, max(D || ' 10:00:00') MTS, 0 Nula, 'text' Txt, 1.5 Num, count(*) Pocet, "
      "max(T) Nic from VSE"));
  struct Case {
    const char* field;
    FieldType type;
    int size;
    const char* text;
  };
  // The type comes from the value: a sum of a MONEY column is ftFloat, not currency; the literal 0
  // is ftInteger; the text 'text' is ftString with size 4, its length; max(T) over NULLs gives
  // ftString of size 1 that shows "".
  const Case cases[] = {
      {"SI", ftInteger, 0, "3"},       {"SM", ftFloat, 0, "12,5"},   {"MD", ftDate, 0, "1.10.2014"},
      {"MTS", ftDateTime, 0, "1.10.2014 10:00:00"}, {"Nula", ftInteger, 0, "0"}, {"Txt", ftString, 4, "text"},
      {"Num", ftFloat, 0, "1,5"},     {"Pocet", ftInteger, 0, "2"}, {"Nic", ftString, 1, ""},
  };
  q->First();
  for (const Case& c : cases) {
    TField f = q->FieldByName(QString::fromUtf8(c.field));
    EXPECT_EQ(f.DataType(), c.type) << c.field;
    EXPECT_EQ(f.Size(), c.size) << c.field;
    EXPECT_EQ(f.AsString().toStdString(), c.text) << c.field;
  }
}

TEST_F(FieldTest, TableCreatedFromItsOwnStructureTextReadsBackTheSame) {
  const QString original = StructureText(kDb, QStringLiteral("VSE.DB"));
  // The FLOAT column F comes back in the text as MONEY; the fixed " ," spacing is part of the
  // expected text.
  EXPECT_EQ(original.toStdString(),
            "(S CHAR(12) , SI SMALLINT , I INTEGER , B BOOLEAN , M MONEY , N NUMERIC(10,2) , D DATE , T TIME , "
            "TS Timestamp , BT BLOB(5,2) , BL BLOB(5,3) , ME BLOB(5,1) , A AUTOINC , F MONEY ,Primary Key(S, D))");
  // Into another alias, as the preparation script copies the billing tables.
  test::NewDatabase(QStringLiteral("KOPIE"));
  // The structure text is appended after a newline, exactly as it came back, and must be accepted
  // as a CREATE TABLE body.
  Exec(QStringLiteral("KOPIE"), QStringLiteral("CREATE TABLE VSE\n") + original);
  const QString copy = StructureText(QStringLiteral("KOPIE"), QStringLiteral("VSE.DB"));
  EXPECT_EQ(copy, original);
  // Once more through the copy: the text is stable.
  Exec(QStringLiteral("KOPIE"), QStringLiteral("CREATE TABLE VSE2\n") + copy);
  EXPECT_EQ(StructureText(QStringLiteral("KOPIE"), QStringLiteral("VSE2")), original);

  // Field by field as well: names, codes, sizes and key fields.
  TTable a;
  TTable b;
  a.SetDatabaseName(kDb);
  a.SetTableName(QStringLiteral("VSE"));
  b.SetDatabaseName(QStringLiteral("KOPIE"));
  b.SetTableName(QStringLiteral("VSE"));
  a.Open();
  b.Open();
  ASSERT_EQ(a.FieldCount(), b.FieldCount());
  for (int i = 0; i < a.FieldCount(); ++i) {
    EXPECT_EQ(a.Fields(i).FieldName(), b.Fields(i).FieldName());
    // A FLOAT column is written as MONEY, so it comes back as currency; every other type is itself again.
    if (a.Fields(i).DataType() != ftFloat) {
      EXPECT_EQ(a.Fields(i).DataType(), b.Fields(i).DataType()) << i;
    }
    // Sizes must match for every column, the FLOAT one included.
    EXPECT_EQ(a.Fields(i).Size(), b.Fields(i).Size()) << i;
  }
  // The copy keeps the two-column primary key; IndexFields counts from 0, so index 1 is D.
  ASSERT_EQ(b.IndexFieldCount(), 2);
  EXPECT_EQ(b.IndexFields(1).FieldName(), QStringLiteral("D"));
}

TEST_F(FieldTest, AutoIncrementNumbersRowsInsertedBySql) {
  Exec(kDb, QStringLiteral("insert into VSE (S, D) values ('x', '2014-01-01')"));
  // The INSERT ... SELECT copies the one existing row, and the copy gets number 2.
  Exec(kDb, QStringLiteral("insert into VSE (S, D) select 'y', D from VSE"));
  // An explicit AUTOINC value is kept, and the next automatic number (101 below) continues from
  // it.
  Exec(kDb, QStringLiteral("insert into VSE (S, D, A) values ('z', '2014-01-01', 100)"));
  Exec(kDb, QStringLiteral("insert into VSE (S, D) values ('w', '2014-01-01')"));
  auto q = OpenQuery(kDb, QStringLiteral("select S, A from VSE order by A"));
  EXPECT_EQ(test::RowTexts(*q), (QStringList{QStringLiteral("x|1"), QStringLiteral("y|2"), QStringLiteral("z|100"),
                                             QStringLiteral("w|101")}));
}

}  // namespace
}  // namespace hyd
