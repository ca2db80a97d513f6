// Filter condition builder. Plan: the worked examples as one table (line with
// the placeholder, typed list, prompt -> rewritten line), then the edge cases:
// blanks kept in items, empty items, a negation anywhere switching the joiner,
// "NULL" recognised only as the exact item, no "(" to the left, an "UPPER("
// too near the line's start; what enters the line for an item is the caller's.
// ListItem gets its own table.
#include "script/filtercondition.h"

#include "testsupport.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

// Deletes the placeholder "[P]" the way the substitution does and runs the
// builder at its position.
QString Rewrite(const QString& lineWithPlaceholder, const QString& values, const QString& prompt) {
  QString line = lineWithPlaceholder;
  const qsizetype start = line.indexOf(QStringLiteral("[P]"));
  EXPECT_GE(start, 0) << lineWithPlaceholder.toStdString();
  line.remove(start, 3);
  BuildFilterCondition(line, static_cast<int>(start) + 1, values, prompt);
  return line;
}

struct Case {
  const char* line;
  const char* values;
  const char* prompt;
  const char* expected;
};

TEST(BuildFilterCondition, WorkedExamples) {
  const Case cases[] = {
      {"WHERE (A = '[P]') ORDER BY A", "X,Y", "", "WHERE ((A =  'X') Or (A =  'Y')) ORDER BY A"},
      {"WHERE (A <> '[P]')", "X,NULL", "", "WHERE ((A <>  'X') And (A Is Not NULL))"},
      {"WHERE (A = '[P]')", "X,NULL", "", "WHERE ((A =  'X') Or (A Is NULL))"},
      {"WHERE (UPPER(A) LIKE '[P]')", "X,Y", "ZADEJTE ZAČÍNÁ NA",
       "WHERE ((UPPER(A) LIKE  'X%') Or (UPPER(A) LIKE  'Y%'))"},
      {"WHERE (N = [P])", "1,2,3", "", "WHERE ((N = 1) Or (N = 2) Or (N = 3))"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Rewrite(QString::fromUtf8(c.line), QString::fromUtf8(c.values), QString::fromUtf8(c.prompt)),
              QString::fromUtf8(c.expected))
        << c.line << " / " << c.values;
}

TEST(BuildFilterCondition, EdgeCases) {
  const Case cases[] = {
      // Items keep their blanks, inside the quotes.
      {"WHERE (A = '[P]')", "X, Y", "", "WHERE ((A =  'X') Or (A =  ' Y'))"},
      // Empty items: two commas in a row, a trailing comma.
      {"WHERE (A = '[P]')", "X,,Y", "", "WHERE ((A =  'X') Or (A =  '') Or (A =  'Y'))"},
      {"WHERE (N = [P])", "1,", "", "WHERE ((N = 1) Or (N = ))"},
      // A negation elsewhere in the line switches the joiner.
      {"WHERE (A = '[P]') AND NOT B", "X,Y", "", "WHERE ((A =  'X') And (A =  'Y')) AND NOT B"},
      {"WHERE (A = '[P]') AND B <> 1", "X,Y", "", "WHERE ((A =  'X') And (A =  'Y')) AND B <> 1"},
      // "NOT" needs its blanks; "NOTE" is no negation.
      {"WHERE (NOTE = '[P]')", "X,Y", "", "WHERE ((NOTE =  'X') Or (NOTE =  'Y'))"},
      // Only the exact item "NULL" (any case) is a null test.
      {"WHERE (A = '[P]')", "X,null", "", "WHERE ((A =  'X') Or (A Is null))"},
      {"WHERE (A = '[P]')", "X, NULL", "", "WHERE ((A =  'X') Or (A =  ' NULL'))"},
      // A null test with neither "=" nor "<>" in the left part keeps nothing of it.
      {"WHERE (A LIKE '[P]')", "X,NULL", "", "WHERE ((A LIKE  'X') Or (Is Not NULL))"},
      // Prompts with wildcards: also the null item gets them.
      {"WHERE (A LIKE '[P]')", "X,Y", "OBSAHUJE", "WHERE ((A LIKE  '%X%') Or (A LIKE  '%Y%'))"},
      {"WHERE (A = '[P]')", "X,NULL", "ZAČÍNÁ", "WHERE ((A =  'X%') Or (A Is NULL%))"},
      // No "(" to the left: the whole line before the placeholder is repeated.
      {"A = [P]", "1,2", "", "(A = 1) Or (A = 2)"},
      // "UPPER(" whose "(" is among the first six characters stops the walk.
      {"UPPER(A = [P])", "1,2", "", "UPPER((A = 1) Or (A = 2))"},
      // One character further on it is recognised.
      {"(UPPER(A) = [P])", "1,2", "", "((UPPER(A) = 1) Or (UPPER(A) = 2))"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Rewrite(QString::fromUtf8(c.line), QString::fromUtf8(c.values), QString::fromUtf8(c.prompt)),
              QString::fromUtf8(c.expected))
        << c.line << " / " << c.values;
}

// What enters the line for each item is the caller's (the substitution puts a
// marker there); the word NULL of a null test stays the builder's own.
TEST(BuildFilterCondition, ItemsEnterTheLineAsTheCallerGivesThem) {
  QString line = QStringLiteral("WHERE (A = '') ORDER BY A");
  BuildFilterCondition(line, 13, QStringLiteral("X,NULL,%Y"), QString(),
                       [](const QString& item) { return QLatin1Char('<') + item + QLatin1Char('>'); });
  EXPECT_EQ(line, QStringLiteral("WHERE ((A =  '<X>') Or (A Is NULL) Or (A =  '<%Y>')) ORDER BY A"));
}

TEST(ListItem, Cases) {
  struct ItemCase {
    int n;
    const char* list;
    const char* prompt;
    const char* expected;
  };
  const ItemCase cases[] = {
      {1, "A,B,C", "", "A"},
      {2, "A,B,C", "", "B"},
      {3, "A,B,C", "", "C"},
      {4, "A,B,C", "", ""},            // beyond the last item
      {0, "A,B,C", "", ""},
      {2, "A, B ,C", "", " B "},       // nothing trimmed
      {2, "A,,C", "", ""},
      {1, "A", "", "A"},
      {2, "A,B", "ZDE OBSAHUJE", "%B%"},
      {2, "A,B", "ZAČÍNÁ", "B%"},
      {2, "A,B", "OBSAHUJE A ZAČÍNÁ", "%B%"},  // "OBSAHUJE" wins
      {2, "A,B", "obsahuje", "B"},           // exact substring test: callers upper-case
      {4, "A,B,C", "OBSAHUJE", "%%"},
  };
  for (const ItemCase& c : cases)
    EXPECT_EQ(ListItem(c.n, QString::fromUtf8(c.list), QString::fromUtf8(c.prompt)), QString::fromUtf8(c.expected))
        << c.n << " " << c.list << " " << c.prompt;
}

}  // namespace
}  // namespace hyd
