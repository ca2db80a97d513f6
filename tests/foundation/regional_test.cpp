// Regional formats: Czech defaults, overrides from the settings store, the old
// toolkit's general float text and "%8.2f" with the regional separator; the
// fast "%.2f" writes what QString::asprintf writes for every kind of double,
// and text appended in the code page is what ToAnsi gives, in every code page.
#include "foundation/regional.h"
#include "foundation/registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace hyd {
namespace {

// TearDown deletes all four overrides and reloads, so every test starts from the defaults. Without
// it the sDecimal and ACP values written by later tests would carry over.
class RegionalTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RegistryKey key(QStringLiteral("Control Panel\\International"));
    for (const char* name : {"sShortDate", "sTimeFormat", "sDecimal", "ACP"}) key.DeleteValue(QString::fromLatin1(name));
    key.Flush();
    // Reload comes after Flush so the regional values are read again from the now emptied key.
    regional::Reload();
  }
};

// With no overrides, day, month and hour have no leading zeros. An invalid QDate gives empty text.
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

// The general form keeps up to 15 significant digits, so 1/3 gives fifteen threes. Exponents use a
// capital E with no plus sign or leading zeros ("1E20", "1,5E-7"), and trailing zeros are dropped
// ("100,1").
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

// Width 8 is only a minimum: 12345678.125 gives 11 characters. A negative value that rounds to
// zero keeps its sign, as in "   -0,00".
TEST_F(RegionalTest, Fixed8_2) {
  EXPECT_EQ(regional::Fixed8_2(1234.5), " 1234,50");
  EXPECT_EQ(regional::Fixed8_2(-0.004), "   -0,00");
  EXPECT_EQ(regional::Fixed8_2(12345678.125), "12345678,13");
  EXPECT_EQ(regional::Fixed8_2(0), "    0,00");
}

// Fixed2Chars must match "%.2f" from asprintf byte for byte. The buffer of kFixed2Size must
// therefore hold the longest result, which is that of the largest double.
TEST_F(RegionalTest, Fixed2CharsWritesWhatAsprintfWrites) {
  auto check = [](double value) {
    char out[regional::kFixed2Size];
    const int size = regional::Fixed2Chars(value, out);
    const QString expected = QString::asprintf("%.2f", value);
    ASSERT_EQ(QString::fromLatin1(out, size), expected) << "value " << value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The edges cover halfway ties such as 0.125 and 0.375, and decimals like 2.675 stored slightly
  // below their half. They also cover the range near 2^50, where the cents run out of precision,
  // plus subnormals, signed zeros, infinities and NaNs.
  const double edges[] = {
      0.0, -0.0, 0.005, -0.005, 0.004, -0.004, 0.001, -0.001, 0.125, -0.125, 0.375, 2.675, 1.005, 1.015,
      12345678.125, -12345678.125, 0.1 + 0.2, 1234567.891, 99.995, -99.995, 1e13 - 0.01, 1e13, 1e13 + 0.125,
      0x1p50 - 0.125, 0x1p50 + 0.25, 1e15 + 0.125, 1e300, -1e300, 5e-324, -5e-324, std::numeric_limits<double>::max(),
      inf, -inf, std::nan(""), -std::nan(""),
  };
  for (const double value : edges) check(value);
  // Amounts as a walk meets them (whole cents, sums of them, shares of
  // them) and doubles of every bit pattern.
  std::mt19937_64 random(20141001);
  std::uniform_int_distribution<long long> cents(-10000000000LL, 10000000000LL);
  std::uniform_int_distribution<quint64> bits;
  for (int i = 0; i < 100000; ++i) {
    // The amount is a whole number of cents, between -100000000 and 100000000.
    const double amount = static_cast<double>(cents(random)) / 100;
    check(amount);
    check(amount + 0.005);
    check(amount * 1.15);
    check(amount / 8);
    const quint64 pattern = bits(random);
    double any = 0;
    // Copying random bits into a double reaches NaN payloads, subnormals and extreme exponents
    // that no arithmetic walk would produce.
    std::memcpy(&any, &pattern, sizeof any);
    check(any);
  }
}

// The texts include ones the code page cannot hold: emoji beyond the basic plane, a lone surrogate
// and CJK. AppendAnsi must replace them just as ToAnsi does.
TEST_F(RegionalTest, AppendAnsiGivesWhatToAnsiGives) {
  const QString texts[] = {
      QString(), QStringLiteral("R;123.45;0.00;Vodné;V"), QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy"),
      QStringLiteral("ñ ø ß € – “quoted”"), QString::fromUtf8("emoji \xF0\x9F\x98\x80 and a CJK \xE4\xB8\xAD"),
      QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" surrogate"), QStringLiteral("\r\n\t\x01 controls"),
  };
  // The ACP setting; "" the default (windows-1250).
  const char* const codePages[] = {"", "1252", "UTF-8", "no such code page"};
  // For each code page, ACP is written or deleted, flushed, and then Reload picks it up. The code
  // pages include an unknown name.
  for (const char* codePage : codePages) {
    {
      RegistryKey key(QStringLiteral("Control Panel\\International"));
      if (*codePage)
        key.WriteString(QStringLiteral("ACP"), QString::fromLatin1(codePage));
      else
        key.DeleteValue(QStringLiteral("ACP"));
      key.Flush();
    }
    regional::Reload();
    // One array for all, as an export's bytes grow record by record.
    QByteArray appended("start;");
    QByteArray expected("start;");
    // The array is compared after every append, so the first difference is reported with its code
    // page and text.
    for (int round = 0; round < 3; ++round) {
      for (const QString& text : texts) {
        regional::AppendAnsi(appended, text);
        expected += regional::ToAnsi(text);
        ASSERT_EQ(appended, expected) << codePage << ": " << text.toStdString();
      }
    }
  }
}

// Surrounding spaces are trimmed and leading zeros accepted. The ISO form and an impossible day
// such as 31.2 give an invalid date.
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

// After Reload all three overrides apply: "1252" becomes "windows-1252", where é is the single
// byte 0xE9.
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

// Czech letters map to their windows-1250 bytes, and FromAnsi turns those bytes back into the same
// text.
TEST_F(RegionalTest, AnsiRoundTrip) {
  const QByteArray bytes = regional::ToAnsi(QStringLiteral("Žluťoučký kůň"));
  EXPECT_EQ(bytes, QByteArray("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"));
  EXPECT_EQ(regional::FromAnsi(bytes), QStringLiteral("Žluťoučký kůň"));
}

}  // namespace
}  // namespace hyd
