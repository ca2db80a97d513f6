// Text helpers: ReplaceAll's single left-to-right pass, PadLeft's fill, and
// FoldAccents' table, 255-character cut and code-page round trip.
#include "foundation/texthelpers.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

TEST(ReplaceAll, Cases) {
  struct Case {
    QString text, from, to, expected;
  };
  const Case cases[] = {
      {"aa", "a", "aa", "aaaa"},             // inserted text is not searched again
      {"abcabc", "bc", "X", "aXaX"},
      {"ABC", "b", "x", "ABC"},              // case-sensitive
      {"", "a", "b", ""},
      {"text", "", "x", "text"},             // an empty pattern changes nothing
      {"[PC][PC]", "[PC]", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.expected) << c.text.toStdString();
}

TEST(PadLeft, Cases) {
  EXPECT_EQ(PadLeft("12", '0', 3), "012");
  EXPECT_EQ(PadLeft("1234", '0', 3), "1234");
  EXPECT_EQ(PadLeft("", ' ', 2), "  ");
  EXPECT_EQ(PadLeft("7", '0', 0), "7");
}

TEST(FoldAccents, CzechSentence) {
  EXPECT_EQ(FoldAccents(QStringLiteral("Příliš žluťoučký kůň")), QStringLiteral("Prilis zlutoucky kun"));
  EXPECT_EQ(FoldAccents(QStringLiteral("ĎÁBELSKÉ ÓDY Ť Ň Ů Ý Ř Š Ž Č Ě Í Ú")),
            QStringLiteral("DABELSKE ODY T N U Y R S Z C E I U"));
  EXPECT_EQ(FoldAccents(QStringLiteral("Ĺ ĺ Ľ ľ ŕ Ŕ")), QStringLiteral("L l L l r R"));
}

TEST(FoldAccents, OldCodePageTargets) {
  // Umlaut letters fold to their code page 852 bytes, read back through windows-1250.
  EXPECT_EQ(FoldAccents(QStringLiteral("Ä")), QStringLiteral("Ž"));
  EXPECT_EQ(FoldAccents(FoldAccents(QStringLiteral("Ä"))), QStringLiteral("Z"));  // not idempotent
  EXPECT_EQ(FoldAccents(QStringLiteral("ü")), QString(QChar(0x81)));
  EXPECT_EQ(FoldAccents(QStringLiteral("äôöÖÜ")), QStringLiteral("„“”™š"));
  EXPECT_EQ(FoldAccents(QStringLiteral("Ô")), QStringLiteral("U"));  // Ô folds to U, not O
  EXPECT_EQ(FoldAccents(QStringLiteral("a/b§")), QStringLiteral("a/b") + QChar(0x00AD));  // slash never applies
}

TEST(FoldAccents, CutsTo255Characters) {
  const QString input = QString(300, QChar(u'č'));
  const QString folded = FoldAccents(input);
  EXPECT_EQ(folded, QString(255, QLatin1Char('c')));
}

TEST(FoldAccents, CharactersOutsideTheCodePageAreLost) {
  const QString folded = FoldAccents(QStringLiteral("a€b漢"));  // € exists in windows-1250, 漢 does not
  EXPECT_EQ(folded.left(3), QStringLiteral("a€b"));
  EXPECT_NE(folded.right(1), QStringLiteral("漢"));
}

}  // namespace
}  // namespace hyd
