// Test plan: the old-dialect translator on its own, statement text in,
// SQLite text out. One row per rule, with the statement text that needs it
// (most taken from the preparation script and the two list queries); text
// inside string literals is never rewritten; statements that cannot be read
// give a DatabaseError showing the statement as written. Running the
// translated statements on real files is in database_query_test.cpp.
#include "foundation/errors.h"
#include "db/sqldialect.h"

#include <gtest/gtest.h>

namespace hyd::sqldialect {
namespace {

// One expectation for the translator: the statement runs with `own` as the only own alias, and
// both the produced text and the list of aliases to attach are compared against the row.
struct Case {
  // A label that is streamed after each failing expectation, so a failure can be traced back to
  // its row in kCases.
  const char* rule;
  // A table qualified with this alias is written without a schema, as in the `:HYD:PROSALDO.DB`
  // row under HYD. Any other alias becomes a quoted schema prefix.
  const char* own;  // alias of the statement's database
  const char* input;
  // The comparison is exact, so spacing, line breaks and letter case from the input must come
  // through unchanged, as in `Is     Null` or `Select Transport`.
  const char* expected;
  // An empty string stands for no attachment. Order counts: "HYD,ARCHIV" follows the order in
  // which the aliases first appear in the statement.
  const char* attach;  // aliases to attach, comma-separated
};

// The rows show that only text in a table position is quoted (`T` after FROM becomes `"T"`), while
// columns and table aliases keep their spelling. Quoted date text becomes `yyyy-mm-dd` only when
// it is compared with =, <=, BETWEEN or IN. A double-quoted date outside a table position is read
// as `m/d/yyyy`, so `"01/10/1996"` gives `'1996-01-10'`.
const Case kCases[] = {
    {"alias-qualified table of another alias", "HYD-TEMP", "Select * from :HYD:PROSALDO A",
     "Select * from \"HYD\".\"PROSALDO\" A", "HYD"},
    {"alias-qualified table of the own alias needs no schema", "HYD",
     "Select Transport From \":HYD:PROSALDO.DB\" Where Transport = 1",
     "Select Transport From \"PROSALDO\" Where Transport = 1", ""},
    {"quoted table name with .DB", "HYD", "SELECT Obdobi FROM \"PROSALDO.DB\" Prosaldo",
     "SELECT Obdobi FROM \"PROSALDO\" Prosaldo", ""},
    {"plain table name with .DB", "HYD", "select * from PROSALDO.DB where Faktura = 'X'",
     "select * from \"PROSALDO\" where Faktura = 'X'", ""},
    {"single-quoted alias table in a join", "HYD-TEMP",
     "select a.x From PROSALDO A Left Outer Join ':HYD:STATISTIKA.DB' S On ((a.s = s.kod) And (s.Procento_DPH=9))",
     "select a.x From \"PROSALDO\" A Left Outer Join \"HYD\".\"STATISTIKA\" S On ((a.s = s.kod) And (s.Procento_DPH=9))",
     "HYD"},
    {"two aliases attached once each", "HYD-TEMP",
     "select * from :HYD:A x, :HYD:B y, :ARCHIV:C z",
     "select * from \"HYD\".\"A\" x, \"HYD\".\"B\" y, \"ARCHIV\".\"C\" z", "HYD,ARCHIV"},
    {"double-quoted text outside a table position is a string, m/d/yyyy date", "HYD",
     "Select obdobi From \"PROSALDO.DB\" Where Obdobi >= \"01/10/1996\"",
     "Select obdobi From \"PROSALDO\" Where Obdobi >= '1996-01-10'", ""},
    {"short date literal compared", "HYD-TEMP", "select * from T A Where (A.Obdobi           = '1.10.2014')",
     "select * from \"T\" A Where (A.Obdobi           = '2014-10-01')", ""},
    {"date literal before the operator", "HYD", "select * from T where '15.10.2014' <= Datum",
     "select * from \"T\" where '2014-10-15' <= Datum", ""},
    {"date and time literal", "HYD", "select * from T where Cas = '1.10.2014 13:45:10'",
     "select * from \"T\" where Cas = '2014-10-01 13:45:10'", ""},
    {"BETWEEN bounds are dates", "HYD", "select * from T where D between '1.1.2014' and '31.12.2014'",
     "select * from \"T\" where D between '2014-01-01' and '2014-12-31'", ""},
    {"IN list of dates", "HYD", "select * from T where D in ('1.1.2014', '1.2.2014')",
     "select * from \"T\" where D in ('2014-01-01', '2014-02-01')", ""},
    {"date-like literal that is not compared stays text", "HYD", "select '1.10.2014' Text from T",
     "select '1.10.2014' Text from \"T\"", ""},
    {"not a date stays", "HYD", "select * from T where Typ='ZA' and Kod = '12.5'",
     "select * from \"T\" where Typ='ZA' and Kod = '12.5'", ""},
    {"colon and keywords inside a literal are left alone", "HYD-TEMP",
     "select * from T where Popis = ':HYD:PROSALDO from \"X.DB\" group by'",
     "select * from \"T\" where Popis = ':HYD:PROSALDO from \"X.DB\" group by'", ""},
    {"quoted name after a dot is a column", "HYD", "select P.\"Odesláno dne\" from T P",
     "select P.\"Odesláno dne\" from \"T\" P", ""},
    {"non-ASCII column aliases", "HYD",
     "Select DatumPosledniMan Odesláno_dne, obdobi Období, sum(Zaloha_Kc) Záloha From T Order By obdobi",
     "Select DatumPosledniMan Odesláno_dne, obdobi Období, sum(Zaloha_Kc) Záloha From \"T\" Order By obdobi", ""},
    {"UPDATE with a table alias gets AS", "HYD-TEMP",
     "Update Prosaldo P set\n X = (select sum(Kc_D) From PROSALDOU U Where (P.Faktura = U.Doklad))",
     "Update \"Prosaldo\" AS P set\n X = (select sum(Kc_D) From \"PROSALDOU\" U Where (P.Faktura = U.Doklad))", ""},
    {"UPDATE with AS stays", "HYD", "update T as P set X = 1", "update \"T\" as P set X = 1", ""},
    {"DELETE with a table alias gets AS", "HYD", "delete from T P where P.X = 1",
     "delete from \"T\" AS P where P.X = 1", ""},
    {"CREATE INDEX names the index after its table", "HYD-TEMP",
     "CREATE INDEX IX_NAZEV ON ODECTY (DAVKA,OBDOBI_ODECTU,DATUM_FAKTURACE,CISLO_FAKTURY)",
     "CREATE INDEX \"ODECTY.IX_NAZEV\" ON \"ODECTY\" (DAVKA,OBDOBI_ODECTU,DATUM_FAKTURACE,CISLO_FAKTURY)", ""},
    {"CREATE INDEX on another alias's table", "HYD-TEMP", "CREATE INDEX OBDOBI ON :HYD:PROSALDO (OBDOBI)",
     "CREATE INDEX \"HYD\".\"PROSALDO.OBDOBI\" ON \"PROSALDO\" (OBDOBI)", "HYD"},
    {"DROP INDEX table.index", "HYD-TEMP", "DROP INDEX PROSALDO.IX_OBDOBI_TEMP",
     "DROP INDEX \"PROSALDO.IX_OBDOBI_TEMP\"", ""},
    {"DROP INDEX of another alias with .DB", "HYD-TEMP", "DROP INDEX :HYD:PROSALDO.DB.OBDOBI",
     "DROP INDEX \"HYD\".\"PROSALDO.OBDOBI\"", "HYD"},
    {"CREATE TABLE with the template's types", "HYD-TEMP",
     "CREATE TABLE PROSALDO\n(FAKTURA CHAR(10) , OBDOBI DATE , KC MONEY , B BLOB(5,2) ,Primary Key(FAKTURA))",
     "CREATE TABLE \"PROSALDO\"\n(FAKTURA CHAR(10) , OBDOBI DATE , KC MONEY , B BLOB(5,2) ,Primary Key(FAKTURA))", ""},
    {"DROP TABLE", "HYD-TEMP", "DROP TABLE PROSALDO", "DROP TABLE \"PROSALDO\"", ""},
    {"DROP TABLE ... CASCADE", "HYD-TEMP", "DROP TABLE PROSALDO CASCADE", "DROP TABLE \"PROSALDO\"", ""},
    {"DROP VIEW ... RESTRICT;", "HYD-TEMP", "drop view V restrict;", "drop view V", ""},
    {"CASCADE as a table name", "HYD-TEMP", "DROP TABLE CASCADE", "DROP TABLE \"CASCADE\"", ""},
    {"INSERT ... SELECT of another alias", "HYD-TEMP",
     "Insert InTo PROSALDO\nSelect * from :HYD:PROSALDO A\nWhere (DatumPosledniMan Is     Null)",
     "Insert InTo \"PROSALDO\"\nSelect * from \"HYD\".\"PROSALDO\" A\nWhere (DatumPosledniMan Is     Null)", "HYD"},
    {"GROUP BY without ORDER BY is ordered by its terms", "HYD",
     "select a.Faktura, d.Stat, sum(d.x) X from A a left outer join D d on (a.f = d.f)\nGroup By\n  a.Faktura , d.Stat\n",
     "select a.Faktura, d.Stat, sum(d.x) X from \"A\" a left outer join \"D\" d on (a.f = d.f)\nGroup By\n  a.Faktura , "
     "d.Stat\nORDER BY a.Faktura , d.Stat",
     ""},
    {"GROUP BY with HAVING is ordered by the group terms only", "HYD",
     "select a, count(*) from T group by a having count(*) > 1",
     "select a, count(*) from \"T\" group by a having count(*) > 1\nORDER BY a", ""},
    {"GROUP BY with ORDER BY keeps its order", "HYD",
     "SELECT Obdobi, Sum(KcMD) Celkem FROM \"PROSALDO.DB\" Prosaldo Group By Obdobi Order By Obdobi Desc",
     "SELECT Obdobi, Sum(KcMD) Celkem FROM \"PROSALDO\" Prosaldo Group By Obdobi Order By Obdobi Desc", ""},
    {"GROUP BY inside a sub-select is not ordered", "HYD",
     "select * from T where x in (select y from U group by y)",
     "select * from \"T\" where x in (select y from \"U\" group by y)", ""},
    {"SUBSTRING ... FROM ... FOR", "HYD", "select SUBSTRING(Nazev FROM 1 FOR 3) from T",
     "select substr(Nazev , 1 , 3) AS \"SUBSTRING(Nazev FROM 1 FOR 3)\" from \"T\"", ""},
    {"EXTRACT(YEAR FROM ...)", "HYD", "select * from T where EXTRACT(YEAR FROM Obdobi) = 2014",
     "select * from \"T\" where CAST(strftime('%Y' , Obdobi) AS INTEGER) = 2014", ""},
    {"comments become blanks, a closing semicolon goes", "HYD", "select x -- note\nfrom T /* c */;",
     "select x  \nfrom \"T\"", ""},
};

// A value-parameterised fixture with no state of its own; each Case row in kCases becomes one test
// instance.
class TranslateRule : public ::testing::TestWithParam<Case> {};

TEST_P(TranslateRule, GivesTheSqliteText) {
  const Case& c = GetParam();
  TranslateOptions options;
  // Only one own alias is given, so every other alias named in the statement must be reported in
  // attachAliases.
  options.ownAliases = QStringList{QString::fromUtf8(c.own)};
  const Translation t = Translate(QString::fromUtf8(c.input), options);
  EXPECT_EQ(t.sql.toStdString(), std::string(c.expected)) << c.rule;
  // Splitting an empty string with SkipEmptyParts gives an empty list, matching rows that need no
  // attachment. "HYD,ARCHIV" gives two entries, in that order.
  const QStringList expectedAttach =
      QString::fromUtf8(c.attach).split(QLatin1Char(','), Qt::SkipEmptyParts);
  // QStringList equality depends on order and counts repeats, so the translator must list each
  // foreign alias once, in order of first use. The row with `:HYD:A` and `:HYD:B` expects HYD only
  // once.
  EXPECT_EQ(t.attachAliases, expectedAttach) << c.rule;
}

// ValuesIn turns every element of kCases into its own instance under the Rules prefix, numbered by
// its position in the array.
INSTANTIATE_TEST_SUITE_P(Rules, TranslateRule, ::testing::ValuesIn(kCases));

// Checks the metadata returned beside the text: the statement kind and the schema, table and index
// it targets.
TEST(Translate, RecognisesStatementKindsAndTargets) {
  struct KindCase {
    const char* input;
    StatementKind kind;
    const char* schema;
    const char* table;
    const char* index;
  };
  // A schema is filled only for a foreign alias: `:HYD:` gives HYD because the own alias is
  // HYD-TEMP. Names lose quotes and `.DB`, so `"X.DB"` gives X. INSERT reports its target table
  // rather than the table it selects from. `DROP INDEX I` without a dot leaves the table empty,
  // and ALTER TABLE is Other with all targets empty.
  const KindCase cases[] = {
      {"select * from T", StatementKind::Select, "", "T", ""},
      {"Insert InTo PROSALDO select * from :HYD:PROSALDO A", StatementKind::Insert, "", "PROSALDO", ""},
      {"Update Prosaldo P set X = 1", StatementKind::Update, "", "Prosaldo", ""},
      {"delete from :HYD:T", StatementKind::Delete, "HYD", "T", ""},
      {"CREATE TABLE \"X.DB\" (A CHAR(1))", StatementKind::CreateTable, "", "X", ""},
      {"DROP TABLE PROSALDO", StatementKind::DropTable, "", "PROSALDO", ""},
      {"CREATE UNIQUE INDEX I ON :HYD:T (A)", StatementKind::CreateIndex, "HYD", "T", "I"},
      {"DROP INDEX T.I", StatementKind::DropIndex, "", "T", "I"},
      {"DROP INDEX I", StatementKind::DropIndex, "", "", "I"},
      {"ALTER TABLE T ADD X INTEGER", StatementKind::Other, "", "", ""},
  };
  // HYD-TEMP is the own alias here, so every `:HYD:` qualifier counts as foreign and is reported
  // in schema.
  TranslateOptions scratch;
  scratch.ownAliases = QStringList{QStringLiteral("HYD-TEMP")};
  for (const KindCase& c : cases) {
    const Translation t = Translate(QString::fromUtf8(c.input), scratch);
    EXPECT_EQ(t.kind, c.kind) << c.input;
    EXPECT_EQ(t.schema.toStdString(), c.schema) << c.input;
    EXPECT_EQ(t.table.toStdString(), c.table) << c.input;
    EXPECT_EQ(t.index.toStdString(), c.index) << c.input;
  }
}

// Translate is called without options here. The variant puts `OR IGNORE` straight after the INSERT
// keyword, keeping that keyword's original case, and quotes both tables like the main text.
TEST(Translate, InsertHasAVariantThatSkipsKeyViolations) {
  const Translation t = Translate(QStringLiteral("insert into T select * from U"));
  EXPECT_EQ(t.sqlIgnoringKeyViolations.toStdString(), "insert OR IGNORE into \"T\" select * from \"U\"");
}

// A select counts as single-table only when each result row maps to one stored row. liveSql then
// prepends that row's rowid under the fixed name `hyd$rowid`, ahead of the original select list.
TEST(Translate, SingleTableSelectIsLiveWithItsRowid) {
  const Translation plain = Translate(QStringLiteral("SELECT * FROM \"PROSALDO.DB\" WHERE Typ='ZA'"));
  ASSERT_TRUE(plain.singleTable);
  EXPECT_EQ(plain.table.toStdString(), "PROSALDO");
  // Without a table alias, the rowid is qualified by the unquoted table name, here `"PROSALDO"`.
  EXPECT_EQ(plain.liveSql.toStdString(), "SELECT \"PROSALDO\".rowid AS \"hyd$rowid\", * FROM \"PROSALDO\" WHERE Typ='ZA'");

  TranslateOptions scratch;
  scratch.ownAliases = QStringList{QStringLiteral("HYD-TEMP")};
  // With the alias X, the rowid is qualified by `"X"`, not by the table. The schema HYD comes from
  // the `:HYD:` prefix, because the own alias is HYD-TEMP.
  const Translation aliased = Translate(QStringLiteral("select a, b from :HYD:T X order by a"), scratch);
  ASSERT_TRUE(aliased.singleTable);
  EXPECT_EQ(aliased.schema.toStdString(), "HYD");
  EXPECT_EQ(aliased.liveSql.toStdString(), "select \"X\".rowid AS \"hyd$rowid\", a, b from \"HYD\".\"T\" X order by a");

  // Each statement here breaks the one-row-per-stored-row link, through grouping, an aggregate,
  // two tables joined by comma or JOIN, DISTINCT, UNION, or a derived table.
  for (const char* notLive : {"select a, sum(b) from T group by a", "select count(*) from T",
                              "select * from T, U", "select * from T join U on (T.a = U.a)",
                              "select distinct a from T", "select a from T union select a from U",
                              "select * from (select a from T) X"}) {
    EXPECT_FALSE(Translate(QString::fromUtf8(notLive)).singleTable) << notLive;
  }
}

// Every rejected statement must raise DatabaseError. The message has to name the problem and, when
// the input has visible text, repeat the statement as written.
TEST(Translate, UnreadableStatementsAreClearErrors) {
  struct BadCase {
    const char* input;
    const char* mentions;
  };
  // Each row pairs a bad statement with a fragment its message must contain. The last row holds
  // only spaces and is expected to be reported as empty.
  const BadCase cases[] = {
      {"select * from T where A = 'open", "string literal is not closed"},
      {"select * from \"T", "double-quoted text is not closed"},
      {"select * from T where A = :P", "parameters are not"},
      {"CREATE TABLE X\n{:HYD:!-PROSALDO.DB}", "unexpected character '{'"},
      {"select 1 from T; drop table T", "only one statement"},
      {"select (1 from T", "\")\" is missing"},
      {"select 1) from T", "without \"(\""},
      {"DROP INDEX", "index name is expected"},
      {"   ", "empty"},
  };
  for (const BadCase& c : cases) {
    try {
      Translate(QString::fromUtf8(c.input));
      // Reached only when Translate returned normally. ADD_FAILURE records this and lets the loop
      // go on to the remaining rows.
      ADD_FAILURE() << "no error for: " << c.input;
    } catch (const DatabaseError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mentions))) << e.Message().toStdString();
      // The echo check is skipped for input that is all blank, because there is no statement text
      // to show.
      if (QString::fromUtf8(c.input).trimmed().size() > 0) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.input)))
            << "statement as written missing: " << e.Message().toStdString();
      }
    }
  }
}

