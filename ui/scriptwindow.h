// The script window: MultiSQL for people. Scripts are edited (scripteditor.h)
// with a find and replace bar (findbar.h), a go-to-line and a zoom that is
// remembered; opened, saved and picked again from the recent files; and run
// against the database alias chosen from the alias file: whole (F5), only the
// selected lines, only the statement under the cursor (with the script's head
// lines), or as a dry run that shows each statement after substitution and
// runs none. Stop interrupts a running statement (the database layer's
// statement watch undoes it) or ends the run before its next one. A run
// talks to the person through the real dialogs (scriptrunhost.h). Afterwards
// the last open result is in the grid the main window's lists use (copied
// with its captions, or saved as CSV), the messages list every statement with
// its origin ("file:line" as the editor numbers the lines, through includes
// and master rows), its time and its rows, with the database's reason when it
// refused one and every placeholder that got no value; the files the run
// wrote are listed (with the shell menu), and an error marks its line — an
// included file's line in that file — and the editor jumps there. The open
// documents and their cursors come back at the next start; F1 opens the
// script language reference.
#pragma once

#include "resultcsv.h"
#include "scripteditor.h"
#include "scriptrunhost.h"

#include "db/database.h"
#include "script/scriptrun.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace hyd {

class DataGrid;
class FindBar;

class TScriptWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit TScriptWindow(QWidget* parent = nullptr);
  ~TScriptWindow() override;

  // ---- documents
  void NewScript();
  // Opens a file in a tab of its own (or shows the tab that has it); false,
  // after a box naming the file, when it cannot be read.
  bool OpenScript(const QString& path);
  bool Save();    // the current document; asks for a name when it has none
  bool SaveAs();
  ScriptEditor* Editor() const;  // the current document
  ScriptEditor* EditorOf(const QString& path) const;  // nullptr when the file is not open
  QStringList RecentFiles() const { return m_recent; }

  // ---- editing
  void GoToLine();  // asks for the line
  // The editors' font size in points (zoom), kept in the settings.
  int FontSize() const { return m_fontSize; }
  void SetFontSize(int points);

  // ---- runs
  // Whole: the script; Selection: the lines the selection touches (without a
  // selection, the cursor's line); Statement: the statement under the cursor
  // with the script's head lines; DryRun: the script, nothing executed.
  enum class RunMode { Whole, Selection, Statement, DryRun };
  void Run(RunMode mode);
  // A running statement is interrupted (and undone), or the run ends before its next statement.
  void Stop();
  bool Running() const { return m_running; }
  const RunOutcome& LastOutcome() const { return m_lastOutcome; }

  // ---- the result
  // Asks for a file and its encoding and saves the rows the grid shows.
  void SaveResultAs();
  // Saves the rows the grid shows as CSV; false, after a box, when it is not written.
  bool SaveResult(const QString& path, CsvEncoding encoding);

  // ---- help
  // The script language reference shipped with the program, looked for beside
  // the program (a build), in the installed program's data folder and in the
  // data folders; "" when none is there.
  static QString ScriptLanguageHelpFile(const QString& programDir);
  void ShowHelp();

  // ---- parts (the tests and the screenshots look at them)
  QTabWidget* Documents = nullptr;
  QComboBox* AliasBox = nullptr;
  QTabWidget* Panes = nullptr;
  DataGrid* ResultGrid = nullptr;
  QTreeWidget* Messages = nullptr;
  QPlainTextEdit* DryRunText = nullptr;
  QListWidget* Files = nullptr;
  FindBar* Find = nullptr;
  QAction* RunAction = nullptr;
  QAction* RunSelectionAction = nullptr;
  QAction* RunStatementAction = nullptr;
  QAction* DryRunAction = nullptr;
  QAction* StopAction = nullptr;
  QAction* OpenPagesAction = nullptr;
  QAction* SaveResultAction = nullptr;
  QAction* CopyWithHeaderAction = nullptr;
  QAction* FindAction = nullptr;
  QAction* ReplaceAction = nullptr;
  QAction* FindNextAction = nullptr;
  QAction* FindPreviousAction = nullptr;
  QAction* GoToLineAction = nullptr;
  QAction* ZoomInAction = nullptr;
  QAction* ZoomOutAction = nullptr;
  QAction* ZoomResetAction = nullptr;
  QAction* HelpAction = nullptr;

  // The file dialogs: the chosen path, or "" for Cancel. Empty: Qt's dialogs.
  std::function<QString(bool save)> chooseFile;
  // The dialog of "Uložit výsledek…": false for Cancel. Empty: Qt's dialog.
  std::function<bool(QString& path, CsvEncoding& encoding)> chooseResultFile;
  // Opens the reference in the desktop's browser. Empty: the desktop's default application.
  std::function<bool(const QString& path)> openHelp;
  // Where the program's own files (the reference) are looked for; the program's folder.
  QString programDir;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenus();
  void BuildEditMenus();
  void BuildPanes();
  void RestoreSession();
  void SaveSession();
  bool ChooseResultFile(QString& path, CsvEncoding& encoding);
  void UpdateResultActions();
  ScriptEditor* AddDocument(const QString& path, const QString& text);
  bool SaveTo(ScriptEditor* editor, const QString& path);
  bool MaybeSave(ScriptEditor* editor);
  void CloseDocument(int index);
  void UpdateTitle();
  void RememberRecent(const QString& path);
  void FillRecentMenu();
  void FillAliases();
  void SetRunning(bool running);
  void OnStatement(const QString& statement, const QString& origin);
  // The statement that ran last is done; `interrupted` when Stop undid it,
  // `failure` the reason it failed when the run knows it.
  void FinishStatement(bool interrupted = false, const QString& failure = {});
  void AddMessage(const QString& origin, const QString& text, bool error);
  void AddFile(const QString& path);
  enum class Stopped { No, BeforeStatement, Interrupted };
  void ShowOutcome(const RunOutcome& outcome, Stopped stopped, const QString& escaped);
  void MarkPlace(const LineOrigin& place);
  QString ChooseFile(bool save);
  static QString DisplayName(const ScriptEditor* editor);

  GuiHost m_boxes;  // the window's own questions and error boxes
  TQuery m_query;   // the run's query; keeps the last open result for the grid
  QSplitter* m_splitter = nullptr;  // the documents above, the result and messages below
  bool m_shownOnce = false;
  QMenu* m_recentMenu = nullptr;
  QStringList m_recent;
  bool m_running = false;
  bool m_stopRequested = false;
  bool m_dryRun = false;
  QPointer<ScriptEditor> m_runEditor;  // the document the run came from
  QTreeWidgetItem* m_pendingStatement = nullptr;
  QString m_refusal;  // why the database refused the pending statement (the run went on)
  int m_fontSize = 10;
  QElapsedTimer m_statementTimer;
  RunOutcome m_lastOutcome;
};

}  // namespace hyd
