// The billing data in "Nastavení": the kind (a folder of Paradox tables or a
// SQLite file) with its chooser, the code page of the tables' text (from
// their headers, or one of the code pages the reader knows) shown with a
// sample of customer names from ADRESAR as that code page reads them, the
// scratch location (by default the per-user data folder), "Vyzkoušet" with
// the check's table, and saving into the alias file. The section only shows
// and collects a choice; the window checks and saves it.
#pragma once

#include "export/datasource.h"

#include <QGroupBox>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace hyd {

class CheckResultView;

// Asks for a Paradox folder or a SQLite file (or, for a scratch location, a
// folder: kind Paradox); "" when the person cancels.
using DataPathChooser = std::function<QString(DataKind kind, const QString& current)>;

class DataSourceSection : public QGroupBox {
  Q_OBJECT

 public:
  explicit DataSourceSection(QWidget* parent = nullptr);

  void SetChooser(DataPathChooser chooser) { m_chooser = std::move(chooser); }
  // Fills the controls with `choice` and reads its sample of names.
  void ShowChoice(const DataSourceChoice& choice);
  DataSourceChoice Choice() const;
  // Names the alias file that "Uložit" writes.
  void ShowAliasFile(const QString& file);
  // Reads the customer names again with the kind, path and code page shown.
  void RefreshSample();

  QRadioButton* ParadoxKind;
  QRadioButton* SqliteKind;
  QLineEdit* PathEdit;
  QPushButton* ChoosePath;
  QComboBox* CodePageBox;  // item data: the code page, 0 = from the headers
  QListWidget* NameSample;
  QLabel* SampleVerdict;
  QLineEdit* ScratchEdit;
  QPushButton* ChooseScratch;
  QPushButton* ButtonVyzkouset;
  QPushButton* ButtonSave;
  QLabel* AliasFileLabel;
  CheckResultView* Result;

 Q_SIGNALS:
  // The person pressed "Vyzkoušet" or "Uložit"; the window does the work.
  void CheckRequested();
  void SaveRequested();

 private:
  void KindChanged();
  void ChoosePathClicked();
  void ChooseScratchClicked();
  void SelectCodePage(int codePage);

  DataPathChooser m_chooser;
  QButtonGroup* m_kinds;
  int m_headerCodePage = 0;
  bool m_filling = false;
};

}  // namespace hyd
