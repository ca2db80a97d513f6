// The find and replace bar.
#include "findbar.h"

#include "scripteditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

namespace hyd {

namespace {

// Caps how many match cursors are handed to the editor for painting. UpdateMatches still counts
// every match past this cap, so "n of m" stays exact in a large document while the list of marks
// stays bounded.
constexpr int kMostMarks = 5000;  // matches marked in the text; more are counted only

}  // namespace

// Builds a two-row grid. Row 0 holds the find text, Previous, Next, the three options, the status
// and the close button. Row 1 holds the replace row, whose four widgets are kept in m_replaceRow
// so SetReplaceVisible shows or hides them together. The bar starts hidden.
FindBar::FindBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FindBar"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(4);

  FindText = new QLineEdit;
  FindText->setObjectName(QStringLiteral("FindText"));
  FindText->setClearButtonEnabled(true);
  FindText->setMinimumWidth(160);
  auto* findLabel = new QLabel(tr("Find:"));
  findLabel->setBuddy(FindText);
  auto* previous = new QPushButton(tr("Previous"));
  previous->setToolTip(tr("Find the previous match (Shift+F3)"));
  auto* next = new QPushButton(tr("Next"));
  next->setToolTip(tr("Find the next match (F3, Enter)"));
  MatchCase = new QCheckBox(tr("Match case"));
  WholeWords = new QCheckBox(tr("Whole words"));
  RegularExpression = new QCheckBox(tr("Regular expression"));
  // These controls take focus only by Tab, so clicking them leaves the keyboard focus in the find
  // text, where the event filter handles Enter and Escape.
  for (QWidget* widget : std::initializer_list<QWidget*>{previous, next, MatchCase, WholeWords, RegularExpression})
    widget->setFocusPolicy(Qt::TabFocus);
  Status = new QLabel;
  Status->setObjectName(QStringLiteral("FindStatus"));
  // Sized for a wide usual status, "9999 of 9999" plus 12 px, so the row does not shift as the
  // counts change.
  Status->setMinimumWidth(fontMetrics().horizontalAdvance(tr("%1 of %2").arg(9999).arg(9999)) + 12);
  auto* close = new QToolButton;
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setAutoRaise(true);
  close->setToolTip(tr("Close (Esc)"));

  ReplaceText = new QLineEdit;
  ReplaceText->setObjectName(QStringLiteral("ReplaceText"));
  auto* replaceLabel = new QLabel(tr("Replace with:"));
  replaceLabel->setBuddy(ReplaceText);
  m_replaceButton = new QPushButton(tr("Replace"));
  m_replaceButton->setToolTip(tr("Replace the selected match and find the next (Enter)"));
  m_replaceAllButton = new QPushButton(tr("Replace all"));
  m_replaceRow = {replaceLabel, ReplaceText, m_replaceButton, m_replaceAllButton};

  layout->addWidget(findLabel, 0, 0);
  layout->addWidget(FindText, 0, 1);
  layout->addWidget(previous, 0, 2);
  layout->addWidget(next, 0, 3);
  layout->addWidget(MatchCase, 0, 4);
  layout->addWidget(WholeWords, 0, 5);
  layout->addWidget(RegularExpression, 0, 6);
  layout->addWidget(Status, 0, 7);
  layout->addWidget(close, 0, 8);
  layout->addWidget(replaceLabel, 1, 0);
  layout->addWidget(ReplaceText, 1, 1);
  layout->addWidget(m_replaceButton, 1, 2);
  layout->addWidget(m_replaceAllButton, 1, 3);
  layout->setColumnStretch(1, 1);

  // Each document edit restarts this single-shot 150 ms timer, so a burst of typing leads to one
  // recount after the pause rather than one per keystroke.
  m_recount = new QTimer(this);
  m_recount->setSingleShot(true);
  m_recount->setInterval(150);
  connect(m_recount, &QTimer::timeout, this, &FindBar::UpdateMatches);

  // Typing or toggling an option searches again from the selection's start (fromSelectionStart),
  // so a match already selected stays selected while it still matches. For example, typing "ab"
  // after "a" keeps the same place when "ab" is there.
  connect(FindText, &QLineEdit::textEdited, this, [this] { Find(false, true); });
  for (QCheckBox* option : {MatchCase, WholeWords, RegularExpression})
    connect(option, &QCheckBox::toggled, this, [this] { Find(false, true); });
  connect(previous, &QPushButton::clicked, this, &FindBar::FindPrevious);
  connect(next, &QPushButton::clicked, this, &FindBar::FindNext);
  connect(m_replaceButton, &QPushButton::clicked, this, &FindBar::ReplaceCurrent);
  connect(m_replaceAllButton, &QPushButton::clicked, this, &FindBar::ReplaceAll);
  connect(close, &QToolButton::clicked, this, &FindBar::Close);
  // Both line edits are filtered so that Enter and Escape become find, replace and close; see
  // eventFilter.
  FindText->installEventFilter(this);
  ReplaceText->installEventFilter(this);
  hide();
}

