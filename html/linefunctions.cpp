// "PERIOD(" and "NOANSI(": the line functions of option lines.
#include "linefunctions.h"

#include "script/datavalues.h"
#include "script/optionsitem.h"

#include "foundation/regional.h"
#include "foundation/texthelpers.h"

#include <QDateTime>

#include <functional>

namespace hyd {

namespace {

// Replaces each "<name>(argument)" of `line` by `convert(argument)`. The search
// goes on after the inserted text, so every call ends. An argument made of
// values is read as their text; `result` says what becomes of its result.
enum class Result { Text, Value };
void ReplaceFunction(QString& line, const QString& upperName, DataValues* values, Result result,
                     const std::function<QString(const QString&)>& convert) {
  if (!optionitem::HoldsUpper(line, upperName)) return;
  for (int p = optionitem::FindUpper(line, upperName); p >= 0;) {
    line.remove(p, upperName.size());
    const int close = line.indexOf(QLatin1Char(')'), p);
    const int length = close >= 0 ? close - p : line.size() - p;
    const QString argument = line.mid(p, length);
    line.remove(p, close >= 0 ? length + 1 : length);
    QString inserted;
    if (values && DataValues::HasMarker(argument)) {
      inserted = convert(values->Plain(argument));
      if (result == Result::Value) inserted = values->MarkDerived(inserted, argument);
    } else {
      inserted = convert(argument);
    }
    line.insert(p, inserted);
    p = optionitem::FindUpper(line, upperName, p + inserted.size());
  }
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
  QString result = text;
  // From the end, so the inserted "~" never shifts a position still to compare.
  for (int i = qMin(folded.size(), text.size()) - 1; i >= 0; --i) {
    if (folded.at(i) != text.at(i)) result.replace(i, 1, QString(folded.at(i)) + QLatin1Char('~'));
  }
  return result;
}

}  // namespace hyd
