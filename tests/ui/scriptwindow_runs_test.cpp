// Test plan: runs of parts of a script and what a run leaves, offscreen.
// Ctrl+Enter in a three-statement script runs only the statement under the
// cursor, after the parameter dialog of the script's head lines, and names
// the editor's lines. Shift+F5 during a long statement (an INSERT fed by a
// recursive CTE) interrupts it: "přerušen" in "Zprávy", the database as
// before the statement, the statement after it not run, the window usable
// again. A run of selected lines names the editor's lines, and a placeholder
// that gets no value in it is a line of "Zprávy" naming it. The result is
// saved as CSV (windows-1250 and UTF-8, read back byte for byte, in the
// grid's order, through the real file dialog too); characters windows-1250
// has no place for lead to a question; "Kopírovat s hlavičkou" copies the
// selected rows with the captions.
#include "scriptwindow_testsupport.h"

#include "ui/grid/grid.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QStatusBar>
#include <QTableView>
#include <QTextBlock>

namespace hyd {
namespace {

using test::Person;

class ScriptRuns : public test::ScriptWindowFixture {
 protected:
  // Puts the cursor on a line (1-based) of the current document.
  void CursorTo(int line) {
    ScriptEditor* editor = m_window->Editor();
    editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(line - 1)));
  }

  QStringList Names() {
    TQuery q;
    q.SetDatabaseName(QStringLiteral("HYD"));
    q.SQL() << QStringLiteral("SELECT N || ':' || NAZEV AS X FROM T ORDER BY N");
    q.Open();
    QStringList names;
    for (q.First(); !q.Eof(); q.Next()) names << q.Fields(0).AsString();
    return names;
  }
};