// Switching editors first clears the old editor's marks and drops every connection from its
// document to this bar, so edits there no longer start recounts. Edits start the delayed recount
// only while the bar is visible. m_editor is a QPointer, so a destroyed editor reads as null.
void FindBar::SetEditor(ScriptEditor* editor) {
  if (m_editor == editor) return;
  if (m_editor) {
    m_editor->SetSearchMarks({});
    disconnect(m_editor->document(), nullptr, this, nullptr);
  }
  m_editor = editor;
  if (m_editor)
    connect(m_editor->document(), &QTextDocument::contentsChanged, this, [this] {
      if (isVisible()) m_recount->start();
    });
  UpdateMatches();
}

void FindBar::SetReplaceVisible(bool visible) {
  for (QWidget* widget : m_replaceRow) widget->setVisible(visible);
}

void FindBar::TakeSelection() {
  if (!m_editor) return;
  // With the regular expression option on, the selected text is escaped, so a selection such as
  // "a.b" finds only itself.
  const QString selected = m_editor->textCursor().selectedText();
  // A selection across lines holds U+2029 where a line ends: it is no search text.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
    FindText->setText(RegularExpression->isChecked() ? QRegularExpression::escape(selected) : selected);
}

// The replace row and the taken selection are set before show(), and UpdateMatches runs after it,
// because UpdateMatches marks matches only while the bar is visible.
void FindBar::ShowFind() {
  SetReplaceVisible(false);
  TakeSelection();
  show();
  FindText->setFocus();
  FindText->selectAll();
  UpdateMatches();
}

// Focus goes to the replace text when there already is a text to find, otherwise to the find text.
void FindBar::ShowReplace() {
  SetReplaceVisible(true);
  TakeSelection();
  show();
  (FindText->text().isEmpty() ? FindText : ReplaceText)->setFocus();
  FindText->selectAll();
  UpdateMatches();
}

// The bar is hidden first, so any later UpdateMatches treats it as closed and leaves no marks.
// Keyboard focus returns to the editor.
void FindBar::Close() {
  hide();
  m_recount->stop();
  if (!m_editor) return;
  m_editor->SetSearchMarks({});
  m_editor->setFocus();
}

// Without the option, the text is escaped into a literal. The whole-word wrap groups the pattern,
// so an alternation like "a|b" is bounded as a whole. Unicode properties let \w cover letters with
// diacritics. Matching ignores case unless Match case is on. An empty text gives a pattern that
// matches empty strings, so callers test FindText for emptiness themselves.
QRegularExpression FindBar::Pattern() const {
  const QString text = FindText->text();
  QString pattern = RegularExpression->isChecked() ? text : QRegularExpression::escape(text);
  // A word's letters are Unicode letters ("kůň" is one word), so no \b.
  if (WholeWords->isChecked()) pattern = QStringLiteral("(?<!\\w)(?:%1)(?!\\w)").arg(pattern);
  QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
  if (!MatchCase->isChecked()) options |= QRegularExpression::CaseInsensitiveOption;
  return QRegularExpression(pattern, options);
}

bool FindBar::FindNext() { return Find(false); }
bool FindBar::FindPrevious() { return Find(true); }

// Searches one block (line) at a time. In the first block, `limit` is `from`'s offset: forward
// takes the first match starting at or after it, backward the last one starting before it. Later
// blocks accept any match. Empty matches are skipped. Example: in "abcab abc" searching "ab" from
// offset 5, the matches are at 0, 3 and 6; forward picks 6, backward picks 3.
QTextCursor FindBar::Search(const QRegularExpression& pattern, int from, bool backward) const {
  const QTextDocument* document = m_editor->document();
  // qBound keeps `from` inside the document; characterCount includes the final paragraph
  // separator, so characterCount() - 1 is the last position.
  QTextBlock block = document->findBlock(qBound(0, from, document->characterCount() - 1));
  int limit = from - block.position();  // forward: matches from here; backward: matches starting before here
  while (block.isValid()) {
    const QString text = block.text();
    int start = -1;
    int end = -1;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      if (match.capturedLength() == 0) continue;
      const int at = static_cast<int>(match.capturedStart());
      if (!backward && at < limit) continue;
      // Going backward, start and end are overwritten by each match before the limit, and the loop
      // stops at the first one at or past it, leaving the last match before the limit.
      if (backward && at >= limit) break;
      start = at;
      end = static_cast<int>(match.capturedEnd());
      if (!backward) break;
    }
    if (start >= 0) {
      QTextCursor found(block);
      found.setPosition(block.position() + start);
      found.setPosition(block.position() + end, QTextCursor::KeepAnchor);
      return found;
    }
    block = backward ? block.previous() : block.next();
    // After the first block the limit no longer restricts anything: 0 going forward, INT_MAX going
    // backward.
    limit = backward ? std::numeric_limits<int>::max() : 0;
  }
  return {};
}

