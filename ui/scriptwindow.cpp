// The script window: its parts and menus, the documents (opened, saved,
// restored at the next start), editing (find, go to line, zoom) and help.
// Runs and their result are in scriptwindow_run.cpp.
#include "scriptwindow.h"

#include "appidentity.h"
#include "findbar.h"
#include "localisation.h"
#include "scriptwindow_private.h"
#include "shell.h"
#include "windowplacement.h"
#include "ui/grid/grid.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/registry.h"
#include "foundation/userfolders.h"
#include "foundation/writetarget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hyd {

using scriptwindow::kSettingsKeyPath;

namespace {

// The recent list keeps at most 8 paths; the editor font stays between 6 and 36 points, 10 by
// default and after a zoom reset.
constexpr int kRecentCount = 8;
constexpr int kSmallestFont = 6;
constexpr int kLargestFont = 36;
constexpr int kDefaultFont = 10;

// A menu entry with its shortcut, running `slot`.
template <typename Slot>
QAction* AddEntry(QMenu* menu, const QString& text, const QKeySequence& shortcut, QObject* context, Slot slot) {
  QAction* action = menu->addAction(text);
  action->setShortcut(shortcut);
  QObject::connect(action, &QAction::triggered, context, slot);
  return action;
}

// A file's lines as the engine reads them (UTF-8, or the ANSI code page for
// files of the old program), with how to write them back the same way.
struct ScriptText {
  QString text;
  // `ansi` and `crlf` are copied onto the editor as properties, and `SaveTo` reads them back to
  // write the file in the form it came in.
  bool ansi = false;
  bool crlf = false;
};

ScriptText ReadScriptText(const QString& path) {
  RequireRegularFile(path, QCoreApplication::translate("hyd::ScriptWindow", "the script"));  // a FIFO would never end
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Skript %1 nelze otevřít: %2").arg(path, file.errorString()));
  const QByteArray bytes = file.readAll();
  ScriptText script;
  // The whole file is decoded as UTF-8; one invalid sequence anywhere has the whole file read
  // again as ANSI. A pure ASCII file counts as UTF-8.
  QStringDecoder utf8(QStringDecoder::Utf8);
  script.text = utf8.decode(bytes);
  if (utf8.hasError()) {
    script.text = regional::FromAnsi(bytes);
    script.ansi = true;
  }
  // A leading byte-order mark is dropped, and `SaveTo` writes UTF-8 without one.
  if (script.text.startsWith(QChar(0xFEFF))) script.text.remove(0, 1);
  // One CR LF anywhere is enough for the file to be saved with CR LF on every line; CR LF is
  // turned into "\n", a lone CR stays in the text.
  script.crlf = bytes.contains("\r\n");
  script.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return script;
}

}  // namespace

