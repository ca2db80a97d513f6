// The script window's text editor: line numbers in a margin, the script
// language's line kinds and marks in colour (separator lines "*", prompts
// "*!", comments ";", head lines "DIALOG"/"MESSAGE", option items "KEY:",
// constants "<NAME>", placeholders "[NAME]", includes "{$I …}", directives
// "!WORD", SQL words and literals), one marked error line, the matches of a
// search, and the font size the window's zoom sets.
#pragma once

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace hyd {

class ScriptHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit ScriptHighlighter(QTextDocument* document);

  // The kinds a line's characters are shown as; the test reads them back.
  enum class Kind { Plain, Separator, Prompt, Comment, HeadLine, Include, OptionKey, Constant, Placeholder, Directive, Keyword, Literal };
  static QTextCharFormat Format(Kind kind);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  void Mark(const QString& text, const QRegularExpression& pattern, Kind kind, int group = 0);
};

class ScriptEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ScriptEditor(QWidget* parent = nullptr);

  // The file the text came from and goes to; "" for a new script.
  QString FilePath() const { return m_filePath; }
  void SetFilePath(const QString& path) { m_filePath = path; }

  // Marks one line (1-based) as the place of an error, shows it and puts the
  // cursor there; 0 removes the mark. Editing the text removes it too.
  void MarkErrorLine(int line);
  int ErrorLine() const { return m_errorLine; }
  // Puts the cursor at the start of a line (1-based) and shows it.
  void GoToLine(int line);
  // The 1-based line of the cursor.
  int CurrentLine() const;

  // Marks the matches of a search (all of them, in a light colour).
  void SetSearchMarks(const QList<QTextCursor>& marks);
  int SearchMarkCount() const { return static_cast<int>(m_searchMarks.size()); }

  // The text's font size in points (the window's zoom).
  void SetFontPointSize(int points);
  int FontPointSize() const { return font().pointSize(); }

  int LineNumberAreaWidth() const;
  void PaintLineNumbers(QPaintEvent* event);

 Q_SIGNALS:
  // Ctrl and the mouse wheel: the font should grow (steps > 0) or shrink.
  void ZoomRequested(int steps);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void UpdateMarks();

  QWidget* m_lineNumbers;
  ScriptHighlighter* m_highlighter;
  QString m_filePath;
  int m_errorLine = 0;
  QList<QTextCursor> m_searchMarks;
  int m_wheelAngle = 0;  // wheel turned with Ctrl, not yet a whole step
};

}  // namespace hyd