TEST_F(ScriptRuns, CtrlEnterRunsTheStatementUnderTheCursorWithTheHeadLines) {
  ScriptEditor* editor = Open(QStringLiteral("tri.sql"), {
      "MESSAGE Tři příkazy",                     // 1
      "DIALOG [CISLO]Číslo:=",                   // 2
      "INSERT INTO T VALUES ([CISLO], 'první')", // 3
      "*",                                       // 4
      "UPDATE T",                                // 5
      "SET NAZEV = 'druhý'",                     // 6
      "WHERE N = [CISLO]",                       // 7
      "*",                                       // 8
      "SELECT N, NAZEV FROM T",                  // 9
      "ORDER BY N",                              // 10
  });
  Person person;
  person.parameters = {{QStringLiteral("CISLO"), QStringLiteral("3")}};
  CursorTo(6);
  QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(person.parameterDialogs, 1) << "the head lines ask for the parameter";
  EXPECT_EQ(Names(), (QStringList{"1:jedna", "2:dva", "3:druhý", "4:čtyři", "5:pět"})) << "only the UPDATE ran";
  EXPECT_EQ(MessageColumn(0), QStringList{"tri.sql:5"});
  EXPECT_EQ(MessageColumn(2), QStringList{"1"});
  EXPECT_EQ(editor->toPlainText().count(QLatin1Char('\n')), 10) << "the document is as it was";
  EXPECT_EQ(m_window->ResultGrid->ColumnCount(), 0);

  CursorTo(10);
  QApplication::setActiveWindow(m_window.get());  // again, after the dialog
  QTest::keyClick(editor, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(person.parameterDialogs, 2);
  EXPECT_EQ(MessageColumn(0), QStringList{"tri.sql:9"});
  EXPECT_EQ(m_window->ResultGrid->TotalRowCount(), 5);
  EXPECT_EQ(Names().size(), 5) << "the INSERT never ran";
}

TEST_F(ScriptRuns, StopInterruptsALongStatementAndLeavesTheDatabaseAsBefore) {
  ScriptEditor* editor = Open(QStringLiteral("dlouhy.sql"), {
      "INSERT INTO T VALUES (10, 'a')",
      "*",
      "INSERT INTO T SELECT x + 100, 'r' FROM",
      "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300000000) SELECT x FROM c)",
      "*",
      "INSERT INTO T VALUES (11, 'b')",
  });
  Person person;
  QElapsedTimer running;
  person.onIdle = [&] {
    if (!m_window->Running() || m_window->Messages->topLevelItemCount() != 2) return;
    if (!running.isValid()) running.start();
    // Rows are being inserted by now; the person presses Shift+F5.
    if (running.elapsed() > 400) QTest::keyClick(m_window.get(), Qt::Key_F5, Qt::ShiftModifier);
  };
  QElapsedTimer whole;
  whole.start();
  QTest::keyClick(editor, Qt::Key_F5);
  EXPECT_FALSE(m_window->Running());
  EXPECT_LT(whole.elapsed(), 60000) << "the statement did not run to its end";
  EXPECT_EQ(Count(QStringLiteral("T")), 6) << "the first statement stays, the interrupted one is undone";
  ASSERT_EQ(MessageColumn(0).size(), 3);
  EXPECT_EQ(MessageColumn(0).mid(0, 2), (QStringList{"dlouhy.sql:1", "dlouhy.sql:3"}));
  EXPECT_EQ(MessageColumn(2).mid(0, 2), (QStringList{"1", "přerušen"}));
  EXPECT_FALSE(MessageColumn(1).at(1).isEmpty()) << "its time";
  EXPECT_TRUE(MessageColumn(3).at(2).startsWith(QStringLiteral("Interrupted"))) << MessageColumn(3).at(2).toStdString();
  EXPECT_EQ(m_window->statusBar()->currentMessage(), QStringLiteral("Zastaveno"));
  EXPECT_TRUE(m_window->RunAction->isEnabled());
  EXPECT_FALSE(m_window->StopAction->isEnabled());
  EXPECT_FALSE(editor->isReadOnly());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(person.boxes.isEmpty()) << "a stop is no error";

  // The next run is not stopped by the last one's stop.
  person.onIdle = nullptr;
  editor->setPlainText(QStringLiteral("SELECT COUNT(*) AS C FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                      "WHERE x < 200000) SELECT x FROM c)"));
  m_window->Run(TScriptWindow::RunMode::Whole);
  EXPECT_EQ(m_window->LastOutcome().ending, RunOutcome::Ending::Completed);
  EXPECT_EQ(m_window->ResultGrid->CellText(0, QStringLiteral("C")), QStringLiteral("200000"));
}

TEST_F(ScriptRuns, ASelectionRunNamesTheEditorsLinesAndItsUnfilledPlaceholders) {
  ScriptEditor* editor = Open(QStringLiteral("vyber.sql"), {
      "DIALOG [OD]Od:=",        // 1
      "; výběr",                // 2
      "SELECT N FROM T",        // 3
      "WHERE N >= [OD]",        // 4
      "*",                      // 5
      "SELECT NAZEV FROM T",    // 6
      "WHERE N = 2 [OD]",       // 7
  });
  QTextCursor selection(editor->document()->findBlockByNumber(5));
  selection.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
  selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  editor->setTextCursor(selection);
  Person person;
  QTest::keyClick(editor, Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(person.parameterDialogs, 0);
  EXPECT_EQ(MessageColumn(0), (QStringList{"vyber.sql:7", "vyber.sql:6"}));
  EXPECT_TRUE(MessageColumn(3).constFirst().contains(QStringLiteral("[OD]"))) << MessageColumn(3).constFirst().toStdString();
  EXPECT_EQ(MessageColumn(3).constLast(), QStringLiteral("SELECT NAZEV FROM T"));
  EXPECT_EQ(m_window->ResultGrid->CellText(0, QStringLiteral("NAZEV")), QStringLiteral("dva"));
}

TEST_F(ScriptRuns, TheSavedResultReadsBackByteForByte) {
  test::ExecSql(QStringLiteral("HYD"), QStringLiteral("INSERT INTO T VALUES (6, 'a;\"b\"')"));
  Open(QStringLiteral("vysledek.sql"), {"SELECT N, NAZEV AS Název FROM T ORDER BY N"});
  m_window->Run(TScriptWindow::RunMode::Whole);
  ASSERT_EQ(m_window->ResultGrid->TotalRowCount(), 6);
  ASSERT_TRUE(m_window->SaveResultAction->isEnabled());

  const QByteArray ansi = "N;N\xE1zev\r\n1;jedna\r\n2;dva\r\n3;t\xF8i\r\n4;\xE8ty\xF8i\r\n5;p\xECt\r\n6;\"a;\"\"b\"\"\"\r\n";
  const QByteArray utf8 = "\xEF\xBB\xBFN;N\xC3\xA1zev\r\n1;jedna\r\n2;dva\r\n3;t\xC5\x99i\r\n4;\xC4\x8Dty\xC5\x99i\r\n"
                          "5;p\xC4\x9Bt\r\n6;\"a;\"\"b\"\"\"\r\n";
  struct Case {
    const char* file;
    CsvEncoding encoding;
    QByteArray bytes;
  };
  const Case cases[] = {{"vysledek-1250.csv", CsvEncoding::Windows1250, ansi}, {"vysledek-utf8.csv", CsvEncoding::Utf8, utf8}};
  for (const Case& c : cases) {
    const QString path = m_dir + QLatin1Char('/') + QLatin1String(c.file);
    m_window->chooseResultFile = [&](QString& chosen, CsvEncoding& encoding) {
      chosen = path;
      encoding = c.encoding;
      return true;
    };
    m_window->SaveResultAction->trigger();
    EXPECT_EQ(test::ReadFileBytes(path), c.bytes) << c.file;
  }

  // In the grid's order, through the real dialog, which offers UTF-8.
  m_window->chooseResultFile = nullptr;
  m_window->ResultGrid->SortByField(QStringLiteral("N"), Qt::DescendingOrder);
  const QString sorted = m_dir + QStringLiteral("/serazeno.csv");
  Person person;
  person.onDialog = [&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->windowTitle(), QStringLiteral("Uložit výsledek"));
    EXPECT_EQ(files->selectedNameFilter(), QStringLiteral("CSV in windows-1250 (*.csv)")) << "the default";
    files->selectNameFilter(QStringLiteral("CSV in UTF-8 (*.csv)"));
    files->selectFile(sorted);
    static_cast<QDialog*>(files)->accept();  // QFileDialog::accept, as the Save button does
  };
  m_window->SaveResultAction->trigger();
  EXPECT_TRUE(test::ReadFileBytes(sorted).startsWith("\xEF\xBB\xBFN;N\xC3\xA1zev\r\n6;")) << test::ReadFileBytes(sorted).toStdString();

  // A character windows-1250 has no place for: UTF-8 instead, or nothing.
  test::ExecSql(QStringLiteral("HYD"), QStringLiteral("INSERT INTO T VALUES (7, 'šipka →')"));
  m_window->Run(TScriptWindow::RunMode::Whole);
  person.onDialog = nullptr;
  const QString arrow = m_dir + QStringLiteral("/sipka.csv");
  m_window->chooseResultFile = [&](QString& chosen, CsvEncoding& encoding) {
    chosen = arrow;
    encoding = CsvEncoding::Windows1250;
    return true;
  };
  person.answer = Answer::Cancel;
  EXPECT_FALSE(m_window->SaveResult(arrow, CsvEncoding::Windows1250));
  EXPECT_FALSE(QFileInfo::exists(arrow));
  person.answer = Answer::Yes;
  m_window->SaveResultAction->trigger();
  ASSERT_EQ(person.boxes.size(), 2);
  EXPECT_TRUE(person.boxes.constLast().contains(QStringLiteral("→"))) << person.boxes.constLast().toStdString();
  const QByteArray written = test::ReadFileBytes(arrow);
  EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF") && written.contains("\r\n7;\xC5\xA1ipka \xE2\x86\x92\r\n"))
      << written.toStdString();
}

TEST_F(ScriptRuns, CopyWithHeaderCopiesTheSelectedRowsWithTheCaptions) {
  Open(QStringLiteral("kopie.sql"), {"SELECT N, NAZEV AS Název FROM T ORDER BY N"});
  m_window->Run(TScriptWindow::RunMode::Whole);
  QTableView* view = m_window->ResultGrid->View();
  view->selectRow(1);
  view->selectionModel()->select(view->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("N\tNázev\n2\tdva\n3\ttři"));
}

}  // namespace
}  // namespace hyd