TScriptWindow::TScriptWindow(QWidget* parent) : QMainWindow(parent), m_boxes(this) {
  setObjectName(QStringLiteral("ScriptWindow"));
  setWindowIcon(ProgramIcon());
  const RegistryKey settings(kSettingsKeyPath);
  // An empty setting gives an empty list, not a list holding one empty path.
  m_recent = settings.ReadString(QStringLiteral("RecentFiles")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

  programDir = QCoreApplication::applicationDirPath();
  // A stored size out of range is pulled in, e.g. 50 becomes 36.
  m_fontSize = qBound(kSmallestFont, settings.ReadInteger(QStringLiteral("FontSize"), kDefaultFont), kLargestFont);

  auto* splitter = m_splitter = new QSplitter(Qt::Vertical, this);
  // The documents with the find bar under them.
  auto* editing = new QWidget(splitter);
  auto* editingLayout = new QVBoxLayout(editing);
  editingLayout->setContentsMargins(0, 0, 0, 0);
  editingLayout->setSpacing(0);
  Documents = new QTabWidget;
  Documents->setDocumentMode(true);
  Documents->setTabsClosable(true);
  Documents->setMovable(true);
  Find = new FindBar;
  editingLayout->addWidget(Documents, 1);
  editingLayout->addWidget(Find);
  // The panes come before the menus, because `BuildMenus` puts `SaveResultAction`, created in
  // `BuildPanes`, into the File menu; `OpenPagesAction` exists only after `BuildMenus`.
  BuildPanes();
  splitter->addWidget(editing);
  splitter->addWidget(Panes);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  setCentralWidget(splitter);
  BuildMenus();
  RestoreWindowPlacement(*this, kSettingsKeyPath, nullptr, QSize(1100, 720));  // the splitter: showEvent
  OpenPagesAction->setChecked(settings.ReadBool(QStringLiteral("OpenPages"), false));

  // The find bar follows the shown document; `Editor()` can be null while there is no tab.
  connect(Documents, &QTabWidget::currentChanged, this, [this] {
    UpdateTitle();
    Find->SetEditor(Editor());
  });
  connect(Documents, &QTabWidget::tabCloseRequested, this, &TScriptWindow::CloseDocument);
  FillAliases();
  // The grid's Czech texts, when the main window has not installed them already.
  if (!Localisation::Instance().Active())
    CreateLocaleResource(LocaleFileName(UserDataDir(), QCoreApplication::applicationFilePath()));
  // The blank document comes first so the window is never without a tab; the first file
  // `RestoreSession` opens takes its place, by `OpenScript`'s rule.
  NewScript();
  statusBar()->showMessage(QStringLiteral("Připraven"));
  RestoreSession();
}

TScriptWindow::~TScriptWindow() = default;

void TScriptWindow::BuildPanes() {
  Panes = new QTabWidget;
  GridOptions options;
  options.columnsMovable = true;
  ResultGrid = new DataGrid(options);
  ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
  ResultGrid->SetAutoColumns();
  Panes->addTab(ResultGrid, QStringLiteral("Výsledek"));
  // Its menu and keys: copied with the captions, saved as a file.
  CopyWithHeaderAction = new QAction(QStringLiteral("Kopírovat s hlavičkou"), ResultGrid);
  // `WidgetWithChildrenShortcut` makes Ctrl+Shift+C act only while the focus is in the result
  // grid.
  CopyWithHeaderAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  CopyWithHeaderAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(CopyWithHeaderAction, &QAction::triggered, ResultGrid, &DataGrid::CopySelectionWithHeader);
  ResultGrid->addAction(CopyWithHeaderAction);
  SaveResultAction = new QAction(QStringLiteral("Uložit výsledek…"), this);
  SaveResultAction->setToolTip(tr("Save the rows the result shows as a CSV file"));
  connect(SaveResultAction, &QAction::triggered, this, &TScriptWindow::SaveResultAs);
  ResultGrid->AddCellMenuActions({CopyWithHeaderAction, SaveResultAction});

  Messages = new QTreeWidget;
  Messages->setObjectName(QStringLiteral("Messages"));
  Messages->setRootIsDecorated(false);
  Messages->setUniformRowHeights(true);
  Messages->setHeaderLabels({QStringLiteral("Původ"), QStringLiteral("Čas"), QStringLiteral("Řádků"), QStringLiteral("Příkaz")});
  Messages->header()->setStretchLastSection(true);
  Messages->setColumnWidth(0, 340);
  Messages->setColumnWidth(1, 70);
  Messages->setColumnWidth(2, 60);
  Panes->addTab(Messages, QStringLiteral("Zprávy"));

  DryRunText = new QPlainTextEdit;
  DryRunText->setObjectName(QStringLiteral("DryRunText"));
  DryRunText->setReadOnly(true);
  DryRunText->setLineWrapMode(QPlainTextEdit::NoWrap);
  DryRunText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  DryRunText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Panes->addTab(DryRunText, QStringLiteral("Zkušební běh"));

  Files = new QListWidget;
  Files->setObjectName(QStringLiteral("Files"));
  Files->setContextMenuPolicy(Qt::CustomContextMenu);
  // Each item keeps its file's path under `Qt::UserRole`; a click beside the items shows no menu.
  connect(Files, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QListWidgetItem* item = Files->itemAt(at);
    if (item) ShellItemAction(item->data(Qt::UserRole).toString(), {}, kShellMenu, 0, this, Files->viewport()->mapToGlobal(at));
  });
  connect(Files, &QListWidget::itemDoubleClicked, this,
          [this](const QListWidgetItem* item) { ShellOpenItem(item->data(Qt::UserRole).toString(), this); });
  Panes->addTab(Files, QStringLiteral("Soubory"));
}

void TScriptWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Soubor"));
  QAction* newAction = AddEntry(file, QStringLiteral("&Nový"), QKeySequence::New, this, [this] { NewScript(); });
  QAction* open = AddEntry(file, QStringLiteral("&Otevřít…"), QKeySequence::Open, this, [this] {
    const QString path = ChooseFile(false);
    if (!path.isEmpty()) OpenScript(path);
  });
  m_recentMenu = file->addMenu(QStringLiteral("&Poslední soubory"));
  connect(m_recentMenu, &QMenu::aboutToShow, this, &TScriptWindow::FillRecentMenu);
  file->addSeparator();
  QAction* save = AddEntry(file, QStringLiteral("&Uložit"), QKeySequence::Save, this, [this] { Save(); });
  AddEntry(file, QStringLiteral("Uložit &jako…"), QKeySequence::SaveAs, this, [this] { SaveAs(); });
  file->addSeparator();
  file->addAction(SaveResultAction);
  file->addSeparator();
  AddEntry(file, QStringLiteral("&Zavřít okno"), QKeySequence::Close, this, [this] { close(); });

  BuildEditMenus();

  QMenu* script = menuBar()->addMenu(QStringLiteral("S&kript"));
  RunAction = AddEntry(script, QStringLiteral("&Spustit"), QKeySequence(Qt::Key_F5), this, [this] { Run(RunMode::Whole); });
  RunSelectionAction = AddEntry(script, QStringLiteral("Spustit &výběr"), QKeySequence(Qt::CTRL | Qt::Key_F5), this,
                                [this] { Run(RunMode::Selection); });
  RunStatementAction = AddEntry(script, QStringLiteral("Spustit &příkaz"), QKeySequence(Qt::CTRL | Qt::Key_Return), this,
                                [this] { Run(RunMode::Statement); });
  // This replaces the single shortcut `AddEntry` set; Enter on the keypad carries
  // `KeypadModifier`, so it needs a key sequence of its own.
  RunStatementAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
                                    QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))});
  DryRunAction = AddEntry(script, QStringLiteral("&Zkušební běh"), QKeySequence(Qt::Key_F6), this,
                          [this] { Run(RunMode::DryRun); });
  StopAction = AddEntry(script, QStringLiteral("Z&astavit"), QKeySequence(Qt::SHIFT | Qt::Key_F5), this, [this] { Stop(); });
  // Stop stays disabled until a run enables it.
  StopAction->setEnabled(false);
  script->addSeparator();
  OpenPagesAction = script->addAction(QStringLiteral("&Otevírat vytvořené stránky"));
  OpenPagesAction->setCheckable(true);
  // The setting is written on every toggle, including the `setChecked` in the constructor when the
  // stored value is true.
  connect(OpenPagesAction, &QAction::toggled, this, [](bool checked) {
    RegistryKey settings(kSettingsKeyPath);
    settings.WriteBool(QStringLiteral("OpenPages"), checked);
  });

  RunAction->setToolTip(QStringLiteral("Spustit skript (F5)"));
  RunSelectionAction->setToolTip(QStringLiteral("Spustit vybrané řádky (Ctrl+F5)"));
  RunStatementAction->setToolTip(tr("Run the statement under the cursor, with the script's parameter dialog (Ctrl+Enter)"));
  DryRunAction->setToolTip(QStringLiteral("Ukázat příkazy po dosazení, nic nespouštět (F6)"));
  StopAction->setToolTip(tr("Stop the run: a running statement is interrupted and undone (Shift+F5)"));

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  HelpAction = AddEntry(help, tr("Script &language"), QKeySequence::HelpContents, this, [this] { ShowHelp(); });
  HelpAction->setToolTip(tr("The script language reference, in the web browser (F1)"));

  QToolBar* tools = addToolBar(QStringLiteral("Nástroje"));
  tools->setObjectName(QStringLiteral("Tools"));
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tools->addAction(newAction);
  tools->addAction(open);
  tools->addAction(save);
  tools->addSeparator();
  tools->addAction(RunAction);
  tools->addAction(RunSelectionAction);
  tools->addAction(RunStatementAction);
  tools->addAction(DryRunAction);
  tools->addAction(StopAction);
  tools->addSeparator();
  tools->addWidget(new QLabel(QStringLiteral(" Databáze: ")));
  AliasBox = new QComboBox;
  AliasBox->setObjectName(QStringLiteral("AliasBox"));
  AliasBox->setMinimumContentsLength(12);
  tools->addWidget(AliasBox);
}

