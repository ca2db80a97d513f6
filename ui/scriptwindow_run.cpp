// The script window's runs: the part of the script a run takes, the stop (a
// statement watch that lets the window's events through while a statement
// runs and interrupts it on Stop), the messages each statement leaves, how a
// run ended, and the result: copied with its captions or saved as CSV.
#include "scriptwindow.h"

#include "scriptwindow_private.h"
#include "ui/grid/grid.h"

#include "foundation/regional.h"
#include "foundation/registry.h"
#include "script/multisql.h"
#include "script/scriptparts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeView>
#include <QTreeWidget>

namespace hyd {

using scriptwindow::kSettingsKeyPath;

namespace {

const QColor kFailureColor(0xC6, 0x28, 0x28);

// Thrown from the statement observer when the person pressed Stop: it leaves
// MultiSQL like any error, after the run has freed what it holds.
class RunStopped : public Error {
 public:
  RunStopped() : Error(QStringLiteral("Běh byl zastaven.")) {}
};

QString TimeText(qint64 ms) {
  if (ms < 1000) return QStringLiteral("%1 ms").arg(ms);
  return QString::number(ms / 1000.0, 'f', 2).replace(QLatin1Char('.'), regional::DecimalSeparator()) +
         QStringLiteral(" s");
}

QString FirstLine(const QString& text) { return text.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0); }

}  // namespace

void TScriptWindow::SetRunning(bool running) {
  m_running = running;
  for (QAction* action : {RunAction, RunSelectionAction, RunStatementAction, DryRunAction}) action->setEnabled(!running);
  StopAction->setEnabled(running);
  AliasBox->setEnabled(!running);
  for (int i = 0; i < Documents->count(); ++i)
    if (auto* editor = qobject_cast<ScriptEditor*>(Documents->widget(i))) editor->setReadOnly(running);
  UpdateResultActions();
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
  statusBar()->showMessage(tr("Stopping…"));
}

