// The main window's page "Kontrola": the control report of the last export
// (the file's totals against the billing data), filled after every export; a
// line at the top says whether the export agrees with the billing data, the
// grid shows every figure with money as the other pages show it and
// unexplained differences in red. "Tisk kontroly…" prints the report,
// "Historie exportů" lists the export journal.
#pragma once

#include "export/controlreport.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace hyd {

class ControlPage : public QWidget {
  Q_OBJECT
 public:
  explicit ControlPage(QWidget* parent = nullptr);

  QLabel* LabelHeadline;
  QTableWidget* Grid;  // figure, billing, file, difference, explanation
  QLabel* LabelReportFile;
  QPushButton* ButtonTiskKontroly;     // "Tisk kontroly…"
  QPushButton* ButtonHistorieExportu;  // "Historie exportů"

  // Shows the report; `reportFile` is where its PDF went ("" when none).
  void ShowReport(const ControlReport& report, const QString& reportFile);
  const ControlReport& Report() const { return m_report; }

 private:
  ControlReport m_report;
};

// A read-only cell of the report's tables, a number right-aligned; its
// tooltip shows the whole text.
QTableWidgetItem* ReportCell(const QString& text, bool number);

}  // namespace hyd
