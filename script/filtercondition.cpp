// The filter condition builder: the leftward walk that cuts the left part of
// the comparison out of the line, and the pieces put back in its place.
#include "filtercondition.h"

#include <QStringList>

#include <algorithm>

namespace hyd {

namespace {

const QString kContains = QStringLiteral("OBSAHUJE");
const QString kBeginsWith = QStringLiteral("ZAČÍNÁ");
const QString kNull = QStringLiteral("NULL");

QString WithWildcards(const QString& item, const QString& prompt) {
  if (prompt.contains(kContains)) return QLatin1Char('%') + item + QLatin1Char('%');
  if (prompt.contains(kBeginsWith)) return item + QLatin1Char('%');
  return item;
}

}  // namespace

QString ListItem(int n, const QString& list, const QString& prompt) {
  const QStringList items = list.split(QLatin1Char(','), Qt::KeepEmptyParts);
  return WithWildcards((n >= 1 && n <= items.size()) ? items.at(n - 1) : QString(), prompt);
}

bool HoldsNegation(const QString& line) {
  const QString upper = line.toUpper();
  return upper.contains(QStringLiteral(" NOT ")) || upper.contains(QStringLiteral("<>"));
}

qsizetype AppendFilterCondition(QString& built, const QString& rest, qsizetype& restAt, bool negated,
                                const QString& values, const QString& prompt,
                                const std::function<QString(const QString&)>& itemText) {
  const QString joiner = negated ? QStringLiteral(" And ") : QStringLiteral(" Or ");

  // Walk leftwards from the end of `built`, taking the left part of the
  // comparison off it up to the "(" that opens it.
  QString left;  // reversed while it is taken
  bool quoted = false;
  bool takeWithoutStopTest = false;
  while (true) {
    if (!takeWithoutStopTest && (built.isEmpty() || built.back() == QLatin1Char('('))) break;
    takeWithoutStopTest = false;
    if (built.isEmpty()) break;
    const QChar c = built.back();
    if (c == QLatin1Char('\'')) {
      left += QLatin1Char(' ');
      quoted = true;
    } else {
      left += c;
    }
    built.chop(1);
    // The "(" of "UPPER(" belongs to the comparison, not to its enclosure.
    if (built.size() > 6 && built.right(6).toUpper() == QLatin1String("UPPER(")) takeWithoutStopTest = true;
  }
  std::reverse(left.begin(), left.end());
  const qsizetype stop = built.size();  // the "(" where the walk stopped is the last character, or nothing is left

  // The closing quote that followed the placeholder goes with the quoted item.
  if (quoted && restAt < rest.size()) ++restAt;

  const QString quote = quoted ? QStringLiteral("'") : QString();
  const qsizetype equals = left.indexOf(QLatin1Char('='));
  const qsizetype unequal = left.indexOf(QStringLiteral("<>"));
  const QStringList items = values.split(QLatin1Char(','), Qt::KeepEmptyParts);
  for (qsizetype j = 0; j < items.size(); ++j) {
    const QString separator = j + 1 < items.size() ? joiner : QString();
    const QString item = WithWildcards(items.at(j), prompt);
    // The word NULL of a null test is the engine's, not the person's.
    const QString text = (itemText && item.toUpper() != kNull) ? itemText(item) : item;
    built += QLatin1Char('(');
    if (items.at(j).toUpper() != kNull) {
      built += left + quote + text + quote;
    } else if (equals >= 0) {
      built += left.left(equals) + QStringLiteral("Is ") + text;
    } else {
      built += (unequal >= 0 ? left.left(unequal) : QString()) + QStringLiteral("Is Not ") + text;
    }
    built += QLatin1Char(')') + separator;
  }
  return stop;
}

void BuildFilterCondition(QString& line, int position, const QString& values, const QString& prompt,
                          const std::function<QString(const QString&)>& itemText) {
  const qsizetype at = qBound(qsizetype(0), qsizetype(position) - 1, line.size());
  QString built = line.left(at);
  const QString rest = line.mid(at);
  qsizetype restAt = 0;
  AppendFilterCondition(built, rest, restAt, HoldsNegation(line), values, prompt, itemText);
  line = built + rest.mid(restAt);
}

}  // namespace hyd
