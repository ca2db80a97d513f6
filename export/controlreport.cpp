// The control report's rows, their explanations and their text form.
#include "controlreport.h"

#include "foundation/regional.h"

#include <QCoreApplication>
#include <QSet>

#include <set>

namespace hyd {

namespace {


// ParseExportLog matches these prefixes at the start of a log line; a missing-customer line must
// also end with kMissingEnd. The customer is the text between the two, taken whole.
const QString kMismatchTitle = QStringLiteral("Chyba částek  ");
const QString kMissingTitle = QStringLiteral("Chyba Odběratel ");
const QString kMissingEnd = QStringLiteral(" Nenalezen ...");

// The kinds in the file's order, then the others by name.
int KindRank(const QString& kind) {
  // V, S, HV and Z rank 0 to 3, and any other kind ranks 4. All the others tie, so the stable sort
  // in ControlRows leaves them in the set's order: by kind, then by rate.
  static const QStringList order{QStringLiteral("V"), QStringLiteral("S"), QStringLiteral("HV"), QStringLiteral("Z")};
  const qsizetype at = order.indexOf(kind);
  return at < 0 ? static_cast<int>(order.size()) : static_cast<int>(at);
}

// The rate is in hundredths of a percent: 1500 gives "15 %", and 1250 gives "12" plus the
// separator plus "5". At most one trailing zero can be chopped, because a non-zero remainder never
// gives "00". For -50, rate / 100 is 0 and would drop the sign, so the text becomes "-0" and the
// result is "-0,5 %" with a comma separator.
QString RateText(qint64 rate) {
  QString text = QString::number(rate / 100);
  if (rate % 100 != 0) {
    QString decimals = QStringLiteral("%1").arg(std::abs(rate % 100), 2, 10, QLatin1Char('0'));
    if (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    if (rate < 0 && rate / 100 == 0) text = QStringLiteral("-0");
    text += regional::DecimalSeparator() + decimals;
  }
  return text + QStringLiteral(" %");
}

// Each logged invoice's share is its file measure minus its billing measure, taken from its own
// figures. Shares of 0 are dropped, so a row lists only the invoices that move it. The separate
// measures let one row compare different fields of the two sides.
void AddRow(QList<ControlRow>& rows, const QString& label, bool money, const ControlFigures& billing,
            const ControlFigures& file, const QList<InvoiceProblem>& problems,
            const std::function<qint64(const ControlFigures&)>& billingMeasure,
            const std::function<qint64(const ControlFigures&)>& fileMeasure) {
  ControlRow row;
  row.label = label;
  row.money = money;
  row.billing = billingMeasure(billing);
  row.file = fileMeasure(file);
  for (const InvoiceProblem& p : problems) {
    const qint64 share = fileMeasure(p.file) - billingMeasure(p.billing);
    if (share != 0) row.explanations.append({p.invoice, p.reason, share});
  }
  rows.append(row);
}

// Value columns (every one after the label) are right-justified; the label column is
// left-justified.
QString Pad(const QString& text, qsizetype width, bool right) {
  return right ? text.rightJustified(width, QLatin1Char(' ')) : text.leftJustified(width, QLatin1Char(' '));
}

}  // namespace

// A difference of -123400 with one share of -123400 leaves 0, so the row counts as explained.
qint64 ControlRow::Unexplained() const {
  qint64 left = Difference();
  for (const ControlExplanation& e : explanations) left -= e.share;
  return left;
}

// Without billing figures nothing can be compared, so the count is 0 and Agrees is true.
int ControlReport::UnexplainedCount() const {
  if (!withBilling) return 0;
  int count = 0;
  for (const ControlRow& row : rows) count += row.Unexplained() != 0 ? 1 : 0;
  return count;
}

QString ControlReport::Headline() const {
  const int differences = UnexplainedCount();
  if (differences == 0) return QStringLiteral("Export souhlasí s daty HYD");
  return QStringLiteral("Export nesouhlasí s daty HYD: %1 rozdílů").arg(differences);
}

// The rows go in a fixed order: invoices, invoice totals and invoice VAT, then three rows for each
// group (VAT only when present), then the items row. `same` takes a plain function pointer, so
// only capture-free lambdas fit it.
QList<ControlRow> ControlRows(const ControlFigures& billing, const ControlFigures& file,
                              const QList<InvoiceProblem>& problems) {
  QList<ControlRow> rows;
  auto same = [&](const QString& label, bool money, qint64 (*measure)(const ControlFigures&)) {
    AddRow(rows, label, money, billing, file, problems, measure, measure);
  };
  same(QCoreApplication::translate("ControlReport", "Invoices"), false, [](const ControlFigures& f) { return f.invoices; });
  same(QCoreApplication::translate("ControlReport", "Invoice totals"), true, [](const ControlFigures& f) { return f.invoiceTotal; });
  same(QCoreApplication::translate("ControlReport", "Invoice VAT"), true, [](const ControlFigures& f) { return f.invoiceVat; });

  // Keys come from both sides, so a group found on one side only still gets rows, with 0 on the
  // other side.
  std::set<ControlGroupKey> keys;
  for (const auto& [key, sums] : billing.groups) keys.insert(key);
  for (const auto& [key, sums] : file.groups) keys.insert(key);
  std::vector<ControlGroupKey> ordered(keys.begin(), keys.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const ControlGroupKey& a, const ControlGroupKey& b) {
    return KindRank(a.kind) < KindRank(b.kind);
  });
  for (const ControlGroupKey& key : ordered) {
    // A side without the group counts as empty sums, all zero.
    auto sums = [key](const ControlFigures& f) {
      const auto it = f.groups.find(key);
      return it == f.groups.end() ? ControlGroupSums() : it->second;
    };
    // The group label is the kind's name and the rate, as in "Vodné 15 %".
    const QString group = KindName(key.kind) + QLatin1Char(' ') + RateText(key.rate);
    AddRow(rows, QCoreApplication::translate("ControlReport", "%1: invoices").arg(group), false, billing, file, problems,
           [sums](const ControlFigures& f) { return sums(f).invoices; },
           [sums](const ControlFigures& f) { return sums(f).invoices; });
    AddRow(rows, QCoreApplication::translate("ControlReport", "%1: base").arg(group), true, billing, file, problems,
           [sums](const ControlFigures& f) { return sums(f).base; }, [sums](const ControlFigures& f) { return sums(f).base; });
    // A kind without VAT on either side (rounding) needs no VAT line.
    if (sums(billing).vat != 0 || sums(file).vat != 0)
      AddRow(rows, QCoreApplication::translate("ControlReport", "%1: VAT").arg(group), true, billing, file, problems,
             [sums](const ControlFigures& f) { return sums(f).vat; }, [sums](const ControlFigures& f) { return sums(f).vat; });
  }
  // The file's items, which the accounting system books, against the billing's invoice totals.
  AddRow(rows, QCoreApplication::translate("ControlReport", "Items (base + VAT) against invoice totals"), true, billing, file, problems,
         [](const ControlFigures& f) { return f.invoiceTotal; }, [](const ControlFigures& f) { return f.items; });
  return rows;
}

// Money is formatted as hellers in the window's form; counts are plain integers.
QString ControlValueText(const ControlRow& row, qint64 value) {
  return row.money ? HellersText(value) : QString::number(value);
}

// Each part reads "invoice: reason (share)", and the remainder left by Unexplained comes last when
// it is not 0.
QString ControlExplanationText(const ControlRow& row) {
  QStringList parts;
  for (const ControlExplanation& e : row.explanations) {
    const QString shown = row.money ? HellersText(e.share) : QString::number(e.share);
    parts << QStringLiteral("%1: %2 (%3)").arg(e.invoice, e.reason, shown);
  }
  if (const qint64 left = row.Unexplained(); left != 0)
    parts << QCoreApplication::translate("ControlReport", "UNEXPLAINED %1").arg(row.money ? HellersText(left) : QString::number(left));
  return parts.join(QStringLiteral("; "));
}

// The headline is printed only with billing figures, because without them UnexplainedCount is
// always 0.
QStringList ControlReportText(const ControlReport& report) {
  QStringList lines;
  if (report.withBilling) lines << report.Headline();
  QList<QStringList> table;
  if (report.withBilling)
    table << QStringList{QCoreApplication::translate("ControlReport", "Figure"), QCoreApplication::translate("ControlReport", "Billing (HYD)"), QCoreApplication::translate("ControlReport", "File"), QCoreApplication::translate("ControlReport", "Difference"), QCoreApplication::translate("ControlReport", "Explanation")};
  else
    table << QStringList{QCoreApplication::translate("ControlReport", "Figure"), QCoreApplication::translate("ControlReport", "File")};
  for (const ControlRow& row : report.rows) {
    if (report.withBilling)
      table << QStringList{row.label, ControlValueText(row, row.billing), ControlValueText(row, row.file),
                           ControlValueText(row, row.Difference()), ControlExplanationText(row)};
    else
      table << QStringList{row.label, ControlValueText(row, row.file)};
  }
  // Each row has as many cells as the header, so the header's size indexes every row's widths.
  QList<qsizetype> widths(table.first().size(), 0);
  for (const QStringList& cells : table)
    for (qsizetype i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], cells.at(i).size());
  for (const QStringList& cells : table) {
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
      const bool last = i + 1 == cells.size();
      if (i > 0) line += QStringLiteral("  ");
      // With billing, the last column is the free-text explanation and is not padded. Without
      // billing, the last column is the file value, which is padded like the rest. Trailing spaces
      // are trimmed afterwards either way.
      line += last && report.withBilling ? cells.at(i) : Pad(cells.at(i), widths[i], i > 0);
    }
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    lines << line;
  }
  return lines;
}

