// Filter conditions of the period and hand-over lists.
#include "gridcondition.h"

#include <QSet>

namespace hyd {

namespace {

const QString kNothing = QStringLiteral("1=0");
// Terms per OR group: SQLite limits the depth of an expression tree (1000), and
// a flat chain of N ORs is N deep; groups of this size nest to a few levels.
constexpr qsizetype kGroupSize = 50;

QString Literal(const QString& text) {
  QString doubled = text;
  doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString JoinOr(const QStringList& terms) {
  if (terms.size() <= kGroupSize) return terms.join(QStringLiteral(" OR "));
  QStringList groups;
  for (qsizetype i = 0; i < terms.size(); i += kGroupSize)
    groups << QLatin1Char('(') + JoinOr(terms.mid(i, kGroupSize)) + QLatin1Char(')');
  return JoinOr(groups);
}

// A text that tells values apart, NULL included.
QString IdentityKey(const ConditionValue& value) {
  return value.isNull ? QStringLiteral("\x01null") : QStringLiteral("=") + value.text;
}

}  // namespace

QString ColumnEquals(const QString& column, const ConditionValue& value) {
  if (value.isNull) return column + QStringLiteral(" IS NULL");
  return column + QStringLiteral(" = ") + Literal(value.text);
}

QString PeriodListCondition(const QList<ConditionValue>& periods) {
  QStringList literals;
  bool withNull = false;
  QSet<QString> seen;
  for (const ConditionValue& period : periods) {
    if (period.isNull) {
      withNull = true;
      continue;
    }
    if (seen.contains(period.text)) continue;
    seen.insert(period.text);
    literals << Literal(period.text);
  }
  QStringList terms;
  if (!literals.isEmpty()) terms << QStringLiteral("A.Obdobi IN (") + literals.join(QStringLiteral(", ")) + QLatin1Char(')');
  if (withNull) terms << QStringLiteral("A.Obdobi IS NULL");
  if (terms.isEmpty()) return kNothing;
  return terms.join(QStringLiteral(" OR "));
}

QString HandOverListCondition(const QList<HandOverKey>& rows) {
  QStringList terms;
  QSet<QString> seen;
  for (const HandOverKey& row : rows) {
    const QString key = IdentityKey(row.period) + QChar(0) + IdentityKey(row.sentOn) + QChar(0) + IdentityKey(row.transport);
    if (seen.contains(key)) continue;
    seen.insert(key);
    terms << QLatin1Char('(') + ColumnEquals(QStringLiteral("A.Obdobi"), row.period) + QStringLiteral(" AND ") +
                 ColumnEquals(QStringLiteral("A.DatumPosledniMan"), row.sentOn) + QStringLiteral(" AND ") +
                 ColumnEquals(QStringLiteral("A.Transport"), row.transport) + QLatin1Char(')');
  }
  if (terms.isEmpty()) return kNothing;
  return JoinOr(terms);
}

}  // namespace hyd
