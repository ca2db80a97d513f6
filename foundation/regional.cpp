#include "regional.h"

#include "registry.h"

#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>
#include <vector>

namespace hyd::regional {

namespace {

// A short date format made of day, month and year numbers and separators
// ("d.M.yyyy", "dd/MM/yy"), taken apart once so that dates are written without
// parsing the format again; other formats are written by QDate::toString.
struct DatePart {
  enum Kind { Literal, Day, Day2, Month, Month2, Year2, Year4 } kind;
  QString literal;
};

bool SplitDateFormat(const QString& format, std::vector<DatePart>& parts) {
  parts.clear();
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format.at(i);
    qsizetype run = 1;
    while (i + run < format.size() && format.at(i + run) == c) ++run;
    if (c == QLatin1Char('d') || c == QLatin1Char('M')) {
      if (run > 2) return false;
      const bool day = c == QLatin1Char('d');
      parts.push_back({run == 1 ? (day ? DatePart::Day : DatePart::Month) : (day ? DatePart::Day2 : DatePart::Month2), {}});
    } else if (c == QLatin1Char('y')) {
      if (run != 2 && run != 4) return false;
      parts.push_back({run == 2 ? DatePart::Year2 : DatePart::Year4, {}});
    } else if (c.isLetter() || c == QLatin1Char('\'') ) {
      return false;
    } else {
      parts.push_back({DatePart::Literal, QString(run, c)});
    }
    i += run;
  }
  return true;
}

void AppendNumber(QString& text, int value, int width) {
  const QString digits = QString::number(value);
  for (qsizetype i = digits.size(); i < width; ++i) text += QLatin1Char('0');
  text += digits;
}

struct Formats {
  QString shortDate = QStringLiteral("d.M.yyyy");
  QString longTime = QStringLiteral("H:mm:ss");
  QChar decimal = QLatin1Char(',');
  QByteArray codePage = QByteArrayLiteral("windows-1250");
  std::vector<DatePart> shortDateParts;  // empty when the format is written by QDate::toString
};

const QString kKeyPath = QStringLiteral("Control Panel\\International");

Formats ReadFormats() {
  Formats formats;
  try {
    RegistryKey key(kKeyPath);
    formats.shortDate = key.ReadString(QStringLiteral("sShortDate"), formats.shortDate);
    formats.longTime = key.ReadString(QStringLiteral("sTimeFormat"), formats.longTime);
    const QString decimal = key.ReadString(QStringLiteral("sDecimal"), QString(formats.decimal));
    if (!decimal.isEmpty()) formats.decimal = decimal.at(0);
    const QString codePage = key.ReadString(QStringLiteral("ACP"), QString::fromLatin1(formats.codePage));
    // Windows stores the code page as a number ("1250").
    bool numeric = false;
    const int number = codePage.toInt(&numeric);
    formats.codePage = numeric ? QByteArray("windows-") + QByteArray::number(number) : codePage.toLatin1();
  } catch (...) {
    // An unreadable settings store leaves the defaults.
  }
  if (!SplitDateFormat(formats.shortDate, formats.shortDateParts)) formats.shortDateParts.clear();
  return formats;
}

QMutex g_mutex;
bool g_loaded = false;
Formats g_formats;

const Formats& Current() {
  QMutexLocker lock(&g_mutex);
  if (!g_loaded) {
    g_formats = ReadFormats();
    g_loaded = true;
  }
  return g_formats;
}

}  // namespace

void Reload() {
  QMutexLocker lock(&g_mutex);
  g_loaded = false;
}

QString ShortDateFormat() { return Current().shortDate; }
QString LongTimeFormat() { return Current().longTime; }
QChar DecimalSeparator() { return Current().decimal; }
QByteArray AnsiCodePage() { return Current().codePage; }

