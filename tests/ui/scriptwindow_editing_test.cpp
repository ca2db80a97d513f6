// Test plan: editing in the script window, offscreen. Find across a document
// of Czech text: a table of searches (case, whole words, regular
// expressions, an invalid one) with the number of matches and the marks;
// Ctrl+F, typing, Enter, Shift+Enter, F3, Shift+F3 and Escape move through the
// matches and go on from the other end; replace one match, replace all (one
// step to undo), with regular-expression groups, and nothing while a run has
// the document. Ctrl+G goes to a line. Zoom by keys and by Ctrl and the wheel,
// within its bounds, remembered by the next window. The open documents and
// their cursors come back in the next window (a file no longer there is
// named, a new unsaved document is asked about, not restored). F1 opens the
// reference the build made, and a missing one is said so.
#include "scriptwindow_testsupport.h"

#include "ui/findbar.h"

#include <QCheckBox>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QWheelEvent>

namespace hyd {
namespace {

using test::Person;

const QStringList kCzech = {
    "; Žluťoučký kůň úpěl ďábelské ódy",
    "SELECT NAZEV FROM T WHERE NAZEV = 'KŮŇ'",
    "; kůň, koně a kůňský povoz",
    "UPDATE T SET NAZEV = 'kůň' WHERE N = 1",
};

class ScriptEditing : public test::ScriptWindowFixture {
 protected:
  FindBar& Bar() { return *m_window->Find; }

  // The selected text and its line (1-based).
  std::pair<QString, int> Selected() {
    const QTextCursor cursor = m_window->Editor()->textCursor();
    return {cursor.selectedText(), cursor.blockNumber() + 1};
  }