void TScriptWindow::BuildEditMenus() {
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  FindAction = AddEntry(edit, tr("&Find…"), QKeySequence::Find, this, [this] { Find->ShowFind(); });
  ReplaceAction = AddEntry(edit, tr("&Replace…"), QKeySequence(Qt::CTRL | Qt::Key_H), this, [this] { Find->ShowReplace(); });
  FindNextAction = AddEntry(edit, tr("Find &next"), QKeySequence(Qt::Key_F3), this, [this] {
    // With no text to look for, F3 opens the find bar instead of searching; Shift+F3 below does
    // the same.
    if (Find->FindText->text().isEmpty())
      Find->ShowFind();
    else
      Find->FindNext();
  });
  FindPreviousAction = AddEntry(edit, tr("Find &previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3), this, [this] {
    if (Find->FindText->text().isEmpty())
      Find->ShowFind();
    else
      Find->FindPrevious();
  });
  edit->addSeparator();
  GoToLineAction = AddEntry(edit, tr("&Go to line…"), QKeySequence(Qt::CTRL | Qt::Key_G), this, [this] { GoToLine(); });

  QMenu* view = menuBar()->addMenu(tr("&View"));
  // Each zoom goes through `SetFontSize`, which clamps the size and applies it to every document.
  ZoomInAction = AddEntry(view, tr("Zoom &in"), QKeySequence::ZoomIn, this, [this] { SetFontSize(m_fontSize + 1); });
  // Ctrl++ is typed as Ctrl+= on most keyboards.
  ZoomInAction->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  ZoomOutAction = AddEntry(view, tr("Zoom &out"), QKeySequence::ZoomOut, this, [this] { SetFontSize(m_fontSize - 1); });
  ZoomResetAction = AddEntry(view, tr("&Original size"), QKeySequence(Qt::CTRL | Qt::Key_0), this,
                             [this] { SetFontSize(kDefaultFont); });
}

void TScriptWindow::FillAliases() {
  AliasBox->clear();
  try {
    // When the aliases cannot be read, the box stays empty and the error shows in the status bar.
    AliasBox->addItems(TSession::Instance().AliasNames());
    AliasBox->setToolTip(TSession::Instance().AliasSource());
  } catch (const Error& e) {
    statusBar()->showMessage(e.Message());
  }
  // "HYD" is chosen when it is among the aliases; otherwise the combo box keeps its first entry.
  const int hyd = AliasBox->findText(QStringLiteral("HYD"));
  if (hyd >= 0) AliasBox->setCurrentIndex(hyd);
}

// ---------------------------------------------------------------- documents

QString TScriptWindow::DisplayName(const ScriptEditor* editor) {
  return editor->FilePath().isEmpty() ? QStringLiteral("bez názvu.sql") : QFileInfo(editor->FilePath()).fileName();
}

