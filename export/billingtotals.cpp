// Billing-side control totals: two queries a selection, against "HYD".
#include "billingtotals.h"

#include "selection.h"

#include "db/database.h"

#include <QVariant>

namespace hyd {

namespace {

const QString kBillingAlias = QStringLiteral("HYD");
// Named invoices go into the queries this many at a time.
constexpr qsizetype kInvoicesPerQuery = 500;

QString Cents(const QString& column) {
  return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 100) AS INTEGER)").arg(column);
}

// The lines that follow the selection line: the script's own condition
// (a period), the join, and a restriction to named invoices when given.
QStringList Conditions(const QString& restriction, bool withRows) {
  QStringList lines{QStringLiteral("And   (A.Obdobi Is not Null)")};
  if (withRows) lines << QStringLiteral("And   (U.Doklad = A.Faktura) And (U.Obdobi = A.Obdobi)");
  if (!restriction.isEmpty()) lines << QStringLiteral("And   ") + restriction;
  return lines;
}

QString InList(const QStringList& values) {
  QStringList literals;
  literals.reserve(values.size());
  for (const QString& value : values) literals << QLatin1Char('\'') + QuotedValue(value) + QLatin1Char('\'');
  return QLatin1Char('(') + literals.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Runs one read-only query on the billing alias; `row` is called for each result row.
template <typename Row>
void Query(const QStringList& sql, Row row) {
  TQuery q;
  q.SetDatabaseName(kBillingAlias);
  q.SetParamCheck(false);
  q.SQL() = sql;
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) row(q);
  q.Close();
}

qint64 Number(TQuery& q, int index) { return q.Fields(index).AsVariant().toLongLong(); }

QString Kind(const QString& type) {
  const QString t = type.trimmed().toUpper();
  if (t == QLatin1String("VD")) return QStringLiteral("V");
  if (t == QLatin1String("VO")) return QStringLiteral("S");
  if (t == QLatin1String("ZA")) return QStringLiteral("Z");
  return t;
}

// The figures of the selection (restricted further by `restriction`), in
// total (key "") or per invoice.
std::map<QString, ControlFigures> Figures(const QString& selectionLine, const QString& restriction, bool perInvoice) {
  std::map<QString, ControlFigures> figures;
  const QString invoiceColumn = perInvoice ? QStringLiteral("A.Faktura") : QStringLiteral("''");
  const QString groupBy = perInvoice ? QStringLiteral("GROUP BY A.Faktura") : QString();

  QStringList invoices{QStringLiteral("SELECT %1 AS F, COUNT(*) AS N, SUM(%2) AS KC")
                           .arg(invoiceColumn, Cents(QStringLiteral("A.KcMD"))),
                       QStringLiteral("FROM PROSALDO A"), selectionLine};
  invoices << Conditions(restriction, false);
  if (perInvoice) invoices << groupBy;
  Query(invoices, [&](TQuery& q) {
    ControlFigures& f = figures[q.Fields(0).AsString()];
    f.invoices += Number(q, 1);
    f.invoiceTotal += Number(q, 2);
  });

  // Rounding goes at rate 0, as the file writes it.
  const QString rate = QStringLiteral("CASE WHEN U.Typ = 'HV' THEN 0 ELSE %1 END").arg(Cents(QStringLiteral("U.Procento_DPH")));
  QStringList rows{
      QStringLiteral("SELECT %1 AS F, U.Typ AS TYP, %2 AS RATE,").arg(invoiceColumn, rate),
      QStringLiteral("  COUNT(DISTINCT CASE WHEN COALESCE(U.Kc_D, 0) <> 0 OR COALESCE(U.Kc_D_DPH, 0) <> 0"
                     " THEN A.Faktura END) AS N,"),
      QStringLiteral("  SUM(%1) AS BASE, SUM(%2) AS VAT").arg(Cents(QStringLiteral("U.Kc_D")), Cents(QStringLiteral("U.Kc_D_DPH"))),
      // The selected invoices drive the join: each one's rows are found by
      // PROSALDOU's key (Doklad, Obdobi, ...) instead of reading all of PROSALDOU.
      QStringLiteral("FROM PROSALDO A CROSS JOIN PROSALDOU U"), selectionLine};
  rows << Conditions(restriction, true);
  rows << (perInvoice ? QStringLiteral("GROUP BY A.Faktura, U.Typ, %1").arg(rate) : QStringLiteral("GROUP BY U.Typ, %1").arg(rate));
  Query(rows, [&](TQuery& q) {
    ControlFigures& f = figures[q.Fields(0).AsString()];
    ControlGroupSums& sums = f.groups[{Kind(q.Fields(1).AsString()), Number(q, 2)}];
    sums.invoices += Number(q, 3);
    sums.base += Number(q, 4);
    sums.vat += Number(q, 5);
    f.invoiceVat += Number(q, 5);
    f.items += Number(q, 4) + Number(q, 5);
  });
  return figures;
}

}  // namespace

ControlFigures BillingFigures(const QString& selectionLine) {
  ControlFigures total;
  for (const auto& [invoice, figures] : Figures(selectionLine, QString(), false)) total += figures;
  return total;
}

std::map<QString, ControlFigures> BillingFiguresByInvoice(const QString& selectionLine, const QStringList& invoices) {
  std::map<QString, ControlFigures> figures;
  for (qsizetype at = 0; at < invoices.size(); at += kInvoicesPerQuery) {
    const QString restriction = QStringLiteral("(A.Faktura IN %1)").arg(InList(invoices.mid(at, kInvoicesPerQuery)));
    for (auto& [invoice, f] : Figures(selectionLine, restriction, true)) figures[invoice] += f;
  }
  return figures;
}

QStringList BillingInvoices(const QString& selectionLine) {
  QStringList invoices;
  QStringList sql{QStringLiteral("SELECT A.Faktura FROM PROSALDO A"), selectionLine};
  sql << Conditions(QString(), false);
  Query(sql, [&](TQuery& q) { invoices << q.Fields(0).AsString(); });
  return invoices;
}

QStringList BillingInvoicesOfCustomers(const QString& selectionLine, const QStringList& customers) {
  QStringList invoices;
  for (qsizetype at = 0; at < customers.size(); at += kInvoicesPerQuery) {
    QStringList sql{QStringLiteral("SELECT A.Faktura FROM PROSALDO A"), selectionLine};
    sql << Conditions(QStringLiteral("(A.Odberatel IN %1)").arg(InList(customers.mid(at, kInvoicesPerQuery))), false);
    Query(sql, [&](TQuery& q) { invoices << q.Fields(0).AsString(); });
  }
  return invoices;
}

ControlFigures BillingFiguresOfInvoices(const QStringList& invoices) {
  ControlFigures total;
  for (qsizetype at = 0; at < invoices.size(); at += kInvoicesPerQuery) {
    const QString restriction = QStringLiteral("(A.Faktura IN %1)").arg(InList(invoices.mid(at, kInvoicesPerQuery)));
    for (const auto& [invoice, figures] : Figures(kEveryInvoice, restriction, false)) total += figures;
  }
  return total;
}

}  // namespace hyd
