// Structure templates.
// Plan: the type text of every field type code; TableStructureText on real
// SQLite tables with each combination of "!" and "-", with and without a
// primary key, on another alias, and for a table that cannot be read (message
// and partial text); AliasOfTableName; ResultStructureText; and through a run:
// only the first template of a line is written out, a line holding "STYLE" is
// left alone, and a table created from a template has its model's structure;
// field names that are not plain words ("Species No", "Datum/Zeit") are
// quoted, from SQLite and from Paradox tables, and such a table is copied.
#include "enginetestdb.h"

#include "script/templates.h"

#include "paradox_builder.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::EngineDatabases;
using test::ScriptedHost;

// Checks ColumnTypeText for one case per field type code. The size matters only for ftString,
// where 10 gives "CHAR(10)". ftUnknown, ftGraphic and ftFmtMemo give an empty string, ftFloat
// gives MONEY, and ftDateTime gives the mixed-case "Timestamp" that later structure texts repeat.
TEST(ColumnTypes, TextOfEachFieldType) {
  struct Case {
    FieldType type;
    int size;
    const char* text;
  };
  const Case cases[] = {
      {ftUnknown, 0, ""},         {ftString, 10, "CHAR(10)"},  {ftSmallint, 0, "SMALLINT"},
      {ftInteger, 0, "INTEGER"},  {ftWord, 0, "INTEGER"},      {ftBoolean, 0, "BOOLEAN"},
      {ftFloat, 0, "MONEY"},      {ftCurrency, 0, "MONEY"},    {ftBCD, 0, "NUMERIC(10,2)"},
      {ftDate, 0, "DATE"},        {ftTime, 0, "TIME"},         {ftDateTime, 0, "Timestamp"},
      {ftBytes, 0, "BLOB(5,2)"},  {ftVarBytes, 0, "BLOB(5,2)"}, {ftAutoInc, 0, "AUTOINC"},
      {ftBlob, 0, "BLOB(5,3)"},   {ftMemo, 0, "BLOB(5,1)"},    {ftGraphic, 0, ""},
      {ftFmtMemo, 0, ""},
  };
  // Streaming c.type into the failure message names the failing case.
  for (const Case& c : cases) EXPECT_EQ(ColumnTypeText(c.type, c.size), QString::fromUtf8(c.text)) << c.type;
}

// AliasOfTableName returns the text between the first two colons and the given default otherwise.
// A bare name, an empty alias "::", ":HYD" with no second colon and a name not starting with ":"
// all give the default. Surrounding double quotes are stripped, as the third case shows.
TEST(TableAlias, LeadingAliasOfATableName) {
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"PROSALDO", "HYD-TEMP"},         {":HYD:PROSALDO", "HYD"},   {"\":HYD:PROSALDO.DB\"", "HYD"},
      {"::PROSALDO", "HYD-TEMP"},       {":HYD", "HYD-TEMP"},       {"X:HYD:PROSALDO", "HYD-TEMP"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AliasOfTableName(QString::fromUtf8(c.name), QStringLiteral("HYD-TEMP")), QString::fromUtf8(c.expected))
        << c.name;
}

// HYD holds a table with a single key and one row (FAKTURY), one with no key (VOLNA) and one with
// a two-column key over mixed types (SMISENA). JINDE lives in HYD-TEMP to test a second alias.
class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineDatabases::Exec(QStringLiteral("HYD"),
                          {"CREATE TABLE FAKTURY (FAKTURA CHAR(10), OBDOBI DATE, PRIMARY KEY (FAKTURA))",
                           "CREATE TABLE VOLNA (A CHAR(10), B DATE)",
                           "CREATE TABLE SMISENA (K INTEGER, N NUMERIC(10,2), M MONEY, T TIMESTAMP, L BOOLEAN, "
                           "PRIMARY KEY (K, T))",
                           "INSERT INTO FAKTURY VALUES ('F1', '2026-01-31')"});
    EngineDatabases::Exec(QStringLiteral("HYD-TEMP"), {"CREATE TABLE JINDE (X SMALLINT)"});
  }
  EngineDatabases db;
  ScriptedHost host;
};

