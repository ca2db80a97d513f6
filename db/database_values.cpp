// Stored values of the database layer: type mapping, conversions, display
// texts and sort order (see database_values.h).
#include "database_values.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/texts.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>

namespace hyd::db {

namespace {

// Serial 0 falls on this day, and it also serves as the date part when a value holds only a time
// of day.
const QDate kSerialBase(1899, 12, 30);  // day 0 of the old toolkit's date serials

// Bool counts as a number here, so booleans are stored, compared and converted as 0 and 1 wherever
// a caller tests IsNumber.
bool IsNumber(const QVariant& v) {
  const int id = v.typeId();
  return id == QMetaType::LongLong || id == QMetaType::Double || id == QMetaType::Int || id == QMetaType::Bool ||
         id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::Float;
}

bool IsText(const QVariant& v) { return v.typeId() == QMetaType::QString; }
bool IsBytes(const QVariant& v) { return v.typeId() == QMetaType::QByteArray; }

// Doubles go through the regional formatter so their decimal separator matches the user's
// settings, and byte arrays are read as UTF-8; everything else uses QVariant's own conversion.
QString RawText(const QVariant& raw) {
  if (raw.typeId() == QMetaType::Double) return regional::FloatText(raw.toDouble());
  if (IsBytes(raw)) return QString::fromUtf8(raw.toByteArray());
  return raw.toString();
}

// Reads a number written with the regional decimal separator or a point.
bool ParseNumber(const QString& text, double& value) {
  QString t = text.trimmed();
  if (t.isEmpty()) return false;
  // With a comma as the regional separator, "3,5" becomes "3.5" and reads as 3.5, while "3.5" is
  // accepted unchanged.
  t.replace(regional::DecimalSeparator(), QLatin1Char('.'));
  bool ok = false;
  value = t.toDouble(&ok);
  return ok;
}

// Digits of `text` at [from, from + count); -1 when one is not a digit.
int Digits(QStringView text, int from, int count) {
  // Digits does no bounds checking of its own, so callers must check the text length before
  // calling it.
  int value = 0;
  for (int i = from; i < from + count; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// "YYYY-MM-DD" at the start of `text`, as dates are stored; invalid otherwise.
QDate IsoDatePrefix(QStringView text) {
  // The length and separator checks come first so that every index Digits reads lies inside the
  // text.
  if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-')) return {};
  const int year = Digits(text, 0, 4);
  const int month = Digits(text, 5, 2);
  const int day = Digits(text, 8, 2);
  if (year < 0 || month < 0 || day < 0) return {};
  // Digits that are well formed but out of range, such as month 13, still produce an invalid QDate
  // here.
  return QDate(year, month, day);
}

// "HH:MM:SS" at `from`, as times are stored; invalid otherwise.
QTime IsoTimeAt(QStringView text, int from) {
  // The time must end the text exactly, so a fraction such as ".250" fails here and is left for
  // the slower format-based parsing.
  if (text.size() != from + 8 || text[from + 2] != QLatin1Char(':') || text[from + 5] != QLatin1Char(':')) return {};
  const int hour = Digits(text, from, 2);
  const int minute = Digits(text, from + 3, 2);
  const int second = Digits(text, from + 6, 2);
  if (hour < 0 || minute < 0 || second < 0) return {};
  return QTime(hour, minute, second);
}

QDate ParseDate(const QString& text) {
  const QString t = text.trimmed();
  // An ISO prefix is accepted only when the date stands alone or is followed by a space or "T";
  // anything else falls through to the regional short date of the first word.
  if (t.size() >= 10 && t.at(4) == QLatin1Char('-')) {
    const QDate iso = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid() && (t.size() == 10 || t.at(10) == QLatin1Char(' ') || t.at(10) == QLatin1Char('T')))
      return iso;
  }
  const QDate regionalDate = regional::ParseShortDate(t.section(QLatin1Char(' '), 0, 0));
  return regionalDate;
}

QTime ParseTime(const QString& text) {
  const QTime stored = IsoTimeAt(text, 0);
  if (stored.isValid()) return stored;
  const QString t = text.trimmed();
  // The formats are tried in order and the first valid match wins, so the strict two-digit forms
  // take priority over the regional and single-digit-hour forms.
  for (const QString& format : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm:ss.zzz"), QStringLiteral("HH:mm"),
                                regional::LongTimeFormat(), QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
    const QTime time = QTime::fromString(t, format);
    if (time.isValid()) return time;
  }
  return {};
}

// A date and a time of day without a time zone: stored values are wall-clock
// values, so reading them needs no time zone (and no look-up of one).
struct Stamp {
  QDate date;
  // Because the time defaults to midnight, `{date}` builds a date-only stamp at 00:00.
  QTime time = QTime(0, 0);
  bool IsValid() const { return date.isValid() && time.isValid(); }
  QDateTime ToDateTime() const { return QDateTime(date, time); }
};

// The two stored layouts are tried first without trimming or allocation; any other text takes the
// general path, which trims it, reads the date and reads an optional time after the first space or
// "T".
Stamp ParseStamp(const QString& text) {
  // The stored forms "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" are read by hand.
  const QDate stored = IsoDatePrefix(text);
  if (stored.isValid()) {
    if (text.size() == 10) return {stored};
    if (text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T')) {
      const QTime time = IsoTimeAt(text, 11);
      if (time.isValid()) return {stored, time};
    }
  }
  const QString t = text.trimmed();
  const QDate date = ParseDate(t);
  if (!date.isValid()) return {};
  qsizetype split = t.indexOf(QLatin1Char(' '));
  // A "T" at index 10 separates an ISO date from its time when the text contains no space.
  if (split < 0 && t.size() > 10 && t.at(10) == QLatin1Char('T')) split = 10;
  if (split < 0) return {date};
  const QTime time = ParseTime(t.mid(split + 1));
  // If text follows the date but is not a time, the whole stamp is invalid rather than treated as
  // a date alone.
  if (!time.isValid()) return {};
  return {date, time};
}

// The whole part counts days from kSerialBase and the fraction is the time of day. 1.5 gives the
// day after the base at 12:00. -0.25 floors to -1 with a fraction of 0.75, so it gives the day
// before the base at 18:00.
Stamp FromSerial(double serial) {
  const double days = std::floor(serial);
  qint64 ms = std::llround((serial - days) * 86400000.0);
  QDate date = kSerialBase.addDays(static_cast<qint64>(days));
  // Rounding can push the fraction to a full day (0.9999999999 rounds to 86400000 ms), so that
  // case moves to midnight of the next day.
  if (ms >= 86400000) {
    date = date.addDays(1);
    ms -= 86400000;
  }
  return {date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))};
}

// Inverse of FromSerial at millisecond precision: the day after the base at 12:00 gives 1 +
// 43200000 / 86400000 = 1.5.
double ToSerial(const Stamp& stamp) {
  const double days = static_cast<double>(kSerialBase.daysTo(stamp.date));
  return days + stamp.time.msecsSinceStartOfDay() / 86400000.0;
}

QString IsoDate(const QDate& d) {
  // Written by hand for the years people write, as often as keys are set.
  if (!d.isValid() || d.year() < 1 || d.year() > 9999) return d.toString(QStringLiteral("yyyy-MM-dd"));
  const int year = d.year();
  // Each digit is taken by division and remainder; year 987 gives 0, 9, 8, 7, so years below 1000
  // are zero-padded.
  const char16_t text[] = {char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10), char16_t(u'0' + year / 10 % 10),
                           char16_t(u'0' + year % 10),   u'-',
                           char16_t(u'0' + d.month() / 10), char16_t(u'0' + d.month() % 10), u'-',
                           char16_t(u'0' + d.day() / 10),   char16_t(u'0' + d.day() % 10)};
  return QString(reinterpret_cast<const QChar*>(text), 10);
}
QString IsoTime(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }
QString IsoDateTime(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// These groups decide which branch of the conversion functions below handles each field type; a
// type in no group reaches their generic fallbacks.
bool IsIntegerType(FieldType t) { return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc; }
bool IsFloatType(FieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD; }
bool IsDateType(FieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }
bool IsBinaryType(FieldType t) {
  return t == ftBytes || t == ftVarBytes || t == ftBlob || t == ftGraphic;
}
bool IsTextType(FieldType t) { return t == ftString || t == ftMemo || t == ftFmtMemo; }

// This always throws, so the conversion functions never return past a call to it.
[[noreturn]] void BadValue(const QString& value, const char* what, const QString& fieldName) {
  throw DatabaseError(DatabaseTexts::tr("'%1' is not a valid %2 value for field %3.")
                          .arg(value, QLatin1String(what), fieldName));
}

// A stored date, time or timestamp (invalid when it is not one).
Stamp StoredStamp(FieldType type, const QVariant& raw) {
  // Numbers are read as serials for every date type; text is read as a time alone for ftTime,
  // which gets the serial base as its date, and as a date with an optional time otherwise.
  if (IsNumber(raw)) return FromSerial(raw.toDouble());
  const QString text = RawText(raw);
  if (type == ftTime) {
    const QTime time = ParseTime(text);
    return time.isValid() ? Stamp{kSerialBase, time} : Stamp{};
  }
  return ParseStamp(text);
}

}  // namespace

