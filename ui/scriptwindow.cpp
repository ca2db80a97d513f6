// The script window: documents, runs and what a run leaves to look at.
#include "scriptwindow.h"

#include "appidentity.h"
#include "localisation.h"
#include "shell.h"
#include "ui/grid/grid.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/registry.h"
#include "foundation/userfolders.h"
#include "foundation/writetarget.h"
#include "script/multisql.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QTreeWidget>

namespace hyd {

namespace {

const QString kSettingsKeyPath = QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\ScriptWindow");
constexpr int kRecentCount = 8;

// Thrown from the statement observer when the person pressed Stop: it leaves
// MultiSQL like any error, after the run has freed what it holds.
class RunStopped : public Error {
 public:
  RunStopped() : Error(QStringLiteral("Běh byl zastaven.")) {}
};

// A menu entry with its shortcut, running `slot`.
template <typename Slot>
QAction* AddEntry(QMenu* menu, const QString& text, const QKeySequence& shortcut, QObject* context, Slot slot) {
  QAction* action = menu->addAction(text);
  action->setShortcut(shortcut);
  QObject::connect(action, &QAction::triggered, context, slot);
  return action;
}

QString TimeText(qint64 ms) {
  if (ms < 1000) return QStringLiteral("%1 ms").arg(ms);
  return QString::number(ms / 1000.0, 'f', 2).replace(QLatin1Char('.'), regional::DecimalSeparator()) +
         QStringLiteral(" s");
}

// A file's lines as the engine reads them (UTF-8, or the ANSI code page for
// files of the old program), with how to write them back the same way.
struct ScriptText {
  QString text;
  bool ansi = false;
  bool crlf = false;
};

ScriptText ReadScriptText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Skript %1 nelze otevřít: %2").arg(path, file.errorString()));
  const QByteArray bytes = file.readAll();
  ScriptText script;
  QStringDecoder utf8(QStringDecoder::Utf8);
  script.text = utf8.decode(bytes);
  if (utf8.hasError()) {
    script.text = regional::FromAnsi(bytes);
    script.ansi = true;
  }
  if (script.text.startsWith(QChar(0xFEFF))) script.text.remove(0, 1);
  script.crlf = bytes.contains("\r\n");
  script.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return script;
}

}  // namespace

TScriptWindow::TScriptWindow(QWidget* parent) : QMainWindow(parent), m_boxes(this) {
  setObjectName(QStringLiteral("ScriptWindow"));
  setWindowIcon(ProgramIcon());
  resize(1100, 720);
  const RegistryKey settings(kSettingsKeyPath);
  m_recent = settings.ReadString(QStringLiteral("RecentFiles")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  Documents = new QTabWidget(splitter);
  Documents->setDocumentMode(true);
  Documents->setTabsClosable(true);
  Documents->setMovable(true);
  BuildPanes();
  splitter->addWidget(Documents);
  splitter->addWidget(Panes);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  setCentralWidget(splitter);
  BuildMenus();
  OpenPagesAction->setChecked(settings.ReadBool(QStringLiteral("OpenPages"), false));

  connect(Documents, &QTabWidget::currentChanged, this, [this] { UpdateTitle(); });
  connect(Documents, &QTabWidget::tabCloseRequested, this, &TScriptWindow::CloseDocument);
  FillAliases();
  // The grid's Czech texts, when the main window has not installed them already.
  if (!Localisation::Instance().Active())
    CreateLocaleResource(LocaleFileName(UserDataDir(), QCoreApplication::applicationFilePath()));
  NewScript();
  statusBar()->showMessage(QStringLiteral("Připraven"));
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
  AddEntry(file, QStringLiteral("&Zavřít okno"), QKeySequence::Close, this, [this] { close(); });

  QMenu* script = menuBar()->addMenu(QStringLiteral("S&kript"));
  RunAction = AddEntry(script, QStringLiteral("&Spustit"), QKeySequence(Qt::Key_F5), this, [this] { Run(RunMode::Whole); });
  RunSelectionAction = AddEntry(script, QStringLiteral("Spustit &výběr"), QKeySequence(Qt::CTRL | Qt::Key_F5), this,
                                [this] { Run(RunMode::Selection); });
  DryRunAction = AddEntry(script, QStringLiteral("&Zkušební běh"), QKeySequence(Qt::Key_F6), this,
                          [this] { Run(RunMode::DryRun); });
  StopAction = AddEntry(script, QStringLiteral("Z&astavit"), QKeySequence(Qt::SHIFT | Qt::Key_F5), this, [this] { Stop(); });
  StopAction->setEnabled(false);
  script->addSeparator();
  OpenPagesAction = script->addAction(QStringLiteral("&Otevírat vytvořené stránky"));
  OpenPagesAction->setCheckable(true);
  connect(OpenPagesAction, &QAction::toggled, this, [](bool checked) {
    RegistryKey settings(kSettingsKeyPath);
    settings.WriteBool(QStringLiteral("OpenPages"), checked);
  });

  RunAction->setToolTip(QStringLiteral("Spustit skript (F5)"));
  RunSelectionAction->setToolTip(QStringLiteral("Spustit vybrané řádky (Ctrl+F5)"));
  DryRunAction->setToolTip(QStringLiteral("Ukázat příkazy po dosazení, nic nespouštět (F6)"));
  StopAction->setToolTip(QStringLiteral("Zastavit před dalším příkazem (Shift+F5)"));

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
  tools->addAction(DryRunAction);
  tools->addAction(StopAction);
  tools->addSeparator();
  tools->addWidget(new QLabel(QStringLiteral(" Databáze: ")));
  AliasBox = new QComboBox;
  AliasBox->setObjectName(QStringLiteral("AliasBox"));
  AliasBox->setMinimumContentsLength(12);
  tools->addWidget(AliasBox);
}

void TScriptWindow::FillAliases() {
  AliasBox->clear();
  try {
    AliasBox->addItems(TSession::Instance().AliasNames());
    AliasBox->setToolTip(TSession::Instance().AliasSource());
  } catch (const Error& e) {
    statusBar()->showMessage(e.Message());
  }
  const int hyd = AliasBox->findText(QStringLiteral("HYD"));
  if (hyd >= 0) AliasBox->setCurrentIndex(hyd);
}

// ---------------------------------------------------------------- documents

QString TScriptWindow::DisplayName(const ScriptEditor* editor) {
  return editor->FilePath().isEmpty() ? QStringLiteral("bez názvu.sql") : QFileInfo(editor->FilePath()).fileName();
}

ScriptEditor* TScriptWindow::Editor() const { return qobject_cast<ScriptEditor*>(Documents->currentWidget()); }

ScriptEditor* TScriptWindow::EditorOf(const QString& path) const {
  const QString wanted = QFileInfo(path).absoluteFilePath();
  for (int i = 0; i < Documents->count(); ++i) {
    auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(i));
    if (editor && !editor->FilePath().isEmpty() && QFileInfo(editor->FilePath()).absoluteFilePath() == wanted) return editor;
  }
  return nullptr;
}

