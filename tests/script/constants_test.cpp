// The constants list: entries made by DefineConstant (both forms), token
// replacement without regard to case and without endless loops, StripRepeated,
// and field tokens of constants resolved on the caller's query (real SQLite file).
#include "optionsfixture.h"

#include "script/constants.h"
#include "script/master.h"

namespace hyd::test {
namespace {

QString Dispatched(ScriptRun& run, const QString& text) {
  QString line = text;
  DispatchOptions(run, line, 0);
  return line;
}

// --- Entries -----------------------------------------------------------------

struct DefineCase {
  // Items are dispatched in order, and a nullptr marks an unused slot.
  const char* items[3];
  const char* name;
  const char* value;  // value of the first entry of that name
  int entries;
};

// Names are upper-cased and both "=" and ":" separate name from value. A blank before "=" leaves
// the name but stays in the value (" 2026"). Defining a name again adds an entry and also updates
// the first one. In the "A" case, "1" then "+2" then "+3" builds "12" and then "123" in the first
// entry, across three entries. Items without a name after "CONST:" make no entry.
const DefineCase kDefineCases[] = {
    {{"CONST:ROK=2026", nullptr, nullptr}, "ROK", "2026", 1},
    {{"CONST:rok:2026", nullptr, nullptr}, "ROK", "2026", 1},
    {{"CONST: Rok = 2026", nullptr, nullptr}, "ROK", " 2026", 1},
    {{"CONST:ROK=2025", "CONST:ROK=2026", nullptr}, "ROK", "2026", 2},
    {{"CONST:A=1", "CONST+:A=+2", "CONST:A=+3"}, "A", "123", 3},
    {{"CONST:FLAG", nullptr, nullptr}, "FLAG", "", 1},
    {{"CONST:flag ;", nullptr, nullptr}, "FLAG", "", 1},
    // A ":" splits before "=" is looked at: the text between them is the value.
    {{"CONST:X=10:30", nullptr, nullptr}, "X", "10", 1},
    {{"CONST:", nullptr, nullptr}, "", "", 0},
    {{"CONST=1", nullptr, nullptr}, "", "", 0},
};

TEST(DefineConstant, ItemsMakeAndUpdateEntries) {
  for (const DefineCase& c : kDefineCases) {
    SCOPED_TRACE(c.items[0]);
    RunFixture f;
    for (const char* item : c.items) {
      if (item) Dispatched(f.run, QString::fromUtf8(item));
    }
    EXPECT_EQ(f.run.constants.Count(), c.entries);
    if (c.entries > 0) {
      EXPECT_EQ(f.run.constants.ValueOf(QString::fromUtf8(c.name)), QString::fromUtf8(c.value));
    }
  }
}

// A value starting with "+" is joined onto the first entry's value without its "+" (so "1" becomes
// "12"). The new entry keeps "+2" exactly as written.
TEST(DefineConstant, DuplicateEntriesAreAppendedAsWritten) {
  ConstantsList list;
  DefineConstant(list, QStringLiteral("a"), QStringLiteral("1"));
  DefineConstant(list, QStringLiteral("A"), QStringLiteral("+2"));
  EXPECT_EQ(list.names, (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
  EXPECT_EQ(list.values, (QStringList{QStringLiteral("12"), QStringLiteral("+2")}));
}

// The second definition has changed the first entry, which the token "<mesto>" in lower case still
// finds.
TEST(DefineConstant, RedefinedConstantReplacesInLowerCaseTokens) {
  RunFixture f;
  Dispatched(f.run, QStringLiteral("CONST:MESTO=Brno"));
  Dispatched(f.run, QStringLiteral("CONST:MESTO=Praha"));
  EXPECT_EQ(Dispatched(f.run, QStringLiteral("SELECT '<mesto>' AS M FROM T")),
            QStringLiteral("SELECT 'Praha' AS M FROM T"));
}

// The appended INDEX entry plays the part of a built-in. The HTMLNAME line is emptied and its
// option takes "start.html", so the token was replaced before the option was read.
TEST(DefineConstant, BuiltInsCanBeRedefined) {
  RunFixture f;
  f.run.constants.Append(QStringLiteral("INDEX"), QStringLiteral("index.html"));
  Dispatched(f.run, QStringLiteral("CONST:INDEX=start.html"));
  EXPECT_EQ(Dispatched(f.run, QStringLiteral("HTMLNAME:<INDEX>")), QString());
  EXPECT_EQ(f.run.options.htmlName, QStringLiteral("start.html"));
}

// --- Token replacement -----------------------------------------------------------

struct ReplaceCase {
  const char* line;
  const char* expected;
};

// The list holds A, B, SELF and C in that order. Replacement matches names in any case and never
// searches inserted text again.
const ReplaceCase kReplaceCases[] = {
    {"<A>", "1"},
    {"x<a>y<A>z", "x1y1z"},
    {"<B><b>", "twotwo"},
    {"<SELF>", "[<SELF>]"},  // a value holding its own token: inserted once, not again
    {"<C>", "<a>"},          // inserted text keeps its case and is not searched again
    {"<UNKNOWN> <A", "<UNKNOWN> <A"},
    {"no tokens at all", "no tokens at all"},
};

TEST(ReplaceConstantTokens, ReplacesWithoutRegardToCaseAndEnds) {
  ConstantsList list;
  list.Append(QStringLiteral("A"), QStringLiteral("1"));
  list.Append(QStringLiteral("B"), QStringLiteral("two"));
  list.Append(QStringLiteral("SELF"), QStringLiteral("[<SELF>]"));
  list.Append(QStringLiteral("C"), QStringLiteral("<a>"));
  for (const ReplaceCase& c : kReplaceCases) {
    SCOPED_TRACE(c.line);
    QString line = QString::fromUtf8(c.line);
    ReplaceConstantTokens(list, line);
    EXPECT_EQ(line, QString::fromUtf8(c.expected));
  }
}

// Entries are taken in list order. In the first list A brings "<B>", which the later B then turns
// into "[x]". In the second list B has already passed, so "<B>" stays.
TEST(ReplaceConstantTokens, InsertedTokensServeOnlyLaterEntries) {
  ConstantsList later;
  later.Append(QStringLiteral("A"), QStringLiteral("<B>"));
  later.Append(QStringLiteral("B"), QStringLiteral("x"));
  QString line = QStringLiteral("[<a>]");
  ReplaceConstantTokens(later, line);
  EXPECT_EQ(line, QStringLiteral("[x]"));

  ConstantsList earlier;
  earlier.Append(QStringLiteral("B"), QStringLiteral("x"));
  earlier.Append(QStringLiteral("A"), QStringLiteral("<B>"));
  line = QStringLiteral("[<a>]");
  ReplaceConstantTokens(earlier, line);
  EXPECT_EQ(line, QStringLiteral("[<B>]"));
}

// Only the first A entry is used. Its value "<A>" is not replaced again by the second entry.
TEST(ReplaceConstantTokens, OnlyTheFirstEntryOfANameTakesPart) {
  ConstantsList list;
  list.Append(QStringLiteral("A"), QStringLiteral("<A>"));
  list.Append(QStringLiteral("A"), QStringLiteral("second"));
  QString line = QStringLiteral("<A>");
  ReplaceConstantTokens(list, line);
  EXPECT_EQ(line, QStringLiteral("<A>"));
}

// Two hundred entries each replace their own token once. The first and last values show that the
// whole line was done.
TEST(ReplaceConstantTokens, LongScriptOfTokensStaysLinear) {
  ConstantsList list;
  for (int i = 0; i < 200; ++i) list.Append(QStringLiteral("C%1").arg(i), QStringLiteral("v%1").arg(i));
  QString line;
  for (int i = 0; i < 200; ++i) line += QStringLiteral("<c%1>,").arg(i);
  ReplaceConstantTokens(list, line);
  EXPECT_TRUE(line.startsWith(QStringLiteral("v0,v1,v2,")));
  EXPECT_TRUE(line.endsWith(QStringLiteral("v199,")));
}

// Long lines: every token is replaced once, also when the values hold "<"
// and bring tokens of later entries.
TEST(ReplaceConstantTokens, LongLinesAreReplacedWhole) {
  // Each "<lt>" inserts a "<" directly in front of the next "<a>". This "<" must not hide that
  // token, and A's value brings "<B>" for the later entry B to replace.
  ConstantsList list;
  list.Append(QStringLiteral("A"), QStringLiteral("[<B>]"));
  list.Append(QStringLiteral("B"), QStringLiteral("b"));
  list.Append(QStringLiteral("LT"), QStringLiteral("<"));
  QString line;
  QString expected;
  for (int i = 0; i < 50000; ++i) {
    line += QStringLiteral("<a><lt>");
    expected += QStringLiteral("[b]<");
  }
  ReplaceConstantTokens(list, line);
  EXPECT_EQ(line, expected);
}

// --- StripRepeated ---------------------------------------------------------------

struct StripCase {
  const char* line;
  int index;
  const char* token;
  const char* expected;
};

// At index 2, the three ";" are deleted. At index 1 the character is "b", so nothing changes. "ON"
// is matched against the upper-case copy, so "onon" goes. An index at or past the end, or an empty
// token, leaves the line as it is.
const StripCase kStripCases[] = {
    {"ab;;;cd", 2, ";", "abcd"},
    {"ab;;;cd", 1, ";", "ab;;;cd"},
    {"xonony", 1, "ON", "xy"},
    {"abc", 3, ";", "abc"},
    {"abc", 7, ";", "abc"},
    {"abc", 0, "", "abc"},
};

TEST(StripRepeated, DeletesTheTokenAsOftenAsItRepeats) {
  for (const StripCase& c : kStripCases) {
    SCOPED_TRACE(c.line);
    QString line = QString::fromUtf8(c.line);
    QString upper = line.toUpper();
    // The upper-case copy is passed alongside the line. The check below shows it is kept equal to
    // line.toUpper().
    StripRepeated(line, upper, c.index, QString::fromUtf8(c.token));
    EXPECT_EQ(line, QString::fromUtf8(c.expected));
    EXPECT_EQ(upper, line.toUpper());
  }
}

// --- Field tokens of constants ---------------------------------------------------------

class QueryFieldTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDatabase(QStringLiteral("CONSTDB"),
                 "CREATE TABLE ODECTY (CAS TIME, CENA FLOAT, NAZEV CHAR(20), MNOZSTVI INTEGER);"
                 "INSERT INTO ODECTY VALUES ('13:45:07', 12.5, 'Voda: studená', 7);");
    MakeDatabase(QStringLiteral("OTHERDB"),
                 "CREATE TABLE ODECTY (CAS TIME, CENA FLOAT, NAZEV CHAR(20), MNOZSTVI INTEGER);"
                 "INSERT INTO ODECTY VALUES ('08:00:00', 1.25, 'Jiná', 1);");
  }
};

// Field tokens in a "=" value are filled from the caller's query, even inside other text as in N.
// An unknown field, as in U, stays as written.
TEST_F(QueryFieldTokens, ConstantTakesTheFieldTextsOfTheCallersQuery) {
  RunFixture f(QStringLiteral("CONSTDB"));
  f.query.SQL() = QStringList{QStringLiteral("SELECT CAS, CENA, NAZEV, MNOZSTVI FROM ODECTY")};
  Dispatched(f.run, QStringLiteral("CONST:T=<cas>"));
  Dispatched(f.run, QStringLiteral("CONST:P=<CENA>"));
  Dispatched(f.run, QStringLiteral("CONST:N=<NAZEV>, <MNOZSTVI> m3"));
  Dispatched(f.run, QStringLiteral("CONST:U=<NEZNAMY>"));
  // The field texts are data: they stand in the constants as values (markers).
  auto value = [&f](const char* name) { return f.run.dataValues.Plain(f.run.constants.ValueOf(QString::fromLatin1(name))); };
  EXPECT_TRUE(DataValues::HasMarker(f.run.constants.ValueOf(QStringLiteral("T"))));
  EXPECT_EQ(value("T"), QStringLiteral("13x~x45x~x07"));
  EXPECT_EQ(value("P"), QStringLiteral("12.5"));
  EXPECT_EQ(value("N"), QStringLiteral("Vodax~x studená, 7 m3"));
  EXPECT_EQ(value("U"), QStringLiteral("<NEZNAMY>"));
  // Opened for the look-up only.
  EXPECT_FALSE(f.query.Active());
}

// When the query was already open before the look-up, it is left open.
TEST_F(QueryFieldTokens, AnOpenQueryStaysOpen) {
  RunFixture f(QStringLiteral("CONSTDB"));
  f.query.SQL() = QStringList{QStringLiteral("SELECT NAZEV FROM ODECTY")};
  f.query.Open();
  QString value = QStringLiteral("<NAZEV>");
  ResolveQueryFieldTokens(f.run, value);
  EXPECT_EQ(f.run.dataValues.Plain(value), QStringLiteral("Vodax~x studená"));
  EXPECT_TRUE(f.query.Active());
}

// Setting databaseOption moves the query to OTHERDB before the look-up, and the query keeps that
// database name afterwards.
TEST_F(QueryFieldTokens, DatabaseOptionMovesTheQuery) {
  RunFixture f(QStringLiteral("CONSTDB"));
  f.query.SQL() = QStringList{QStringLiteral("SELECT CENA FROM ODECTY")};
  f.run.databaseOption = QStringLiteral("OTHERDB");
  QString value = QStringLiteral("<CENA>");
  ResolveQueryFieldTokens(f.run, value);
  EXPECT_EQ(f.run.dataValues.Plain(value), QStringLiteral("1.25"));
  EXPECT_EQ(f.query.DatabaseName(), QStringLiteral("OTHERDB"));
}

// Invalid SQL makes the look-up fail quietly. The token stays, the constant holds it raw, and the
// query is not left open.
TEST_F(QueryFieldTokens, ErrorsAreSwallowed) {
  RunFixture f(QStringLiteral("CONSTDB"));
  f.query.SQL() = QStringList{QStringLiteral("SELECT FROM NOWHERE")};
  QString value = QStringLiteral("<CAS>");
  EXPECT_NO_THROW(ResolveQueryFieldTokens(f.run, value));
  EXPECT_EQ(value, QStringLiteral("<CAS>"));
  EXPECT_NO_THROW(Dispatched(f.run, QStringLiteral("CONST:T=<CAS>")));
  EXPECT_EQ(f.run.constants.ValueOf(QStringLiteral("T")), QStringLiteral("<CAS>"));
  EXPECT_FALSE(f.query.Active());
}

// Only the "=" form resolves field tokens; "CONST:T:<CAS>" stores "<CAS>" as it is.
TEST_F(QueryFieldTokens, ColonFormIsNotResolved) {
  RunFixture f(QStringLiteral("CONSTDB"));
  f.query.SQL() = QStringList{QStringLiteral("SELECT CAS FROM ODECTY")};
  Dispatched(f.run, QStringLiteral("CONST:T:<CAS>"));
  EXPECT_EQ(f.run.constants.ValueOf(QStringLiteral("T")), QStringLiteral("<CAS>"));
}

}  // namespace
}  // namespace hyd::test