// Null when there is no tab or the shown widget is not a ScriptEditor.
ScriptEditor* TScriptWindow::Editor() const { return qobject_cast<ScriptEditor*>(Documents->currentWidget()); }

ScriptEditor* TScriptWindow::EditorOf(const QString& path) const {
  // Paths are compared in absolute form, not resolved through links; documents without a file
  // never match.
  const QString wanted = QFileInfo(path).absoluteFilePath();
  for (int i = 0; i < Documents->count(); ++i) {
    auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(i));
    if (editor && !editor->FilePath().isEmpty() && QFileInfo(editor->FilePath()).absoluteFilePath() == wanted) return editor;
  }
  return nullptr;
}

ScriptEditor* TScriptWindow::AddDocument(const QString& path, const QString& text) {
  auto* editor = new ScriptEditor;
  editor->SetFontPointSize(m_fontSize);
  connect(editor, &ScriptEditor::ZoomRequested, this, [this](int steps) { SetFontSize(m_fontSize + steps); });
  // The path is stored absolute, so `EditorOf`, the recent list and the session all compare the
  // same form.
  editor->SetFilePath(path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
  editor->setPlainText(text);
  // Loading the text counts as a change, so the flag is cleared after `setPlainText`.
  editor->document()->setModified(false);
  const int index = Documents->addTab(editor, DisplayName(editor));
  Documents->setTabToolTip(index, editor->FilePath());
  connect(editor->document(), &QTextDocument::modificationChanged, this, [this, editor](bool modified) {
    // The tab's index is looked up at each change, because tabs can be moved and closed.
    const int at = Documents->indexOf(editor);
    if (at >= 0) Documents->setTabText(at, DisplayName(editor) + (modified ? QStringLiteral(" *") : QString()));
    UpdateTitle();
  });
  Documents->setCurrentIndex(index);
  editor->setFocus();
  return editor;
}

void TScriptWindow::NewScript() { AddDocument({}, {}); }

bool TScriptWindow::OpenScript(const QString& path) {
  // An open file is only brought to the front; it is not read again from disk.
  if (ScriptEditor* open = EditorOf(path)) {
    Documents->setCurrentWidget(open);
    return true;
  }
  ScriptText script;
  try {
    script = ReadScriptText(path);
  } catch (const Error& e) {
    m_boxes.ShowError(e.Message());
    return false;
  }
  // A new, untouched document gives its place to the opened file.
  ScriptEditor* current = Editor();
  // Only a single, unnamed, unmodified and empty tab is replaced. The new tab is added before the
  // old one is removed, so the tab widget is never empty and `CloseDocument` never adds a blank
  // one here.
  const bool replace = Documents->count() == 1 && current && current->FilePath().isEmpty() &&
                       !current->document()->isModified() && current->document()->isEmpty();
  ScriptEditor* editor = AddDocument(path, script.text);
  editor->setProperty("ansi", script.ansi);
  editor->setProperty("crlf", script.crlf);
  if (replace) {
    Documents->removeTab(Documents->indexOf(current));
    current->deleteLater();
  }
  RememberRecent(editor->FilePath());
  return true;
}

bool TScriptWindow::SaveTo(ScriptEditor* editor, const QString& path) {
  // Written back in the form it came in: the old program's files stay in the ANSI code page.
  QString text = editor->toPlainText();
  // A final line break is added before converting, so "a\nb" with `crlf` is written as
  // "a\r\nb\r\n".
  if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  if (editor->property("crlf").toBool()) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // A document with neither property (a new script) is written as UTF-8 with "\n"; Save As to a
  // new path keeps the form the document came in.
  const QByteArray bytes = editor->property("ansi").toBool() ? regional::ToAnsi(text) : text.toUtf8();
  QString target;
  try {
    // Through a link to its file; never over a device, a database or into a Paradox folder.
    target = WriteTargetPath(path, QCoreApplication::translate("hyd::ScriptWindow", "the script"));
  } catch (const Error& e) {
    m_boxes.ShowError(QStringLiteral("Skript %1 nelze uložit: %2").arg(path, e.Message()));
    return false;
  }
  QSaveFile file(target);
  // QSaveFile replaces the file only on `commit`; on any failure the old file stays and the
  // document keeps its path and modified flag.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    m_boxes.ShowError(QStringLiteral("Skript %1 nelze uložit: %2").arg(path, file.errorString()));
    return false;
  }
  // Only after a successful write does the document take the new path and become unmodified; the
  // path also goes to the recent list.
  editor->SetFilePath(QFileInfo(path).absoluteFilePath());
  editor->document()->setModified(false);
  const int index = Documents->indexOf(editor);
  Documents->setTabText(index, DisplayName(editor));
  Documents->setTabToolTip(index, editor->FilePath());
  RememberRecent(editor->FilePath());
  UpdateTitle();
  return true;
}