// Lines and columns are counted from 1. In the third line, `where A = 'x`, the unclosed quote is
// the 11th character, so the error points at where the literal opens.
TEST(Translate, ErrorNamesLineAndColumn) {
  try {
    Translate(QStringLiteral("select *\nfrom T\nwhere A = 'x"));
    // FAIL ends the test, so reaching it means the unclosed literal was accepted.
    FAIL();
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("line 3, column 11"))) << e.Message().toStdString();
  }
}

// TranslateCondition handles a filter expression on its own, with the same literal and date rules.
// Both throwing inputs contain a `)` with no matching `(`, and the first also adds a second
// statement after `;`; both must raise an error rather than be passed through.
TEST(TranslateCondition, FilterConditionsFollowTheSameRules) {
  EXPECT_EQ(TranslateCondition(QStringLiteral("TYP='ZA'")).toStdString(), "TYP='ZA'");
  EXPECT_EQ(TranslateCondition(QStringLiteral("TYP<>'ZA'")).toStdString(), "TYP<>'ZA'");
  EXPECT_EQ(TranslateCondition(QStringLiteral("Obdobi = '1.10.2014'")).toStdString(), "Obdobi = '2014-10-01'");
  EXPECT_THROW(TranslateCondition(QStringLiteral("1=1); DROP TABLE T; --")), DatabaseError);
  EXPECT_THROW(TranslateCondition(QStringLiteral("1=1) OR (1=1")), DatabaseError);
}

