// The control totals from the billing data, by a path of their own: read-only
// queries against the billing alias "HYD" itself (its invoices PROSALDO and
// their document rows PROSALDOU), never against the scratch tables an export
// built, for SQLite and Paradox aliases alike. A selection is a WHERE clause
// over the invoices as "A", the export's selection line; like the
// preparation script, only invoices with a period count. Every amount is
// rounded to hellers row by row and summed as an integer in SQL.
//
// Document rows become the file's kinds: "VD" water V, "VO" sewage S, "HV"
// rounding HV (at rate 0, as the file always writes it), "ZA" advance Z; a row
// of any other type keeps its type as the kind, so what the file leaves out
// shows as a difference.
#pragma once

#include "controltotals.h"

#include "db/database.h"

#include <QString>
#include <QStringList>

#include <map>

namespace hyd {

// The figures of the invoices the selection line chooses, read while the
// caller goes on (an export writes its file meanwhile): the queries start
// with the reader, on connections and threads of their own where the alias
// allows it (TBackgroundQuery); Figures waits for them and raises what a
// query failed with.
class BillingFiguresReader {
 public:
  explicit BillingFiguresReader(const QString& selectionLine);
  ControlFigures Figures();

 private:
  TBackgroundQuery m_invoices;
  TBackgroundQuery m_rows;
};

// The figures of each of the named invoices among those the selection line
// chooses (numbers as the billing data hold them); an invoice the billing
// data do not hold is missing from the result.
std::map<QString, ControlFigures> BillingFiguresByInvoice(const QString& selectionLine, const QStringList& invoices);

// The invoices (numbers) the selection line chooses.
QStringList BillingInvoices(const QString& selectionLine);

// The figures of exactly the named invoices (those with a period).
ControlFigures BillingFiguresOfInvoices(const QStringList& invoices);

// The selection line that chooses every invoice (named ones are chosen by the
// calls' own list).
inline const QString kEveryInvoice = QStringLiteral("Where (1 = 1)");

}  // namespace hyd
