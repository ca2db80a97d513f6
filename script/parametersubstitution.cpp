// Placeholder substitution: the loop over the "[" of one line and the value of
// each placeholder, put in as a marker of a typed value.
#include "parametersubstitution.h"

#include "filtercondition.h"

#include "foundation/errors.h"
#include "foundation/texthelpers.h"
#include "foundation/texts.h"

#include <vector>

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
    throw ScriptError(EngineTexts::tr("The value of the parameter %1 holds a line break; a parameter value is one line.")
                          .arg(entry.name));
}

// A line that substitution makes longer than this is refused: comparisons
// with no "(" of their own, each repeating all that stands before it, grow
// with the square of the line.
constexpr qsizetype kLongestSubstitutedLine = qsizetype(1) << 24;

// The length of a negation (" NOT " or "<>", any case) that starts at `i`, 0 for none.
qsizetype NegationAt(QStringView text, qsizetype i) {
  static const QString kNot = QStringLiteral(" NOT ");
  if (text.mid(i, 2) == QLatin1String("<>")) return 2;
  if (i + kNot.size() > text.size()) return 0;
  for (qsizetype k = 0; k < kNot.size(); ++k)
    if (text.at(i + k).toUpper() != kNot.at(k)) return 0;
  return kNot.size();
}

// HoldsNegation of a line built from left to right: `built`, then the given
// line from `restAt` on. What `built` holds is kept up to date as it grows and
// is cut back, and what the given line holds from any place on is known from
// the start, so no placeholder costs a scan of the whole line.
class NegationWatch {
 public:
  explicit NegationWatch(const QString& line) : m_line(line), m_inRest(line.size() + 1, false) {
    for (qsizetype i = line.size() - 1; i >= 0; --i) m_inRest[i] = m_inRest[i + 1] || NegationAt(line, i) > 0;
  }

  // `built` was cut back to `size` (and may have grown since).
  void CutBack(qsizetype size) {
    while (!m_ends.empty() && m_ends.back() > size) m_ends.pop_back();
    m_scanned = qMin(m_scanned, size);
  }

  bool Holds(const QString& built, qsizetype restAt) {
    for (qsizetype i = qMax(qsizetype(0), m_scanned - 4); i < built.size(); ++i) {
      const qsizetype end = i + NegationAt(built, i);
      if (end > i && end > m_scanned) m_ends.push_back(end);
    }
    m_scanned = built.size();
    if (!m_ends.empty() || m_inRest[restAt]) return true;
    // One that the join of the two parts makes.
    const QString join = built.right(4) + m_line.mid(restAt, 4);
    for (qsizetype i = 0; i < join.size(); ++i)
      if (NegationAt(join, i) > 0) return true;
    return false;
  }

 private:
  const QString& m_line;
  std::vector<bool> m_inRest;  // a negation in the line from this place on
  std::vector<qsizetype> m_ends;  // where the negations in `built` end
  qsizetype m_scanned = 0;        // how much of `built` was looked at
};

// The entry a placeholder names (control names are unique), nullptr for none.
const ParameterEntry* EntryNamed(const ParameterForm* form, const QString& name) {
  if (!form) return nullptr;
  const QString foldedName = FoldAccents(name);
  for (const ParameterEntry& entry : form->entries)
    if (entry.controlName != kPasswordName && FoldAccents(entry.controlName) == foldedName) return &entry;
  return nullptr;
}

// The placeholder of the form's password entry, which is never put into a line.
bool NamesPassword(const ParameterForm* form, const QString& name) {
  if (!form || FoldAccents(name) != kPasswordName) return false;
  for (const ParameterEntry& entry : form->entries)
    if (entry.controlName == kPasswordName) return true;
  return false;
}

}  // namespace

QString SubstituteParameterLine(const QString& line, const ParameterForm* form, DataValues& values,
                                QStringList* unfilled) {
  const QString upper = line.toUpper();
  if (upper.startsWith(QStringLiteral("DIALOG")) || upper.startsWith(QStringLiteral("MESSAGE"))) return line;
  if (line.contains(QStringLiteral(" href")) || !line.contains(QLatin1Char('['))) return line;

  // The line is built once, from left to right: `result` is what is done, the
  // given line from `at` on follows it. What a placeholder puts in (values as
  // markers, conditions made of the text before it) holds no "[", so the scan
  // goes on behind it: a long line costs what a short one does per placeholder.
  QString result;
  NegationWatch negation(line);
  qsizetype at = 0;
  for (;;) {
    const qsizetype start = line.indexOf(QLatin1Char('['), at);
    if (start < 0) break;
    const qsizetype end = line.indexOf(QLatin1Char(']'), start + 1);
    if (end < 0) break;  // no "]" after it: the rest of the line stays as it is
    result += QStringView(line).mid(at, start - at);
    at = end + 1;
    const QString name = line.mid(start + 1, end - start - 1);
    const ParameterEntry* entry = EntryNamed(form, name.toUpper());
    if (!entry) {
      if (unfilled && !NamesPassword(form, name.toUpper())) unfilled->append(name);
      continue;
    }
    CheckOneLine(*entry);
    const QString value = InsertedValue(entry->text);
    const QString prompt = entry->hint.toUpper();
    auto mark = [&](const QString& text) { return values.Mark(text, DataValues::Source::Typed, entry->name); };
    if (entry->text.contains(QLatin1Char(','))) {
      const bool negated = negation.Holds(result, at);
      negation.CutBack(AppendFilterCondition(result, line, at, negated, value, prompt, mark));
      if (result.size() > kLongestSubstitutedLine)
        throw ScriptError(EngineTexts::tr("The list typed for the parameter %1 makes the line longer than %2 characters; "
                                         "put each comparison with a list between \"(\" and \")\".")
                              .arg(entry->name)
                              .arg(kLongestSubstitutedLine));
    } else if (prompt.contains(QStringLiteral("VYPL"))) {
      // nothing is inserted
    } else if (prompt.contains(QStringLiteral("OBSAHUJE"))) {
      result += mark(QLatin1Char('%') + value + QLatin1Char('%'));
    } else if (prompt.contains(QStringLiteral("ZAČÍNÁ"))) {
      result += mark(value + QLatin1Char('%'));
    } else {
      result += mark(value);
    }
  }
  result += QStringView(line).mid(at);
  return result;
}

void SubstitutePlaceholders(QStringList& workingCopy, const ParameterForm* form, DataValues& values) {
  for (QString& line : workingCopy) line = SubstituteParameterLine(line, form, values);
}

}  // namespace hyd
