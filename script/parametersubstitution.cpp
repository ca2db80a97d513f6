// Placeholder substitution: the loop over the "[" of one line and the value of
// each placeholder, put in as a marker of a typed value.
#include "parametersubstitution.h"

#include "filtercondition.h"

#include "foundation/errors.h"
#include "foundation/texthelpers.h"

namespace hyd {

namespace {

const QString kPasswordName = QStringLiteral("HESLO");

// The typed text as it is inserted: upper-cased, leading blanks removed,
// trailing blanks kept.
QString InsertedValue(const QString& text) {
  const QString upper = text.toUpper();
  qsizetype first = 0;
  while (first < upper.size() && upper.at(first).unicode() <= ' ') ++first;
  return upper.mid(first);
}

// A value is one line of a statement; a line break would split it.
void CheckOneLine(const ParameterEntry& entry) {
  if (entry.text.contains(QLatin1Char('\n')) || entry.text.contains(QLatin1Char('\r')))
    throw ScriptError(QStringLiteral("The value of the parameter %1 holds a line break; a parameter value is one line.")
                          .arg(entry.name));
}

}  // namespace

QString SubstituteParameterLine(const QString& line, const ParameterForm* form, DataValues& values) {
  const QString upper = line.toUpper();
  if (upper.startsWith(QStringLiteral("DIALOG")) || upper.startsWith(QStringLiteral("MESSAGE"))) return line;
  if (line.contains(QStringLiteral(" href")) || !line.contains(QLatin1Char('['))) return line;

  QString result = line;
  // Inserted values are markers and hold no "[": every round takes one
  // placeholder of the script's own text out, so the loop ends.
  for (;;) {
    const qsizetype start = result.indexOf(QLatin1Char('['));
    if (start < 0) break;
    const qsizetype end = result.indexOf(QLatin1Char(']'), start + 1);
    if (end < 0) break;  // no "]" after it: the rest of the line stays as it is
    const QString name = result.mid(start + 1, end - start - 1).toUpper();
    result.remove(start, end - start + 1);
    if (!form) continue;
    const QString foldedName = FoldAccents(name);
    for (const ParameterEntry& entry : form->entries) {
      if (entry.controlName == kPasswordName || FoldAccents(entry.controlName) != foldedName) continue;
      CheckOneLine(entry);
      const QString value = InsertedValue(entry.text);
      const QString prompt = entry.hint.toUpper();
      auto mark = [&](const QString& text) { return values.Mark(text, DataValues::Source::Typed, entry.name); };
      if (entry.text.contains(QLatin1Char(','))) {
        BuildFilterCondition(result, static_cast<int>(start) + 1, value, prompt, mark);
        continue;
      }
      QString inserted;
      if (prompt.contains(QStringLiteral("VYPL")))
        continue;
      else if (prompt.contains(QStringLiteral("OBSAHUJE")))
        inserted = QLatin1Char('%') + value + QLatin1Char('%');
      else if (prompt.contains(QStringLiteral("ZAČÍNÁ")))
        inserted = value + QLatin1Char('%');
      else
        inserted = value;
      result.insert(start, mark(inserted));
    }
  }
  return result;
}

void SubstitutePlaceholders(QStringList& workingCopy, const ParameterForm* form, DataValues& values) {
  for (QString& line : workingCopy) line = SubstituteParameterLine(line, form, values);
}

}  // namespace hyd
