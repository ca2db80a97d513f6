#include "regional.h"

#include "registry.h"

#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>

namespace hyd::regional {

namespace {

struct Formats {
  QString shortDate = QStringLiteral("d.M.yyyy");
  QString longTime = QStringLiteral("H:mm:ss");
  QChar decimal = QLatin1Char(',');
  QByteArray codePage = QByteArrayLiteral("windows-1250");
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

QString DateText(const QDate& date) { return date.isValid() ? date.toString(ShortDateFormat()) : QString(); }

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

}  // namespace hyd::regional
