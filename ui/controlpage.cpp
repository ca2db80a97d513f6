// The "Kontrola" page.
#include "controlpage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hyd {

namespace {


// Red marks the headline and every row with an unexplained difference; green marks a headline
// whose report agrees.
const QColor kUnexplained(0xc0, 0x00, 0x00);
const QColor kAgrees(0x1a, 0x6e, 0x1a);

// Column indices of the grid in display order; kColumns is their count and sizes both the table
// and the per-row item array in ShowReport.
enum Column { kFigure, kBilling, kFile, kDifference, kExplanation, kColumns };

}  // namespace

// Clearing the editable flag keeps the cell read-only on its own, apart from the table's edit
// triggers; the tooltip matters because the grid does not wrap words and narrow cells cut their
// text.
QTableWidgetItem* ReportCell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setToolTip(text);
  return item;
}

ControlPage::ControlPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);

  LabelHeadline = new QLabel(this);
  LabelHeadline->setObjectName(QStringLiteral("LabelHeadline"));
  QFont bold = LabelHeadline->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.25);
  LabelHeadline->setFont(bold);
  layout->addWidget(LabelHeadline);

  // Rows get a fixed height of one text line plus six pixels and word wrap is off, so a long
  // explanation is cut off in its cell and read through the tooltip set by ReportCell.
  Grid = new QTableWidget(0, kColumns, this);
  Grid->setObjectName(QStringLiteral("GridKontrola"));
  Grid->setHorizontalHeaderLabels(
      {QCoreApplication::translate("ControlReport", "Figure"), QCoreApplication::translate("ControlReport", "Billing (HYD)"), QCoreApplication::translate("ControlReport", "File"), QCoreApplication::translate("ControlReport", "Difference"), QCoreApplication::translate("ControlReport", "Explanation")});
  Grid->verticalHeader()->setVisible(false);
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setWordWrap(false);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(Grid, 1);

  LabelReportFile = new QLabel(this);
  LabelReportFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LabelReportFile->setWordWrap(true);
  layout->addWidget(LabelReportFile);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  ButtonHistorieExportu = new QPushButton(QStringLiteral("Historie exportů"), this);
  ButtonTiskKontroly = new QPushButton(QStringLiteral("Tisk kontroly…"), this);
  ButtonTiskKontroly->setEnabled(false);  // until an export has a report
  for (QPushButton* button : {ButtonHistorieExportu, ButtonTiskKontroly}) {
    // Each button is at least its caption's width plus 32 pixels; autoDefault is switched off on
    // both.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 32);
    button->setAutoDefault(false);
    bottom->addWidget(button);
  }
  layout->addLayout(bottom);
}

void ControlPage::ShowReport(const ControlReport& report, const QString& reportFile) {
  // A copy of the report is kept so that Report() can return it after this call.
  m_report = report;
  LabelHeadline->setText(report.Headline());
  QPalette palette = LabelHeadline->palette();
  palette.setColor(QPalette::WindowText, report.Agrees() ? kAgrees : kUnexplained);
  LabelHeadline->setPalette(palette);

  // Setting zero first drops every item of the previous report, so no stale cell survives when the
  // new report is shorter or longer.
  Grid->setRowCount(0);
  Grid->setRowCount(static_cast<int>(report.rows.size()));
  for (int r = 0; r < report.rows.size(); ++r) {
    const ControlRow& row = report.rows.at(r);
    // A row is loud only when part of its difference is unexplained; an explained difference still
    // shows in the Difference column but in normal colour.
    const bool loud = row.Unexplained() != 0;
    // A zero difference leaves the Difference cell empty instead of showing 0.
    QTableWidgetItem* items[kColumns] = {
        ReportCell(row.label, false),
        ReportCell(ControlValueText(row, row.billing), true),
        ReportCell(ControlValueText(row, row.file), true),
        ReportCell(row.Difference() == 0 ? QString() : ControlValueText(row, row.Difference()), true),
        ReportCell(ControlExplanationText(row), false),
    };
    for (int c = 0; c < kColumns; ++c) {
      if (loud) {
        items[c]->setForeground(kUnexplained);
        QFont font = Grid->font();
        font.setBold(true);
        items[c]->setFont(font);
      }
      Grid->setItem(r, c, items[c]);
    }
  }
  // Columns are sized after every row is filled, so the widest value of any row sets each width;
  // the last column still stretches.
  Grid->resizeColumnsToContents();
  LabelReportFile->setText(reportFile.isEmpty() ? QString() : QCoreApplication::translate("ControlReport", "Control report: %1").arg(reportFile));
  // Printing is offered only while the shown report has something in it.
  ButtonTiskKontroly->setEnabled(!report.IsEmpty());
}

}  // namespace hyd
