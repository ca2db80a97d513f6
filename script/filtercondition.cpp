// The filter condition builder: the leftward walk that cuts the left part of
// the comparison out of the line, and the pieces put back in its place.
#include "filtercondition.h"

#include <QStringList>

namespace hyd {

namespace {

const QString kContains = QStringLiteral("OBSAHUJE");
const QString kBeginsWith = QStringLiteral("ZAČÍNÁ");
const QString kNull = QStringLiteral("NULL");

}  // namespace

QString ListItem(int n, const QString& list, const QString& prompt) {
  const QStringList items = list.split(QLatin1Char(','), Qt::KeepEmptyParts);
  const QString item = (n >= 1 && n <= items.size()) ? items.at(n - 1) : QString();
  if (prompt.contains(kContains)) return QLatin1Char('%') + item + QLatin1Char('%');
  if (prompt.contains(kBeginsWith)) return item + QLatin1Char('%');
  return item;
}

void BuildFilterCondition(QString& line, int position, const QString& values, const QString& prompt,
                          const std::function<QString(const QString&)>& itemText) {
  // Positions below count from 1, as the walk is described; at(p) reads the
  // character at 1-based position p.
  auto at = [&line](qsizetype p) { return line.at(p - 1); };

  const QString upperLine = line.toUpper();
  const QString joiner = (upperLine.contains(QStringLiteral(" NOT ")) || upperLine.contains(QStringLiteral("<>")))
                             ? QStringLiteral(" And ")
                             : QStringLiteral(" Or ");
  const int itemCount = 1 + static_cast<int>(values.count(QLatin1Char(',')));

  // Walk leftwards from the character before the placeholder, taking the left
  // part of the comparison out of the line up to the "(" that opens it.
  QString left;
  bool quoted = false;
  qsizetype walk = qBound(qsizetype(0), qsizetype(position) - 1, line.size());
  bool takeWithoutStopTest = false;
  while (true) {
    if (!takeWithoutStopTest && (walk < 1 || at(walk) == QLatin1Char('('))) break;
    takeWithoutStopTest = false;
    if (walk < 1) break;
    const QChar c = at(walk);
    if (c == QLatin1Char('\'')) {
      left.prepend(QLatin1Char(' '));
      quoted = true;
    } else {
      left.prepend(c);
    }
    line.remove(walk - 1, 1);
    --walk;
    // The "(" of "UPPER(" belongs to the comparison, not to its enclosure.
    if (walk > 6 && line.mid(walk - 6, 6).toUpper() == QStringLiteral("UPPER(")) takeWithoutStopTest = true;
  }
  const qsizetype stop = walk;  // the "(" where the walk stopped, or 0

  // The closing quote that followed the placeholder goes with the quoted item.
  if (quoted && stop < line.size()) line.remove(stop, 1);

  qsizetype insertAt = stop;  // 0-based: right behind the "(" (or the line's start)
  const QString quote = quoted ? QStringLiteral("'") : QString();
  for (int j = 1; j <= itemCount; ++j) {
    const QString separator = j < itemCount ? joiner : QString();
    const QString item = ListItem(j, values, prompt);
    // The word NULL of a null test is the engine's, not the person's.
    const QString text = (itemText && item.toUpper() != kNull) ? itemText(item) : item;
    QString piece;
    if (ListItem(j, values, QString()).toUpper() != kNull) {
      piece = QLatin1Char('(') + left + quote + text + quote + QLatin1Char(')') + separator;
    } else if (left.contains(QLatin1Char('='))) {
      piece = QLatin1Char('(') + left.left(left.indexOf(QLatin1Char('='))) + QStringLiteral("Is ") + text +
              QLatin1Char(')') + separator;
    } else {
      const qsizetype unequal = left.indexOf(QStringLiteral("<>"));
      piece = QLatin1Char('(') + (unequal >= 0 ? left.left(unequal) : QString()) + QStringLiteral("Is Not ") + text +
              QLatin1Char(')') + separator;
    }
    line.insert(insertAt, piece);
    insertAt += piece.size();
  }
}

}  // namespace hyd