  void Search(const QString& text, bool matchCase, bool wholeWords, bool regex) {
    Bar().MatchCase->setChecked(matchCase);
    Bar().WholeWords->setChecked(wholeWords);
    Bar().RegularExpression->setChecked(regex);
    Bar().FindText->setText(text);
    m_window->Editor()->moveCursor(QTextCursor::Start);
    Bar().FindNext();
  }
};

TEST_F(ScriptEditing, FindCountsAndMarksTheMatchesOfACzechDocument) {
  Open(QStringLiteral("kun.sql"), kCzech);
  m_window->FindAction->trigger();
  ASSERT_TRUE(Bar().isVisible());
  struct Case {
    const char* text;
    bool matchCase;
    bool wholeWords;
    bool regex;
    int matches;
  };
  const Case cases[] = {
      {"kůň", false, false, false, 5},
      {"kůň", true, false, false, 4},
      {"kůň", false, true, false, 4},  // not the "kůň" of "kůňský"
      {"kůň", true, true, false, 3},
      {"ĎÁBELSKÉ", false, false, false, 1},
      {"k(ůň|oně)\\b", false, false, true, 5},
      {"'[^']*'", false, false, true, 2},
      {"k(ůň|oně)\\b", false, false, false, 0},  // as plain text
      {"[A-Z]+ = ", true, false, true, 3},
  };
  for (const Case& c : cases) {
    Search(QString::fromUtf8(c.text), c.matchCase, c.wholeWords, c.regex);
    EXPECT_EQ(Bar().MatchCount(), c.matches) << c.text;
    EXPECT_EQ(m_window->Editor()->SearchMarkCount(), c.matches) << c.text;
    if (c.matches > 0)
      EXPECT_EQ(Bar().Status->text(), QStringLiteral("1 of %1").arg(c.matches)) << c.text;
    else
      EXPECT_EQ(Bar().Status->text(), QStringLiteral("Not found")) << c.text;
  }
  Search(QStringLiteral("kůň("), false, false, true);
  EXPECT_EQ(Bar().MatchCount(), 0);
  EXPECT_TRUE(Bar().Status->text().startsWith(QStringLiteral("Invalid regular expression"))) << Bar().Status->text().toStdString();
}

TEST_F(ScriptEditing, KeysMoveThroughTheMatchesAndGoOnFromTheOtherEnd) {
  ScriptEditor* editor = Open(QStringLiteral("kun.sql"), kCzech);
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(Bar().isVisible());
  ASSERT_TRUE(Bar().FindText->hasFocus());
  test::TypeText(Bar().FindText, QStringLiteral("kůň"));  // found as it is typed
  EXPECT_EQ(Selected(), std::make_pair(QStringLiteral("kůň"), 1));
  QTest::keyClick(Bar().FindText, Qt::Key_Return);
  EXPECT_EQ(Selected(), std::make_pair(QStringLiteral("KŮŇ"), 2));
  EXPECT_EQ(Bar().Status->text(), QStringLiteral("2 of 5"));
  QTest::keyClick(Bar().FindText, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Selected().second, 1);
  QTest::keyClick(Bar().FindText, Qt::Key_F3, Qt::ShiftModifier);  // before the first: the last
  EXPECT_EQ(Selected(), std::make_pair(QStringLiteral("kůň"), 4));
  EXPECT_EQ(Bar().Status->text(), QStringLiteral("5 of 5, continued from the end"));
  QTest::keyClick(Bar().FindText, Qt::Key_F3);
  EXPECT_EQ(Selected().second, 1);
  EXPECT_EQ(Bar().Status->text(), QStringLiteral("1 of 5, continued from the top"));
  QTest::keyClick(Bar().FindText, Qt::Key_Escape);
  EXPECT_FALSE(Bar().isVisible());
  EXPECT_EQ(editor->SearchMarkCount(), 0);
  EXPECT_TRUE(editor->hasFocus());

  // The selected word becomes the text to find.
  QTextCursor word(editor->document()->findBlockByNumber(0));
  word.setPosition(word.position() + 2);
  word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
  editor->setTextCursor(word);
  QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(Bar().FindText->text(), QStringLiteral("Žluťoučký"));
}

TEST_F(ScriptEditing, ReplaceOneAllAndWithGroups) {
  ScriptEditor* editor = Open(QStringLiteral("kun.sql"), kCzech);
  QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
  ASSERT_TRUE(Bar().ReplaceText->isVisible());
  Bar().WholeWords->setChecked(true);
  Bar().FindText->setText(QStringLiteral("kůň"));
  Bar().ReplaceText->setText(QStringLiteral("kobyla"));
  editor->moveCursor(QTextCursor::Start);
  ASSERT_TRUE(Bar().FindNext());
  QTest::keyClick(Bar().ReplaceText, Qt::Key_Return);  // replaces the match of line 1, selects the next
  EXPECT_EQ(editor->document()->findBlockByNumber(0).text(), QStringLiteral("; Žluťoučký kobyla úpěl ďábelské ódy"));
  EXPECT_EQ(Selected(), std::make_pair(QStringLiteral("KŮŇ"), 2));

  const QString before = editor->toPlainText();
  EXPECT_EQ(Bar().ReplaceAll(), 3);
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("; Žluťoučký kobyla úpěl ďábelské ódy\n"
                                                  "SELECT NAZEV FROM T WHERE NAZEV = 'kobyla'\n"
                                                  "; kobyla, koně a kůňský povoz\n"
                                                  "UPDATE T SET NAZEV = 'kobyla' WHERE N = 1\n"));
  editor->undo();
  EXPECT_EQ(editor->toPlainText(), before) << "one step to undo";

  Bar().WholeWords->setChecked(false);
  Bar().RegularExpression->setChecked(true);
  Bar().FindText->setText(QStringLiteral("(\\w+) = (\\w+|'\\w+')"));
  Bar().ReplaceText->setText(QStringLiteral("\\2 = \\1 \\\\ \\0"));
  EXPECT_EQ(Bar().ReplaceAll(), 3);
  EXPECT_EQ(editor->document()->findBlockByNumber(3).text(),
            QStringLiteral("UPDATE T SET 'kůň' = NAZEV \\ NAZEV = 'kůň' WHERE 1 = N \\ N = 1"));

