// "PERIOD(" and "NOANSI(": the line functions of option lines.
#include "linefunctions.h"

#include "script/datavalues.h"
#include "script/optionsitem.h"
#include "script/tokenscanners.h"

#include "foundation/regional.h"
#include "foundation/texthelpers.h"

#include <QDateTime>

#include <functional>

namespace hyd {

namespace {

// Replaces each "<name>(argument)" of `line` by `convert(argument)`; the
// argument runs to the next ")" (or the end). The search goes on after the
// argument, never in inserted text, so every call ends; the line is built once,
// so a long line with many calls costs its length, not length times calls. An
// argument made of values is read as their text; `result` says what becomes of
// its result.
enum class Result { Text, Value };
void ReplaceFunction(QString& line, const QString& upperName, DataValues* values, Result result,
                     const std::function<QString(const QString&)>& convert) {
  if (!optionitem::HoldsUpper(line, upperName)) return;
  const QString upper = UpperSameLength(line);
  QString built;
  qsizetype done = 0;
  for (qsizetype p = upper.indexOf(upperName); p >= 0; p = upper.indexOf(upperName, done)) {
    built += QStringView(line).mid(done, p - done);
    const qsizetype start = p + upperName.size();
    const qsizetype close = line.indexOf(QLatin1Char(')'), start);
    const qsizetype end = close >= 0 ? close : line.size();
    const QString argument = line.mid(start, end - start);
    if (values && DataValues::HasMarker(argument)) {
      const QString converted = convert(values->Plain(argument));
      built += result == Result::Value ? values->MarkDerived(converted, argument) : converted;
    } else {
      built += convert(argument);
    }
    done = close >= 0 ? close + 1 : line.size();
  }
  built += QStringView(line).mid(done);
  line = built;
}

// A date, or a date and a time, in the system's short date and time formats.
QDate ParseDateArgument(const QString& argument) {
  const QString text = argument.trimmed();
  QDate date = regional::ParseShortDate(text);
  if (date.isValid()) return date;
  const int blank = text.indexOf(QLatin1Char(' '));
  if (blank < 0) return {};
  date = regional::ParseShortDate(text.left(blank));
  if (!date.isValid()) return {};
  const QString timeText = text.mid(blank + 1).trimmed();
  for (const QString& format :
       {regional::LongTimeFormat(), QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
    if (QTime::fromString(timeText, format).isValid()) return date;
  }
  return {};
}

}  // namespace

void ReplacePeriods(QString& line, DataValues* values) {
  if (optionitem::HoldsUpper(line, QStringLiteral("PERIOD(<"))) return;
  // A period "yyyy.mm" (or nothing) is the engine's text, whatever the argument held.
  ReplaceFunction(line, QStringLiteral("PERIOD("), values, Result::Text, [](const QString& argument) {
    const QDate date = ParseDateArgument(argument);
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM")) : QString();
  });
}

void ReplaceNoAnsi(QString& line, DataValues* values) {
  ReplacePeriods(line, values);
  ReplaceFunction(line, QStringLiteral("NOANSI("), values, Result::Value, MarkFoldedLetters);
}

QString MarkFoldedLetters(const QString& text) {
  const QString folded = FoldAccents(text);
  if (folded == text) return text;
  // Each letter that folding changed becomes its folded letter and a "~".
  const qsizetype common = qMin(folded.size(), text.size());
  QString result;
  result.reserve(text.size() * 2);
  for (qsizetype i = 0; i < common; ++i) {
    if (folded.at(i) != text.at(i)) {
      result += folded.at(i);
      result += QLatin1Char('~');
    } else {
      result += text.at(i);
    }
  }
  result += QStringView(text).mid(common);
  return result;
}

}  // namespace hyd
