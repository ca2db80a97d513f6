// TFormExportHYDtoLedgra, the program's main window: the period list and the
// hand-over list to export from, the settings page, the export text, the log
// and the browse list of the last result; the hidden "SQL" page holds the
// preparation script. Every export starts here and is carried out by the
// export run (exportrun.h); the window shows its progress and its result.
//
// Every event handler runs under RunGuarded: an error that no handler catches
// shows the default error box and the window stays usable. While an export
// runs, pending events are let through after each result row, but the side
// buttons, "Vyexportovat", "Uložit jako" and both lists are disabled, the
// page handlers do not reload the lists, and the window cannot be closed.
#pragma once

#include "export/datasource.h"
#include "export/exportrecords.h"
#include "export/exportrun.h"
#include "ui/grid/grid.h"
#include "windowsettings.h"
#include "workingdirs.h"

#include "db/database.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QLabel;
class QLineEdit;
class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QPrinter;
class QStackedWidget;
class QTabWidget;
class QTimer;

namespace hyd {

class Host;
class BusyCursor;
class PeriodPage;
class HandOverPage;
class SettingsPage;
class ExportTextPage;
class ScriptPage;
class BrowsePage;
class LogPage;
class ControlPage;
class FirstStartPage;
class DataSourceSection;

// How a main window is set up; the defaults serve the program, tests change them.
struct MainWindowOptions {
  QString programPath;   // the program file; "" = this process's. It names the localisation file.
  QString dataDir;       // "" = UserDataDir(): the localisation file
  QString cacheDir;      // "" = UserCacheDir(): the private database directory
  QString computerName;  // "" = Vtconst().ComputerName
  QString sharedDir;      // "" = SharedControlDir(cacheDir): the shared control directory
  int screenWidth = 0;   // 0 = the width of the screen the window is on
  QRect availableGeometry;  // null = the available area of the screen the window is on
  bool startTimer = true;  // TimerInit; tests call TimerInitTimer themselves
  // Shows the save-file dialog, set up as the window uses it (default
  // extension "csv", file name "export", its folder): the chosen file, or ""
  // on Cancel. Empty: the dialog's own exec().
  std::function<QString(QFileDialog& dialog)> chooseSaveFileName;
  // --aliases: the alias file the window opens on and saves the billing data
  // into. "": the one the lookup finds, else the per-user one.
  QString aliasFile;
  // Asks for the billing data's Paradox folder or SQLite file, or a scratch
  // folder (kind Paradox); "" on Cancel. Empty: Qt's file dialogs.
  std::function<QString(DataKind kind, const QString& current)> chooseDataPath;
  // The printer for "Tisk kontroly…": true when the person chose one. Empty:
  // the system's print dialog.
  std::function<bool(QPrinter&)> choosePrinter;
};

class TFormExportHYDtoLedgra : public QWidget, private ExportObserver {
  Q_OBJECT

 public:
  using Options = MainWindowOptions;

  explicit TFormExportHYDtoLedgra(Host& host, Options options = {}, QWidget* parent = nullptr);
  ~TFormExportHYDtoLedgra() override;

  // ---- fields
  RecordBuffer Buffer;                 // the export record being assembled
  std::unique_ptr<WindowSettings> R;   // the settings store, FormCreate to FormClose
  bool PoInitu = false;                // the delayed initialisation has run
  QString RegKeyStr;                   // key path of the settings store

  // ---- controls, named as on the form
  QSplitter* LayoutControl1;  // the layout container: pages | buttons
  QTabWidget* PageControl1;
  QWidget* ButtonPanel;
  QPushButton* ButtonExport;
  QPushButton* ButtonOexport;
  QPushButton* ButtonSetup;
  QPushButton* ButtonScript;  // opens the script window
  QPushButton* ButtonClose;
  PeriodPage* TabSheet1;
  HandOverPage* TabSheet2;
  SettingsPage* TabSheet3;
  ExportTextPage* TabSheet4;
  ScriptPage* TabSheet5;
  BrowsePage* TabSheet6;
  LogPage* TabSheet7;
  ControlPage* TabSheet8;  // "Kontrola": the control report of the last export
  QLabel* LabelInfoEport;
  DataGrid* cxGrid1DBTableView1;  // the period list
  QProgressBar* ProgressBar1;
  QPushButton* ButtonVyexportotvat;
  DataGrid* cxGridDBTableView1;   // the hand-over list
  QProgressBar* ProgressBar2;
  QLineEdit* cxButtonEditKamUlozitExport;
  QCheckBox* CheckBoxPridatDatum;
  QPlainTextEdit* ME;
  QPushButton* Button1;
  QPlainTextEdit* Memo2;
  DataGrid* cxGrid2DBTableView1;  // the browse list
  QPlainTextEdit* L;
  QLabel* StatusText;  // what a long action is doing ("Připravuji data…"), under the pages
  QTimer* TimerInit;
  // The billing data (mainwindow_data.cpp): the tabs or, while the data
  // cannot be used, the first-start page; the data section of "Nastavení";
  // the status bar's name of the data ("HYD: /srv/hyd/data (Paradox, 1250)").
  QStackedWidget* PageStack;
  FirstStartPage* FirstStart;
  DataSourceSection* DataSection;
  QLabel* DataSourceText;

