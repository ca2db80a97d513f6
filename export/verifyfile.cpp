// The checks of an export file, record by record, and its control report.
#include "verifyfile.h"

#include "billingtotals.h"
#include "exportrecords.h"

#include "foundation/regional.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace hyd {

namespace {


// These are the field counts of the two record kinds. A record with the wrong count is reported
// once and its field checks are skipped, because Field would otherwise index past the list.
constexpr int kHeaderFields = 53;
constexpr int kItemFields = 15;

// A character the export never writes: control characters (a record's are
// repaired to blanks), and what a byte outside the code page decodes to.
bool IsNoText(QChar c) {
  const char16_t u = c.unicode();
  // C0 controls below 0x20, DEL and the C1 range 0x7f–0x9f all count, as does U+FFFD. So a tab
  // fails this test too.
  return u < 0x20 || (u >= 0x7f && u <= 0x9f) || c == QChar::ReplacementCharacter;
}

bool IsAmount(const QString& text) {
  // Static, so the pattern is compiled once. It needs a dot and exactly two decimals: "12.50" and
  // "-3.00" pass, while "12.5", "12,50" and "+1.00" fail.
  static const QRegularExpression amount(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
  return amount.match(text).hasMatch();
}

// The checks of one record's fields; every finding names the line and the field.
class RecordCheck {
 public:
  // Holds references to the caller's field list and problem list, so a RecordCheck must not
  // outlive either of them. VerifyExportFile builds one for each line.
  RecordCheck(const QStringList& fields, int line, QList<FileProblem>& problems)
      : m_fields(fields), m_line(line), m_problems(problems) {}

  // Field numbers are 1-based as in the format, so Field(1) is the record kind. Callers must check
  // the field count before asking for a number.
  const QString& Field(int number) const { return m_fields.at(number - 1); }

  void Problem(const QString& text) { m_problems.append({m_line, text}); }

  void Is(int number, const QString& expected) {
    if (Field(number) != expected)
      Problem(QCoreApplication::translate("VerifyFile", "field %1 is \"%2\" where the format writes \"%3\"").arg(number).arg(Field(number), expected));
  }
  // The range is inclusive: Empty(12, 13) checks two fields and Empty(24, 24) checks one.
  void Empty(int from, int to) {
    for (int number = from; number <= to; ++number)
      if (!Field(number).isEmpty()) Problem(QCoreApplication::translate("VerifyFile", "field %1 is \"%2\" where the format leaves it empty").arg(number).arg(Field(number)));
  }
  void Amount(int number) {
    if (!IsAmount(Field(number)))
      Problem(QCoreApplication::translate("VerifyFile", "field %1 (\"%2\") is not an amount with two decimals").arg(number).arg(Field(number)));
  }
  // An empty date is accepted. Only non-empty text that the regional short-date parser rejects is
  // reported.
  void Date(int number) {
    if (!Field(number).isEmpty() && !regional::ParseShortDate(Field(number)).isValid())
      Problem(QCoreApplication::translate("VerifyFile", "field %1 (\"%2\") is not a date").arg(number).arg(Field(number)));
  }
  void Same(int number, int as) {
    if (Field(number) != Field(as))
      Problem(QCoreApplication::translate("VerifyFile", "field %1 (\"%2\") differs from field %3 (\"%4\")").arg(number).arg(Field(number)).arg(as).arg(Field(as)));
  }
  // This counts the UTF-16 units of the decoded text, not the bytes of the file.
  void AtMost(int number, int characters) {
    if (Field(number).size() > characters)
      Problem(QCoreApplication::translate("VerifyFile", "field %1 (\"%2\") is longer than %3 characters").arg(number).arg(Field(number)).arg(characters));
  }

 private:
  const QStringList& m_fields;
  int m_line;
  QList<FileProblem>& m_problems;
};

// Fields not named here, such as 22, 23, 25 and 26, may hold any text. Field 5, the invoice
// number, must only be non-empty.
void CheckHeader(RecordCheck& check) {
  // Exactly four digits.
  static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
  if (!year.match(check.Field(2)).hasMatch()) check.Problem(QCoreApplication::translate("VerifyFile", "field 2 (\"%1\") is not a year").arg(check.Field(2)));
  check.Is(3, QStringLiteral("TPDDK"));
  check.Is(4, QStringLiteral("51"));
  if (check.Field(5).isEmpty()) check.Problem(QCoreApplication::translate("VerifyFile", "field 5 (the invoice number) is empty"));
  // Field 6 must repeat field 5. Field 10 must likewise repeat field 9, and field 31 must repeat
  // field 21.
  check.Same(6, 5);
  check.Is(7, QStringLiteral("51"));
  check.Is(8, QStringLiteral("XX"));
  check.Date(9);
  check.Same(10, 9);
  check.Date(11);
  check.Empty(12, 13);
  check.Amount(14);
  check.Is(15, QStringLiteral("0.00"));
  check.Amount(16);
  check.Is(17, QStringLiteral("0.00"));
  check.Is(18, QStringLiteral("0.00"));
  check.Is(19, QStringLiteral("CZK"));
  check.Is(20, QStringLiteral("0.00"));
  check.Empty(24, 24);
  check.Is(27, QStringLiteral("CZ"));
  check.Same(31, 21);
  // Everything from field 32 up to the last field, 53, must be empty.
  check.Empty(32, kHeaderFields);
}

void CheckItem(RecordCheck& check) {
  // The kind in field 10 decides the later checks. An unknown kind stops at once, so none of that
  // record's other fields are reported.
  const QString kind = check.Field(10);
  const bool goods = kind == QLatin1String("V") || kind == QLatin1String("S");
  const bool rounding = kind == QLatin1String("HV");
  const bool advance = kind == QLatin1String("Z");
  if (!goods && !rounding && !advance) {
    check.Problem(QCoreApplication::translate("VerifyFile", "field 10 (\"%1\") is no item kind of the format (V, S, HV, Z)").arg(kind));
    return;
  }
  check.Amount(2);
  check.Is(3, QStringLiteral("0.00"));
  check.Amount(4);
  check.Is(5, QStringLiteral("0.00"));
  check.Amount(7);
  // Field 9 must be exactly the name that KindName gives for the kind.
  check.Is(9, KindName(kind));
  check.Empty(12, 13);
  check.Is(15, QStringLiteral("0.0"));
  // Goods (V or S) need quantity 1 in field 6 and an amount in field 8. Rounding and advance items
  // carry "0.0" in field 8.
  if (goods) {
    check.Is(6, QStringLiteral("1"));
    check.Amount(8);
  } else {
    check.Is(8, QStringLiteral("0.0"));
  }
  // For a rounding item, fields 4 and 7 are tested against "0.00" on top of the earlier Amount
  // check, so a non-zero rounding yields one finding for each. Field 6 must be 3.
  if (rounding) {
    check.Is(4, QStringLiteral("0.00"));
    check.Is(6, QStringLiteral("3"));
    check.Is(7, QStringLiteral("0.00"));
  }
  if (advance) {
    // An advance with a non-zero amount in field 7 needs 1 in field 6. A zero or unparsable amount
    // needs 3. For example, "1500.00" asks for 1 and "0.00" asks for 3.
    check.Is(6, ParseHellers(check.Field(7)).value_or(0) != 0 ? QStringLiteral("1") : QStringLiteral("3"));
    check.Empty(14, 14);
  } else {
    // Outside advances, field 11 may have at most 3 characters and field 14 at most 1. An
    // advance's field 14 must be empty instead.
    check.AtMost(11, 3);
    check.AtMost(14, 1);
  }
}

}  // namespace

VerifiedFile VerifyExportFile(const QByteArray& bytes) {
  VerifiedFile verified;
  ControlTotals totals;
  // The decoder uses the regional ANSI code page. Once it meets a bad byte, hasError stays set
  // until resetState, which is why the state is reset after the finding is written.
  QStringDecoder decode(regional::AnsiCodePage().constData());
  QString invoice;  // the header the items belong to; "" before the first one
  qsizetype start = 0;
  int number = 0;
  // Lines are numbered from 1. Trailing bytes without an LF still form a line, and that line gets
  // the CR LF finding.
  while (start < bytes.size()) {
    ++number;
    qsizetype end = bytes.indexOf('\n', start);
    QByteArray raw;
    if (end < 0) {
      raw = bytes.mid(start);
      start = bytes.size();
      verified.problems.append({number, QCoreApplication::translate("VerifyFile", "the last line does not end with CR LF")});
    } else {
      raw = bytes.mid(start, end - start);
      start = end + 1;
      // Only one CR before the LF is removed. Any other CR is caught by the inside check below.
      if (raw.endsWith('\r'))
        raw.chop(1);
      else
        verified.problems.append({number, QCoreApplication::translate("VerifyFile", "the line ends with LF alone, not with CR LF")});
    }
    if (raw.contains('\r')) verified.problems.append({number, QCoreApplication::translate("VerifyFile", "the line holds a CR inside it")});
    const QString line = decode(raw);
    // A line with a CR inside it fails the control-character test here as well, so such a line
    // gets both findings.
    if (decode.hasError() || std::any_of(line.begin(), line.end(), IsNoText)) {
      verified.problems.append({number, QCoreApplication::translate("VerifyFile", "the line holds bytes that are not %1 text").arg(QString::fromLatin1(regional::AnsiCodePage()))});
      decode.resetState();
    }
    // split never returns an empty list, so fields.first() exists even for an empty line. That
    // line gives one empty field and the "line is empty" finding.
    const QStringList fields = line.split(kFieldSeparator);
    RecordCheck check(fields, number, verified.problems);
    if (fields.first() == QLatin1String("H")) {
      if (fields.size() != kHeaderFields) {
        check.Problem(QCoreApplication::translate("VerifyFile", "a header has %1 fields here, the format %2").arg(fields.size()).arg(kHeaderFields));
        // A header with the wrong count is left out of the checks and the totals. The invoice
        // variable keeps the previous header's number, so the items that follow count with that
        // invoice.
        continue;
      }
      CheckHeader(check);
      // Index 4 is field 5, the invoice number. It becomes the key that the following items are
      // totalled under.
      invoice = fields.at(4);
      // A repeated invoice number is reported against the line of its first header. Neither the
      // map nor the list gets a second entry, but the record still counts toward the totals.
      if (const auto first = verified.headerLines.find(invoice); first != verified.headerLines.end()) {
        check.Problem(QCoreApplication::translate("VerifyFile", "invoice %1 has a second header (the first is on line %2)").arg(invoice).arg(first->second));
      } else {
        verified.headerLines[invoice] = number;
        verified.invoices.append(invoice);
      }
      totals.AddRecord(invoice, line);
    } else if (fields.first() == QLatin1String("R")) {
      if (fields.size() != kItemFields) {
        check.Problem(QCoreApplication::translate("VerifyFile", "an item has %1 fields here, the format %2").arg(fields.size()).arg(kItemFields));
        continue;
      }
      CheckItem(check);
      // Only the first item before any header is remembered, for the note that UnbalancedNotes
      // writes about the invoice "".
      if (invoice.isEmpty() && verified.firstItemLine == 0) verified.firstItemLine = number;
      // Before the first header, invoice is empty, so such items are totalled under "".
      totals.AddRecord(invoice, line);
    } else {
      check.Problem(line.isEmpty() ? QCoreApplication::translate("VerifyFile", "the line is empty")
                                   : QCoreApplication::translate("VerifyFile", "the record starts with \"%1\", neither H (header) nor R (item)").arg(fields.first()));
    }
  }
  verified.lines = number;
  if (bytes.isEmpty()) verified.problems.append({0, QCoreApplication::translate("VerifyFile", "the file is empty")});
  verified.figures = totals.Totals();
  verified.unbalanced = totals.Unbalanced();
  return verified;
}

QStringList UnbalancedNotes(const VerifiedFile& verified) {
  QStringList notes;
  for (const auto& [invoice, figures] : verified.unbalanced) {
    if (invoice.isEmpty()) {
      notes << QCoreApplication::translate("VerifyFile", "line %1: items before the first header (%2)").arg(verified.firstItemLine).arg(HellersText(figures.items));
      continue;
    }
    const auto line = verified.headerLines.find(invoice);
    notes << QCoreApplication::translate("VerifyFile", "line %1: the items of invoice %2 (%3) do not add up to its total (%4)")
                 .arg(line == verified.headerLines.end() ? 0 : line->second)
                 .arg(invoice, HellersText(figures.items), HellersText(figures.invoiceTotal));
  }
  return notes;
}

ControlReport VerifiedFileReport(const VerifiedFile& verified, const QString& file, const QByteArray& bytes,
                                 bool againstBilling) {
  ControlReport report;
  report.withBilling = againstBilling;
  report.file = file;
  report.fileSize = bytes.size();
  // The notes are built in the same order that the loop below walks unbalanced, so the note index
  // matches each invoice.
  report.problems = UnbalancedNotes(verified);
  if (!againstBilling) {
    // Without billing, the rows set empty figures beside the file's own figures.
    report.rows = ControlRows(ControlFigures(), verified.figures);
    return report;
  }
  // The file's own findings explain their invoices' shares.
  QList<InvoiceProblem> problems;
  QStringList named;
  qsizetype note = 0;
  for (const auto& [invoice, figures] : verified.unbalanced) {
    problems.append({invoice.isEmpty() ? QCoreApplication::translate("VerifyFile", "(no header)") : invoice, report.problems.at(note++), figures, {}});
    // Only named invoices are looked up. The headerless entry keeps its empty billing figures.
    if (!invoice.isEmpty()) named << invoice;
  }
  const std::map<QString, ControlFigures> billing = BillingFiguresByInvoice(kEveryInvoice, named);
  for (InvoiceProblem& p : problems)
    if (const auto b = billing.find(p.invoice); b != billing.end()) p.billing = b->second;
  // The billing side covers every invoice that has a header in the file. The unbalanced invoices
  // carry their own billing share beside their finding.
  report.rows = ControlRows(BillingFiguresOfInvoices(verified.invoices), verified.figures, problems);
  return report;
}

}  // namespace hyd