// The alias sits between colons and may contain `-`. The `.DB` suffix is removed in either case
// (`x.db` gives x), and surrounding single or double quotes are stripped. A bare name has an empty
// alias.
TEST(ParseTableName, ReadsTheOldSpellings) {
  struct NameCase {
    const char* text;
    const char* alias;
    const char* name;
  };
  const NameCase cases[] = {
      {"PROSALDO.DB", "", "PROSALDO"},   {"\"PROSALDO.DB\"", "", "PROSALDO"}, {":HYD:PROSALDO", "HYD", "PROSALDO"},
      {"':HYD:STATISTIKA.DB'", "HYD", "STATISTIKA"}, {"\":HYD-TEMP:x.db\"", "HYD-TEMP", "x"}, {"ADRESAR", "", "ADRESAR"},
  };
  for (const NameCase& c : cases) {
    const TableName parsed = ParseTableName(QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.alias.toStdString(), c.alias) << c.text;
    EXPECT_EQ(parsed.name.toStdString(), c.name) << c.text;
  }
}

// The dotted form is `d.m.yyyy` and the slashed form is `m/d/yyyy`, with leading zeros optional.
// Anything that is not a valid date yields an empty string, including day 32, a bare year or plain
// text, so callers can test for empty to keep the literal unchanged.
TEST(IsoDateLiteral, ReadsBothOldForms) {
  EXPECT_EQ(IsoDateLiteral(QStringLiteral("1.10.2014")).toStdString(), "2014-10-01");
  EXPECT_EQ(IsoDateLiteral(QStringLiteral("01.10.2014")).toStdString(), "2014-10-01");
  EXPECT_EQ(IsoDateLiteral(QStringLiteral("01/10/1996")).toStdString(), "1996-01-10");
  EXPECT_EQ(IsoDateLiteral(QStringLiteral("12/31/1999")).toStdString(), "1999-12-31");
  EXPECT_EQ(IsoDateLiteral(QStringLiteral("31/12/1999")).toStdString(), "");  // no 31st month
  EXPECT_EQ(IsoDateLiteral(QStringLiteral("32.1.2014")).toStdString(), "");
  EXPECT_EQ(IsoDateLiteral(QStringLiteral("ZA")).toStdString(), "");
  EXPECT_EQ(IsoDateLiteral(QStringLiteral("2014")).toStdString(), "");
}

}  // namespace
}  // namespace hyd::sqldialect
