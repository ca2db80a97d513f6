// Test plan: the script window driven as a person would, offscreen. A script
// with a two-parameter head line, a "*!" question, a copy line and a final
// SELECT: the parameter dialog is filled by key events and confirmed, the
// question answered "Ano", the "VT COPY" dialog shows while the copy runs, the
// copied files are listed, the result grid holds the selected rows and the
// messages list each statement with its origin, time and rows (a query the
// database refuses shows as failed, with the database's reason, and the run
// goes on). An error in an included file opens that file and marks its line;
// an error in a run of selected lines marks the editor's line, and the
// origins of such a run number the lines as the editor does. A dry run shows the statements
// after substitution and changes nothing. Stop ends the run before its next
// statement. Files keep their encoding and line ends when saved, and the
// recent list remembers them. The highlighter gives each line kind its look.
#include "ui/copydialog.h"
#include "ui/grid/grid.h"
#include "ui/localisation.h"
#include "ui/parameterdialog.h"
#include "ui/scriptwindow.h"

#include "foundation/regional.h"
#include "foundation/userfolders.h"
#include "scriptwindow_testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::Person;
using ScriptWindowTest = test::ScriptWindowFixture;

TEST_F(ScriptWindowTest, ARunWithItsDialogsTheCopyAndTheResult) {
  const QString source = test::FreshDir(QStringLiteral("podklady"));
  const QString target = test::FreshDir(QStringLiteral("kopie"));
  test::WriteFileBytes(source + QStringLiteral("/velky.txt"), QByteArray(4 * 1024 * 1024, 'x'));
  test::WriteFileBytes(source + QStringLiteral("/maly.txt"), "maly");
  Open(QStringLiteral("vyber.sql"), {
      "DIALOG [OD]Od čísla:=",
      "DIALOG [DO]Do čísla:=",
      "*!Zkopírovat podklady?",
      "copy " + source + "\\*.txt " + target + "\\",
      "*",
      "SELECT N, NAZEV FROM T WHERE N >= [OD] AND N <= [DO] ORDER BY N",
  });
  Person person;
  person.parameters = {{QStringLiteral("OD"), QStringLiteral("2")}, {QStringLiteral("DO"), QStringLiteral("4")}};
  QTest::keyClick(m_window->Editor(), Qt::Key_F5);

  EXPECT_EQ(person.parameterDialogs, 1);
  EXPECT_EQ(person.boxes, QStringList{QStringLiteral("Zkopírovat podklady?")});
  EXPECT_TRUE(person.copyDialogSeen) << "the VT COPY dialog shows while the copy runs";
  EXPECT_EQ(m_window->LastOutcome().ending, RunOutcome::Ending::Completed) << m_window->LastOutcome().message.toStdString();
  EXPECT_FALSE(m_window->Running());

  DataGrid* grid = m_window->ResultGrid;
  ASSERT_EQ(grid->TotalRowCount(), 3);
  EXPECT_EQ(grid->CellText(0, QStringLiteral("NAZEV")), QStringLiteral("dva"));
  EXPECT_EQ(grid->CellText(2, QStringLiteral("NAZEV")), QStringLiteral("čtyři"));
  EXPECT_EQ(m_window->Panes->currentWidget(), grid);

  // The copy line and the SELECT, each with its origin; rows only for what reached the database.
  EXPECT_EQ(MessageColumn(0), (QStringList{"vyber.sql:4", "vyber.sql:6"}));
  EXPECT_EQ(MessageColumn(2), (QStringList{"", "3"}));
  for (const QString& time : MessageColumn(1))
    EXPECT_TRUE(time.endsWith(QStringLiteral(" ms")) || time.endsWith(QStringLiteral(" s"))) << time.toStdString();
  EXPECT_TRUE(MessageColumn(3).constFirst().startsWith(QStringLiteral("copy ")));
  EXPECT_EQ(MessageColumn(3).constLast(), QStringLiteral("SELECT N, NAZEV FROM T WHERE N >= 2 AND N <= 4 ORDER BY N"));

  QStringList files;
  for (int i = 0; i < m_window->Files->count(); ++i) files << QFileInfo(m_window->Files->item(i)->text()).fileName();
  files.sort();
  EXPECT_EQ(files, (QStringList{"maly.txt", "velky.txt"}));
  EXPECT_EQ(QFileInfo(target + QStringLiteral("/velky.txt")).size(), 4 * 1024 * 1024);
}