  // ---- data sets
  TQuery QueryE;   // the period list
  TQuery QueryOE;  // the hand-over list
  TQuery& Q() { return m_run.Query(); }  // the export result

  // ---- the form's methods
  void FormCreate();
  void TimerInitTimer();
  void EnableButtons(bool enabled);
  bool CreateLocaleResource();
  void TabSheet1Enter();
  void TabSheet2Enter();
  void TabSheet3Enter();
  void TabSheet6Enter();
  void PageControl1Change(int index);
  void ButtonExportClick();
  void ButtonOexportClick();
  void ButtonSetupClick();
  void ButtonCloseClick();
  void ButtonScriptClick();
  // The export: by the button "Vyexportovat" (the period list's current row) ...
  void ButtonVyexportotvatClick();
  // ... or from a field of a list (a double-click after its question).
  void ButtonVyexportotvatClick(const StartingField& field);
  void cxGrid1DBTableView1CellDblClick(int row);
  void cxGridDBTableView1CellDblClick(int row);
  void cxGridDBTableView1CellClick(int row);
  std::optional<GridField> SelectedField() const;
  void Button1Click();
  void Log(const QString& t, const QString& s);
  void Bad(const QString& s);
  void FormResize();
  void FormClose();
  void CheckBoxPridatDatumClick();
  void cxButtonEdit1PropertiesButtonClick();
  void cxButtonEditKamUlozitExportExit();
  void ButtonTiskKontrolyClick();
  void ButtonHistorieExportuClick();

  // ---- for the export run and the tests
  // The lists' filter conditions ("" when the list has no filter).
  QString PeriodListFilter() const;
  QString HandOverListFilter() const;
  bool Exporting() const { return m_exporting; }
  const ExportOutcome& LastOutcome() const { return m_lastOutcome; }
  int ScreenWidth() const;
  // The design client size and the minimum size.
  static QSize DesignClientSize() { return {860, 458}; }
  // Shows a page without running its page handler (as setting the active page does).
  void ShowPage(int index);

  // ---- the billing data (mainwindow_data.cpp)
  bool FirstStartShown() const;
  // Why the billing data cannot be used, "" when they can.
  const QString& BillingProblem() const { return m_billingProblem; }
  void ShowFirstStart(const QString& reason);
  void ShowTabs();
  // A choice of the first-start page: checked; kept (saved) and the period
  // list filled when the data can be used.
  void ApplyFirstChoice(const DataSourceChoice& choice);
  void FirstStartParadoxClick();
  void FirstStartSqliteClick();
  void FirstStartDemoClick();
  void FirstStartContinueClick();
  // "Vyzkoušet" and "Uložit" of the data section.
  void DataSectionCheck();
  void DataSectionSave();
  // The status bar's name of the data, and whether they can be used.
  void ShowDataSource();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ExportObserver
  void ScriptRunning(bool running) override;
  void WalkStarted(int rowCount) override;
  void RecordAdded(const QString& record) override;
  void LogAdded(const QString& line) override;
  void ProgressChanged(int position, int maximum) override;
  void WalkFinished() override;

  void BuildControls();
  void BuildDataControls();
  void ConnectHandlers();
  void ConnectDataHandlers();
  void PrepareDataSource();
  QString ChooseDataPath(DataKind kind, const QString& current);
  void Guarded(const std::function<void()>& handler);
  void UpdateListFilters();
  void FlushRecords();
  void ShowResultPage();
  void ShowControlReport();
  void RunExport(const ExportChoice& choice);
  StartingField StartingFieldOf(const DataGrid& grid, const GridField& field) const;
  void ShowExportPath(const QString& stored);
  void StoreExportPath();
  void ResetProgress();
  // `folder`: where the dialog starts. `forSetting`: the file only names
  // where exports will go, so choosing an existing one asks nothing.
  QString ChooseSaveFileName(const QString& folder, bool forSetting);
  // The folder of the export path in the settings edit (as this system
  // writes it), or the nearest folder above it that exists; else the home folder.
  QString ExportFolder() const;
  QRect DesignFrameGeometry() const;

  Host& m_host;
  Options m_options;
  ExportRun m_run;
  ExportOutcome m_lastOutcome;
  QStringList m_pendingRecords;
  std::unique_ptr<BusyCursor> m_scriptCursor;
  bool m_exporting = false;
  bool m_walkFinished = false;
  bool m_fileBytesReady = false;  // the run holds the bytes of an export file for "Uložit jako"
  bool m_pageChangeByProgram = false;
  // The path edit shows the stored path as a path of this system; while the
  // person leaves it as shown, the stored text (perhaps "C:\...") is kept.
  QString m_storedExportPath;
  QString m_shownExportPath;
  QString m_billingProblem;
  QString m_aliasFileError;  // the --aliases file could not be read: why
};

}  // namespace hyd
