// "The system's" regional formats: short date, long time, decimal separator and
// ANSI code page. Czech defaults, overridable in the settings store under the
// key "Control Panel\International" (values sShortDate, sTimeFormat, sDecimal, ACP),
// the place Windows keeps them. Also the two number formats the old toolkit
// produced: the general display text of a float and "%8.2f".
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace hyd::regional {

QString ShortDateFormat();   // "d.M.yyyy"
QString LongTimeFormat();    // "H:mm:ss"
QChar DecimalSeparator();    // ','
QByteArray AnsiCodePage();   // "windows-1250"

// Re-reads the overrides from the settings store (after tests or settings change them).
void Reload();

QString DateText(const QDate& date);             // short date format
QString TimeText(const QTime& time);             // long time format
QString DateTimeText(const QDateTime& dateTime); // short date + " " + long time

// A date written in the short date format; an invalid QDate when the text is
// not one or its year lies outside 1 to 9999.
QDate ParseShortDate(const QString& text);

// The old toolkit's general float format: up to 15 significant digits, no
// trailing zeros, the regional decimal separator; exponent form for very large
// or very small magnitudes.
QString FloatText(double value);

// printf "%8.2f" with the regional decimal separator.
QString Fixed8_2(double value);

// The characters QString::asprintf("%.2f") writes for `value` (a point as
// decimal separator, a tie rounded away from zero, -0 as "0.00"), into `out`;
// their number is returned. Far cheaper than asprintf, for the many amounts
// of an export.
inline constexpr int kFixed2Size = 320;  // room for the largest double
int Fixed2Chars(double value, char (&out)[kFixed2Size]);

// Conversion to and from the ANSI code page (unmappable characters become "?").
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);

// Appends ToAnsi(text) to `bytes`, a character at a time through a table of
// the code page's single bytes (made as characters come up); a text with a
// character the table cannot give goes through ToAnsi whole.
void AppendAnsi(QByteArray& bytes, QStringView text);

// Whether the ANSI code page has a character for `codePoint` (a lone surrogate
// has none).
bool AnsiHolds(char32_t codePoint);

}  // namespace hyd::regional