// Treats both an invalid QVariant and a typed null as SQL NULL.
bool IsNullStored(const QVariant& raw) { return !raw.isValid() || raw.isNull(); }

// The declared type is upper-cased, and the base name is split from an argument list in
// parentheses. "varchar(40)" gives {ftString, 40}, and "DECIMAL(10, 2)" gives {ftBCD, 0}. An empty
// declaration or an unmatched name returns a default DeclaredType.
DeclaredType ParseDeclaredType(const QString& declared) {
  const QString upper = declared.trimmed().toUpper();
  if (upper.isEmpty()) return {};
  const qsizetype open = upper.indexOf(QLatin1Char('('));
  const QString base = (open < 0 ? upper : upper.left(open)).simplified();
  QList<int> args;
  if (open >= 0) {
    const qsizetype close = upper.indexOf(QLatin1Char(')'), open);
    // A missing ")" takes the arguments to the end of the text, and an argument that is not a
    // number becomes 0 through toInt.
    for (const QString& part : upper.mid(open + 1, (close < 0 ? upper.size() : close) - open - 1).split(QLatin1Char(',')))
      args.append(part.trimmed().toInt());
  }
  auto is = [&](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (base == QLatin1String(n)) return true;
    return false;
  };
  // Without a length, CHAR-like types default to 1 character and VARCHAR-like types to 255.
  if (is({"CHAR", "CHARACTER", "ALPHA", "NCHAR"})) return {ftString, args.isEmpty() ? 1 : args.first()};
  if (is({"VARCHAR", "NVARCHAR", "CHARACTER VARYING", "STRING"})) return {ftString, args.isEmpty() ? 255 : args.first()};
  if (is({"SMALLINT", "SHORT"})) return {ftSmallint, 0};
  if (is({"INTEGER", "INT", "LONG", "BIGINT"})) return {ftInteger, 0};
  if (is({"WORD"})) return {ftWord, 0};
  if (is({"BOOLEAN", "BOOL", "LOGICAL"})) return {ftBoolean, 0};
  if (is({"MONEY", "CURRENCY"})) return {ftCurrency, 0};
  if (is({"FLOAT", "DOUBLE", "DOUBLE PRECISION", "REAL", "NUMBER"})) return {ftFloat, 0};
  if (is({"NUMERIC", "DECIMAL", "BCD"})) return {ftBCD, 0};
  if (is({"DATE"})) return {ftDate, 0};
  if (is({"TIME"})) return {ftTime, 0};
  if (is({"TIMESTAMP", "DATETIME"})) return {ftDateTime, 0};
  if (is({"AUTOINC"})) return {ftAutoInc, 0};
  if (is({"TEXT", "CLOB", "MEMO"})) return {ftMemo, 0};
  if (is({"FMTMEMO"})) return {ftFmtMemo, 0};
  if (is({"GRAPHIC"})) return {ftGraphic, 0};
  if (is({"BYTES"})) return {ftBytes, 0};
  if (is({"VARBYTES"})) return {ftVarBytes, 0};
  if (is({"BLOB"})) {
    // The subtype is the second argument, so "BLOB(80, 1)" maps to ftMemo; a missing or unlisted
    // subtype gives ftBlob.
    const int subtype = args.size() >= 2 ? args.at(1) : 0;
    switch (subtype) {
      case 1: return {ftMemo, 0};
      case 2: return {ftBytes, 0};
      case 3: return {ftBlob, 0};
      case 5: return {ftGraphic, 0};
      default: return {ftBlob, 0};
    }
  }
  // Anything else by SQLite's own affinity rules.
  if (base.contains(QLatin1String("INT"))) return {ftInteger, 0};
  if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("CLOB")) || base.contains(QLatin1String("TEXT")))
    return {ftString, args.isEmpty() ? 255 : args.first()};
  if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA")) || base.contains(QLatin1String("DOUB")))
    return {ftFloat, 0};
  return {};
}