ScriptEditor* TScriptWindow::AddDocument(const QString& path, const QString& text) {
  auto* editor = new ScriptEditor;
  editor->SetFilePath(path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
  editor->setPlainText(text);
  editor->document()->setModified(false);
  const int index = Documents->addTab(editor, DisplayName(editor));
  Documents->setTabToolTip(index, editor->FilePath());
  connect(editor->document(), &QTextDocument::modificationChanged, this, [this, editor](bool modified) {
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
  if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  if (editor->property("crlf").toBool()) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  const QByteArray bytes = editor->property("ansi").toBool() ? regional::ToAnsi(text) : text.toUtf8();
  QString target;
  try {
    target = WriteTargetPath(path);  // through a link to its file; never over a device
  } catch (const Error& e) {
    m_boxes.ShowError(QStringLiteral("Skript %1 nelze uložit: %2").arg(path, e.Message()));
    return false;
  }
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    m_boxes.ShowError(QStringLiteral("Skript %1 nelze uložit: %2").arg(path, file.errorString()));
    return false;
  }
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
  if (!editor->document()->isModified()) return true;
  Documents->setCurrentWidget(editor);
  switch (m_boxes.Ask(QStringLiteral("Skript %1 byl změněn. Uložit změny?").arg(DisplayName(editor)), true)) {
    case Answer::Yes: return Save();
    case Answer::No: return true;
    case Answer::Cancel: return false;
  }
  return false;
}

void TScriptWindow::CloseDocument(int index) {
  auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(index));
  if (!editor || m_running || !MaybeSave(editor)) return;
  Documents->removeTab(Documents->indexOf(editor));
  editor->deleteLater();
  if (Documents->count() == 0) NewScript();
}

void TScriptWindow::closeEvent(QCloseEvent* event) {
  if (m_running) {  // the run is on the stack: it stops first
    Stop();
    event->ignore();
    return;
  }
  for (int i = 0; i < Documents->count(); ++i) {
    auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(i));
    if (editor && !MaybeSave(editor)) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

void TScriptWindow::UpdateTitle() {
  const ScriptEditor* editor = Editor();
  const QString name = editor ? DisplayName(editor) : QString();
  setWindowTitle(QStringLiteral("Skript – %1%2").arg(name, editor && editor->document()->isModified() ? QStringLiteral(" *") : QString()));
}

void TScriptWindow::RememberRecent(const QString& path) {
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
  m_recentMenu->clear();
  for (const QString& path : m_recent)
    connect(m_recentMenu->addAction(path), &QAction::triggered, this, [this, path] { OpenScript(path); });
  if (m_recent.isEmpty()) m_recentMenu->addAction(QStringLiteral("(žádné)"))->setEnabled(false);
}

QString TScriptWindow::ChooseFile(bool save) {
  if (chooseFile) return chooseFile(save);
  const QString filter = QStringLiteral("Skripty SQL (*.sql *.SQL);;Všechny soubory (*)");
  const ScriptEditor* editor = Editor();
  const QString start = editor && !editor->FilePath().isEmpty() ? editor->FilePath() : QString();
  return save ? QFileDialog::getSaveFileName(this, QStringLiteral("Uložit skript jako"), start, filter)
              : QFileDialog::getOpenFileName(this, QStringLiteral("Otevřít skript"), start, filter);
}

// ---------------------------------------------------------------- runs

void TScriptWindow::SetRunning(bool running) {
  m_running = running;
  for (QAction* action : {RunAction, RunSelectionAction, DryRunAction}) action->setEnabled(!running);
  StopAction->setEnabled(running);
  AliasBox->setEnabled(!running);
  for (int i = 0; i < Documents->count(); ++i)
    if (auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(i))) editor->setReadOnly(running);
  if (running) {
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    statusBar()->showMessage(m_dryRun ? QStringLiteral("Zkušební běh…") : QStringLiteral("Skript běží…"));
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void TScriptWindow::Stop() {
  if (!m_running) return;
  m_stopRequested = true;
  statusBar()->showMessage(QStringLiteral("Zastavuji před dalším příkazem…"));
}

void TScriptWindow::Run(RunMode mode) {
  ScriptEditor* editor = Editor();
  if (m_running || !editor) return;
  QStringList lines = editor->toPlainText().split(QLatin1Char('\n'));
  m_lineOffset = 0;
  if (mode == RunMode::Selection) {
    // The whole lines the selection touches; without a selection, the cursor's line.
    const QTextCursor cursor = editor->textCursor();
    const QTextDocument* document = editor->document();
    const int first = document->findBlock(cursor.selectionStart()).blockNumber();
    int last = document->findBlock(cursor.selectionEnd()).blockNumber();
    if (last > first && document->findBlock(cursor.selectionEnd()).position() == cursor.selectionEnd()) --last;
    lines = lines.mid(first, last - first + 1);
    m_lineOffset = first;
  }

  for (int i = 0; i < Documents->count(); ++i)
    if (auto* document = qobject_cast<ScriptEditor*>(Documents->widget(i))) document->MarkErrorLine(0);
  Messages->clear();
  DryRunText->clear();
  Files->clear();
  ResultGrid->Clear();
  m_query.Close();
  m_query.SetDatabaseName(AliasBox->currentText());
  m_runEditor = editor;
  m_stopRequested = false;
  m_dryRun = mode == RunMode::DryRun;
  m_pendingStatement = nullptr;

  RunSettings settings;
  settings.scriptName = DisplayName(editor);
  settings.dryRun = m_dryRun;
  settings.statementObserver = [this](const QString& statement, const QString& origin) { OnStatement(statement, origin); };
  ScriptRunHost host(this);
  host.SetOpenPages(OpenPagesAction->isChecked());
  host.beforeBox = [this] { FinishStatement(); };
  host.fileWritten = [this](const QString& path) { AddFile(path); };

  SetRunning(true);
  RunOutcome outcome;
  bool stopped = false;
  QString escaped;
  try {
    MultiSQL(m_query, lines, host, settings, &outcome);
  } catch (const RunStopped&) {
    stopped = true;
  } catch (const Error& e) {
    escaped = e.Message();
  } catch (const std::exception& e) {
    escaped = QString::fromLocal8Bit(e.what());
  }
  FinishStatement();
  SetRunning(false);
  m_lastOutcome = outcome;
  ShowOutcome(outcome, stopped, escaped);
}

void TScriptWindow::OnStatement(const QString& statement, const QString& origin) {
  FinishStatement();
  QCoreApplication::processEvents();  // repaint, and let a click on Stop through
  if (m_stopRequested) throw RunStopped();
  const QString firstLine = statement.section(QLatin1Char('\n'), 0, 0).trimmed();
  auto* item = new QTreeWidgetItem(QStringList{origin, QString(), QString(), firstLine});
  item->setToolTip(3, statement);
  item->setData(2, Qt::UserRole, m_query.Executions());
  item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  Messages->addTopLevelItem(item);
  Messages->scrollToItem(item);
  if (m_dryRun) DryRunText->appendPlainText(QStringLiteral("-- ") + origin + QLatin1Char('\n') + statement + QLatin1Char('\n'));
  m_pendingStatement = item;
  m_statementTimer.start();
}

// The statement that ran last is done: its time, and the rows it returned or changed.
void TScriptWindow::FinishStatement() {
  if (!m_pendingStatement) return;
  QTreeWidgetItem* item = m_pendingStatement;
  m_pendingStatement = nullptr;
  if (m_dryRun) return;
  item->setText(1, TimeText(m_statementTimer.elapsed()));
  // Rows only for a statement that reached the database (not a copy, a program, a list page);
  // one the database refused and the run went past (a query, a DROP) says so.
  if (m_query.Executions() == item->data(2, Qt::UserRole).toInt()) return;
  if (m_query.RowsAffected() >= 0) {
    item->setText(2, QString::number(m_query.RowsAffected()));
  } else {
    item->setText(2, QStringLiteral("selhal"));
    item->setToolTip(2, QStringLiteral("Databáze příkaz odmítla; skript podle svých pravidel pokračoval."));
    item->setForeground(2, QColor(0xC6, 0x28, 0x28));
  }
}

void TScriptWindow::AddMessage(const QString& origin, const QString& text, bool error) {
  auto* item = new QTreeWidgetItem(QStringList{origin, QString(), QString(), text});
  item->setToolTip(3, text);
  if (error)
    for (int column = 0; column < 4; ++column) item->setForeground(column, QColor(0xC6, 0x28, 0x28));
  Messages->addTopLevelItem(item);
  Messages->scrollToItem(item);
}

void TScriptWindow::AddFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (int i = 0; i < Files->count(); ++i)
    if (Files->item(i)->data(Qt::UserRole).toString() == absolute) return;
  auto* item = new QListWidgetItem(absolute, Files);
  item->setData(Qt::UserRole, absolute);
}

void TScriptWindow::ShowOutcome(const RunOutcome& outcome, bool stopped, const QString& escaped) {
  const QString firstLine = [](const QString& text) {
    return text.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0);
  }(escaped.isEmpty() ? outcome.message : escaped);
  QString status;
  bool error = false;
  if (stopped) {
    AddMessage(QString(), QStringLiteral("Běh byl zastaven před dalším příkazem."), false);
    status = QStringLiteral("Zastaveno");
  } else if (!escaped.isEmpty()) {
    error = true;
    AddMessage(outcome.origin, escaped, true);
    m_boxes.ShowError(outcome.origin.isEmpty() ? escaped : outcome.origin + QStringLiteral(":\n") + escaped);
    status = QStringLiteral("Chyba: ") + firstLine;
  } else {
    switch (outcome.ending) {
      case RunOutcome::Ending::StatementError:  // the engine showed its error box
        error = true;
        AddMessage(outcome.origin, outcome.message, true);
        status = QStringLiteral("Chyba: ") + firstLine;
        break;
      case RunOutcome::Ending::PromptDeclined:
        AddMessage(outcome.origin, QStringLiteral("Běh ukončila odpověď na otázku."), false);
        status = QStringLiteral("Ukončeno odpovědí");
        break;
      case RunOutcome::Ending::DialogNotConfirmed:
        AddMessage(QString(), QStringLiteral("Dialog parametrů nebyl potvrzen; nic neproběhlo."), false);
        status = QStringLiteral("Nepotvrzeno");
        break;
      default:
        status = (m_dryRun ? QStringLiteral("Zkušební běh hotov, příkazů: %1") : QStringLiteral("Hotovo, příkazů: %1"))
                     .arg(outcome.statementsRun);
        break;
    }
  }
  if (m_query.Active()) {
    ResultGrid->LoadFrom(m_query);
    status += QStringLiteral(", řádků výsledku: %1").arg(m_query.RecordCount());
  }
  statusBar()->showMessage(status);
  if (error) {
    Panes->setCurrentWidget(Messages);
    MarkPlace(outcome.place);
  } else if (m_dryRun) {
    Panes->setCurrentWidget(DryRunText);
  } else if (m_query.Active()) {
    Panes->setCurrentWidget(ResultGrid);
  } else {
    Panes->setCurrentWidget(Messages);
  }
}

// Marks the line an error came from: in the document that ran, or in the
// included file (opened in a tab of its own when it is not open yet).
void TScriptWindow::MarkPlace(const LineOrigin& place) {
  const LineOrigin& line = SourceLine(place);
  ScriptEditor* editor = nullptr;
  int number = line.line;
  if (line.kind == LineOrigin::Kind::Script) {
    editor = m_runEditor;
    number += m_lineOffset;
  } else if ((line.kind == LineOrigin::Kind::Include || line.kind == LineOrigin::Kind::DefaultFile) && !line.path.isEmpty()) {
    if (OpenScript(line.path)) editor = EditorOf(line.path);
  }
  if (!editor || number <= 0) return;
  Documents->setCurrentWidget(editor);
  editor->MarkErrorLine(number);
  editor->setFocus();
}

}  // namespace hyd
