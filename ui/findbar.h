// The script window's find and replace bar, under the documents: it searches
// the current document for a text (or a regular expression, QRegularExpression),
// with or without regard to case, optionally as a whole word; marks every
// match, says which match is selected and how many there are, and replaces
// the selected match or all of them (one step to undo). It searches as the
// text is typed; Enter finds the next match, Shift+Enter the previous one,
// Escape closes the bar. A search goes on from the other end of the document
// when it reaches one.
#pragma once

#include <QPointer>
#include <QRegularExpression>
#include <QTextCursor>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace hyd {

class ScriptEditor;

class FindBar : public QWidget {
  Q_OBJECT

 public:
  explicit FindBar(QWidget* parent = nullptr);

  // The document searched; the bar follows the window's current one.
  void SetEditor(ScriptEditor* editor);

  // Shows the bar (with the replace line, or without it) with the editor's
  // selected text, when it is one line, as the text to find.
  void ShowFind();
  void ShowReplace();
  void Close();

  // The next or previous match from the editor's cursor, selected; false when there is none.
  bool FindNext();
  bool FindPrevious();
  // Replaces the selected match (when the selection is one) and finds the next.
  bool ReplaceCurrent();
  // Replaces every match; returns how many.
  int ReplaceAll();

  // The search as a pattern; invalid when the text is empty or the regular expression is.
  QRegularExpression Pattern() const;
  int MatchCount() const { return m_matchCount; }

  QLineEdit* FindText = nullptr;
  QLineEdit* ReplaceText = nullptr;
  QCheckBox* MatchCase = nullptr;
  QCheckBox* WholeWords = nullptr;
  QCheckBox* RegularExpression = nullptr;
  QLabel* Status = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetReplaceVisible(bool visible);
  void TakeSelection();
  bool Find(bool backward, bool fromSelectionStart = false);
  // The match at or after (before, when backward) `from`, not empty; a null cursor for none.
  QTextCursor Search(const QRegularExpression& pattern, int from, bool backward) const;
  bool IsMatch(const QTextCursor& selection, QRegularExpressionMatch* match) const;
  QString Replacement(const QRegularExpressionMatch& match) const;
  void UpdateMatches();  // counts and marks every match, and says which is selected
  void ShowStatus(const QString& text, bool problem);

  QPointer<ScriptEditor> m_editor;
  QList<QWidget*> m_replaceRow;
  QPushButton* m_replaceButton = nullptr;
  QPushButton* m_replaceAllButton = nullptr;
  QTimer* m_recount = nullptr;
  int m_matchCount = 0;
  QString m_note;  // said after "n of m" once (the search went on from the other end)
};

}  // namespace hyd