// Forward starts at the selection's end so the selected match is passed over; backward starts at
// its start. With no hit, it searches once more from the other end of the document. m_note is set
// only when that wrap lands on a different match than the one selected, so a sole match never says
// "continued". m_note is cleared at each call and read by UpdateMatches.
bool FindBar::Find(bool backward, bool fromSelectionStart) {
  m_note.clear();
  if (!m_editor) return false;
  const QRegularExpression pattern = Pattern();
  if (FindText->text().isEmpty() || !pattern.isValid()) {
    UpdateMatches();
    return false;
  }
  const QTextCursor cursor = m_editor->textCursor();
  const int from = backward || fromSelectionStart ? cursor.selectionStart() : cursor.selectionEnd();
  QTextCursor found = Search(pattern, from, backward);
  if (found.isNull()) {
    found = Search(pattern, backward ? m_editor->document()->characterCount() - 1 : 0, backward);
    if (!found.isNull() && found.selectionStart() != cursor.selectionStart())
      m_note = backward ? tr("continued from the end") : tr("continued from the top");
  }
  if (!found.isNull()) {
    m_editor->setTextCursor(found);
    m_editor->ensureCursorVisible();
  }
  UpdateMatches();
  return !found.isNull();
}

// True only when the selection lies within one block and the pattern, anchored at the selection's
// start, matches exactly its length. `match` then holds the groups for Replacement. block.length()
// counts the separator, hence the - 1.
bool FindBar::IsMatch(const QTextCursor& selection, QRegularExpressionMatch* match) const {
  if (!selection.hasSelection()) return false;
  const QTextBlock block = m_editor->document()->findBlock(selection.selectionStart());
  if (selection.selectionEnd() > block.position() + block.length() - 1) return false;
  const int offset = selection.selectionStart() - block.position();
  *match = Pattern().match(block.text(), offset, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption);
  return match->hasMatch() && match->capturedStart() == offset &&
         match->capturedLength() == selection.selectionEnd() - selection.selectionStart();
}

// The replacement text; with regular expressions "\1" to "\99" stand for the
// match's groups, "\0" for the whole match and "\\" for a backslash.
QString FindBar::Replacement(const QRegularExpressionMatch& match) const {
  // Without the regular expression option the text goes in as typed.
  const QString text = ReplaceText->text();
  if (!RegularExpression->isChecked()) return text;
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\\') || i + 1 == text.size()) {
      result += c;
      continue;
    }
    const QChar next = text.at(i + 1);
    // One digit is taken, and a second only when that two-digit group exists. With 3 groups, "\12"
    // gives group 1 followed by "2"; with 12 groups it gives group 12. A group number past the
    // last captured one yields empty text. Any other backslash, including a trailing one, stays as
    // typed.
    if (next.isDigit()) {
      int group = next.digitValue();
      ++i;
      if (i + 1 < text.size() && text.at(i + 1).isDigit() && group * 10 + text.at(i + 1).digitValue() <= match.lastCapturedIndex())
        group = group * 10 + text.at(++i).digitValue();
      result += match.captured(group);
    } else if (next == QLatin1Char('\\')) {
      result += next;
      ++i;
    } else {
      result += c;
    }
  }
  return result;
}

// A read-only editor (a script is running) refuses with a status. The selection is replaced only
// when it is exactly a match. Either way the next match is then found and selected, so repeated
// presses walk through the document.
bool FindBar::ReplaceCurrent() {
  if (!m_editor) return false;
  if (m_editor->isReadOnly()) {
    ShowStatus(tr("Nothing can be replaced while a script runs."), true);
    return false;
  }
  QTextCursor cursor = m_editor->textCursor();
  QRegularExpressionMatch match;
  if (IsMatch(cursor, &match)) {
    cursor.insertText(Replacement(match));
    m_editor->setTextCursor(cursor);
  }
  return FindNext();
}

