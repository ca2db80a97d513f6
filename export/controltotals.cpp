// Control totals of the file side, summed in hellers.
#include "controltotals.h"

#include "exportrecords.h"

#include "foundation/regional.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace hyd {

namespace {

// Field positions (1-based) the totals read.
constexpr int kHeaderTotal = 14;
// Positions are 1-based. Fields reads up to the largest of them, 14, so later fields are never
// split.
constexpr int kHeaderVat = 16;
constexpr int kItemBase = 2;
constexpr int kItemVat = 4;
constexpr int kItemRate = 7;
constexpr int kItemKind = 10;

// The first `count` fields of a record (fewer when it has fewer), as views into it.
QVarLengthArray<QStringView, 16> Fields(QStringView record, int count) {
  // "H;1;2" asked for 14 fields yields 3 views. An empty record yields one empty view, so
  // fields[0] always exists.
  QVarLengthArray<QStringView, 16> fields;
  qsizetype start = 0;
  while (fields.size() < count) {
    const qsizetype end = record.indexOf(kFieldSeparator, start);
    if (end < 0) {
      fields.append(record.sliced(start));
      break;
    }
    fields.append(record.sliced(start, end - start));
    start = end + 1;
  }
  return fields;
}

// A field the record lacks, or one that is not a number, counts as 0.
Hellers Amount(const QVarLengthArray<QStringView, 16>& fields, int position) {
  if (position > fields.size()) return 0;
  return ParseHellers(fields[position - 1]).value_or(0);
}

}  // namespace

// "-12.5" gives whole 12 and cents 5; one decimal is scaled to 50, so the result is -1250. "7."
// gives 700 and ".5" gives 50, while "." or "-" alone give nothing. A third decimal, a second "-"
// or a non-ASCII digit also give nothing.
std::optional<Hellers> ParseHellers(QStringView text) {
  text = text.trimmed();
  bool negative = false;
  if (text.startsWith(QLatin1Char('-'))) {
    negative = true;
    text = text.sliced(1);
  }
  if (text.isEmpty()) return std::nullopt;
  Hellers whole = 0;
  qsizetype i = 0;
  int digits = 0;
  for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
    // The check keeps whole * 10 + 9, and then that value times 100, within qint64.
    if (whole > (std::numeric_limits<Hellers>::max() / 100 - 9) / 10) return std::nullopt;
    whole = whole * 10 + (text[i].unicode() - '0');
  }
  Hellers cents = 0;
  int decimals = 0;
  if (i < text.size() && text[i] == QLatin1Char('.')) {
    for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++decimals) {
      if (decimals == 2) return std::nullopt;
      cents = cents * 10 + (text[i].unicode() - '0');
    }
  }
  if (i != text.size() || (digits == 0 && decimals == 0)) return std::nullopt;
  if (decimals == 1) cents *= 10;
  const Hellers value = whole * 100 + cents;
  return negative ? -value : value;
}

// Negating in unsigned arithmetic keeps the most negative value representable. 119350 gives whole
// "1193", which becomes "1 193" after grouping, so the result is "1 193,50".
QString HellersText(Hellers value) {
  const bool negative = value < 0;
  const quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
  QString whole = QString::number(magnitude / 100);
  for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QChar(0x00A0));
  const QString cents = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
  return (negative ? QStringLiteral("-") : QString()) + whole + regional::DecimalSeparator() + cents;
}

// Any other kind, such as "HV", is its own name.
QString KindName(const QString& kind) {
  if (kind == QLatin1String("V")) return QStringLiteral("Vodné");
  if (kind == QLatin1String("S")) return QStringLiteral("Stočné");
  if (kind == QLatin1String("Z")) return QStringLiteral("Záloha");
  return kind;
}

ControlFigures& ControlFigures::operator+=(const ControlFigures& other) {
  invoices += other.invoices;
  invoiceTotal += other.invoiceTotal;
  invoiceVat += other.invoiceVat;
  items += other.items;
  for (const auto& [key, sums] : other.groups) groups[key] += sums;
  return *this;
}

// Reset clears the open invoice as well as the totals, the kinds and the header list.
void ControlTotals::Reset() { *this = ControlTotals(); }

// A change of invoice number closes the previous invoice. A header record only adds to the header
// figures and the header list; any record other than "H" counts as an item.
void ControlTotals::AddRecord(const QString& invoice, QStringView record) {
  if (!m_open || invoice != m_invoice) {
    CloseInvoice();
    m_invoice = invoice;
    m_open = true;
  }
  const auto fields = Fields(record, std::max({kHeaderTotal, kHeaderVat, kItemBase, kItemVat, kItemRate, kItemKind}));
  if (fields[0] == QLatin1String("H")) {
    ++m_current.invoices;
    m_current.invoiceTotal += Amount(fields, kHeaderTotal);
    m_current.invoiceVat += Amount(fields, kHeaderVat);
    m_headerInvoices.append(invoice);
    return;
  }
  const Hellers base = Amount(fields, kItemBase);
  const Hellers vat = Amount(fields, kItemVat);
  const QStringView kind = fields.size() >= kItemKind ? fields[kItemKind - 1] : QStringView();
  ControlGroupSums& sums = GroupOf(kind, Amount(fields, kItemRate)).sums;
  sums.base += base;
  sums.vat += vat;
  // The count is set to 1 rather than incremented, so an invoice counts once however many such
  // items it has. The counts add up across invoices when each one closes.
  if (base != 0 || vat != 0) sums.invoices = 1;  // counted once for the invoice
  m_current.items += base + vat;
}

// Kinds are stored once as indices, so a known kind is matched as a view and copied only when new.
// Groups are matched by kind index and rate.
ControlTotals::InvoiceGroup& ControlTotals::GroupOf(QStringView kind, Hellers rate) {
  qsizetype k = 0;
  while (k < m_kinds.size() && m_kinds[k] != kind) ++k;
  if (k == m_kinds.size()) m_kinds.append(kind.toString());
  for (InvoiceGroup& group : m_groups)
    if (group.kind == k && group.rate == rate) return group;
  return m_groups.emplace_back(InvoiceGroup{k, rate, {}});
}

void ControlTotals::CloseInvoice() {
  if (!m_open) return;
  m_open = false;
  // A header total of 12100 with items 10000 and 2100 is balanced. No header, or any other items
  // sum, makes the invoice unbalanced.
  const bool unbalanced = m_current.invoices == 0 || m_current.invoiceTotal != m_current.items;
  // The groups of an invoice that does not add up are kept with it (and
  // reach the totals with it); the others go to the totals directly.
  for (const InvoiceGroup& group : m_groups)
    (unbalanced ? m_current : m_totals).groups[{m_kinds[group.kind], group.rate}] += group.sums;
  // m_kinds is kept across invoices, because it holds only the names the indices point to.
  m_groups.clear();
  m_totals += m_current;
  if (unbalanced) m_unbalanced[m_invoice] += m_current;
  m_current = ControlFigures();
}

// Totals closes the open invoice, so a later record, even of the same number, starts a new
// invoice.
const ControlFigures& ControlTotals::Totals() {
  CloseInvoice();
  return m_totals;
}

const std::map<QString, ControlFigures>& ControlTotals::Unbalanced() {
  CloseInvoice();
  return m_unbalanced;
}

}  // namespace hyd
