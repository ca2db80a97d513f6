// The typed forms of the old dialect as SQLite text: the value types the
// translator tells apart, the date words, a string literal received by or
// compared with a typed value, date arithmetic on the stored ISO texts, and
// CAST with the old engine's results. Each form either gives its SQLite text
// or names why the old meaning cannot be kept (the translator then refuses the
// statement).
#include "sqldialect_private.h"

#include "foundation/texts.h"

#include "database_values.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace hyd::sqldialect::detail {

namespace {


// "date", "datetime" or "time": the SQLite function that gives a value of `type`.
QString FunctionOf(ValueType type) {
  switch (type) {
    case ValueType::Date: return QStringLiteral("date");
    case ValueType::Time: return QStringLiteral("time");
    // Timestamp and every type other than Date and Time map to datetime, so DateArithmetic and
    // DateWordSql get datetime for a timestamp operand.
    default: return QStringLiteral("datetime");
  }
}

// A date and optional time in any form the old programs wrote: the short date
// format or m/d/yyyy (IsoDateLiteral), or ISO; false when `text` is none.
bool ParseDateTime(const QString& text, QString& isoDate, QString& isoTime) {
  // Only when IsoDateLiteral finds nothing is the text tried as ISO yyyy-mm-dd, with an optional
  // H:mm[:ss] after a space or 'T'.
  QString iso = IsoDateLiteral(text);
  if (iso.isEmpty()) {
    static const QRegularExpression isoForm(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = isoForm.match(text.trimmed());
    if (!m.hasMatch()) return false;
    // The pattern accepts any digits, so the QDate check rejects impossible days such as
    // 2023-02-30.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return false;
    iso = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (m.hasCaptured(4)) {
      // Missing seconds capture as empty and toInt gives 0, so "2024-03-05 7:30" becomes
      // "2024-03-05 07:30:00".
      const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
      if (!time.isValid()) return false;
      iso += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    }
  }
  // The split assumes the date fills the first ten characters and any time follows one separator
  // character, as the branch above builds it.
  isoDate = iso.left(10);
  isoTime = iso.size() > 10 ? iso.mid(11) : QString();
  return true;
}

// A time of day "H:mm[:ss]" as "HH:mm:ss"; "" when `text` is none.
QString ParseTime(const QString& text) {
  // "H:mm:ss" is tried first so that seconds are kept; "7:05" fails it and then matches "H:mm",
  // giving "07:05:00".
  for (const char* format : {"H:mm:ss", "H:mm"}) {
    const QTime time = QTime::fromString(text.trimmed(), QLatin1String(format));
    if (time.isValid()) return time.toString(QStringLiteral("HH:mm:ss"));
  }
  return {};
}

// `text` as one operand of a larger expression: in parentheses unless it is a
// plain number or name.
QString Grouped(const QString& text) {
  // Numbers such as -1.5 and bare or double-quoted names need no parentheses; anything else, such
  // as "a + 1", is wrapped before it joins a larger expression.
  static const QRegularExpression simple(QStringLiteral("^(?:-?[0-9.]+|[\\w$#.\"]+)$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
  if (simple.match(text).hasMatch()) return text;
  // Already in parentheses that enclose all of it.
  if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
    // Depth counting finds where the first '(' closes. "(a)+(b)" starts and ends with parentheses,
    // but its first one closes at index 2, so it is wrapped as "((a)+(b))". Quote toggling skips
    // parentheses inside string literals, and a doubled '' toggles twice.
    int level = 0;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
      const QChar c = text.at(i);
      if (c == QLatin1Char('\'')) quoted = !quoted;
      if (quoted) continue;
      if (c == QLatin1Char('(')) ++level;
      if (c == QLatin1Char(')') && --level == 0) return i == text.size() - 1 ? text : QLatin1Char('(') + text + QLatin1Char(')');
    }
  }
  return QLatin1Char('(') + text + QLatin1Char(')');
}

// A refusal has no SQL text and the Unknown type; only its reason is read by the translator.
Form Refused(const QString& why) { return Form{QString(), ValueType::Unknown, why}; }

// The number of days from `right` to `left`, a fraction for timestamps
// (counted in whole seconds, so that 8 hours are exactly a third of a day).
Form DayDifference(const QString& left, const QString& right) {
  // strftime('%s') turns each side into whole seconds since the epoch, and the division by 86400.0
  // keeps the result a real. For example, '2024-01-02 08:00:00' minus '2024-01-01 00:00:00' is
  // 115200 seconds, which is 1.333… days.
  return Form{QStringLiteral("((strftime('%s', ") + left + QStringLiteral(") - strftime('%s', ") + right +
                  QStringLiteral(")) / 86400.0)"),
              ValueType::Float, {}};
}

}  // namespace

ValueType TypeOfDeclared(const QString& declared) {
  switch (db::ParseDeclaredType(declared).type) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
      return ValueType::Text;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
      return ValueType::Integer;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
      return ValueType::Float;
    case ftBoolean:
      return ValueType::Boolean;
    case ftDate:
      return ValueType::Date;
    case ftTime:
      return ValueType::Time;
    case ftDateTime:
      return ValueType::Timestamp;
    default:
      return ValueType::Unknown;
  }
}

