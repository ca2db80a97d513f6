// The seven pages of the main window, each a widget of its own that builds
// its controls and their layout; the window keeps pointers to the controls
// under their form names and does the work.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace hyd {

class DataGrid;

// 0 "Export - Info": the period list.
class PeriodPage : public QWidget {
  Q_OBJECT
 public:
  explicit PeriodPage(QWidget* parent = nullptr);
  QLabel* LabelInfoEport;
  DataGrid* cxGrid1;  // view cxGrid1DBTableView1 over QueryE
  QProgressBar* ProgressBar1;
  QPushButton* ButtonVyexportotvat;
};

// 1 "Opakovaný export": the hand-over list.
class HandOverPage : public QWidget {
  Q_OBJECT
 public:
  explicit HandOverPage(QWidget* parent = nullptr);
  QLabel* Label1;
  DataGrid* cxGrid;  // view cxGridDBTableView1 over QueryOE
  QProgressBar* ProgressBar2;
};

// 2 "Nastavení": where the export goes, and the date-time switch.
class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  explicit SettingsPage(QWidget* parent = nullptr);
  QLabel* Label2;
  QLineEdit* cxButtonEditKamUlozitExport;
  QAction* EllipsisButton;  // the edit's "…" button
  QCheckBox* CheckBoxPridatDatum;
};

// 3 "Export": the export text.
class ExportTextPage : public QWidget {
  Q_OBJECT
 public:
  explicit ExportTextPage(QWidget* parent = nullptr);
  QPlainTextEdit* ME;
  QPushButton* Button1;
};

// 4 "SQL": the preparation script (its tab is hidden).
class ScriptPage : public QWidget {
  Q_OBJECT
 public:
  explicit ScriptPage(QWidget* parent = nullptr);
  QPlainTextEdit* Memo2;
};

// 5 "Browse export DB": the export result.
class BrowsePage : public QWidget {
  Q_OBJECT
 public:
  explicit BrowsePage(QWidget* parent = nullptr);
  DataGrid* cxGrid2;  // bound to Q; columns from Q's fields
};

// 6 "Log": the problems of the last export.
class LogPage : public QWidget {
  Q_OBJECT
 public:
  explicit LogPage(QWidget* parent = nullptr);
  QPlainTextEdit* L;
};

}  // namespace hyd
