// The condition that a filtered list hands to the export run: it selects, in
// the invoice table (alias A of the preparation script), exactly the rows of
// the lists' visible rows. It is built from the visible rows' values, never
// from what was typed into the filter row, so no typed text reaches the SQL;
// every value is a quoted literal with its quotes doubled, and a NULL is
// tested with IS NULL.
#pragma once

#include <QList>
#include <QString>

namespace hyd {

// One value of a visible row: its text as SQL compares it (dates in the
// stored ISO form, other values as displayed) and whether it is NULL.
struct ConditionValue {
  QString text;
  bool isNull = false;
  bool operator==(const ConditionValue&) const = default;
};

// A visible row of the hand-over list: the columns that tell its invoices.
struct HandOverKey {
  ConditionValue period;     // "Období"        -> A.Obdobi
  ConditionValue sentOn;     // "Odesláno_dne"  -> A.DatumPosledniMan
  ConditionValue transport;  // "Transport"     -> A.Transport
  bool operator==(const HandOverKey&) const = default;
};

// "A.Obdobi IN ('2014-10-01', '2014-09-01')" for the period list's visible
// periods (repeats dropped, order kept); "1=0" when no row is visible.
QString PeriodListCondition(const QList<ConditionValue>& periods);

// "(A.Obdobi = '…' AND A.DatumPosledniMan IS NULL AND A.Transport = '…') OR …"
// for the hand-over list's visible rows (repeats dropped, order kept); long
// lists are nested in groups so that the expression stays shallow; "1=0"
// when no row is visible.
QString HandOverListCondition(const QList<HandOverKey>& rows);

// `column` compared with one value: "col = 'text'" (quotes doubled) or "col IS NULL".
QString ColumnEquals(const QString& column, const ConditionValue& value);

}  // namespace hyd
