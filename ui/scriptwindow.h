// The script window: MultiSQL for people. Scripts are edited (scripteditor.h),
// opened, saved and picked again from the recent files, and run against the
// database alias chosen from the alias file: whole (F5), only the selected
// lines, or as a dry run that shows each statement after substitution and
// runs none; Stop ends a run before its next statement. A run talks to the
// person through the real dialogs (scriptrunhost.h). Afterwards the last open
// result is in the grid the main window's lists use, the messages list every
// statement with its origin ("file:line", through includes and master rows),
// its time and its rows, the files the run wrote are listed (with the shell
// menu), and an error marks its line — an included file's line in that file —
// and the editor jumps there.
#pragma once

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
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace hyd {

class DataGrid;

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

  // ---- runs
  enum class RunMode { Whole, Selection, DryRun };
  void Run(RunMode mode);
  void Stop();  // the run ends before its next statement
  bool Running() const { return m_running; }
  const RunOutcome& LastOutcome() const { return m_lastOutcome; }

  // ---- parts (the tests and the screenshots look at them)
  QTabWidget* Documents = nullptr;
  QComboBox* AliasBox = nullptr;
  QTabWidget* Panes = nullptr;
  DataGrid* ResultGrid = nullptr;
  QTreeWidget* Messages = nullptr;
  QPlainTextEdit* DryRunText = nullptr;
  QListWidget* Files = nullptr;
  QAction* RunAction = nullptr;
  QAction* RunSelectionAction = nullptr;
  QAction* DryRunAction = nullptr;
  QAction* StopAction = nullptr;
  QAction* OpenPagesAction = nullptr;

  // The file dialogs: the chosen path, or "" for Cancel. Empty: Qt's dialogs.
  std::function<QString(bool save)> chooseFile;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildPanes();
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
  void FinishStatement();
  void AddMessage(const QString& origin, const QString& text, bool error);
  void AddFile(const QString& path);
  void ShowOutcome(const RunOutcome& outcome, bool stopped, const QString& escaped);
  void MarkPlace(const LineOrigin& place);
  QString ChooseFile(bool save);
  static QString DisplayName(const ScriptEditor* editor);

  GuiHost m_boxes;  // the window's own questions and error boxes
  TQuery m_query;   // the run's query; keeps the last open result for the grid
  QMenu* m_recentMenu = nullptr;
  QStringList m_recent;
  bool m_running = false;
  bool m_stopRequested = false;
  bool m_dryRun = false;
  QPointer<ScriptEditor> m_runEditor;  // the document the run came from
  int m_lineOffset = 0;                // lines above a run selection
  QTreeWidgetItem* m_pendingStatement = nullptr;
  QElapsedTimer m_statementTimer;
  RunOutcome m_lastOutcome;
};

}  // namespace hyd
