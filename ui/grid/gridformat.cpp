// Picture formats of floats.
#include "gridformat.h"

#include "foundation/regional.h"

#include <cmath>

namespace hyd {

// Only the first ";" section is used, and an empty one gives the general regional form. For
// example, "#,##0.00" with -1193.5 gives minInteger 1, grouping, and two decimals: digits
// "1193.50", whole "1193", then grouped "1 193" with a no-break space, fraction "50", result "-1
// 193" + separator + "50".
QString FormatFloat(const QString& format, double value) {
  QString picture = format.section(QLatin1Char(';'), 0, 0);
  if (picture.isEmpty()) return regional::FloatText(value);

  // Where the number's placeholders start and end; the rest is literal text.
  const auto isPlaceholder = [](QChar c) {
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
  };
  // The placeholders run from the first to the last of "#0,."; anything before or after them is
  // kept as prefix and suffix, even placeholder-like characters between them.
  qsizetype first = 0;
  while (first < picture.size() && !isPlaceholder(picture.at(first))) ++first;
  qsizetype last = picture.size();
  while (last > first && !isPlaceholder(picture.at(last - 1))) --last;
  const QString prefix = picture.left(first);
  const QString suffix = picture.mid(last);
  const QString number = picture.mid(first, last - first);
  // A picture without any placeholder is returned as it stands, without the value.
  if (number.isEmpty()) return picture;

  const qsizetype point = number.indexOf(QLatin1Char('.'));
  const QString integerPart = point < 0 ? number : number.left(point);
  const QString decimalPart = point < 0 ? QString() : number.mid(point + 1);
  const int minInteger = static_cast<int>(integerPart.count(QLatin1Char('0')));
  const bool grouped = integerPart.contains(QLatin1Char(','));
  const int minDecimals = static_cast<int>(decimalPart.count(QLatin1Char('0')));
  const int maxDecimals = minDecimals + static_cast<int>(decimalPart.count(QLatin1Char('#')));

  const double scale = std::pow(10.0, maxDecimals);
  const double rounded = std::round(std::fabs(value) * scale) / scale;
  // The sign is taken after rounding, so -0.004 under "0.00" gives "0,00" (or the regional
  // equivalent) without a minus.
  const bool negative = value < 0 && rounded != 0;

  QString digits = QString::number(rounded, 'f', maxDecimals);
  QString whole = digits;
  QString fraction;
  if (maxDecimals > 0) {
    whole = digits.section(QLatin1Char('.'), 0, 0);
    fraction = digits.section(QLatin1Char('.'), 1, 1);
    while (fraction.size() > minDecimals && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  }
  // A zero integer part is dropped so that "#" shows nothing; "0" placeholders pad it back. Under
  // "##########", 0 ends as an empty text.
  if (whole == QLatin1String("0")) whole.clear();
  while (whole.size() < minInteger) whole.prepend(QLatin1Char('0'));
  if (grouped) {
    // Separators go in from the right every three digits: "1234567" becomes "1 234 567".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QChar(0x00A0));
  }

  QString text = whole;
  if (!fraction.isEmpty()) text += regional::DecimalSeparator() + fraction;
  if (text.isEmpty()) return prefix.isEmpty() && suffix.isEmpty() ? QString() : prefix + suffix;
  // The minus goes in front of the prefix.
  return (negative ? QStringLiteral("-") : QString()) + prefix + text + suffix;
}

}  // namespace hyd
