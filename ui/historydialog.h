// "Historie exportů": the export journal as a list, the last export first:
// when, who, on which computer, what was chosen, the invoices, their totals,
// the file with its size and SHA-256. Read only.
#pragma once

#include "db/journalstore.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace hyd {

class ExportHistoryDialog : public QDialog {
  Q_OBJECT
 public:
  // Reads the journal `journalFile`; a journal that cannot be read shows why.
  explicit ExportHistoryDialog(const QString& journalFile, QWidget* parent = nullptr);

  QLabel* LabelJournal;
  QTableWidget* Grid;

  void Reload();

 private:
  QString m_journalFile;
};

}  // namespace hyd
