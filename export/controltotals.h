// The control totals of an export: what the file holds, summed in integer
// hellers (never in floating point) as its records are written. Invoices are
// the header records with their totals (field 14) and VAT (field 16); item
// records are summed by kind (field 10: water V, sewage S, rounding HV,
// advance Z) and VAT rate (field 7): the invoices having such an item, its
// base (field 2) and VAT (field 4). The same figures come from the billing
// data by another path (billingtotals.h); controlreport.h sets them side by side.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <map>
#include <optional>
#include <vector>

namespace hyd {

// An amount in hellers (hundredths of a crown).
using Hellers = qint64;

// A number as the export writes it ("-12.50", "0.0", "7") in hundredths;
// nothing when it is not a number or has more than two decimals.
std::optional<Hellers> ParseHellers(QStringView text);

// Hundredths as the window shows money: thousands grouped by a no-break
// space, two decimals behind the regional separator ("1 193,50", "-0,40").
QString HellersText(Hellers value);

// One line of the item sums: the record kind and the VAT rate in hundredths
// of a percent (15 % is 1500).
struct ControlGroupKey {
  QString kind;  // "V", "S", "HV", "Z", or the billing's own type for others
  qint64 rate = 0;
  bool operator==(const ControlGroupKey&) const = default;
  bool operator<(const ControlGroupKey& other) const {
    return kind != other.kind ? kind < other.kind : rate < other.rate;
  }
};

struct ControlGroupSums {
  qint64 invoices = 0;  // invoices with an item of this kind and rate whose base or VAT is not 0
  Hellers base = 0;
  Hellers vat = 0;

  ControlGroupSums& operator+=(const ControlGroupSums& other) {
    invoices += other.invoices;
    base += other.base;
    vat += other.vat;
    return *this;
  }
};

// The figures of an export, of one invoice, or of the billing data.
struct ControlFigures {
  qint64 invoices = 0;        // header records
  Hellers invoiceTotal = 0;   // their totals (field 14)
  Hellers invoiceVat = 0;     // their VAT (field 16)
  Hellers items = 0;          // every item's base + VAT
  std::map<ControlGroupKey, ControlGroupSums> groups;

  ControlFigures& operator+=(const ControlFigures& other);
  bool operator==(const ControlFigures&) const = default;
};

// The name of a record kind as the file writes it (field 9): "Vodné", "Stočné", "HV", "Záloha".
QString KindName(const QString& kind);

// Sums the records of a file as they come. Each record is given with the
// invoice it belongs to; an invoice's records follow each other.
class ControlTotals {
 public:
  void Reset();
  // One finished record ("H;…" or "R;…") of `invoice`.
  void AddRecord(const QString& invoice, QStringView record);
  // The totals so far (the last invoice included).
  const ControlFigures& Totals();
  // The invoices whose records do not add up by themselves, each with its
  // own figures: no header (its customer was missing), or items that differ
  // from the header's total. These are the invoices a difference may come from.
  const std::map<QString, ControlFigures>& Unbalanced();
  // The invoice numbers of the header records, in the order written.
  const QStringList& HeaderInvoices() const { return m_headerInvoices; }

 private:
  // The item sums of the invoice being summed, by kind (an index into
  // m_kinds) and rate: a handful, searched in place, so a record costs no
  // allocation.
  struct InvoiceGroup {
    qsizetype kind;
    Hellers rate;
    ControlGroupSums sums;
  };
  InvoiceGroup& GroupOf(QStringView kind, Hellers rate);
  void CloseInvoice();

  ControlFigures m_totals;
  std::map<QString, ControlFigures> m_unbalanced;
  QStringList m_headerInvoices;
  // The invoice being summed.
  QString m_invoice;
  bool m_open = false;
  ControlFigures m_current;  // its header figures; its groups only when it does not add up
  std::vector<InvoiceGroup> m_groups;
  QStringList m_kinds;  // the kinds met so far
};

}  // namespace hyd