QString DateText(const QDate& date) {
  if (!date.isValid()) return {};
  const Formats& formats = Current();
  // Years outside 1 to 9999 keep QDate's own writing.
  if (formats.shortDateParts.empty() || date.year() < 1 || date.year() > 9999) return date.toString(formats.shortDate);
  QString text;
  text.reserve(12);
  for (const DatePart& part : formats.shortDateParts) {
    switch (part.kind) {
      case DatePart::Literal: text += part.literal; break;
      case DatePart::Day: AppendNumber(text, date.day(), 1); break;
      case DatePart::Day2: AppendNumber(text, date.day(), 2); break;
      case DatePart::Month: AppendNumber(text, date.month(), 1); break;
      case DatePart::Month2: AppendNumber(text, date.month(), 2); break;
      case DatePart::Year2: AppendNumber(text, date.year() % 100, 2); break;
      case DatePart::Year4: AppendNumber(text, date.year(), 4); break;
    }
  }
  return text;
}

QString TimeText(const QTime& time) { return time.isValid() ? time.toString(LongTimeFormat()) : QString(); }

QString DateTimeText(const QDateTime& dateTime) {
  if (!dateTime.isValid()) return {};
  return DateText(dateTime.date()) + QLatin1Char(' ') + TimeText(dateTime.time());
}

QDate ParseShortDate(const QString& text) {
  const QString trimmed = text.trimmed();
  QDate date = QDate::fromString(trimmed, ShortDateFormat());
  if (!date.isValid()) {
    // Leading zeros in day and month are accepted as well ("01.10.2014").
    QString padded = ShortDateFormat();
    padded.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
    padded.replace(QLatin1String("d"), QLatin1String("dd")).replace(QLatin1String("M"), QLatin1String("MM"));
    date = QDate::fromString(trimmed, padded);
  }
  // A year outside 1 to 9999 ("1.1.-4000") is no date anyone writes.
  if (date.isValid() && (date.year() < 1 || date.year() > 9999)) return {};
  return date;
}

QString FloatText(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (value == 0.0) return QStringLiteral("0");
  QString text = QString::number(value, 'g', 15);
  const qsizetype e = text.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    // "1.5e+20" -> "1,5E20", "1e-07" -> "1E-7"
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    if (exponent.startsWith(QLatin1Char('+')) || negative) exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
    text = mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
  }
  text.replace(QLatin1Char('.'), DecimalSeparator());
  return text;
}

QString Fixed8_2(double value) {
  QString text = QString::asprintf("%8.2f", value);
  text.replace(QLatin1Char('.'), DecimalSeparator());
  return text;
}

QByteArray ToAnsi(const QString& text) {
  QStringEncoder encoder(AnsiCodePage().constData());
  if (!encoder.isValid()) return text.toLatin1();
  return encoder.encode(text);
}

QString FromAnsi(const QByteArray& bytes) {
  QStringDecoder decoder(AnsiCodePage().constData());
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}

bool AnsiHolds(char32_t codePoint) {
  if (codePoint < 0x80) return true;
  const QByteArray codePage = AnsiCodePage();
  auto encodes = [&codePage](char32_t c) {
    // An encoder keeps its first error for good: one per question.
    QStringEncoder encoder(codePage.constData(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) return c < 0x100;
    const QByteArray bytes = encoder.encode(QString::fromUcs4(&c, 1));
    return !encoder.hasError() && !bytes.isEmpty();
  };
  if (codePoint > 0xFFFF) return encodes(codePoint);
  // The answers for the basic plane, per code page: 0 not asked yet, 1 yes, 2 no.
  static thread_local QByteArray knownFor;
  static thread_local std::vector<quint8> known;
  if (knownFor != codePage) {
    knownFor = codePage;
    known.assign(0x10000, 0);
  }
  quint8& answer = known[codePoint];
  if (answer == 0) answer = (QChar::isSurrogate(codePoint) || !encodes(codePoint)) ? 2 : 1;
  return answer == 1;
}

}  // namespace hyd::regional