bool TScriptWindow::Save() {
  ScriptEditor* editor = Editor();
  if (!editor) return false;
  // An unnamed document goes through Save As, whose dialog may be cancelled, giving false.
  if (editor->FilePath().isEmpty()) return SaveAs();
  return SaveTo(editor, editor->FilePath());
}

bool TScriptWindow::SaveAs() {
  ScriptEditor* editor = Editor();
  if (!editor) return false;
  const QString path = ChooseFile(true);
  return !path.isEmpty() && SaveTo(editor, path);
}

bool TScriptWindow::MaybeSave(ScriptEditor* editor) {
  // An unchanged document needs no question; a changed one is brought to the front so the person
  // sees which one is asked about.
  if (!editor->document()->isModified()) return true;
  Documents->setCurrentWidget(editor);
  switch (m_boxes.Ask(QStringLiteral("Skript %1 byl změněn. Uložit změny?").arg(DisplayName(editor)), true)) {
    // Yes counts only if the save succeeds, so a failed or cancelled save keeps the document open
    // and stops a window close too.
    case Answer::Yes: return Save();
    case Answer::No: return true;
    case Answer::Cancel: return false;
  }
  return false;
}

void TScriptWindow::CloseDocument(int index) {
  auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(index));
  // Closing is refused during a run, and when the person cancels the question about changes.
  if (!editor || m_running || !MaybeSave(editor)) return;
  Documents->removeTab(Documents->indexOf(editor));
  editor->deleteLater();
  // The last tab closed is replaced by a blank document, so `Editor()` is normally never null.
  if (Documents->count() == 0) NewScript();
}

void TScriptWindow::closeEvent(QCloseEvent* event) {
  if (m_running) {  // the run is on the stack: it stops first
    Stop();
    event->ignore();
    return;
  }
  // Asking about a changed document shows it; the one shown before is the one to come back.
  const QPointer<ScriptEditor> shown = Editor();
  // The first document the person cancels on stops the close; documents already saved stay saved.
  for (int i = 0; i < Documents->count(); ++i) {
    auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(i));
    if (editor && !MaybeSave(editor)) {
      event->ignore();
      return;
    }
  }
  if (shown) Documents->setCurrentWidget(shown);
  // The session is saved after the questions, so a document saved under a new name is recorded
  // with that name.
  SaveSession();
  StoreWindowPlacement(*this, kSettingsKeyPath, nullptr);  // the splitter is the session's
  event->accept();
}

// The first time the window shows: the documents take three fifths of its
// height, or what the person gave them last time.
void TScriptWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_shownOnce) return;
  m_shownOnce = true;
  const RegistryKey settings(kSettingsKeyPath);
  // The splitter's state is stored as Base64 text; a missing or unreadable state falls back to the
  // split below.
  const QByteArray state = QByteArray::fromBase64(settings.ReadString(QStringLiteral("Splitter")).toLatin1());
  if (state.isEmpty() || !m_splitter->restoreState(state)) {
    const int height = m_splitter->height();
    // Done here because the splitter has its real height only once shown: 700 pixels give 420 to
    // the documents and 280 to the panes.
    m_splitter->setSizes({height * 3 / 5, height - height * 3 / 5});
  }
}

