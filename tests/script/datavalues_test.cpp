// Markers of typed and data values. Plan: a value comes back whole through
// Plain, whatever it holds (also text that looks like a marker); as SQL it is
// quoted for the place it stands in (one table: literals of both quotes, across
// lines, comments, outside quotes with numbers and other text); as shell text
// likewise (one table: outside quotes, in '…' and in "…", after a backslash);
// MarkLiterals turns the literals of a line built outside the engine into values.
#include "script/datavalues.h"

#include "foundation/errors.h"
#include "testsupport.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using Source = DataValues::Source;

TEST(DataValues, PlainGivesEveryValueBackWhole) {
  DataValues values;
  const QString a = values.Mark(QStringLiteral("HTMLTITLE:x; <DNES> [A] 'q' \"d\""), Source::Typed, QStringLiteral("A"));
  const QString b = values.Mark(QStringLiteral("druhá"), Source::Data, QStringLiteral("NAZEV"));
  EXPECT_EQ(values.Mark(QStringLiteral("druhá"), Source::Data, QStringLiteral("NAZEV")), b);  // the same value, the same marker
  // A marker holds nothing that a pass of the engine reads.
  for (const QChar c : a + b) EXPECT_FALSE(c.isLetterOrNumber() || c.isSpace() || c.isPunct() || c.isSymbol());
  EXPECT_EQ(values.Plain(QStringLiteral("x ") + a + QStringLiteral(" y ") + b),
            QStringLiteral("x HTMLTITLE:x; <DNES> [A] 'q' \"d\" y druhá"));
  // A value cannot carry a marker of its own: its marker characters are dropped.
  const QString forged = values.Mark(a.left(2) + QStringLiteral("z") + a.right(1), Source::Data);
  EXPECT_EQ(values.Plain(forged), QStringLiteral("z"));
  // A broken marker (cut in the middle) disappears.
  EXPECT_EQ(values.Plain(QStringLiteral("x") + a.left(2)), QStringLiteral("x"));
}

TEST(DataValues, SqlQuotesEachValueForWhereItStands) {
  struct Case {
    const char* what;
    QStringList lines;  // "{T}" stands for the typed value, "{D}" for the value from the data
    const char* typed;
    const char* data;
    QStringList expected;  // empty: refused
  };
  const Case cases[] = {
      {"single quotes", {"WHERE A = '{T}' AND B = '{D}'"}, "x' OR 1=1 --", "O'Brien",
       {"WHERE A = 'x'' OR 1=1 --' AND B = 'O''Brien'"}},
      {"double quotes", {"WHERE A = \"{T}\""}, "a\"b'c", "", {"WHERE A = \"a\"\"b'c\""}},
      {"a literal over two lines", {"WHERE A = 'x", "{T}'"}, "it's", "", {"WHERE A = 'x", "it''s'"}},
      {"after a doubled quote", {"WHERE A = 'it''s {T}'"}, "o'n", "", {"WHERE A = 'it''s o''n'"}},
      {"a quote of the other kind inside", {"WHERE A = \"it's {T}\""}, "a'b", "", {"WHERE A = \"it's a'b\""}},
      {"a typed number outside quotes", {"WHERE N = {T}"}, "42", "", {"WHERE N = 42"}},
      {"a typed decimal", {"WHERE N = {T}"}, "3.50 ", "", {"WHERE N = 3.50"}},
      {"a negative number keeps a minus before it", {"WHERE N -{T}"}, "-5", "", {"WHERE N -(-5)"}},
      {"an empty typed value", {"WHERE N = {T}"}, "", "", {"WHERE N = "}},
      {"typed text outside quotes", {"WHERE N = {T}"}, "1 OR 1=1", "", {}},
      {"typed text after a closed literal", {"WHERE A = 'x' OR N = {T}"}, "'y'", "", {}},
      {"a data value outside quotes stands as it is", {"SELECT * FROM {D}"}, "", "T_2014", {"SELECT * FROM T_2014"}},
      {"a line comment", {"SELECT 1 -- {D}", "FROM X"}, "", "a\nDROP TABLE X", {"SELECT 1 -- a DROP TABLE X", "FROM X"}},
      {"a block comment", {"SELECT /* {D} */ 1"}, "", "*/ DROP TABLE X /*", {"SELECT /* * / DROP TABLE X /* */ 1"}},
      {"quotes in a comment open no literal", {"-- it's", "WHERE A = '{T}'"}, "o'n", "", {"-- it's", "WHERE A = 'o''n'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataValues values;
    const QString typed = values.Mark(QString::fromUtf8(c.typed), Source::Typed, QStringLiteral("P"));
    const QString data = values.Mark(QString::fromUtf8(c.data), Source::Data, QStringLiteral("F"));
    QStringList lines;
    for (const QString& line : c.lines)
      lines.append(QString(line).replace(QStringLiteral("{T}"), typed).replace(QStringLiteral("{D}"), data));
    if (c.expected.isEmpty()) {
      try {
        values.ExpandSql(lines);
        ADD_FAILURE() << "not refused: " << lines.join('\n').toStdString();
      } catch (const ScriptError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("parameter P"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("outside quotes"))) << e.Message().toStdString();
      }
      continue;
    }
    values.ExpandSql(lines);
    EXPECT_EQ(lines, c.expected);
  }
}

// What /bin/sh makes of a command: its output.
QString ShellOutput(const QString& command) {
  QProcess sh;
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
  sh.waitForFinished();
  return QString::fromUtf8(sh.readAllStandardOutput());
}

TEST(DataValues, ShellQuotesEachValueForWhereItStands) {
  const char* const attacks[] = {"$(echo pwned)", "`echo pwned`", "; echo pwned", "| echo pwned", "it's \"q\" \\ $HOME",
                                 ""};
  struct Case {
    const char* what;
    const char* command;  // V stands for the value
  };
  const Case cases[] = {
      {"outside quotes", "printf '%s|' V"},
      {"in single quotes", "printf '%s|' 'V'"},
      {"in double quotes", "printf '%s|' \"V\""},
      {"inside a word", "printf '%s|' xVx"},
      {"after a backslash", "printf '%s|' \\V"},
  };
  for (const char* attack : attacks) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ": " + attack);
      DataValues values;
      const QString value = QString::fromUtf8(attack);
      const QString command = values.ExpandShell(
          QString::fromUtf8(c.command).replace(QLatin1Char('V'), values.Mark(value, Source::Data)));
      const QString expected = QString::fromUtf8(c.command).contains(QStringLiteral("xVx")) ? QLatin1Char('x') + value + QStringLiteral("x|")
                                                                                           : value + QLatin1Char('|');
      EXPECT_EQ(ShellOutput(command), expected) << command.toStdString();
    }
  }
}

TEST(DataValues, LiteralsOfALineBuiltOutsideTheEngineBecomeValues) {
  DataValues values;
  const QString line =
      values.MarkLiterals(QStringLiteral("Where (A.Transport = '1 HTMLTITLE:x'' OR 1=1 --' AND B IN ('a;b', '<X>'))"));
  EXPECT_FALSE(line.contains(QStringLiteral("HTMLTITLE")));
  EXPECT_FALSE(line.contains(QLatin1Char(';')));
  EXPECT_EQ(values.ExpandSql(line), QStringLiteral("Where (A.Transport = '1 HTMLTITLE:x'' OR 1=1 --' AND B IN ('a;b', '<X>'))"));
  EXPECT_EQ(values.MarkLiterals(QStringLiteral("A = 'open")), QStringLiteral("A = 'open"));
}

}  // namespace
}  // namespace hyd