// As the cases show, "!" adds each field's type. "-" wraps the list in parentheses and appends
// ",Primary Key(...)" when the table has a key. Fields are separated by " , " and the last keeps a
// trailing space. Without an alias the name is found in HYD, and the ".DB" suffix is optional.
TEST_F(Templates, ColumnListOfANamedTable) {
  struct Case {
    const char* structureTemplate;
    const char* expected;
  };
  const Case cases[] = {
      {":HYD:!-FAKTURY.DB", "(FAKTURA CHAR(10) , OBDOBI DATE ,Primary Key(FAKTURA))"},
      {"!-FAKTURY.DB", "(FAKTURA CHAR(10) , OBDOBI DATE ,Primary Key(FAKTURA))"},
      {"FAKTURY.DB", "FAKTURA , OBDOBI "},
      {"!FAKTURY", "FAKTURA CHAR(10) , OBDOBI DATE "},
      {"-FAKTURY.DB", "(FAKTURA , OBDOBI ,Primary Key(FAKTURA))"},
      {"!-VOLNA.DB", "(A CHAR(10) , B DATE )"},
      {"!-SMISENA.DB",
       "(K INTEGER , N NUMERIC(10,2) , M MONEY , T Timestamp , L BOOLEAN ,Primary Key(K, T))"},
      {":HYD-TEMP:!JINDE", "X SMALLINT "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TableStructureText(QString::fromUtf8(c.structureTemplate), host), QString::fromUtf8(c.expected))
        << c.structureTemplate;
  // Reading an existing table must not raise any information box.
  EXPECT_TRUE(host.informations.isEmpty());
}

// For a missing table the text built before the failure comes back: "(" when "-" had opened the
// parentheses, empty otherwise. Each call reports the table name once, hence two identical
// messages.
TEST_F(Templates, UnreadableTableIsReportedAndGivesThePartBuilt) {
  EXPECT_EQ(TableStructureText(QStringLiteral(":HYD:!-CHYBI.DB"), host), QStringLiteral("("));
  EXPECT_EQ(TableStructureText(QStringLiteral("!CHYBI.DB"), host), QString());
  EXPECT_EQ(host.informations, (QStringList{"Sory nelze zjistit skrukturu CHYBI.DB", "Sory nelze zjistit skrukturu CHYBI.DB"}));
}

// ResultStructureText describes an open query's fields like "!" without "-": types, but no
// parentheses and no key. The name "NOVA" does not appear in the text.
TEST_F(Templates, ResultStructureTextHasTypesAndNoParentheses) {
  TQuery query;
  query.SetDatabaseName(QStringLiteral("HYD"));
  query.SQL() = QStringList{"SELECT FAKTURA, OBDOBI FROM FAKTURY"};
  query.Open();
  EXPECT_EQ(ResultStructureText(query, QStringLiteral("NOVA"), host), QStringLiteral("FAKTURA CHAR(10) , OBDOBI DATE "));
}

// A dry run returns the expanded statement text. Only the first {…} template on a line is
// replaced, and the second stays as written. The line starting with ";" is dropped, and the brace
// line holding "style" is kept verbatim and joined to the previous line with "\n".
TEST_F(Templates, OnlyTheFirstTemplateOfALineIsWrittenOut) {
  EXPECT_EQ(db.DryRun({"INSERT INTO X ({FAKTURY.DB}) SELECT {FAKTURY.DB} FROM FAKTURY"}, host),
            QStringList{"INSERT INTO X (FAKTURA , OBDOBI ) SELECT {FAKTURY.DB} FROM FAKTURY"});
  EXPECT_EQ(db.DryRun({"SELECT 1 AS A", "; {FAKTURY.DB}", "{ style: FAKTURY.DB }"}, host),
            QStringList{"SELECT 1 AS A\n{ style: FAKTURY.DB }"});
}

// Each "*" ends a statement of the run in HYD-TEMP. The template written with spaces and lower
// case ("{ : hyd : ! - faktury . db }") must expand like the compact form. The INSERT reads
// FAKTURY through the ":HYD:" prefix.
TEST_F(Templates, TableFromATemplateHasTheStructureOfItsModel) {
  TQuery query;
  EXPECT_TRUE(db.Run({"DATABASE:HYD-TEMP", "*", "DROP TABLE KOPIE", "*", "CREATE TABLE KOPIE", "{:HYD:!-SMISENA.DB}",
                      "*", "CREATE TABLE KOPIE2", "{ : hyd : ! - faktury . db }", "*", "Insert InTo KOPIE2",
                      "Select * from :HYD:FAKTURY A"},
                     query, host));
  EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
  // A fresh host keeps messages from these checks apart from the run's.
  ScriptedHost second;
  EXPECT_EQ(TableStructureText(QStringLiteral(":HYD-TEMP:!-KOPIE"), second),
            QStringLiteral("(K INTEGER , N NUMERIC(10,2) , M MONEY , T Timestamp , L BOOLEAN ,Primary Key(K, T))"));
  EXPECT_EQ(TableStructureText(QStringLiteral(":HYD-TEMP:!-KOPIE2"), second),
            QStringLiteral("(FAKTURA CHAR(10) , OBDOBI DATE ,Primary Key(FAKTURA))"));
  // The single row of FAKTURY reached the copy.
  EXPECT_EQ(EngineDatabases::Rows(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT FAKTURA FROM KOPIE2")),
            QStringList{"F1"});
}

// Names with a space, a "/" or a leading digit get double quotes. "Období" and "Cust#" stay bare,
// so accented letters and "#" count as plain.
TEST_F(Templates, FieldNamesThatAreNotPlainWordsAreQuoted) {
  // The same table in SQLite and in a Paradox folder.
  EngineDatabases::Exec(QStringLiteral("HYD"),
                        {"CREATE TABLE DRUHY (\"Species No\" INTEGER, \"Datum/Zeit\" DATE, Období CHAR(5), "
                         "\"2nd\" CHAR(3), Cust# INTEGER, PRIMARY KEY (\"Species No\", \"Datum/Zeit\"))",
                         "INSERT INTO DRUHY VALUES (90020, '2026-01-31', 'leden', 'b', 7)"});
  const QString folder = db.Dir() + QStringLiteral("/paradox");
  // The same five fields as the SQLite table, where Keyed(2) makes the first two the key, matching
  // its PRIMARY KEY.
  test::PxBuilder druhy({{"Species No", 'I'}, {"Datum/Zeit", 'D'}, {"Období", 'A', 5}, {"2nd", 'A', 3}, {"Cust#", 'I'}});
  druhy.Keyed(2).Row({90020, QDate(2026, 1, 31), QStringLiteral("leden"), QStringLiteral("b"), 7});
  test::WritePxTable(druhy, folder, QStringLiteral("DRUHY"));
  TSession::Instance().SetParadoxAlias(QStringLiteral("PDX"), folder, 1250);

  // Both backends must give identical text, so quoting does not depend on where the table lives.
  for (const char* alias : {"HYD", "PDX"}) {
    SCOPED_TRACE(alias);
    const QString prefix = QStringLiteral(":%1:").arg(QLatin1String(alias));
    EXPECT_EQ(TableStructureText(prefix + QStringLiteral("!-DRUHY.DB"), host),
              QStringLiteral("(\"Species No\" INTEGER , \"Datum/Zeit\" DATE , Období CHAR(5) , \"2nd\" CHAR(3) , "
                             "Cust# INTEGER ,Primary Key(\"Species No\", \"Datum/Zeit\"))"));
    EXPECT_EQ(TableStructureText(prefix + QStringLiteral("DRUHY.DB"), host),
              QStringLiteral("\"Species No\" , \"Datum/Zeit\" , Období , \"2nd\" , Cust# "));

    // A copy through the templates, and one through "!CREATEANDINSERT".
    TQuery query;
    // Copies DRUHY twice into HYD-TEMP. KOPIE is built from the templates, with the quoted names
    // in the INSERT column list. KOPIE2 is built by "!CREATEANDINSERT" from the result of "SELECT
    // * FROM KOPIE".
    EXPECT_TRUE(db.Run({"DATABASE:HYD-TEMP", "*", "DROP TABLE KOPIE", "*", "CREATE TABLE KOPIE",
                        "{" + prefix + "!-DRUHY.DB}", "*", "Insert InTo KOPIE ({" + prefix + "DRUHY.DB})",
                        "Select * from " + prefix + "DRUHY", "*", "SELECT * FROM KOPIE", "!CREATEANDINSERT KOPIE2"},
                       query, host));
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(host.informations.isEmpty()) << host.informations.join(QLatin1Char('\n')).toStdString();
    // Closes the query left open on KOPIE before the copies are inspected.
    query.Close();
    ScriptedHost second;
    // KOPIE is compared with "!-", so it must keep the key. KOPIE2 is compared with "!" only, so
    // types and names must match but not the key.
    EXPECT_EQ(TableStructureText(QStringLiteral(":HYD-TEMP:!-KOPIE"), second),
              TableStructureText(QStringLiteral(":HYD:!-DRUHY"), second));
    EXPECT_EQ(TableStructureText(QStringLiteral(":HYD-TEMP:!KOPIE2"), second),
              TableStructureText(QStringLiteral(":HYD:!DRUHY"), second));
    // Each copy holds exactly the one row, shown with "|" between fields and the date as
    // "31.1.2026".
    for (const char* copy : {"KOPIE", "KOPIE2"})
      EXPECT_EQ(EngineDatabases::Rows(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT * FROM %1").arg(QLatin1String(copy))),
                QStringList{"90020|31.1.2026|leden|b|7"})
          << copy;
  }
}

}  // namespace
}  // namespace hyd