TEST_F(ScriptWindowTest, AnErrorMarksItsLineAlsoInAnIncludedFile) {
  const QString include = UserDataDir() + QStringLiteral("/WWW-SQL/vadny.sql");
  test::WriteFileBytes(include, "; vložený soubor\nUPDATE CHYBI SET A = 1\n");
  ScriptEditor* script = Open(QStringLiteral("hlavni.sql"), {"SELECT N FROM T", "*", "{$I vadny.sql}"});
  Person person;
  m_window->Run(TScriptWindow::RunMode::Whole);

  ASSERT_EQ(person.boxes.size(), 1);
  EXPECT_TRUE(person.boxes.constFirst().startsWith(QStringLiteral("Nastala chyba v SQL skriptu :")));
  EXPECT_EQ(m_window->LastOutcome().ending, RunOutcome::Ending::StatementError);
  ScriptEditor* included = m_window->EditorOf(include);
  ASSERT_NE(included, nullptr) << "the included file is opened";
  EXPECT_EQ(m_window->Editor(), included);
  EXPECT_EQ(included->ErrorLine(), 2);
  EXPECT_EQ(included->CurrentLine(), 2) << "the editor jumps there";
  EXPECT_EQ(script->ErrorLine(), 0);
  EXPECT_EQ(MessageColumn(0).constLast(), QStringLiteral("WWW-SQL/vadny.sql:2 (included from hlavni.sql:3)"));
  EXPECT_EQ(m_window->Panes->currentWidget(), m_window->Messages);
  QFile::remove(include);

  // A run of selected lines marks the editor's own line.
  m_window->Documents->setCurrentWidget(script);
  script->setPlainText(QStringLiteral("SELECT N FROM T\n*\nSELECT N FROM T\n*\nUPDATE CHYBI SET A = 1"));
  QTextCursor selection(script->document()->findBlockByNumber(2));
  selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  script->setTextCursor(selection);
  person.boxes.clear();
  m_window->RunSelectionAction->trigger();
  EXPECT_EQ(person.boxes.size(), 1);
  EXPECT_EQ(script->ErrorLine(), 5);
  EXPECT_EQ(MessageColumn(0).mid(0, 2), (QStringList{"hlavni.sql:3", "hlavni.sql:5"})) << "origins number the lines as the editor does";
  script->insertPlainText(QStringLiteral(" "));
  EXPECT_EQ(script->ErrorLine(), 0) << "editing removes the mark";
}

TEST_F(ScriptWindowTest, ADryRunShowsTheStatementsAndRunsNone) {
  Open(QStringLiteral("suchy.sql"), {"CONST:KDO=Novák", "INSERT INTO T VALUES (9, '<KDO>')", "*", "SELECT * FROM T"});
  m_window->DryRunAction->trigger();
  EXPECT_EQ(Count(QStringLiteral("T")), 5) << "nothing ran";
  const QString shown = m_window->DryRunText->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("-- suchy.sql:2\nINSERT INTO T VALUES (9, 'Novák')"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("-- suchy.sql:4\nSELECT * FROM T"))) << shown.toStdString();
  EXPECT_EQ(m_window->Panes->currentWidget(), m_window->DryRunText);
  EXPECT_EQ(m_window->ResultGrid->TotalRowCount(), 0);
}

TEST_F(ScriptWindowTest, AQueryTheDatabaseRefusesIsShownAsFailedAndTheRunGoesOn) {
  Open(QStringLiteral("dotazy.sql"), {"SELECT X FROM CHYBI", "*", "DELETE FROM T WHERE N > 3", "*", "SELECT N FROM T"});
  m_window->Run(TScriptWindow::RunMode::Whole);
  EXPECT_EQ(m_window->LastOutcome().ending, RunOutcome::Ending::Completed);
  // The refused query, with the database's reason under it.
  EXPECT_EQ(MessageColumn(2), (QStringList{"selhal", "", "2", "3"}));
  EXPECT_EQ(MessageColumn(0).mid(0, 2), (QStringList{"dotazy.sql:1", "dotazy.sql:1"}));
  EXPECT_TRUE(MessageColumn(3).at(1).contains(QStringLiteral("CHYBI"))) << MessageColumn(3).at(1).toStdString();
  EXPECT_EQ(m_window->Messages->topLevelItem(0)->toolTip(2), MessageColumn(3).at(1));
  EXPECT_EQ(m_window->ResultGrid->TotalRowCount(), 3);
  EXPECT_TRUE(m_window->statusBar()->currentMessage().startsWith(QStringLiteral("Hotovo, příkazů: 3")))
      << m_window->statusBar()->currentMessage().toStdString();
}

