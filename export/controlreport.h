// The control report of an export: each figure of the control totals from
// the billing data and from the file side by side with their difference
// (file minus billing). A difference is explained by the invoices whose
// problem the run logged (a customer missing, items that do not add up):
// each such invoice explains exactly its own share (its figure in the file
// minus its figure in the billing data); what is left is unexplained.
// The window's page, the printed report and the command line show this one
// report.
#pragma once

#include "controltotals.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace hyd {

// An invoice the run logged, with its figures on both sides.
struct InvoiceProblem {
  QString invoice;
  QString reason;          // the log line that names it
  ControlFigures file;     // its records in the file (none: empty figures)
  ControlFigures billing;  // its figures in the billing data
};

// An invoice's share of a difference.
struct ControlExplanation {
  QString invoice;
  QString reason;
  qint64 share = 0;
};

struct ControlRow {
  QString label;
  bool money = true;  // hellers; otherwise a count
  qint64 billing = 0;
  qint64 file = 0;
  QList<ControlExplanation> explanations;

  qint64 Difference() const { return file - billing; }
  // What the explanations leave of the difference.
  qint64 Unexplained() const;
};

struct ControlReport {
  bool withBilling = true;  // false: the file's own figures only (billing and difference are not known)
  QString selection;        // what was exported, as a person reads it
  QDateTime time;           // when the file was written
  QString file;             // the export file on this system
  qint64 fileSize = 0;
  QString sha256;           // lower-case hex
  QList<ControlRow> rows;
  QStringList problems;     // the run's log lines

  bool IsEmpty() const { return rows.isEmpty(); }
  // Rows whose difference nothing explains.
  int UnexplainedCount() const;
  bool Agrees() const { return UnexplainedCount() == 0; }
  // "Export souhlasí s daty HYD" or "Export nesouhlasí s daty HYD: N rozdílů".
  QString Headline() const;
};

// The rows of billing and file figures, every figure of either side, the
// differences explained by `problems`.
QList<ControlRow> ControlRows(const ControlFigures& billing, const ControlFigures& file,
                              const QList<InvoiceProblem>& problems = {});

// A row's figure as text: money as the window shows it, a count as a number.
QString ControlValueText(const ControlRow& row, qint64 value);

// The explanations of a row as one text ("140004: Chyba Odběratel 999 Nenalezen ... (-1 234,00)"),
// followed by what is unexplained, if anything.
QString ControlExplanationText(const ControlRow& row);

// The report as plain text in columns, for the command line.
QStringList ControlReportText(const ControlReport& report);

// The invoices and customers the run's log names: (invoice, line) for the
// amount cross-check lines, (customer, line) for the missing customer lines.
struct LoggedInvoices {
  QList<std::pair<QString, QString>> mismatched;
  QList<std::pair<QString, QString>> missingCustomers;
};
LoggedInvoices ParseExportLog(const QStringList& log);

// The invoices an export's walk met whose customer was missing, by customer
// (as the log names it), in the order met.
using CustomerInvoices = std::map<QString, QStringList>;

// The explanations the run's log gives: the invoices its lines name ("Chyba
// částek  INVOICE …" directly, "Chyba Odběratel CUSTOMER Nenalezen ..." through
// `invoicesOfCustomer`), one problem an invoice, with its figures in the file
// (from `unbalanced`; an invoice missing there has no records when its
// customer was missing, else records that add up: no share of its own) and
// in the billing data (`billingOf`).
QList<InvoiceProblem> LoggedProblems(
    const QStringList& log, const std::map<QString, ControlFigures>& unbalanced,
    const std::function<QStringList(const QString& customer)>& invoicesOfCustomer,
    const std::function<std::map<QString, ControlFigures>(const QStringList& invoices)>& billingOf);

}  // namespace hyd
