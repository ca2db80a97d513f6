// The line functions "PERIOD(" and "NOANSI(" and MarkFoldedLetters: the worked
// examples, arguments that are no dates, functions without ")", and inputs that
// would make a naive replacement loop forever.
#include "optionsfixture.h"

#include "html/linefunctions.h"

namespace hyd::test {
namespace {

struct LineCase {
  const char* line;
  const char* expected;
};

const LineCase kPeriodCases[] = {
    {"PERIOD(15.11.2026)", "2026.11"},
    {"x PERIOD(1.2.2026) y", "x 2026.02 y"},
    {"period(15.11.2026 10:30:00)", "2026.11"},
    {"PERIOD( 3.4.2025 )", "2025.04"},
    {"PERIOD(abc)x", "x"},
    {"PERIOD()", ""},
    {"PERIOD(31.2.2026)", ""},
    {"PERIOD(1.1.2026) PERIOD(2.2.2026)", "2026.01 2026.02"},
    // An argument that is still a token waits for a later call.
    {"PERIOD(<DATUM>) PERIOD(1.1.2026)", "PERIOD(<DATUM>) PERIOD(1.1.2026)"},
    // Without ")" the argument runs to the end of the line.
    {"a PERIOD(15.11.2026", "a 2026.11"},
    {"a PERIOD(", "a "},
    {"PERIOD(PERIOD(1.1.2026))", ")"},
    {"no function", "no function"},
};

TEST(ReplacePeriods, TurnsDatesIntoPeriods) {
  for (const LineCase& c : kPeriodCases) {
    SCOPED_TRACE(c.line);
    QString line = QString::fromUtf8(c.line);
    ReplacePeriods(line);
    EXPECT_EQ(line, QString::fromUtf8(c.expected));
  }
}

const LineCase kNoAnsiCases[] = {
    {"NOANSI(Žluťoučký)", "Z~lut~ouc~ky~"},
    {"'noansi(Účet č. 5)'", "'U~c~et c~. 5'"},
    {"NOANSI(plain)", "plain"},
    {"NOANSI(bez konce", "bez konce"},
    {"NOANSI(a)NOANSI(á)", "aa~"},
    {"NOANSI(NOANSI(x))", "NOANSI(x)"},
    {"NOANSI(PERIOD(1.5.2026))", "2026.05"},
};

TEST(ReplaceNoAnsi, MarksFoldedLettersAndRunsPeriodsFirst) {
  for (const LineCase& c : kNoAnsiCases) {
    SCOPED_TRACE(c.line);
    QString line = QString::fromUtf8(c.line);
    ReplaceNoAnsi(line);
    EXPECT_EQ(line, QString::fromUtf8(c.expected));
  }
}

const LineCase kMarkCases[] = {
    {"Žluťoučký kůň", "Z~lut~ouc~ky~ ku~n~"},
    {"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "A~C~D~E~E~I~N~O~R~S~T~U~U~Y~Z~"},
    {"plain text", "plain text"},
    {"", ""},
};

TEST(MarkFoldedLetters, EachFoldedLetterGetsATilde) {
  for (const LineCase& c : kMarkCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(MarkFoldedLetters(QString::fromUtf8(c.line)), QString::fromUtf8(c.expected));
  }
}

TEST(MarkFoldedLetters, WorksOnTheFirst255CharactersOnly) {
  const QString text = QString(254, QLatin1Char('a')) + QStringLiteral("ččč");
  const QString marked = MarkFoldedLetters(text);
  EXPECT_EQ(marked, QString(254, QLatin1Char('a')) + QStringLiteral("c~čč"));
}

// A long line full of calls is rewritten whole, each call once (the line is
// built in one pass, not rewritten at every call).
TEST(LineFunctions, ALongLineOfCallsIsReplacedWhole) {
  QString periods;
  QString periodsExpected;
  QString noAnsi;
  QString noAnsiExpected;
  for (int i = 0; i < 20000; ++i) {
    periods += QStringLiteral("Period(1.10.2014)-");
    periodsExpected += QStringLiteral("2014.10-");
    noAnsi += QStringLiteral("NOANSI(Žluť) ");
    noAnsiExpected += QStringLiteral("Z~lut~ ");
  }
  ReplacePeriods(periods);
  EXPECT_EQ(periods, periodsExpected);
  ReplaceNoAnsi(noAnsi);
  EXPECT_EQ(noAnsi, noAnsiExpected);
}

}  // namespace
}  // namespace hyd::test