void TScriptWindow::Run(RunMode mode) {
  ScriptEditor* editor = Editor();
  if (m_running || !editor) return;
  const QStringList text = editor->toPlainText().split(QLatin1Char('\n'));
  ScriptPart part;
  if (mode == RunMode::Selection) {
    // The whole lines the selection touches; without a selection, the cursor's line.
    const QTextCursor cursor = editor->textCursor();
    const QTextDocument* document = editor->document();
    const int first = document->findBlock(cursor.selectionStart()).blockNumber();
    int last = document->findBlock(cursor.selectionEnd()).blockNumber();
    if (last > first && document->findBlock(cursor.selectionEnd()).position() == cursor.selectionEnd()) --last;
    part = LinesPart(text, first, last);
  } else if (mode == RunMode::Statement) {
    part = StatementPart(text, editor->textCursor().blockNumber());
  } else {
    part.lines = text;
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
  m_refusal.clear();

  RunSettings settings;
  settings.scriptName = DisplayName(editor);
  settings.lineNumbers = part.lineNumbers;
  settings.dryRun = m_dryRun;
  settings.statementObserver = [this](const QString& statement, const QString& origin) { OnStatement(statement, origin); };
  settings.passedError = [this](const QString& error, const QString&) { m_refusal = error; };
  settings.unfilledPlaceholder = [this](const QString& name, const QString& origin) {
    AddMessage(origin, tr("The placeholder [%1] gets no value in this run; it was left out of the line.").arg(name), false);
  };
  ScriptRunHost host(this);
  host.SetOpenPages(OpenPagesAction->isChecked());
  host.beforeBox = [this] { FinishStatement(); };
  host.fileWritten = [this](const QString& path) { AddFile(path); };

  SetRunning(true);
  RunOutcome outcome;
  Stopped stopped = Stopped::No;
  QString escaped;
  {
    // While a statement runs, the window keeps answering (and shows the
    // statement's time); Stop interrupts the statement, and SQLite undoes it.
    const StatementWatch watch([this] {
      if (m_pendingStatement && !m_dryRun) m_pendingStatement->setText(1, TimeText(m_statementTimer.elapsed()));
      QCoreApplication::processEvents();
      return m_stopRequested;
    });
    try {
      MultiSQL(m_query, part.lines, host, settings, &outcome);
    } catch (const RunStopped&) {
      stopped = Stopped::BeforeStatement;
    } catch (const StatementInterrupted&) {
      stopped = Stopped::Interrupted;
    } catch (const Error& e) {
      escaped = e.Message();
    } catch (const std::exception& e) {
      escaped = QString::fromLocal8Bit(e.what());
    }
  }
  const bool failed = outcome.ending == RunOutcome::Ending::StatementError;
  FinishStatement(stopped == Stopped::Interrupted, failed ? outcome.message : escaped);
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

// The statement that ran last is done: its time, and the rows it returned or
// changed; one the database refused (and the run went past, or the run ended
// on) says so, with the database's reason under it.
void TScriptWindow::FinishStatement(bool interrupted, const QString& failure) {
  if (!m_pendingStatement) return;
  QTreeWidgetItem* item = m_pendingStatement;
  m_pendingStatement = nullptr;
  const QString passed = m_refusal;  // the run went past it
  m_refusal.clear();
  const QString reason = passed.isEmpty() ? failure : passed;
  if (m_dryRun) return;
  item->setText(1, TimeText(m_statementTimer.elapsed()));
  if (interrupted) {
    item->setText(2, QStringLiteral("přerušen"));
    item->setToolTip(2, tr("Stopped while it ran; the database is as it was before the statement."));
    item->setForeground(2, kFailureColor);
    return;
  }
  // Rows only for a statement that reached the database (not a copy, a program, a list page).
  if (m_query.Executions() == item->data(2, Qt::UserRole).toInt()) return;
  if (m_query.RowsAffected() >= 0) {
    item->setText(2, QString::number(m_query.RowsAffected()));
    return;
  }
  item->setText(2, QStringLiteral("selhal"));
  item->setToolTip(2, reason.isEmpty() ? QStringLiteral("Databáze příkaz odmítla; skript podle svých pravidel pokračoval.")
                                       : reason);
  item->setForeground(2, kFailureColor);
  // A reason that ended the run is said once, by the run's end.
  if (!passed.isEmpty()) AddMessage(item->text(0), passed, true);
}

void TScriptWindow::AddMessage(const QString& origin, const QString& text, bool error) {
  auto* item = new QTreeWidgetItem(QStringList{origin, QString(), QString(), text});
  item->setToolTip(3, text);
  if (error)
    for (int column = 0; column < 4; ++column) item->setForeground(column, kFailureColor);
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

void TScriptWindow::ShowOutcome(const RunOutcome& outcome, Stopped stopped, const QString& escaped) {
  const QString firstLine = FirstLine(escaped.isEmpty() ? outcome.message : escaped);
  QString status;
  bool error = false;
  if (stopped == Stopped::BeforeStatement) {
    AddMessage(QString(), QStringLiteral("Běh byl zastaven před dalším příkazem."), false);
    status = QStringLiteral("Zastaveno");
  } else if (stopped == Stopped::Interrupted) {
    AddMessage(outcome.origin, tr("Interrupted: the database is as it was before the statement; the run ended."), false);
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
  UpdateResultActions();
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

// Marks the line an error came from: in the document that ran (its origins
// number the lines as the editor does), or in the included file (opened in a
// tab of its own when it is not open yet).
void TScriptWindow::MarkPlace(const LineOrigin& place) {
  const LineOrigin& line = SourceLine(place);
  ScriptEditor* editor = nullptr;
  if (line.kind == LineOrigin::Kind::Script) {
    editor = m_runEditor;
  } else if ((line.kind == LineOrigin::Kind::Include || line.kind == LineOrigin::Kind::DefaultFile) && !line.path.isEmpty()) {
    if (OpenScript(line.path)) editor = EditorOf(line.path);
  }
  if (!editor || line.line <= 0) return;
  Documents->setCurrentWidget(editor);
  editor->MarkErrorLine(line.line);
  editor->setFocus();
}

// ---------------------------------------------------------------- the result

void TScriptWindow::UpdateResultActions() {
  const bool result = !m_running && ResultGrid->ColumnCount() > 0;
  SaveResultAction->setEnabled(result);
  CopyWithHeaderAction->setEnabled(result);
}

bool TScriptWindow::ChooseResultFile(QString& path, CsvEncoding& encoding) {
  if (chooseResultFile) return chooseResultFile(path, encoding);
  RegistryKey settings(kSettingsKeyPath);
  const QString ansiFilter = tr("CSV in windows-1250 (*.csv)");
  const QString utf8Filter = tr("CSV in UTF-8 (*.csv)");
  QFileDialog dialog(this, QStringLiteral("Uložit výsledek"));
  dialog.setObjectName(QStringLiteral("SaveResultDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({ansiFilter, utf8Filter});
  dialog.selectNameFilter(settings.ReadString(QStringLiteral("ResultEncoding")) == QLatin1String("UTF-8") ? utf8Filter
                                                                                                          : ansiFilter);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  // The folder used last, else the script's, else the documents folder; the file named after the script.
  const ScriptEditor* editor = m_runEditor ? m_runEditor.data() : Editor();
  const bool named = editor && !editor->FilePath().isEmpty();
  QString folder = settings.ReadString(QStringLiteral("ResultFolder"));
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    folder = named ? QFileInfo(editor->FilePath()).absolutePath()
                   : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  dialog.setDirectory(folder);
  dialog.selectFile((named ? QFileInfo(editor->FilePath()).completeBaseName() : tr("result")) + QStringLiteral(".csv"));
  // Room for the file list's columns, within the screen; Qt's own dialog (where
  // the desktop offers none) cuts its size, type and date columns otherwise.
  const QRect screen = this->screen()->availableGeometry();
  dialog.resize(qMin(880, screen.width() - 60), qMin(540, screen.height() - 60));
  if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().constFirst();
  encoding = dialog.selectedNameFilter() == utf8Filter ? CsvEncoding::Utf8 : CsvEncoding::Windows1250;
  try {
    settings.WriteString(QStringLiteral("ResultFolder"), QFileInfo(path).absolutePath());
    settings.WriteString(QStringLiteral("ResultEncoding"),
                         encoding == CsvEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("windows-1250"));
  } catch (const Error&) {
    // The next dialog starts from the defaults again.
  }
  return true;
}

void TScriptWindow::SaveResultAs() {
  if (m_running || ResultGrid->ColumnCount() == 0) return;
  QString path;
  CsvEncoding encoding = CsvEncoding::Windows1250;
  if (ChooseResultFile(path, encoding)) SaveResult(path, encoding);
}

bool TScriptWindow::SaveResult(const QString& path, CsvEncoding encoding) {
  const GridTable table = ResultGrid->ShownTable();
  CsvText csv = ResultCsv(table.header, table.rows, encoding);
  if (!csv.unencodable.isEmpty()) {
    const QString question = tr("Some characters of the result have no place in windows-1250 (%1) and would be written as "
                                "\"?\". Save the file in UTF-8 instead?")
                                 .arg(csv.unencodable.left(12));
    switch (m_boxes.Ask(question, true)) {
      case Answer::Yes:
        csv = ResultCsv(table.header, table.rows, CsvEncoding::Utf8);
        break;
      case Answer::No:
        break;
      case Answer::Cancel:
        return false;
    }
  }
  try {
    WriteResultFile(path, csv.bytes);
  } catch (const Error& e) {
    m_boxes.ShowError(e.Message());
    return false;
  }
  statusBar()->showMessage(tr("%n rows saved to %1", nullptr, static_cast<int>(table.rows.size())).arg(QDir::toNativeSeparators(path)));
  return true;
}

}  // namespace hyd
