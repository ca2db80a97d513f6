#include "regional.h"

#include "registry.h"

#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <charconv>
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
  // The digits of QString::number, padded with "0", written without a string of their own.
  char digits[16];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  const int size = static_cast<int>(written.ptr - digits);
  char16_t padded[16];
  int length = 0;
  for (int i = size; i < width && length < 8; ++i) padded[length++] = u'0';
  for (int i = 0; i < size; ++i) padded[length++] = static_cast<char16_t>(digits[i]);
  text.append(reinterpret_cast<const QChar*>(padded), length);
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
std::atomic<quint64> g_generation{1};  // counts the reloads

// The formats as this thread last took them; taken again (under the lock)
// only after a reload, since an export asks for them for every field.
const Formats& Current() {
  struct Taken {
    quint64 generation = 0;
    Formats formats;
  };
  static thread_local Taken taken;
  const quint64 generation = g_generation.load(std::memory_order_acquire);
  if (taken.generation != generation) {
    QMutexLocker lock(&g_mutex);
    if (!g_loaded) {
      g_formats = ReadFormats();
      g_loaded = true;
    }
    taken.formats = g_formats;
    taken.generation = generation;
  }
  return taken.formats;
}

}  // namespace

void Reload() {
  QMutexLocker lock(&g_mutex);
  g_loaded = false;
  g_generation.fetch_add(1, std::memory_order_acq_rel);
}

QString ShortDateFormat() { return Current().shortDate; }
QString LongTimeFormat() { return Current().longTime; }
QChar DecimalSeparator() { return Current().decimal; }
QByteArray AnsiCodePage() { return Current().codePage; }

namespace {

// A date in the short date format, for DateText.
QString WrittenDate(const Formats& formats, const QDate& date) {
  // Years outside 1 to 9999 keep QDate's own writing.
  if (formats.shortDateParts.empty() || date.year() < 1 || date.year() > 9999) return date.toString(formats.shortDate);
  int year = 0;
  int month = 0;
  int day = 0;
  date.getDate(&year, &month, &day);
  QString text;
  text.reserve(12);
  for (const DatePart& part : formats.shortDateParts) {
    switch (part.kind) {
      case DatePart::Literal: text += part.literal; break;
      case DatePart::Day: AppendNumber(text, day, 1); break;
      case DatePart::Day2: AppendNumber(text, day, 2); break;
      case DatePart::Month: AppendNumber(text, month, 1); break;
      case DatePart::Month2: AppendNumber(text, month, 2); break;
      case DatePart::Year2: AppendNumber(text, year % 100, 2); break;
      case DatePart::Year4: AppendNumber(text, year, 4); break;
    }
  }
  return text;
}

}  // namespace