// For a mismatch line, the invoice is the first space-separated word after the prefix; leading
// spaces are skipped, and a line with nothing after the prefix is dropped. Lines that match
// neither form are ignored.
LoggedInvoices ParseExportLog(const QStringList& log) {
  LoggedInvoices logged;
  for (const QString& line : log) {
    if (line.startsWith(kMismatchTitle)) {
      const QString invoice = line.mid(kMismatchTitle.size()).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
      if (!invoice.isEmpty()) logged.mismatched.append({invoice, line});
    } else if (line.startsWith(kMissingTitle) && line.endsWith(kMissingEnd)) {
      logged.missingCustomers.append({line.mid(kMissingTitle.size(), line.size() - kMissingTitle.size() - kMissingEnd.size()), line});
    }
  }
  return logged;
}

QList<InvoiceProblem> LoggedProblems(
    const QStringList& log, const std::map<QString, ControlFigures>& unbalanced,
    const std::function<QStringList(const QString& customer)>& invoicesOfCustomer,
    const std::function<std::map<QString, ControlFigures>(const QStringList& invoices)>& billingOf) {
  // Missing-customer lines are taken before mismatch lines. An invoice named by both therefore
  // starts its reason with the customer line.
  const LoggedInvoices logged = ParseExportLog(log);
  // One problem an invoice, its log lines together, in the log's order.
  QList<InvoiceProblem> problems;
  // The list is searched linearly, so an invoice keeps the position of its first line. Its later
  // lines are appended to its reason, separated by "; ".
  auto add = [&problems](const QString& invoice, const QString& line) {
    for (InvoiceProblem& p : problems) {
      if (p.invoice != invoice) continue;
      p.reason += QStringLiteral("; ") + line;
      return;
    }
    problems.append({invoice, line, {}, {}});
  };
  QStringList missingInvoices;
  QSet<QString> customersSeen;
  for (const auto& [customer, line] : logged.missingCustomers) {
    // A customer of several invoices is logged once for each: its line explains them all once.
    if (customersSeen.contains(customer)) continue;
    customersSeen.insert(customer);
    // Every invoice of a missing customer is remembered, so its file figures can stay empty below.
    for (const QString& invoice : invoicesOfCustomer(customer)) {
      add(invoice, line);
      missingInvoices << invoice;
    }
  }
  for (const auto& [invoice, line] : logged.mismatched) add(invoice, line);
  // With no problems, billingOf is never called.
  if (problems.isEmpty()) return problems;

  QStringList invoices;
  for (const InvoiceProblem& p : problems) invoices << p.invoice;
  // One billingOf call covers every problem invoice. An invoice it does not return keeps empty
  // billing figures.
  const std::map<QString, ControlFigures> billing = billingOf(invoices);
  // An invoice not in `unbalanced` either had no records, because its customer was missing and its
  // file stays empty, or it added up. In the second case it copies its billing figures, so each of
  // its shares is 0.
  for (InvoiceProblem& p : problems) {
    if (const auto b = billing.find(p.invoice); b != billing.end()) p.billing = b->second;
    if (const auto f = unbalanced.find(p.invoice); f != unbalanced.end())
      p.file = f->second;
    else if (!missingInvoices.contains(p.invoice))
      p.file = p.billing;
  }
  return problems;
}

}  // namespace hyd
