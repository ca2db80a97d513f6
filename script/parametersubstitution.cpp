// Placeholder substitution: the loop over the "[" of one line, the value of
// each placeholder, and the guard that ends a loop that would not end.
#include "parametersubstitution.h"

#include "filtercondition.h"

#include "foundation/texthelpers.h"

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

// The quote of the SQL string literal that a position of the line lies in
// ("'" or '"'), or a null character outside literals. A doubled quote closes
// and reopens the literal, which leaves it open as it should.
QChar EnclosingQuote(const QString& line, qsizetype position) {
  QChar open;
  for (qsizetype i = 0; i < position && i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (open.isNull()) {
      if (c == QLatin1Char('\'') || c == QLatin1Char('"')) open = c;
    } else if (c == open) {
      open = QChar();
    }
  }
  return open;
}

// A text inserted for one placeholder: the part of the line it now fills
// (0-based, end excluded) and the placeholder's name. A placeholder met inside
// the text of an insertion for the same name would be replaced without end.
struct Insertion {
  qsizetype end;
  QString name;
};

// The scan gives up on lines that grow past any sensible size (values whose
// placeholders keep producing more placeholders).
constexpr qsizetype kLongestLine = 1 << 20;
constexpr int kMostPlaceholders = 100000;

}  // namespace

QString SubstituteParameterLine(const QString& line, const ParameterForm* form) {
  const QString upper = line.toUpper();
  if (upper.startsWith(QStringLiteral("DIALOG")) || upper.startsWith(QStringLiteral("MESSAGE"))) return line;
  if (line.contains(QStringLiteral(" href")) || !line.contains(QLatin1Char('['))) return line;

  QString result = line;
  std::vector<Insertion> open;  // insertions the scan has not yet left behind
  for (int round = 0; round < kMostPlaceholders && result.size() <= kLongestLine; ++round) {
    const qsizetype start = result.indexOf(QLatin1Char('['));
    if (start < 0) break;
    const qsizetype end = result.indexOf(QLatin1Char(']'), start + 1);
    if (end < 0) break;  // no "]" after it: the rest of the line stays as it is
    const QString name = result.mid(start + 1, end - start - 1).toUpper();

    std::erase_if(open, [start](const Insertion& insertion) { return insertion.end <= start; });
    bool recursive = false;
    for (const Insertion& insertion : open) recursive = recursive || insertion.name == name;
    if (recursive) break;  // a value holds its own placeholder: leave the rest as it is

    const qsizetype lengthBefore = result.size();
    result.remove(start, end - start + 1);
    qsizetype insertedFrom = start;
    qsizetype insertedTo = start;
    if (form) {
      const QString foldedName = FoldAccents(name);
      for (const ParameterEntry& entry : form->entries) {
        if (entry.controlName == kPasswordName || FoldAccents(entry.controlName) != foldedName) continue;
        const QString value = InsertedValue(entry.text);
        const QString prompt = entry.hint.toUpper();
        if (entry.text.contains(QLatin1Char(','))) {
          const FilterInsertion pieces = BuildFilterCondition(result, static_cast<int>(start) + 1, value, prompt);
          insertedFrom = qMin(insertedFrom, pieces.from);
          insertedTo = qMax(insertedTo, pieces.to);
          continue;
        }
        QString inserted;
        if (prompt.contains(QStringLiteral("VYPL")))
          inserted = QString();
        else if (prompt.contains(QStringLiteral("OBSAHUJE")))
          inserted = QLatin1Char('%') + value + QLatin1Char('%');
        else if (prompt.contains(QStringLiteral("ZAČÍNÁ")))
          inserted = value + QLatin1Char('%');
        else
          inserted = value;
        const QChar quote = EnclosingQuote(result, start);
        if (!quote.isNull()) inserted.replace(quote, QString(2, quote));
        result.insert(start, inserted);
        insertedTo = qMax(insertedTo, start + inserted.size());
      }
    }
    // Insertions still open enclose this one; their ends move with the line.
    const qsizetype growth = result.size() - lengthBefore;
    for (Insertion& insertion : open) insertion.end += growth;
    if (insertedTo > insertedFrom) open.push_back({insertedTo, name});
  }
  return result;
}

void SubstitutePlaceholders(QStringList& workingCopy, const ParameterForm* form) {
  for (QString& line : workingCopy) line = SubstituteParameterLine(line, form);
}

}  // namespace hyd
