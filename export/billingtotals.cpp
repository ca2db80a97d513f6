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

// The query of the invoices' count and totals of the selection (restricted
// further by `restriction`), in total (invoice "") or per invoice: F, N, KC.
QStringList InvoicesSql(const QString& selectionLine, const QString& restriction, bool perInvoice) {
  const QString invoiceColumn = perInvoice ? QStringLiteral("A.Faktura") : QStringLiteral("''");
  QStringList sql{QStringLiteral("SELECT %1 AS F, COUNT(*) AS N, SUM(%2) AS KC")
                      .arg(invoiceColumn, Cents(QStringLiteral("A.KcMD"))),
                  QStringLiteral("FROM PROSALDO A"), selectionLine};
  sql << Conditions(restriction, false);
  if (perInvoice) sql << QStringLiteral("GROUP BY A.Faktura");
  return sql;
}

// The query of their document rows by type and rate: F, TYP, RATE, N, BASE, VAT.
QStringList RowsSql(const QString& selectionLine, const QString& restriction, bool perInvoice) {
  const QString invoiceColumn = perInvoice ? QStringLiteral("A.Faktura") : QStringLiteral("''");
  // Rounding goes at rate 0, as the file writes it.
  const QString rate = QStringLiteral("CASE WHEN U.Typ = 'HV' THEN 0 ELSE %1 END").arg(Cents(QStringLiteral("U.Procento_DPH")));
  QStringList sql{
      QStringLiteral("SELECT %1 AS F, U.Typ AS TYP, %2 AS RATE,").arg(invoiceColumn, rate),
      QStringLiteral("  COUNT(DISTINCT CASE WHEN COALESCE(U.Kc_D, 0) <> 0 OR COALESCE(U.Kc_D_DPH, 0) <> 0"
                     " THEN A.Faktura END) AS N,"),
      QStringLiteral("  SUM(%1) AS BASE, SUM(%2) AS VAT").arg(Cents(QStringLiteral("U.Kc_D")), Cents(QStringLiteral("U.Kc_D_DPH"))),
      // The selected invoices drive the join: each one's rows are found by
      // PROSALDOU's key (Doklad, Obdobi, ...) instead of reading all of PROSALDOU.
      QStringLiteral("FROM PROSALDO A CROSS JOIN PROSALDOU U"), selectionLine};
  sql << Conditions(restriction, true);
  sql << (perInvoice ? QStringLiteral("GROUP BY A.Faktura, U.Typ, %1").arg(rate) : QStringLiteral("GROUP BY U.Typ, %1").arg(rate));
  return sql;
}

void AddInvoices(ControlFigures& f, qint64 invoices, qint64 total) {
  f.invoices += invoices;
  f.invoiceTotal += total;
}

void AddRows(ControlFigures& f, const QString& type, qint64 rate, qint64 invoices, qint64 base, qint64 vat) {
  ControlGroupSums& sums = f.groups[{Kind(type), rate}];
  sums.invoices += invoices;
  sums.base += base;
  sums.vat += vat;
  f.invoiceVat += vat;
  f.items += base + vat;
}

// The figures of the selection (restricted further by `restriction`), in
// total (key "") or per invoice.
std::map<QString, ControlFigures> Figures(const QString& selectionLine, const QString& restriction, bool perInvoice) {
  std::map<QString, ControlFigures> figures;
  Query(InvoicesSql(selectionLine, restriction, perInvoice), [&](TQuery& q) {
    AddInvoices(figures[q.Fields(0).AsString()], Number(q, 1), Number(q, 2));
  });
  Query(RowsSql(selectionLine, restriction, perInvoice), [&](TQuery& q) {
    AddRows(figures[q.Fields(0).AsString()], q.Fields(1).AsString(), Number(q, 2), Number(q, 3), Number(q, 4), Number(q, 5));
  });
  return figures;
}

}  // namespace

BillingFiguresReader::BillingFiguresReader(const QString& selectionLine) {
  m_invoices.Start(kBillingAlias, InvoicesSql(selectionLine, QString(), false));
  m_rows.Start(kBillingAlias, RowsSql(selectionLine, QString(), false));
}

ControlFigures BillingFiguresReader::Figures() {
  ControlFigures total;
  for (const std::vector<QVariant>& row : m_invoices.Rows()) AddInvoices(total, row[1].toLongLong(), row[2].toLongLong());
  for (const std::vector<QVariant>& row : m_rows.Rows())
    AddRows(total, row[1].toString(), row[2].toLongLong(), row[3].toLongLong(), row[4].toLongLong(), row[5].toLongLong());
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

ControlFigures BillingFiguresOfInvoices(const QStringList& invoices) {
  ControlFigures total;
  for (qsizetype at = 0; at < invoices.size(); at += kInvoicesPerQuery) {
    const QString restriction = QStringLiteral("(A.Faktura IN %1)").arg(InList(invoices.mid(at, kInvoicesPerQuery)));
    for (const auto& [invoice, figures] : Figures(kEveryInvoice, restriction, false)) total += figures;
  }
  return total;
}

}  // namespace hyd
