// The "Historie exportů" dialog.
#include "historydialog.h"

#include "controlpage.h"

#include "export/controltotals.h"

#include "foundation/errors.h"
#include "foundation/regional.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hyd {

// The widgets are built first and Reload runs last, because it fills Grid and LabelJournal.
ExportHistoryDialog::ExportHistoryDialog(const QString& journalFile, QWidget* parent)
    : QDialog(parent), m_journalFile(journalFile) {
  setObjectName(QStringLiteral("ExportHistoryDialog"));
  setWindowTitle(QStringLiteral("Historie exportů"));
  resize(900, 400);
  auto* layout = new QVBoxLayout(this);
  LabelJournal = new QLabel(this);
  LabelJournal->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LabelJournal->setWordWrap(true);
  layout->addWidget(LabelJournal);
  // The 10 columns must stay in the same order as the cells array in Reload, which picks columns 4
  // and 7 by index.
  Grid = new QTableWidget(0, 10, this);
  Grid->setHorizontalHeaderLabels({QCoreApplication::translate("ExportHistory", "Exported"), QCoreApplication::translate("ExportHistory", "User"), QCoreApplication::translate("ExportHistory", "Computer"), QCoreApplication::translate("ExportHistory", "Selection"), QCoreApplication::translate("ExportHistory", "Invoices"),
                                   QCoreApplication::translate("ExportHistory", "From"), QCoreApplication::translate("ExportHistory", "To"), QCoreApplication::translate("ExportHistory", "Total"), QCoreApplication::translate("ExportHistory", "File"), QCoreApplication::translate("ExportHistory", "SHA-256")});
  Grid->verticalHeader()->setVisible(false);
  // No edit triggers, because the journal is only shown here and never written back.
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setWordWrap(false);
  Grid->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(Grid, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button has the reject role, so it arrives as rejected() and closes the dialog
  // through reject().
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  Reload();
}

void ExportHistoryDialog::Reload() {
  // Rows are cleared before reading, so a journal that fails to read leaves an empty grid under
  // the error text.
  Grid->setRowCount(0);
  QList<JournalEntry> entries;
  try {
    // A fresh JournalStore reads the file on every call, so each Reload shows the current contents
    // of the journal.
    entries = JournalStore(m_journalFile).Entries();
    LabelJournal->setText(QCoreApplication::translate("ExportHistory", "Export journal: %1").arg(m_journalFile));
  } catch (const Error& e) {
    LabelJournal->setText(e.Message());
    return;
  }
  // All rows are created before they are filled, so setItem always has a row to target.
  Grid->setRowCount(static_cast<int>(entries.size()));
  for (int r = 0; r < entries.size(); ++r) {
    const JournalEntry& e = entries.at(r);
    const QString cells[] = {regional::DateTimeText(e.time), e.user, e.computer, e.selection, QString::number(e.invoices),
                             e.firstInvoice, e.lastInvoice, HellersText(e.invoiceTotal), e.file, e.sha256};
    for (int c = 0; c < 10; ++c) {
      // The second argument is true only for the invoice count (column 4) and the total (column
      // 7).
      QTableWidgetItem* item = ReportCell(cells[c], c == 4 || c == 7);
      if (c == 7) item->setToolTip(e.totals);  // the entry's control totals
      Grid->setItem(r, c, item);
    }
  }
  // Widths are set after filling, so they fit the longest text; the last column then stretches
  // over the remaining space.
  Grid->resizeColumnsToContents();
}

}  // namespace hyd