// The documents that have a file, each as "line<TAB>column<TAB>path", which
// one was shown, and how the window's height was shared.
void TScriptWindow::SaveSession() {
  QStringList documents;
  int current = -1;
  for (int i = 0; i < Documents->count(); ++i) {
    const auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(i));
    // Documents without a file are not kept; `current` counts only the stored entries, so it
    // matches the index `RestoreSession` reads back.
    if (!editor || editor->FilePath().isEmpty()) continue;
    if (editor == Editor()) current = static_cast<int>(documents.size());
    const QTextCursor cursor = editor->textCursor();
    // The line is 1-based and the column is 0-based, within the line.
    documents << QStringLiteral("%1\t%2\t%3").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock()).arg(editor->FilePath());
  }
  try {
    RegistryKey settings(kSettingsKeyPath);
    settings.WriteString(QStringLiteral("OpenDocuments"), documents.join(QLatin1Char('\n')));
    settings.WriteInteger(QStringLiteral("CurrentDocument"), current);
    settings.WriteString(QStringLiteral("Splitter"), QString::fromLatin1(m_splitter->saveState().toBase64()));
  } catch (const Error&) {
    // Documents not reopened cost a click each; closing the window goes on.
  }
}

void TScriptWindow::RestoreSession() {
  const RegistryKey settings(kSettingsKeyPath);
  const QStringList documents =
      settings.ReadString(QStringLiteral("OpenDocuments")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const int current = settings.ReadInteger(QStringLiteral("CurrentDocument"), -1);
  QStringList missing;
  ScriptEditor* shown = nullptr;
  for (int i = 0; i < documents.size(); ++i) {
    const QStringList parts = documents.at(i).split(QLatin1Char('\t'));
    if (parts.size() < 3) continue;
    // Everything after the second tab is the path, so a tab inside a path survives.
    const QString path = parts.mid(2).join(QLatin1Char('\t'));
    if (!QFileInfo(path).isFile()) {
      missing << QDir::toNativeSeparators(path);
      continue;
    }
    // A file that cannot be read is skipped; `OpenScript` has already shown its error.
    if (!OpenScript(path)) continue;
    ScriptEditor* editor = EditorOf(path);
    // Numbers that do not parse read as 0, so the cursor goes to the start of the first line.
    const QTextBlock block = editor->document()->findBlockByNumber(qMax(0, parts.at(0).toInt() - 1));
    if (block.isValid()) {
      QTextCursor cursor(block);
      // The column is kept within the line; a block's length counts its line break, hence the 1
      // subtracted.
      cursor.setPosition(block.position() + qBound(0, parts.at(1).toInt(), block.length() - 1));
      editor->setTextCursor(cursor);
      editor->centerCursor();
    }
    // A stored current index of -1, or one whose file was not opened, leaves the last opened
    // document shown.
    if (i == current) shown = editor;
  }
  if (shown) Documents->setCurrentWidget(shown);
  if (!missing.isEmpty())
    statusBar()->showMessage(tr("Not opened again, no longer there: %1").arg(missing.join(QStringLiteral(", "))));
}

void TScriptWindow::UpdateTitle() {
  const ScriptEditor* editor = Editor();
  const QString name = editor ? DisplayName(editor) : QString();
  setWindowTitle(QStringLiteral("Skript – %1%2").arg(name, editor && editor->document()->isModified() ? QStringLiteral(" *") : QString()));
}

void TScriptWindow::RememberRecent(const QString& path) {
  // The path moves to the front instead of appearing twice; equal paths are compared as exact
  // text.
  m_recent.removeAll(path);
  m_recent.prepend(path);
  while (m_recent.size() > kRecentCount) m_recent.removeLast();
  try {
    RegistryKey settings(kSettingsKeyPath);
    settings.WriteString(QStringLiteral("RecentFiles"), m_recent.join(QLatin1Char('\n')));
  } catch (const Error&) {
    // The list is a convenience; a settings store that cannot be written costs only the list.
  }
}

void TScriptWindow::FillRecentMenu() {
  // The menu is rebuilt each time it opens, so it always shows `m_recent` as it is at that moment.
  m_recentMenu->clear();
  for (const QString& path : m_recent)
    connect(m_recentMenu->addAction(path), &QAction::triggered, this, [this, path] { OpenScript(path); });
  if (m_recent.isEmpty()) m_recentMenu->addAction(QStringLiteral("(žádné)"))->setEnabled(false);
}

QString TScriptWindow::ChooseFile(bool save) {
  // A `chooseFile` callback takes the place of the file dialog; an empty path means the choice was
  // cancelled.
  if (chooseFile) return chooseFile(save);
  const QString filter = QStringLiteral("Skripty SQL (*.sql *.SQL);;Všechny soubory (*)");
  const ScriptEditor* editor = Editor();
  const QString start = editor && !editor->FilePath().isEmpty() ? editor->FilePath() : QString();
  return save ? QFileDialog::getSaveFileName(this, QStringLiteral("Uložit skript jako"), start, filter)
              : QFileDialog::getOpenFileName(this, QStringLiteral("Otevřít skript"), start, filter);
}

// ---------------------------------------------------------------- editing

void TScriptWindow::GoToLine() {
  ScriptEditor* editor = Editor();
  if (!editor) return;
  bool ok = false;
  const int lines = editor->blockCount();
  // The dialog offers the current line and accepts only 1 to the number of lines.
  const int line = QInputDialog::getInt(this, tr("Go to line"), tr("Line (1 to %1):").arg(lines), editor->CurrentLine(),
                                        1, lines, 1, &ok);
  if (!ok) return;
  editor->GoToLine(line);
  editor->setFocus();
}

void TScriptWindow::SetFontSize(int points) {
  // Clamped, so zooming in at 36 points stays at 36, and a wheel turn of several steps moves
  // several points at once.
  m_fontSize = qBound(kSmallestFont, points, kLargestFont);
  for (int i = 0; i < Documents->count(); ++i)
    if (auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(i))) editor->SetFontPointSize(m_fontSize);
  try {
    RegistryKey settings(kSettingsKeyPath);
    // Saving the size can fail without undoing it.
    settings.WriteInteger(QStringLiteral("FontSize"), m_fontSize);
  } catch (const Error&) {
    // The size holds for this window; only the next start forgets it.
  }
}

