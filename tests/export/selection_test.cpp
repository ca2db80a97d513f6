// Test plan for the selection lines and the built-in preparation script:
// - the built-in script: 150 lines, markers only at lines 13 and 128, the
//   stored conditions behind them, Czech letters intact;
// - the selection line for every starting field (period under both names,
//   transport, hand-over date with and without a value, other columns with
//   and without a transport) and for the two list filters;
// - quotes in a value are doubled, so a value can never end the literal;
// - putting the line keeps the markers and the line count, and two exports in
//   a row differ only in the two selection lines.
#include "preparationscript.h"
#include "selection.h"

#include <gtest/gtest.h>

#include <optional>

namespace hyd {
namespace {

TEST(PreparationScript, HasItsLinesAndMarkersInPlace) {
  const QStringList script = PreparationScript();
  ASSERT_EQ(script.size(), 150);
  EXPECT_EQ(script.at(0), QStringLiteral(";!DISPLAY OFF"));
  EXPECT_EQ(script.at(1), QStringLiteral("DATABASE:HYD-TEMP"));
  EXPECT_EQ(script.at(146), QStringLiteral(", ProcPHStocne"));
  for (int i = 147; i < 150; ++i) EXPECT_EQ(script.at(i), QString()) << "line " << i + 1;

  QList<int> markers;
  // Markers are recorded as one-based line numbers (i + 1), so 13 and 128 are indices 12 and 127,
  // and the lines checked next at indices 13 and 128 are the stored conditions right after each
  // marker.
  for (int i = 0; i < script.size(); ++i)
    if (script.at(i) == kSelectionMarker) markers << i + 1;
  EXPECT_EQ(markers, (QList<int>{13, 128}));
  EXPECT_EQ(script.at(13), QStringLiteral("Where (DatumPosledniMan Is     Null)"));
  EXPECT_EQ(script.at(14), QStringLiteral("And   (Obdobi           Is not Null)"));
  EXPECT_EQ(script.at(128), QStringLiteral("Where (a.DatumPosledniMan is Null)"));
  EXPECT_EQ(script.at(129), QStringLiteral("Group By"));
  EXPECT_TRUE(script.contains(QStringLiteral("sum(Zaloha_Kc        ) Záloha      ,")));
  EXPECT_TRUE(script.contains(QStringLiteral("0                      Záloha_DPH")));
  EXPECT_TRUE(script.contains(QStringLiteral("{:HYD:!-PROSALDOU.DB}")));
  // QStringList::count compares whole entries, so this counts lines that are exactly "*", not
  // asterisk characters.
  EXPECT_EQ(script.count(QStringLiteral("*")), 24);
}

// An expected std::nullopt means SelectionLine must yield no line at all for that choice.
struct SelectionCase {
  const char* title;
  ExportChoice choice;
  std::optional<QString> expected;
};

// The transport defaults to empty, which for a non-period, non-transport, non-date column gives
// the "without a transport" case.
StartingField Field(const char* name, const char* text, const char* transport = "") {
  return {QString::fromUtf8(name), QString::fromUtf8(text), QString::fromUtf8(transport)};
}

// Empty filter strings stand for lists that carry no filter.
ExportChoice Choice(StartingField field, bool byButton, const char* periodFilter = "", const char* handOverFilter = "") {
  ExportChoice choice;
  choice.field = field;
  choice.byButton = byButton;
  choice.periodListFilter = QString::fromUtf8(periodFilter);
  choice.handOverListFilter = QString::fromUtf8(handOverFilter);
  return choice;
}

TEST(SelectionLine, FollowsTheStartingFieldAndTheListFilters) {
  // Some cases show which filter is used. The button uses only the period list filter, and a
  // double-click uses only the hand-over filter. A filtered result is the filter text in
  // parentheses, with a leading space and its own "WHere" spelling. In the widening case, each of
  // the four quotes in 1.10.2014') OR ('1'='1 is doubled, so the whole value stays inside one
  // literal.
  const SelectionCase cases[] = {
      {"period by the button", Choice(Field("Období", "1.10.2014"), true),
       QStringLiteral("Where (A.Obdobi           = '1.10.2014')")},
      {"period under its plain name", Choice(Field("Obdobi", "1.7.2014"), false),
       QStringLiteral("Where (A.Obdobi           = '1.7.2014')")},
      {"transport", Choice(Field("Transport", "T-0815"), false),
       QStringLiteral("Where (A.Transport        = 'T-0815')")},
      {"hand-over date", Choice(Field("Odesláno_dne", "15.10.2014"), false),
       QStringLiteral("Where (A.DatumPosledniMan = '15.10.2014')")},
      {"empty hand-over date", Choice(Field("Odesláno_dne", ""), false),
       QStringLiteral("Where (A.DatumPosledniMan IS NULL)")},
      {"other column with a transport", Choice(Field("Faktur", "12", "T-0815"), false),
       QStringLiteral("Where (A.Transport        = 'T-0815')")},
      {"other column, sum", Choice(Field("Celkem", "1520", "B 7"), false),
       QStringLiteral("Where (A.Transport        = 'B 7')")},
      {"other column without a transport", Choice(Field("Faktur", "12", ""), false), std::nullopt},
      {"button with a filtered period list", Choice(Field("Období", "1.10.2014"), true, "Faktur > 3", "Faktur < 9"),
       QStringLiteral(" Where (Faktur > 3)")},
      {"button ignores the hand-over filter", Choice(Field("Období", "1.10.2014"), true, "", "Faktur < 9"),
       QStringLiteral("Where (A.Obdobi           = '1.10.2014')")},
      {"double-click with a filtered hand-over list", Choice(Field("Transport", "T-0815"), false, "Faktur > 3", "Transport = 'X'"),
       QStringLiteral(" WHere (Transport = 'X')")},
      {"double-click ignores the period filter", Choice(Field("Transport", "T-0815"), false, "Faktur > 3", ""),
       QStringLiteral("Where (A.Transport        = 'T-0815')")},
      {"quote in a transport", Choice(Field("Transport", "O'Neil"), false),
       QStringLiteral("Where (A.Transport        = 'O''Neil')")},
      {"quote in a row's transport", Choice(Field("Faktur", "3", "a'b'"), false),
       QStringLiteral("Where (A.Transport        = 'a''b''')")},
      {"a value trying to widen the selection", Choice(Field("Období", "1.10.2014') OR ('1'='1"), false),
       QStringLiteral("Where (A.Obdobi           = '1.10.2014'') OR (''1''=''1')")},
      {"quote in a hand-over date", Choice(Field("Odesláno_dne", "1'"), false),
       QStringLiteral("Where (A.DatumPosledniMan = '1''')")},
  };
  // Comparing optionals keeps "no line" and an empty line apart. The title names the failing case.
  for (const SelectionCase& c : cases) EXPECT_EQ(SelectionLine(c.choice), c.expected) << c.title;
}

TEST(SelectionLine, AsksWithTheFieldNameAndText) {
  // The question is the field name and text joined by a space, followed by " ?".
  EXPECT_EQ(ConfirmationQuestion(Field("Období", "1.10.2014")), QStringLiteral("Exportovat data za Období 1.10.2014 ?"));
}

TEST(PutSelectionLines, ReplacesTheLineAfterEachMarkerAndKeepsTheCount) {
  const QStringList original = PreparationScript();
  QStringList script = original;
  // The return value counts the markers served, which is 2 for the built-in script.
  EXPECT_EQ(PutSelectionLines(script, QStringLiteral("Where (A.Transport        = 'T1')")), 2);
  ASSERT_EQ(script.size(), original.size());
  // The markers themselves stay in place at indices 12 and 127, so a later put can find them
  // again.
  EXPECT_EQ(script.at(12), kSelectionMarker);
  EXPECT_EQ(script.at(13), QStringLiteral("Where (A.Transport        = 'T1')"));
  EXPECT_EQ(script.at(127), kSelectionMarker);
  EXPECT_EQ(script.at(128), QStringLiteral("Where (A.Transport        = 'T1')"));

  // A second export replaces the same two lines again.
  PutSelectionLines(script, QStringLiteral("Where (A.DatumPosledniMan IS NULL)"));
  ASSERT_EQ(script.size(), original.size());
  // Comparing every line with the original shows that the second put overwrote indices 13 and 128
  // instead of inserting lines.
  for (int i = 0; i < script.size(); ++i) {
    if (i == 13 || i == 128)
      EXPECT_EQ(script.at(i), QStringLiteral("Where (A.DatumPosledniMan IS NULL)"));
    else
      EXPECT_EQ(script.at(i), original.at(i)) << "line " << i + 1;
  }
}

TEST(PutSelectionLines, HandlesMarkersAtTheEdges) {
  struct Case {
    QStringList script;
    QStringList expected;
    // The number of markers whose following line was replaced or appended.
    int served;
  };
  const QString m = kSelectionMarker;
  const QString s = QStringLiteral("S");
  // A marker followed by a marker serves once, because the replaced second marker is not scanned
  // again. A line that is not exactly kSelectionMarker is left alone. A marker on the last line
  // gets the selection line appended, so the list grows by one. Empty input serves nothing.
  const Case cases[] = {
      {{}, {}, 0},
      {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("a"), QStringLiteral("b")}, 0},
      {{m, QStringLiteral("old")}, {m, s}, 1},
      {{m, m, QStringLiteral("x")}, {m, s, QStringLiteral("x")}, 1},  // the replaced marker is a marker no more
      {{QStringLiteral(" ;;;***;;;"), QStringLiteral("x")}, {QStringLiteral(" ;;;***;;;"), QStringLiteral("x")}, 0},
      {{QStringLiteral("a"), m}, {QStringLiteral("a"), m, s}, 1},
  };
  for (const Case& c : cases) {
    QStringList script = c.script;
    // The input lines joined with '|' identify the failing case, since the cases have no titles.
    EXPECT_EQ(PutSelectionLines(script, s), c.served) << c.script.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(script, c.expected) << c.script.join(QLatin1Char('|')).toStdString();
  }
}

}  // namespace
}  // namespace hyd