// Widens a column's type as one more stored sample is seen. NULL leaves it unchanged and bytes
// force ftBlob. Integers keep ftInteger, a double turns ftUnknown or ftInteger into ftFloat, and a
// number in any other column turns the column into text.
DeclaredType InferredType(FieldType current, int size, const QVariant& raw) {
  if (IsNullStored(raw)) return {current, size};
  if (IsBytes(raw)) return {ftBlob, 0};
  if (IsNumber(raw)) {
    const bool isDouble = raw.typeId() == QMetaType::Double;
    if (current == ftUnknown || current == ftInteger) return {isDouble ? ftFloat : ftInteger, 0};
    if (current == ftFloat) return {ftFloat, 0};
    // The text width grows to fit the number's display text, so a size-3 column seeing 12345
    // becomes a string column of size 5.
    return {ftString, std::max(size, static_cast<int>(RawText(raw).size()))};
  }
  const QString text = raw.toString();
  const int length = std::max(size, static_cast<int>(text.size()));
  // The patterns are static so they are compiled once; they check only the shape of the text, not
  // whether the month or day is in range.
  static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  static const QRegularExpression isoTime(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"));
  static const QRegularExpression isoDateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?$"));
  FieldType kind = ftString;
  if (isoDate.match(text).hasMatch())
    kind = ftDate;
  else if (isoDateTime.match(text).hasMatch())
    kind = ftDateTime;
  else if (isoTime.match(text).hasMatch())
    kind = ftTime;
  if (kind != ftString) {
    if (current == ftUnknown || current == kind) return {kind, length};
    // A mix of date-only and date-with-time samples settles on ftDateTime, which can hold both.
    if ((current == ftDate && kind == ftDateTime) || (current == ftDateTime && kind == ftDate))
      return {ftDateTime, length};
  }
  // Any conflict falls back to text, at least one character wide.
  return {ftString, std::max(length, 1)};
}

// Converts an incoming value to the form kept in the table. Text fields get regional text, numeric
// and boolean fields get qlonglong or double, date fields get ISO text, and binary fields get
// bytes. Text that cannot be read throws DatabaseError.
QVariant ToStorage(FieldType type, const QVariant& value, const QString& fieldName) {
  if (!value.isValid() || value.isNull()) return {};
  const int id = value.typeId();
  if (IsTextType(type)) {
    QString text;
    if (id == QMetaType::QDate)
      text = regional::DateText(value.toDate());
    else if (id == QMetaType::QTime)
      text = regional::TimeText(value.toTime());
    else if (id == QMetaType::QDateTime)
      text = regional::DateTimeText(value.toDateTime());
    else if (id == QMetaType::Double || id == QMetaType::Float)
      text = regional::FloatText(value.toDouble());
    else if (id == QMetaType::QByteArray)
      text = QString::fromUtf8(value.toByteArray());
    else
      text = value.toString();
    if (text.isEmpty()) return {};  // the old tables knew no empty string: blank is NULL
    return text;
  }
  if (IsIntegerType(type)) {
    // Numbers are rounded half away from zero, so 2.5 is stored as 3 and -2.5 as -3.
    if (IsNumber(value)) return static_cast<qlonglong>(std::llround(value.toDouble()));
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return {};
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (ok) return n;
    double d = 0;
    // Text such as "12,0" with a comma separator is accepted as 12, but "12,5" is not integral and
    // raises the error below.
    if (ParseNumber(text, d) && d == std::floor(d)) return static_cast<qlonglong>(d);
    BadValue(text, "integer", fieldName);
  }
  if (IsFloatType(type)) {
    if (IsNumber(value)) return value.toDouble();
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return {};
    double d = 0;
    if (ParseNumber(text, d)) return d;
    BadValue(text, "floating point", fieldName);
  }
  if (type == ftBoolean) {
    // Any nonzero number, including a boolean true, is stored as 1.
    if (IsNumber(value)) return static_cast<qlonglong>(value.toDouble() != 0 ? 1 : 0);
    const QString text = value.toString().trimmed().toUpper();
    if (text.isEmpty()) return {};
    // Only these upper-cased spellings are accepted; any other non-empty text raises an error.
    if (text == QLatin1String("TRUE") || text == QLatin1String("T") || text == QLatin1String("1") ||
        text == QLatin1String("ANO") || text == QLatin1String("A") || text == QLatin1String("YES"))
      return qlonglong(1);
    if (text == QLatin1String("FALSE") || text == QLatin1String("F") || text == QLatin1String("0") ||
        text == QLatin1String("NE") || text == QLatin1String("N") || text == QLatin1String("NO"))
      return qlonglong(0);
    BadValue(value.toString(), "boolean", fieldName);
  }
  if (IsDateType(type)) {
    Stamp dt;
    // Typed dates, times and date-times are taken as they are, numbers are read as serials, and
    // text is parsed; only text that fails to parse throws.
    if (id == QMetaType::QDate) {
      dt = {value.toDate()};
    } else if (id == QMetaType::QDateTime) {
      const QDateTime given = value.toDateTime();
      dt = {given.date(), given.time()};
    } else if (id == QMetaType::QTime) {
      dt = {kSerialBase, value.toTime()};
    } else if (IsNumber(value)) {
      dt = FromSerial(value.toDouble());
    } else {
      const QString text = value.toString().trimmed();
      if (text.isEmpty()) return {};
      dt = StoredStamp(type, text);
      if (!dt.IsValid())
        BadValue(text, type == ftDate ? "date" : type == ftTime ? "time" : "date and time", fieldName);
    }
    // An invalid QDate or QTime passed in typed form becomes NULL instead of an error.
    if (!dt.IsValid()) return {};
    if (type == ftDate) return IsoDate(dt.date);
    if (type == ftTime) return IsoTime(dt.time);
    return IsoDate(dt.date) + QLatin1Char(' ') + IsoTime(dt.time);
  }
  // Non-byte values are stored as their text in UTF-8.
  if (IsBinaryType(type)) {
    if (id == QMetaType::QByteArray) return value.toByteArray();
    return value.toString().toUtf8();
  }
  // Unknown type: keep the value in its nearest stored form.
  if (id == QMetaType::Double || id == QMetaType::Float) return value.toDouble();
  if (IsNumber(value)) return value.toLongLong();
  if (id == QMetaType::QByteArray) return value.toByteArray();
  if (id == QMetaType::QDate) return IsoDate(value.toDate());
  if (id == QMetaType::QTime) return IsoTime(value.toTime());
  if (id == QMetaType::QDateTime) return IsoDateTime(value.toDateTime());
  return value.toString();
}

// Builds the text shown to users. Stored text in a text field and well-formed ISO dates are
// returned first, before the null check. Values that cannot be read as their field type are shown
// as their raw text instead of raising an error.
QString DisplayText(FieldType type, const QVariant& raw) {
  // The text of a text field, read more often than anything else, as it stands.
  if (IsTextType(type) && IsText(raw)) return *static_cast<const QString*>(raw.constData());
  // A date as dates are stored, read without more ado.
  if (type == ftDate && IsText(raw)) {
    const QString& text = *static_cast<const QString*>(raw.constData());
    // Only an exact ten-character ISO date takes this fast path; a longer stored value is read by
    // the general date branch below.
    const QDate stored = text.size() == 10 ? IsoDatePrefix(text) : QDate();
    if (stored.isValid()) return regional::DateText(stored);
  }
  if (IsNullStored(raw)) return {};
  if (IsBinaryType(type)) return type == ftGraphic ? QStringLiteral("(GRAPHIC)") : QStringLiteral("(BLOB)");
  // Booleans display as fixed English "True" or "False", not as regional text.
  if (type == ftBoolean && IsNumber(raw)) return raw.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
  if (IsFloatType(type)) {
    if (IsNumber(raw)) return regional::FloatText(raw.toDouble());
    double d = 0;
    if (ParseNumber(raw.toString(), d)) return regional::FloatText(d);
    return RawText(raw);
  }
  if (IsDateType(type)) {
    const Stamp dt = StoredStamp(type, raw);
    if (!dt.IsValid()) return RawText(raw);
    if (type == ftDate) return regional::DateText(dt.date);
    if (type == ftTime) return regional::TimeText(dt.time);
    // The old toolkit left out a midnight time.
    if (dt.time == QTime(0, 0)) return regional::DateText(dt.date);
    return regional::DateText(dt.date) + QLatin1Char(' ') + regional::TimeText(dt.time);
  }
  // Integers stored as qlonglong are formatted directly, without the double formatting in RawText.
  if (raw.typeId() == QMetaType::LongLong) return QString::number(raw.toLongLong());
  return RawText(raw);
}

// Returns the stored value converted to its field's Qt type. Values that do not parse are returned
// unchanged instead of raising an error.
QVariant TypedValue(FieldType type, const QVariant& raw) {
  if (IsNullStored(raw)) return {};
  if (IsTextType(type)) return RawText(raw);
  if (IsIntegerType(type)) {
    if (raw.typeId() == QMetaType::LongLong) {
      const qlonglong n = raw.toLongLong();
      // Integers that fit in an int are narrowed to int; 5000000000 stays a qlonglong.
      if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
      return n;
    }
    return raw;
  }
  // A stored 0 or 1 becomes a bool, while text is passed through as it is.
  if (type == ftBoolean) return IsNumber(raw) ? QVariant(raw.toDouble() != 0) : raw;
  if (IsFloatType(type)) {
    if (IsNumber(raw)) return raw.toDouble();
    double d = 0;
    return ParseNumber(raw.toString(), d) ? QVariant(d) : raw;
  }
  if (IsDateType(type)) {
    const Stamp dt = StoredStamp(type, raw);
    if (!dt.IsValid()) return raw;
    if (type == ftDate) return dt.date;
    if (type == ftTime) return dt.time;
    return dt.ToDateTime();
  }
  // Text in a binary field is returned as its UTF-8 bytes.
  if (IsBinaryType(type)) return IsBytes(raw) ? raw : QVariant(RawText(raw).toUtf8());
  return raw;
}

// NULL reads as 0.0, and date types read as serials, so the day after the base at 12:00 gives 1.5.
// Text that cannot be parsed throws.
double FloatValue(FieldType type, const QVariant& raw, const QString& fieldName) {
  if (IsNullStored(raw)) return 0.0;
  if (IsDateType(type)) {
    const Stamp dt = StoredStamp(type, raw);
    if (dt.IsValid()) return ToSerial(dt);
  }
  if (IsNumber(raw)) return raw.toDouble();
  double d = 0;
  if (ParseNumber(RawText(raw), d)) return d;
  BadValue(RawText(raw), "floating point", fieldName);
}

qint64 IntegerValue(FieldType type, const QVariant& raw, const QString& fieldName) {
  if (IsNullStored(raw)) return 0;
  if (raw.typeId() == QMetaType::LongLong) return raw.toLongLong();
  if (IsNumber(raw)) return std::llround(raw.toDouble());
  bool ok = false;
  const qint64 n = RawText(raw).trimmed().toLongLong(&ok);
  if (ok) return n;
  // Text that is not a plain integer is read as a float and rounded, so "2,5" with a comma
  // separator gives 3, and unreadable text throws through FloatValue.
  return std::llround(FloatValue(type, raw, fieldName));
}

// NULL gives an invalid QDateTime. Numbers in known non-date fields are read as serials, and
// ftTime fields read a time on the serial base date.
QDateTime DateTimeValue(FieldType type, const QVariant& raw, const QString& fieldName) {
  if (IsNullStored(raw)) return {};
  if (IsNumber(raw) && !IsDateType(type) && type != ftUnknown) return FromSerial(raw.toDouble()).ToDateTime();
  // All other types parse as date and time, which also accepts a date alone, at midnight.
  const Stamp dt = StoredStamp(type == ftTime ? ftTime : ftDateTime, raw);
  if (dt.IsValid()) return dt.ToDateTime();
  BadValue(RawText(raw), "date", fieldName);
}

// Same rules as DateTimeValue, keeping only the date part, but with a fast path for exact ISO
// text, tried before the null check.
QDate DateValue(FieldType type, const QVariant& raw, const QString& fieldName) {
  // A date as dates are stored, read without more ado.
  if (type != ftTime && IsText(raw)) {
    const QString& text = *static_cast<const QString*>(raw.constData());
    const QDate stored = text.size() == 10 ? IsoDatePrefix(text) : QDate();
    if (stored.isValid()) return stored;
  }
  if (IsNullStored(raw)) return {};
  if (IsNumber(raw) && !IsDateType(type) && type != ftUnknown) return FromSerial(raw.toDouble()).date;
  const Stamp dt = StoredStamp(type == ftTime ? ftTime : ftDateTime, raw);
  if (dt.IsValid()) return dt.date;
  BadValue(RawText(raw), "date", fieldName);
}

// Orders NULL before numbers, numbers before text and text before any other value, then compares
// within each rank. It returns -1, 0 or 1.
int CompareStored(const QVariant& a, const QVariant& b) {
  auto rank = [](const QVariant& v) {
    if (IsNullStored(v)) return 0;
    if (IsNumber(v)) return 1;
    if (IsText(v)) return 2;
    return 3;
  };
  const int ra = rank(a);
  const int rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (ra) {
    case 0:
      return 0;
    case 1: {
      // Anything that is not a Double or Float, including Bool, is compared as a 64-bit integer.
      const bool aInteger = a.typeId() != QMetaType::Double && a.typeId() != QMetaType::Float;
      const bool bInteger = b.typeId() != QMetaType::Double && b.typeId() != QMetaType::Float;
      if (aInteger && bInteger) {
        const qlonglong x = a.toLongLong();
        const qlonglong y = b.toLongLong();
        return x < y ? -1 : x > y ? 1 : 0;
      }
      // An integer against a float exactly, as SQLite compares them (a long
      // double holds every 64-bit integer).
      const long double x = aInteger ? static_cast<long double>(a.toLongLong()) : a.toDouble();
      const long double y = bInteger ? static_cast<long double>(b.toLongLong()) : b.toDouble();
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case 2: {
      // SQLite's binary collation compares the UTF-8 bytes, that is the code
      // points; UTF-16 units differ from them only where a surrogate meets a
      // unit from U+E000 up.
      const QString& x = *static_cast<const QString*>(a.constData());
      const QString& y = *static_cast<const QString*>(b.constData());
      const qsizetype n = std::min(x.size(), y.size());
      for (qsizetype i = 0; i < n; ++i) {
        char16_t p = x.at(i).unicode();
        char16_t q = y.at(i).unicode();
        if (p == q) continue;
        // Example: U+FFFD against the high surrogate 0xD83D. 0xFFFD - 0x800 = 0xF7FD and 0xD83D +
        // 0x2000 = 0xF83D, so the result is -1, which is code-point order. Two surrogates both
        // shift by 0x2000 and keep their relative order.
        if (p >= 0xD800 && q >= 0xD800) {
          p = p >= 0xE000 ? p - 0x800 : p + 0x2000;
          q = q >= 0xE000 ? q - 0x800 : q + 0x2000;
        }
        return p < q ? -1 : 1;
      }
      return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
    }
    default: {
      // Other values compare as bytes, and when one is a prefix of the other, the shorter sorts
      // first.
      const QByteArray x = a.toByteArray();
      const QByteArray y = b.toByteArray();
      const int c = std::memcmp(x.constData(), y.constData(), static_cast<size_t>(std::min(x.size(), y.size())));
      if (c != 0) return c < 0 ? -1 : 1;
      return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
    }
  }
}

}  // namespace hyd::db