QString TypeName(ValueType type) {
  switch (type) {
    case ValueType::Boolean: return QStringLiteral("BOOLEAN");
    case ValueType::Integer: return QStringLiteral("INTEGER");
    case ValueType::Float: return QStringLiteral("FLOAT");
    case ValueType::Text: return QStringLiteral("CHAR");
    case ValueType::Date: return QStringLiteral("DATE");
    case ValueType::Time: return QStringLiteral("TIME");
    case ValueType::Timestamp: return QStringLiteral("TIMESTAMP");
    case ValueType::Null: return QStringLiteral("NULL");
    // Only this name is translated, because it appears in messages rather than in SQL.
    default: return DatabaseTexts::tr("unknown");
  }
}

QString StringLiteral(const QString& value) {
  QString quoted = value;
  // Quotes are doubled, so O'Brien becomes 'O''Brien'.
  quoted.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool IsDateWord(const QString& text) {
  // The comparison ignores surrounding spaces and letter case, so " today " counts.
  const QString word = text.trimmed().toUpper();
  return word == QLatin1String("NOW") || word == QLatin1String("TODAY") || word == QLatin1String("TOMORROW") ||
         word == QLatin1String("YESTERDAY");
}

ValueType DateWordType(const QString& word) {
  return word.trimmed().toUpper() == QLatin1String("NOW") ? ValueType::Timestamp : ValueType::Date;
}

// For a Time, NOW gives the current local time and the other words give midnight. For a Timestamp,
// words other than NOW start at midnight. For example, TOMORROW as a Timestamp is
// datetime('now','localtime','start of day','+1 day'). Any type but Date gets datetime.
QString DateWordSql(const QString& word, ValueType type) {
  const QString upper = word.trimmed().toUpper();
  if (type == ValueType::Time)
    return upper == QLatin1String("NOW") ? QStringLiteral("time('now','localtime')") : StringLiteral(QStringLiteral("00:00:00"));
  QString modifiers = QStringLiteral("'now','localtime'");
  if (type == ValueType::Timestamp && upper != QLatin1String("NOW")) modifiers += QStringLiteral(",'start of day'");
  if (upper == QLatin1String("TOMORROW")) modifiers += QStringLiteral(",'+1 day'");
  if (upper == QLatin1String("YESTERDAY")) modifiers += QStringLiteral(",'-1 day'");
  return FunctionOf(type == ValueType::Date ? ValueType::Date : ValueType::Timestamp) + QLatin1Char('(') + modifiers +
         QLatin1Char(')');
}

// A Form with neither SQL nor a refusal means no typed form applies, and the caller keeps the
// literal as it is. Stored values refuse text that does not fit, while compared values just give
// that empty Form.
Form TypedLiteral(const QString& value, ValueType type, LiteralUse use) {
  const bool stored = use == LiteralUse::Stored;
  const QString trimmed = value.trimmed();
  // A blank field of a Paradox table is empty, whatever its type.
  const bool blank = trimmed.isEmpty();
  QString date;
  QString time;
  switch (type) {
    case ValueType::Date:
    case ValueType::Timestamp:
    case ValueType::Time: {
      // A blank stored value becomes NULL. A blank compared value gets no typed form.
      if (blank) return stored ? Form{QStringLiteral("NULL"), type, {}} : Form{};
      if (IsDateWord(trimmed)) return Form{DateWordSql(trimmed, type), type, {}};
      if (type == ValueType::Time) {
        QString text = ParseTime(trimmed);
        // A Time also accepts the time part of a full timestamp text. A date alone has no time and
        // falls through.
        if (text.isEmpty() && ParseDateTime(trimmed, date, time) && !time.isEmpty()) text = time;
        if (!text.isEmpty()) return Form{StringLiteral(text), type, {}};
      } else if (ParseDateTime(trimmed, date, time)) {
        // A Date keeps only the date part, so '2024-03-05 10:00' becomes '2024-03-05'. A Timestamp
        // without a time gets midnight.
        if (type == ValueType::Timestamp) date += QLatin1Char(' ') + (time.isEmpty() ? QStringLiteral("00:00:00") : time);
        return Form{StringLiteral(date), type, {}};
      }
      if (!stored) return Form{};
      return Refused(DatabaseTexts::tr("the text %1 is not a %2 value").arg(StringLiteral(value), TypeName(type)));
    }
    case ValueType::Boolean: {
      const QString upper = trimmed.toUpper();
      // Booleans are written as 1 and 0. Any other text, including a blank compared value, is
      // refused whether stored or compared.
      if (upper == QLatin1String("TRUE") || upper == QLatin1String("T")) return Form{QStringLiteral("1"), type, {}};
      if (upper == QLatin1String("FALSE") || upper == QLatin1String("F")) return Form{QStringLiteral("0"), type, {}};
      if (blank && stored) return Form{QStringLiteral("NULL"), type, {}};
      return Refused(DatabaseTexts::tr("the text %1 is not a BOOLEAN value (TRUE, FALSE, T or F)").arg(StringLiteral(value)));
    }
    case ValueType::Unknown: {
      // Nothing tells the type: a date-like literal that is compared is a date.
      if (stored) return Form{};
      // With no type known, only the short-date and m/d/yyyy forms that IsoDateLiteral reads are
      // turned into dates. Text longer than the ten date characters carries a time, so it is a
      // Timestamp.
      const QString iso = IsoDateLiteral(value);
      if (iso.isEmpty()) return Form{};
      return Form{StringLiteral(iso), iso.size() > 10 ? ValueType::Timestamp : ValueType::Date, {}};
    }
    default:
      // Integer, Float, Text and Null literals need no rewriting here.
      return Form{};
  }
}

// With no type to go by, the literal's own shape decides: NOW is a Timestamp, the other date words
// are Dates, and a parsed text is a Date or a Timestamp depending on whether it had a time.
Form LiteralOperand(const QString& value) {
  const QString trimmed = value.trimmed();
  if (IsDateWord(trimmed)) {
    const ValueType type = DateWordType(trimmed);
    return Form{DateWordSql(trimmed, type), type, {}};
  }
  QString date;
  QString time;
  if (!ParseDateTime(trimmed, date, time)) return Form{};
  if (time.isEmpty()) return Form{StringLiteral(date), ValueType::Date, {}};
  return Form{StringLiteral(date + QLatin1Char(' ') + time), ValueType::Timestamp, {}};
}

Form DateArithmetic(const QString& left, ValueType lt, QChar op, const QString& right, ValueType rt) {
  const bool minus = op == QLatin1Char('-');
  const bool leftDate = IsTemporal(lt);
  const bool rightDate = IsTemporal(rt);
  // TIME is refused before anything else, even when the other operand is a date.
  if (lt == ValueType::Time || rt == ValueType::Time)
    return Refused(DatabaseTexts::tr("arithmetic with a TIME value (only dates and timestamps count in days)"));
  // julianday gives a fractional day count, and wrapping it in the function of `type` gives a Date
  // or a Timestamp back. For example, date(julianday('2024-01-31') + 1) is '2024-02-01'. `sign` is
  // the operator itself.
  const auto days = [](const QString& date, QChar sign, const QString& number, ValueType type) {
    return Form{FunctionOf(type) + QStringLiteral("(julianday(") + date + QStringLiteral(") ") + sign + QLatin1Char(' ') +
                    Grouped(number) + QLatin1Char(')'),
                type, {}};
  };
  const auto mismatch = [&] {
    return Refused(DatabaseTexts::tr("%1 %2 %3 (a number of days can be added to a date or taken from it, and a date taken from "
                      "a date)")
                       .arg(TypeName(lt), minus ? QStringLiteral("-") : QStringLiteral("+"), TypeName(rt)));
  };
  // Two dates may only be subtracted, which gives a day count. Adding two dates is refused.
  if (leftDate && rightDate) {
    if (!minus) return mismatch();
    return DayDifference(left, right);
  }
  // NULL counts as a number, so an operand known to be NULL takes the days path instead of being
  // refused.
  const auto isNumber = [](ValueType t) { return IsNumber(t) || t == ValueType::Null; };
  if (leftDate) {
    // A value of unknown type added to a date is taken as days. Subtracting it could mean days or
    // a date, so that is refused.
    if (isNumber(rt) || (rt == ValueType::Unknown && !minus)) return days(left, op, right, lt);
    if (rt == ValueType::Unknown)
      return Refused(DatabaseTexts::tr("%1 minus a value whose type is not known (write CAST(... AS INTEGER) or CAST(... AS DATE) "
                        "to say which it is)")
                         .arg(TypeName(lt)));
    return mismatch();
  }
  if (rightDate) {
    // number + date is rewritten with the date first, as date + number.
    if (!minus && (isNumber(lt) || lt == ValueType::Unknown)) return days(right, op, left, rt);
    // Only a date can have a date taken from it.
    if (minus && lt == ValueType::Unknown)
      return DayDifference(left, right);
    return mismatch();
  }
  // An empty Form here means neither side is temporal, so this is not date arithmetic.
  return Form{};
}

Form CastForm(const QString& value, ValueType type, const QString* literal, const QString& target) {
  // The target is split into a base name and a length: "varchar( 20 )" gives VARCHAR and 20.
  // "DECIMAL(10,2)" gives DECIMAL and 10, the first number. The length is only used for the
  // character types.
  const QString upper = target.simplified().toUpper();
  const qsizetype open = upper.indexOf(QLatin1Char('('));
  const QString base = (open < 0 ? upper : upper.left(open)).trimmed();
  int length = 0;
  if (open >= 0) length = upper.mid(open + 1, upper.indexOf(QLatin1Char(')'), open) - open - 1).section(QLatin1Char(','), 0, 0).trimmed().toInt();
  const auto cannot = [&](const QString& what) {
    return Refused(DatabaseTexts::tr("CAST of %1 AS %2").arg(what, target.simplified()));
  };
  const QString ofType = DatabaseTexts::tr("a %1 value").arg(TypeName(type));
  // A non-null `literal` is the raw text of a string operand, so the cast can be checked and
  // folded in C++.
  const QString ofLiteral = literal ? DatabaseTexts::tr("the text %1").arg(StringLiteral(*literal)) : QString();

  if (base == QLatin1String("DATE") || base == QLatin1String("TIMESTAMP") || base == QLatin1String("TIME")) {
    const ValueType to = base == QLatin1String("DATE") ? ValueType::Date
                         : base == QLatin1String("TIME") ? ValueType::Time
                                                         : ValueType::Timestamp;
    if (literal) {
      // A literal is converted as a stored value, so blank text gives NULL and unreadable text is
      // refused. The refusal is reworded as a CAST refusal.
      const Form form = TypedLiteral(*literal, to, LiteralUse::Stored);
      if (!form.refusal.isEmpty() || form.sql.isEmpty()) return cannot(ofLiteral);
      return form;
    }
    if (type == to) return Form{value, to, {}};
    if (type == ValueType::Null) return Form{QStringLiteral("NULL"), to, {}};
    const bool fromDate = type == ValueType::Date || type == ValueType::Timestamp;
    // Date and Timestamp convert into each other, Timestamp converts to Time, and an untyped value
    // is wrapped in the target's function. Date to Time, Time to a date, and numbers, texts or
    // booleans to any of these are refused.
    if (type == ValueType::Unknown || (fromDate && to != ValueType::Time) || (type == ValueType::Timestamp && to == ValueType::Time))
      return Form{FunctionOf(to) + QLatin1Char('(') + value + QLatin1Char(')'), to, {}};
    return cannot(ofType);
  }
  if (base == QLatin1String("CHAR") || base == QLatin1String("VARCHAR") || base == QLatin1String("CHARACTER")) {
    QString text;
    if (literal) {
      // A literal is cut in C++: CAST('abcdef' AS CHAR(3)) gives 'abc'.
      text = StringLiteral(length > 0 ? literal->left(length) : *literal);
      return Form{text, ValueType::Text, {}};
    }
    switch (type) {
      case ValueType::Integer:
      case ValueType::Text:
      case ValueType::Null:
        text = QStringLiteral("CAST(") + value + QStringLiteral(" AS TEXT)");
        break;
      // A float that is whole reads without decimals, as the old engine wrote it.
      case ValueType::Float:
        // %.15g drops a trailing .0, so 3.0 gives '3' and 0.1 gives '0.1'.
        text = QStringLiteral("printf('%.15g', ") + value + QLatin1Char(')');
        break;
      case ValueType::Unknown:
        // When the type is unknown, typeof picks the real or the plain text form at run time for
        // each row.
        text = QStringLiteral("CASE typeof(") + value + QStringLiteral(") WHEN 'real' THEN printf('%.15g', ") + value +
               QStringLiteral(") ELSE CAST(") + value + QStringLiteral(" AS TEXT) END");
        break;
      default:
        // The old engine wrote dates, times and booleans in its own settings' format.
        return cannot(ofType);
    }
    // The length is applied after conversion, so CHAR(2) of 123 gives '12'.
    if (length > 0) text = QStringLiteral("substr(") + text + QStringLiteral(", 1, ") + QString::number(length) + QLatin1Char(')');
    return Form{text, ValueType::Text, {}};
  }
  if (base == QLatin1String("INTEGER") || base == QLatin1String("SMALLINT") || base == QLatin1String("INT")) {
    // Dates, times and timestamps are refused. A literal must read as a number, so '12.7' passes
    // and 'abc' is refused.
    if (IsTemporal(type)) return cannot(ofType);
    if (literal) {
      bool number = false;
      literal->trimmed().toDouble(&number);
      if (!number) return cannot(ofLiteral);
    }
    return Form{QStringLiteral("CAST(") + value + QStringLiteral(" AS INTEGER)"), ValueType::Integer, {}};
  }
  // Any other target is passed through as written, and its type is whatever TypeOfDeclared makes
  // of it.
  return Form{QStringLiteral("CAST(") + value + QStringLiteral(" AS ") + target + QLatin1Char(')'), TypeOfDeclared(target), {}};
}

}  // namespace hyd::sqldialect::detail