QString DateText(const QDate& date) {
  if (!date.isValid()) return {};
  // The few dates written last are kept with the formats they were written
  // in, as an export writes the same ones again and again.
  struct Written {
    qint64 day = 0;
    quint64 generation = 0;  // 0: none written
    QString text;
  };
  static thread_local Written written[4];
  static thread_local int next = 0;
  const quint64 generation = g_generation.load(std::memory_order_acquire);
  const qint64 day = date.toJulianDay();
  for (const Written& w : written)
    if (w.generation == generation && w.day == day) return w.text;
  QString text = WrittenDate(Current(), date);
  written[next] = {day, generation, text};
  next = (next + 1) % 4;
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

int Fixed2Chars(double value, char (&out)[kFixed2Size]) {
  // Most amounts are the double nearest to a whole number of cents. Below
  // 1e13 such a double lies far nearer than half a cent to it, so "%.2f"
  // writes exactly those cents: they are written from the whole number.
  if (std::abs(value) < 1e13) {
    const double cents = std::nearbyint(value * 100);
    if (cents / 100 == value && !(value == 0 && std::signbit(value))) {
      const long long whole = static_cast<long long>(std::abs(cents));
      char digits[24];
      const int size = static_cast<int>(std::to_chars(digits, digits + sizeof digits, whole).ptr - digits);
      int length = 0;
      if (cents < 0) out[length++] = '-';
      for (int i = 0; i < size - 2; ++i) out[length++] = digits[i];
      if (size <= 2) out[length++] = '0';
      out[length++] = '.';
      out[length++] = size >= 2 ? digits[size - 2] : '0';
      out[length++] = digits[size - 1];
      return length;
    }
  }
  // Otherwise to_chars rounds the exact binary value correctly, as asprintf
  // does; they differ only where the value lies exactly halfway between two
  // cents (an odd number of eighths: asprintf rounds away from zero, to_chars
  // to even), at -0, and for infinities and NaN. Those few go through
  // asprintf itself.
  const double eighths = value * 8;
  const bool halfway = std::abs(value) < 0x1p50 && eighths == std::floor(eighths) && std::fmod(eighths, 2.0) != 0;
  if (std::isfinite(value) && !halfway && !(value == 0 && std::signbit(value))) {
    const std::to_chars_result written = std::to_chars(out, out + kFixed2Size, value, std::chars_format::fixed, 2);
    if (written.ec == std::errc()) return static_cast<int>(written.ptr - out);
  }
  const QByteArray text = QString::asprintf("%.2f", value).toLatin1();
  const int size = static_cast<int>(std::min<qsizetype>(text.size(), kFixed2Size));
  std::copy_n(text.constData(), size, out);
  return size;
}

QString Fixed8_2(double value) {
  char digits[kFixed2Size];
  const int size = Fixed2Chars(value, digits);
  QString text(std::max(8 - size, 0), QLatin1Char(' '));
  text += QLatin1StringView(digits, size);
  text.replace(QLatin1Char('.'), DecimalSeparator());
  return text;
}

QByteArray ToAnsi(const QString& text) {
  QStringEncoder encoder(AnsiCodePage().constData());
  if (!encoder.isValid()) return text.toLatin1();
  return encoder.encode(text);
}

void AppendAnsi(QByteArray& bytes, QStringView text) {
  // The byte of each UTF-16 unit, per code page: -2 not asked yet, -1 none
  // (more than one byte, a surrogate, a character it cannot hold).
  static thread_local QByteArray tableFor;
  static thread_local std::vector<qint16> table;
  const QByteArray& codePage = Current().codePage;
  if (tableFor != codePage) {
    tableFor = codePage;
    table.assign(0x10000, -2);
  }
  const qsizetype start = bytes.size();
  // Room made ahead, doubling, and the bytes written in place: the array
  // grows in place (a large file's bytes are never copied to a new block,
  // which would hold them twice) and is not asked to grow for every record.
  if (bytes.capacity() < start + text.size()) bytes.reserve(std::max(start + text.size(), 2 * bytes.capacity()));
  bytes.resize(start + text.size());
  char* out = bytes.data() + start;
  const qint16* known = table.data();
  for (const QChar c : text) {
    if (known[c.unicode()] >= 0) {
      *out++ = static_cast<char>(known[c.unicode()]);
      continue;
    }
    qint16& entry = table[c.unicode()];
    if (entry == -2) {
      QStringEncoder encoder(codePage.constData(), QStringConverter::Flag::Stateless);
      if (!encoder.isValid()) {
        entry = c.unicode() < 0x100 ? qint16(c.unicode()) : qint16('?');  // as QString::toLatin1
      } else {
        const QByteArray one = encoder.encode(QStringView(&c, 1));
        entry = !c.isSurrogate() && !encoder.hasError() && one.size() == 1 ? qint16(quint8(one.at(0))) : qint16(-1);
      }
    }
    if (entry < 0) {
      bytes.truncate(start);
      bytes += ToAnsi(text.toString());
      return;
    }
    *out++ = static_cast<char>(entry);
  }
}

QString FromAnsi(const QByteArray& bytes) {
  QStringDecoder decoder(AnsiCodePage().constData());
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}

bool AnsiHolds(char32_t codePoint) {
  if (codePoint < 0x80) return true;
  const QByteArray& codePage = Current().codePage;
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