  // A document a run holds is not changed.
  const QString held = editor->toPlainText();
  editor->setReadOnly(true);
  EXPECT_EQ(Bar().ReplaceAll(), 0);
  EXPECT_FALSE(Bar().ReplaceCurrent());
  EXPECT_EQ(editor->toPlainText(), held);
  EXPECT_TRUE(Bar().Status->text().contains(QStringLiteral("script runs")));
}

TEST_F(ScriptEditing, GoToLineAndZoomRememberedByTheNextWindow) {
  ScriptEditor* editor = Open(QStringLiteral("kun.sql"), kCzech);
  Person person;
  person.onDialog = [](QWidget* dialog) {
    auto* input = qobject_cast<QInputDialog*>(dialog);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->intMaximum(), 5);
    input->setIntValue(3);
    input->accept();
  };
  QTest::keyClick(editor, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(editor->CurrentLine(), 3);
  QApplication::setActiveWindow(m_window.get());  // again, after the dialog

  EXPECT_EQ(m_window->FontSize(), 10);
  QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(m_window->FontSize(), 12);
  EXPECT_EQ(editor->FontPointSize(), 12);
  QWheelEvent wheel(QPointF(20, 20), editor->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 240),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(editor->viewport(), &wheel);
  EXPECT_EQ(m_window->FontSize(), 14);
  QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(editor->FontPointSize(), 13);
  m_window->SetFontSize(100);
  EXPECT_EQ(m_window->FontSize(), 36);
  QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(m_window->FontSize(), 10);
  m_window->SetFontSize(15);

  TScriptWindow next;
  EXPECT_EQ(next.FontSize(), 15);
  EXPECT_EQ(next.Editor()->FontPointSize(), 15);
}

TEST_F(ScriptEditing, OpenDocumentsAndTheirCursorsComeBack) {
  ScriptEditor* first = Open(QStringLiteral("prvni.sql"), kCzech);
  QTextCursor cursor(first->document()->findBlockByNumber(2));
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
  first->setTextCursor(cursor);
  ScriptEditor* second = Open(QStringLiteral("druhy.sql"), {"SELECT 1", "*", "SELECT 2"});
  second->GoToLine(3);
  const QString gone = Open(QStringLiteral("zmizi.sql"), {"SELECT 3"})->FilePath();
  m_window->NewScript();
  m_window->Editor()->insertPlainText(QStringLiteral("SELECT 'neuloženo'"));
  m_window->Documents->setCurrentWidget(second);
  Person person;
  person.answer = Answer::No;  // "save the changes?" of the new document
  ASSERT_TRUE(m_window->close());
  EXPECT_EQ(person.boxes.size(), 1) << "the unsaved document is asked about";
  QFile::remove(gone);

  TScriptWindow next;
  ASSERT_EQ(next.Documents->count(), 2) << "the unsaved one and the vanished one are not there";
  ScriptEditor* firstAgain = next.EditorOf(m_dir + QStringLiteral("/prvni.sql"));
  ScriptEditor* secondAgain = next.EditorOf(m_dir + QStringLiteral("/druhy.sql"));
  ASSERT_NE(firstAgain, nullptr);
  ASSERT_NE(secondAgain, nullptr);
  EXPECT_EQ(next.Editor(), secondAgain) << "the document shown last";
  EXPECT_EQ(firstAgain->textCursor().blockNumber(), 2);
  EXPECT_EQ(firstAgain->textCursor().positionInBlock(), 4);
  EXPECT_EQ(secondAgain->CurrentLine(), 3);
  EXPECT_TRUE(next.statusBar()->currentMessage().contains(QStringLiteral("zmizi.sql")))
      << next.statusBar()->currentMessage().toStdString();
}

TEST_F(ScriptEditing, F1OpensTheReferenceTheBuildMade) {
  QString opened;
  m_window->openHelp = [&opened](const QString& path) {
    opened = path;
    return true;
  };
  m_window->programDir = QFileInfo(QStringLiteral(HYD_PROGRAM)).absolutePath();
  QTest::keyClick(m_window->Editor(), Qt::Key_F1);
  ASSERT_FALSE(opened.isEmpty());
  EXPECT_TRUE(opened.endsWith(QStringLiteral("/docs/script-language.html"))) << opened.toStdString();
  const QString html = QString::fromUtf8(test::ReadFileBytes(opened));
  EXPECT_TRUE(html.contains(QStringLiteral("<title>The MultiSQL script language</title>")));
  EXPECT_TRUE(html.contains(QStringLiteral("name=\"running-a-script-in-the-window\""))) << "headings have GitHub's anchors";
  EXPECT_TRUE(html.contains(QStringLiteral("href=\"#running-a-script-in-the-window\""))) << "the list of sections";

  opened.clear();
  m_window->programDir = test::FreshDir(QStringLiteral("noprogram"));
  Person person;
  m_window->HelpAction->trigger();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(person.boxes.size(), 1);
  EXPECT_TRUE(person.boxes.constFirst().contains(QStringLiteral("script-language.html")));
}

}  // namespace
}  // namespace hyd
