// Checking an export file that was made elsewhere, for the accountant who
// receives it: its bytes (windows-1250, CR LF after every line), the form of
// every record (a header of 53 fields, an item of 15, the fixed fields as the
// format writes them, amounts with two decimals, an invoice's header only
// once) and its control totals. An item belongs to the header before it; a
// header whose items do not add up to its total is noted, not refused: the
// export writes the items of an invoice whose customer is missing without a
// header, so they count with the invoice before them.
#pragma once

#include "controlreport.h"
#include "controltotals.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

namespace hyd {

struct FileProblem {
  int line = 0;  // 1-based; 0 for the file as a whole
  QString text;
};

struct VerifiedFile {
  int lines = 0;
  QList<FileProblem> problems;  // the file is not well-formed
  ControlFigures figures;
  QStringList invoices;         // of the headers, each once, in the file's order
  // Invoices whose items do not add up to their header's total, and items
  // before the first header (invoice ""), with their figures.
  std::map<QString, ControlFigures> unbalanced;
  std::map<QString, int> headerLines;  // the line of each invoice's header
  int firstItemLine = 0;               // of an item before the first header, 0 when none
};

// Reads and checks the file's bytes.
VerifiedFile VerifyExportFile(const QByteArray& bytes);

// The notes on the unbalanced invoices, one text each ("line 12: invoice 140003: …").
QStringList UnbalancedNotes(const VerifiedFile& verified);

// The control report of the file: its own figures, or (againstBilling) side by
// side with the billing data's figures of the invoices it holds, the
// unbalanced invoices explaining their shares.
ControlReport VerifiedFileReport(const VerifiedFile& verified, const QString& file, const QByteArray& bytes,
                                 bool againstBilling);

}  // namespace hyd
