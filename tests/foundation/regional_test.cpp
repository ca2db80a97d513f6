// Regional formats: Czech defaults, overrides from the settings store, the old
// toolkit's general float text and "%8.2f" with the regional separator.
#include "foundation/regional.h"
#include "foundation/registry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hyd {
namespace {

class RegionalTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RegistryKey key(QStringLiteral("Control Panel\\International"));
    for (const char* name : {"sShortDate", "sTimeFormat", "sDecimal", "ACP"}) key.DeleteValue(QString::fromLatin1(name));
    key.Flush();
    regional::Reload();
  }
};

TEST_F(RegionalTest, CzechDefaults) {
  EXPECT_EQ(regional::ShortDateFormat(), "d.M.yyyy");
  EXPECT_EQ(regional::LongTimeFormat(), "H:mm:ss");
  EXPECT_EQ(regional::DecimalSeparator(), QLatin1Char(','));
  EXPECT_EQ(regional::AnsiCodePage(), "windows-1250");
  EXPECT_EQ(regional::DateText(QDate(2014, 10, 1)), "1.10.2014");
  EXPECT_EQ(regional::TimeText(QTime(7, 5, 9)), "7:05:09");
  EXPECT_EQ(regional::DateTimeText(QDateTime(QDate(2026, 1, 31), QTime(23, 59, 0))), "31.1.2026 23:59:00");
  EXPECT_EQ(regional::DateText(QDate()), "");
}

TEST_F(RegionalTest, FloatTextGeneralFormat) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {0.0, "0"},          {1.0, "1"},          {-2.5, "-2,5"},       {1234.5, "1234,5"},
      {0.1, "0,1"},        {1.0 / 3.0, "0,333333333333333"},         {123456789012345.0, "123456789012345"},
      {1e20, "1E20"},      {1.5e-7, "1,5E-7"},  {100.10, "100,1"},    {-0.01, "-0,01"},
  };
  for (const Case& c : cases) EXPECT_EQ(regional::FloatText(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST_F(RegionalTest, Fixed8_2) {
  EXPECT_EQ(regional::Fixed8_2(1234.5), " 1234,50");
  EXPECT_EQ(regional::Fixed8_2(-0.004), "   -0,00");
  EXPECT_EQ(regional::Fixed8_2(12345678.125), "12345678,13");
  EXPECT_EQ(regional::Fixed8_2(0), "    0,00");
}

TEST_F(RegionalTest, ParseShortDate) {
  EXPECT_EQ(regional::ParseShortDate("1.10.2014"), QDate(2014, 10, 1));
  EXPECT_EQ(regional::ParseShortDate(" 01.02.2015 "), QDate(2015, 2, 1));
  EXPECT_FALSE(regional::ParseShortDate("2014-10-01").isValid());
  EXPECT_FALSE(regional::ParseShortDate("31.2.2014").isValid());
  EXPECT_FALSE(regional::ParseShortDate("").isValid());
  // Years outside 1 to 9999 are no dates.
  EXPECT_FALSE(regional::ParseShortDate("1.1.-4000").isValid());
  EXPECT_FALSE(regional::ParseShortDate("1.1.10000").isValid());
  EXPECT_EQ(regional::ParseShortDate("31.12.9999"), QDate(9999, 12, 31));
}

TEST_F(RegionalTest, OverridesFromTheSettingsStore) {
  {
    RegistryKey key(QStringLiteral("Control Panel\\International"));
    key.WriteString(QStringLiteral("sShortDate"), QStringLiteral("yyyy-MM-dd"));
    key.WriteString(QStringLiteral("sDecimal"), QStringLiteral("."));
    key.WriteString(QStringLiteral("ACP"), QStringLiteral("1252"));
    key.Flush();
  }
  regional::Reload();
  EXPECT_EQ(regional::DateText(QDate(2014, 10, 1)), "2014-10-01");
  EXPECT_EQ(regional::FloatText(2.5), "2.5");
  EXPECT_EQ(regional::Fixed8_2(2.5), "    2.50");
  EXPECT_EQ(regional::AnsiCodePage(), "windows-1252");
  EXPECT_EQ(regional::ToAnsi(QStringLiteral("é")), QByteArray("\xE9"));
}

TEST_F(RegionalTest, AnsiRoundTrip) {
  const QByteArray bytes = regional::ToAnsi(QStringLiteral("Žluťoučký kůň"));
  EXPECT_EQ(bytes, QByteArray("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"));
  EXPECT_EQ(regional::FromAnsi(bytes), QStringLiteral("Žluťoučký kůň"));
}

}  // namespace
}  // namespace hyd