TEST_F(ScriptWindowTest, StopEndsTheRunBeforeItsNextStatement) {
  Open(QStringLiteral("dlouhy.sql"),
       {"INSERT INTO T VALUES (10, 'a')", "*", "INSERT INTO T VALUES (11, 'b')", "*", "INSERT INTO T VALUES (12, 'c')"});
  Person person;
  person.onIdle = [this] {
    if (m_window->Running() && m_window->Messages->topLevelItemCount() == 1) m_window->StopAction->trigger();
  };
  m_window->Run(TScriptWindow::RunMode::Whole);
  EXPECT_EQ(Count(QStringLiteral("T")), 6) << "only the first statement ran";
  EXPECT_FALSE(m_window->Running());
  EXPECT_TRUE(m_window->RunAction->isEnabled());
  EXPECT_FALSE(m_window->Editor()->isReadOnly());
  EXPECT_EQ(MessageColumn(3).constLast(), QStringLiteral("Běh byl zastaven před dalším příkazem."));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ScriptWindowTest, FilesKeepTheirFormAndTheRecentListRemembersThem) {
  const QString path = m_dir + QStringLiteral("/stary.sql");
  test::WriteFileBytes(path, regional::ToAnsi(QStringLiteral("; Žluťoučký kůň\r\nSELECT 1 AS X\r\n")));
  ASSERT_TRUE(m_window->OpenScript(path));
  EXPECT_EQ(m_window->Documents->count(), 1) << "the untouched new script gave its place";
  ScriptEditor* editor = m_window->Editor();
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("; Žluťoučký kůň\nSELECT 1 AS X\n"));
  editor->moveCursor(QTextCursor::End);
  editor->insertPlainText(QStringLiteral("; úprava"));
  EXPECT_TRUE(m_window->windowTitle().endsWith(QStringLiteral(" *")));
  ASSERT_TRUE(m_window->Save());
  EXPECT_EQ(test::ReadFileBytes(path), regional::ToAnsi(QStringLiteral("; Žluťoučký kůň\r\nSELECT 1 AS X\r\n; úprava\r\n")));
  EXPECT_FALSE(m_window->windowTitle().endsWith(QStringLiteral(" *")));

  const QString copy = m_dir + QStringLiteral("/novy.sql");
  m_window->chooseFile = [&](bool save) { return save ? copy : QString(); };
  ASSERT_TRUE(m_window->SaveAs());
  EXPECT_EQ(m_window->Editor()->FilePath(), copy);
  EXPECT_EQ(m_window->RecentFiles(), (QStringList{copy, path}));

  TScriptWindow next;
  EXPECT_EQ(next.RecentFiles(), (QStringList{copy, path})) << "kept in the settings store";
  Person person;
  EXPECT_FALSE(next.OpenScript(m_dir + QStringLiteral("/chybi.sql")));
  ASSERT_EQ(person.boxes.size(), 1);
  EXPECT_TRUE(person.boxes.constFirst().contains(QStringLiteral("chybi.sql"))) << person.boxes.constFirst().toStdString();
}

TEST(ScriptHighlighting, EachLineKindHasItsLook) {
  using Kind = ScriptHighlighter::Kind;
  struct Case {
    const char* line;
    const char* part;  // the characters looked at
    Kind kind;
  };
  const Case cases[] = {
      {"*", "*", Kind::Separator},
      {"*!Pokračovat?", "Pokračovat", Kind::Prompt},
      {"; poznámka", "poznámka", Kind::Comment},
      {"  ;!DISPLAY OFF", "!DISPLAY OFF", Kind::Directive},
      {"DIALOG [OD]Od:=", "Od:", Kind::HeadLine},
      {"{$I spolecne.sql}", "spolecne", Kind::Include},
      {"DATABASE:HYD-TEMP", "DATABASE", Kind::OptionKey},
      {"SELECT * FROM T WHERE A = '<FIRMA>'", "<FIRMA>", Kind::Constant},
      {"SELECT * FROM T WHERE N >= [OD]", "[OD]", Kind::Placeholder},
      {"SELECT * FROM T WHERE N = 1", "SELECT", Kind::Keyword},
      {"SELECT 'text' FROM T", "'text'", Kind::Literal},
      {"!WHERE", "!WHERE", Kind::Directive},
      {"SELECT A FROM T ; konec", "; konec", Kind::Comment},
      {"COPY C:\\DATA\\*.TXT D:\\", "C:", Kind::Plain},
  };
  for (const Case& c : cases) {
    ScriptEditor editor;
    editor.setPlainText(QString::fromUtf8(c.line));
    QApplication::processEvents();
    const QTextBlock block = editor.document()->firstBlock();
    const int at = static_cast<int>(block.text().indexOf(QString::fromUtf8(c.part)));
    ASSERT_GE(at, 0) << c.line;
    QTextCharFormat seen;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
      if (at >= range.start && at < range.start + range.length) seen = range.format;
    const QTextCharFormat wanted = ScriptHighlighter::Format(c.kind);
    EXPECT_EQ(seen.foreground().color(), wanted.foreground().color()) << c.line;
  }
}

}  // namespace
}  // namespace hyd