// First collects every non-empty match in every block, with its replacement worked out against the
// unchanged text, and only then edits.
int FindBar::ReplaceAll() {
  if (!m_editor) return 0;
  if (m_editor->isReadOnly()) {
    ShowStatus(tr("Nothing can be replaced while a script runs."), true);
    return 0;
  }
  const QRegularExpression pattern = Pattern();
  if (FindText->text().isEmpty() || !pattern.isValid()) return 0;
  struct Change {
    int start;
    int end;
    QString text;
  };
  std::vector<Change> changes;
  for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
    for (auto it = pattern.globalMatch(block.text()); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      if (match.capturedLength() == 0) continue;
      changes.push_back({block.position() + static_cast<int>(match.capturedStart()),
                         block.position() + static_cast<int>(match.capturedEnd()), Replacement(match)});
    }
  // From the end, so the places still to change stay where they are; one step to undo.
  QTextCursor cursor(m_editor->document());
  // The edit block makes all the insertions a single undo step.
  cursor.beginEditBlock();
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    cursor.setPosition(it->start);
    cursor.setPosition(it->end, QTextCursor::KeepAnchor);
    cursor.insertText(it->text);
  }
  cursor.endEditBlock();
  UpdateMatches();
  const int count = static_cast<int>(changes.size());
  // A count of 0 shows "Not found" as a problem; otherwise the number replaced.
  ShowStatus(count == 0 ? tr("Not found") : tr("%n replaced", nullptr, count), count == 0);
  return count;
}

// Counts every non-empty match in every block but marks at most kMostMarks. The selected match's
// ordinal comes from comparing its exact start and end with the editor's selection. Example: a
// selection covering the third of 7 matches gives "3 of 7", plus m_note after a wrap; a selection
// that is no match shows only the count.
void FindBar::UpdateMatches() {
  // Any pending delayed recount is dropped, since this call does the work now.
  m_recount->stop();
  m_matchCount = 0;
  if (!m_editor) return;
  const QRegularExpression pattern = Pattern();
  // An empty text or a closed bar clears marks and status; a non-empty text whose expression is
  // invalid shows the expression's error instead.
  if (!isVisible() || FindText->text().isEmpty() || !pattern.isValid()) {
    m_editor->SetSearchMarks({});
    if (FindText->text().isEmpty() || !isVisible())
      ShowStatus({}, false);
    else
      ShowStatus(tr("Invalid regular expression: %1").arg(pattern.errorString()), true);
    return;
  }
  const QTextCursor selection = m_editor->textCursor();
  QList<QTextCursor> marks;
  int current = 0;
  for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
    for (auto it = pattern.globalMatch(block.text()); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      if (match.capturedLength() == 0) continue;
      ++m_matchCount;
      const int start = block.position() + static_cast<int>(match.capturedStart());
      const int end = block.position() + static_cast<int>(match.capturedEnd());
      if (start == selection.selectionStart() && end == selection.selectionEnd()) current = m_matchCount;
      if (marks.size() < kMostMarks) {
        QTextCursor mark(block);
        mark.setPosition(start);
        mark.setPosition(end, QTextCursor::KeepAnchor);
        marks << mark;
      }
    }
  m_editor->SetSearchMarks(marks);
  if (m_matchCount == 0)
    ShowStatus(tr("Not found"), true);
  else if (current > 0)
    ShowStatus(tr("%1 of %2").arg(current).arg(m_matchCount) + (m_note.isEmpty() ? QString() : QStringLiteral(", ") + m_note), false);
  else
    ShowStatus(tr("%n match(es)", nullptr, m_matchCount), false);
}

// The tooltip repeats the text because the label may cut off long messages, such as expression
// errors; problems are drawn in a warning colour.
void FindBar::ShowStatus(const QString& text, bool problem) {
  Status->setText(text);
  Status->setToolTip(text);
  Status->setStyleSheet(problem ? QStringLiteral("color: #C62828;") : QString());
}

// Only key presses are handled. Escape closes the bar from either line edit. Enter in the replace
// text replaces; in the find text, Shift+Enter finds the previous match and Enter the next.
// Returning true keeps the key from the line edit; other keys pass on.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape) {
    Close();
    return true;
  }
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QWidget::eventFilter(watched, event);
  if (watched == ReplaceText)
    ReplaceCurrent();
  else if (key->modifiers() & Qt::ShiftModifier)
    FindPrevious();
  else
    FindNext();
  return true;
}

}  // namespace hyd