// ---------------------------------------------------------------- help

QString TScriptWindow::ScriptLanguageHelpFile(const QString& programDir) {
  const QString name = QStringLiteral("script-language.html");
  // The help file is looked for beside a build, then in the installed tree, then in the standard
  // data folders; an empty result means it was found nowhere.
  const QStringList candidates = {
      programDir + QStringLiteral("/docs/") + name,                      // a build
      programDir + QStringLiteral("/../share/hyd_to_ledgra/doc/") + name,  // installed
  };
  for (const QString& candidate : candidates)
    if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).canonicalFilePath();
  return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("hyd_to_ledgra/doc/") + name);
}

void TScriptWindow::ShowHelp() {
  const QString file = ScriptLanguageHelpFile(programDir);
  if (file.isEmpty()) {
    m_boxes.ShowError(tr("The script language reference (script-language.html) is not installed with the program."));
    return;
  }
  // An `openHelp` callback replaces the host; `OpenDocument` returns false when the OpenPages
  // setting is off, which also ends in the error box.
  const bool opened = openHelp ? openHelp(file) : m_boxes.OpenDocument(file);
  if (!opened) m_boxes.ShowError(tr("No web browser could be started to show %1.").arg(QDir::toNativeSeparators(file)));
}

}  // namespace hyd
