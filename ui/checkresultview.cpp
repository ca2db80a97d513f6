// The check's table and verdict.
#include "checkresultview.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hyd {

namespace {

// Maps each check result to one of the current style's standard icons, so the icons follow the
// platform theme; the trailing empty icon covers a value outside the four cases.
QIcon StatusIcon(CheckStatus status) {
  QStyle* style = QApplication::style();
  switch (status) {
    case CheckStatus::Ok: return style->standardIcon(QStyle::SP_DialogApplyButton);
    case CheckStatus::Note: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case CheckStatus::Warning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case CheckStatus::Failed: return style->standardIcon(QStyle::SP_MessageBoxCritical);
  }
  return {};
}

}  // namespace

CheckResultView::CheckResultView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // Four columns, matching the header labels set next; the rows come from ShowResult.
  Table = new QTableWidget(0, 4, this);
  Table->setObjectName(QStringLiteral("CheckTable"));
  Table->setHorizontalHeaderLabels({tr("Alias"), tr("Checked"), tr("Result"), tr("Detail")});
  Table->verticalHeader()->hide();
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setWordWrap(true);
  // The first three columns fit their contents and the detail column takes the remaining width,
  // where word wrap and rows sized to contents let a long detail run over several lines.
  Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  Table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(Table, 1);
  Verdict = new QLabel(this);
  Verdict->setObjectName(QStringLiteral("CheckVerdict"));
  Verdict->setWordWrap(true);
  Verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(Verdict);
}

void CheckResultView::Clear() {
  Table->setRowCount(0);
  Verdict->clear();
}

void CheckResultView::ShowResult(const DataCheckResult& result) {
  // Setting the row count first replaces the previous result's rows; each setItem then hands its
  // new item to the table, which owns it.
  Table->setRowCount(static_cast<int>(result.items.size()));
  for (int row = 0; row < static_cast<int>(result.items.size()); ++row) {
    const CheckItem& item = result.items[static_cast<size_t>(row)];
    auto* status = new QTableWidgetItem(StatusIcon(item.status), StatusText(item.status));
    auto* detail = new QTableWidgetItem(item.detail);
    // The advice appears here only as the detail cell's tooltip; the verdict lists it separately
    // through WhatToDo.
    if (!item.advice.isEmpty()) detail->setToolTip(item.advice);
    Table->setItem(row, 0, new QTableWidgetItem(item.alias));
    Table->setItem(row, 1, new QTableWidgetItem(item.subject));
    Table->setItem(row, 2, status);
    Table->setItem(row, 3, detail);
  }
  // The first line that needs the person's attention is in view.
  for (int row = 0; row < static_cast<int>(result.items.size()); ++row) {
    const CheckStatus status = result.items[static_cast<size_t>(row)].status;
    // Only Failed and Warning count; a result of only Ok and Note rows leaves selection and
    // scrolling untouched.
    if (status == CheckStatus::Failed || status == CheckStatus::Warning) {
      Table->scrollToItem(Table->item(row, 0), QAbstractItemView::PositionAtCenter);
      Table->selectRow(row);
      break;
    }
  }
  // The verdict is bold whichever of the two texts follows.
  QFont bold = Verdict->font();
  bold.setBold(true);
  Verdict->setFont(bold);
  if (result.ExportCanRun()) {
    Verdict->setText(tr("An export can run."));
    return;
  }
  // For example, two pieces of advice give three lines, the heading and two bullet lines, joined
  // with newlines in the word-wrapped label.
  QStringList lines{tr("An export cannot run. What to do:")};
  for (const QString& advice : result.WhatToDo()) lines.append(QStringLiteral("• ") + advice);
  Verdict->setText(lines.join(QLatin1Char('\n')));
}

}  // namespace hyd
