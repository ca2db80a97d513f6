// The script editor and its highlighting.
#include "scripteditor.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QWheelEvent>

namespace hyd {

namespace {

// The margin left of the text: it only paints, the editor tells it what.
class LineNumberArea : public QWidget {
 public:
  // The margin is a child of the editor, so `resizeEvent` and `SetFontPointSize` place it over the
  // viewport margin the editor keeps free.
  explicit LineNumberArea(ScriptEditor* editor) : QWidget(editor), m_editor(editor) {}
  QSize sizeHint() const override { return {m_editor->LineNumberAreaWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { m_editor->PaintLineNumbers(event); }

 private:
  ScriptEditor* m_editor;
};

QTextCharFormat MakeFormat(const QColor& color, bool bold = false, bool italic = false) {
  QTextCharFormat format;
  format.setForeground(color);
  if (bold) format.setFontWeight(QFont::Bold);
  format.setFontItalic(italic);
  return format;
}

// The cache is keyed by the address of the pattern literal, not by its text, and the first call's
// `caseless` flag is the one kept for that address.
const QRegularExpression& Pattern(const char* pattern, bool caseless = true) {
  // Built once per pattern text; the highlighter runs for every edited line.
  static QHash<const char*, QRegularExpression> cache;
  auto it = cache.find(pattern);
  if (it == cache.end())
    it = cache.insert(pattern, QRegularExpression(QString::fromLatin1(pattern),
                                                  caseless ? QRegularExpression::CaseInsensitiveOption
                                                           : QRegularExpression::NoPatternOption));
  return *it;
}

}  // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

// A new format is built on every call; `Plain` is the empty format, which leaves the text as the
// editor shows it.
QTextCharFormat ScriptHighlighter::Format(Kind kind) {
  switch (kind) {
    case Kind::Plain: return {};
    case Kind::Separator: return MakeFormat(QColor(0x8A, 0x4B, 0x08), true);
    case Kind::Prompt: return MakeFormat(QColor(0xB0, 0x3A, 0x2E), true);
    case Kind::Comment: return MakeFormat(QColor(0x6A, 0x73, 0x7D), false, true);
    case Kind::HeadLine: return MakeFormat(QColor(0x6F, 0x42, 0xC1), true);
    case Kind::Include: return MakeFormat(QColor(0x00, 0x7A, 0x5E), true);
    case Kind::OptionKey: return MakeFormat(QColor(0x00, 0x5C, 0xC5), true);
    case Kind::Constant: return MakeFormat(QColor(0x9A, 0x1B, 0x7B));
    case Kind::Placeholder: return MakeFormat(QColor(0xC2, 0x41, 0x0C), true);
    case Kind::Directive: return MakeFormat(QColor(0xB3, 0x00, 0x5F), true);
    case Kind::Keyword: return MakeFormat(QColor(0x1F, 0x3A, 0x93), true);
    case Kind::Literal: return MakeFormat(QColor(0x0A, 0x6E, 0x1E));
  }
  return {};
}

// `group` picks the capture to colour, so a pattern can match its surroundings but colour only the
// part it captures (the option key without the blank or comma before it).
void ScriptHighlighter::Mark(const QString& text, const QRegularExpression& pattern, Kind kind, int group) {
  for (auto it = pattern.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    setFormat(static_cast<int>(match.capturedStart(group)), static_cast<int>(match.capturedLength(group)), Format(kind));
  }
}

// A line's kind follows the engine's order: separators and prompts at the
// very start, comments by their first non-blank character, head lines and
// includes at the start; the marks inside a line come after.
void ScriptHighlighter::highlightBlock(const QString& text) {
  // The trimmed text is used only for the comment test, so an indented ";" line is still a
  // comment, while "*" and "{$I " count only in the first column.
  const QString trimmed = text.trimmed();
  // "*!" has to be tested before "*", because every prompt line also starts with "*".
  if (text.startsWith(QLatin1String("*!"))) {
    setFormat(0, static_cast<int>(text.size()), Format(Kind::Prompt));
    return;
  }
  if (text.startsWith(QLatin1Char('*'))) {
    setFormat(0, static_cast<int>(text.size()), Format(Kind::Separator));
    return;
  }
  if (trimmed.startsWith(QLatin1Char(';'))) {
    setFormat(0, static_cast<int>(text.size()), Format(Kind::Comment));
    // Marked after the whole line is coloured as a comment, so these directives show over the
    // comment colour.
    Mark(text, Pattern("!(WHERE|SET|DISPLAY (ON|OFF))\\b"), Kind::Directive);  // directives act in comments too
    return;
  }
  if (text.startsWith(QLatin1String("{$I "))) {
    setFormat(0, static_cast<int>(text.size()), Format(Kind::Include));
    return;
  }
  // A head line keeps its colour for the whole line, but it skips the SQL keywords and literals
  // below, and its option keys, directives, constants and placeholders are still coloured over it.
  const bool head = text.startsWith(QLatin1String("DIALOG"), Qt::CaseInsensitive) ||
                    text.startsWith(QLatin1String("MESSAGE"), Qt::CaseInsensitive);
  if (head) setFormat(0, static_cast<int>(text.size()), Format(Kind::HeadLine));

  // The SQL text of a line ends at its first ";": the rest is a comment.
  const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
  const QString code = semicolon < 0 ? text : text.left(semicolon);
  if (!head) {
    Mark(code, Pattern("\\b(SELECT|FROM|WHERE|AND|OR|NOT|NULL|IS|IN|AS|ON|JOIN|LEFT|RIGHT|INNER|OUTER|INSERT|INTO|"
                       "VALUES|UPDATE|SET|DELETE|CREATE|DROP|TABLE|INDEX|ORDER|GROUP|BY|HAVING|DISTINCT|UNION|LIKE|"
                       "BETWEEN|CASE|WHEN|THEN|ELSE|END|ASC|DESC|PRIMARY|KEY|COPY|DOS)\\b"),
         Kind::Keyword);
    // Literals come after keywords and so paint over them: in `'SELECT'` the word shows as a
    // literal.
    Mark(code, Pattern("'[^']*'"), Kind::Literal);
  }
  // Case-sensitive, unlike the other patterns: at least two upper-case letters, digits or
  // underscores, the first a letter, at the line start or after a blank, comma or "(", then ":"
  // not followed by a backslash. "KEY:" is coloured, "Key:" and "AB:\x" are not.
  Mark(code, Pattern("(?:^|[\\s,(])([A-Z][A-Z0-9_]+):(?!\\\\)", false), Kind::OptionKey, 1);
  Mark(code, Pattern("![A-Z]+"), Kind::Directive);
  Mark(code, Pattern("<[A-Za-z_][A-Za-z0-9_ ]*>"), Kind::Constant);
  Mark(code, Pattern("\\[[^\\[\\]]+\\]"), Kind::Placeholder);
  // Painted last, the comment tail covers every mark found after the first ";".
  if (semicolon >= 0)
    setFormat(static_cast<int>(semicolon), static_cast<int>(text.size() - semicolon), Format(Kind::Comment));
}

ScriptEditor::ScriptEditor(QWidget* parent)
    : QPlainTextEdit(parent), m_lineNumbers(new LineNumberArea(this)), m_highlighter(new ScriptHighlighter(document())) {
  // A fixed-pitch 10-point font; the tab stop is four space widths of that font.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(10);
  setFont(fixed);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
  // The margin width depends on the number of digits, so it is reset when the line count changes,
  // e.g. from 999 lines to 1000.
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    // A scroll moves the painted numbers with the text; any other update repaints only the strip
    // of the margin beside the changed rectangle.
    if (dy != 0)
      m_lineNumbers->scroll(0, dy);
    else
      m_lineNumbers->update(0, rect.y(), m_lineNumbers->width(), rect.height());
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ScriptEditor::UpdateMarks);
  connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    // A change that neither removes nor adds characters keeps the error mark.
    if ((removed != 0 || added != 0) && m_errorLine != 0) {
      m_errorLine = 0;  // the marked text is changing: the mark no longer means anything
      UpdateMarks();
    }
  });
  setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);
  UpdateMarks();
}

int ScriptEditor::LineNumberAreaWidth() const {
  int digits = 1;
  // The digits of the line count, at least 3, each the width of "9", plus 12 pixels: 50 lines give
  // 3 digits, 12345 lines give 5.
  for (int count = std::max(1, blockCount()); count >= 10; count /= 10) ++digits;
  return 12 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void ScriptEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  // The margin covers the left edge of the contents, over the viewport margin set in the
  // constructor.
  m_lineNumbers->setGeometry(QRect(area.left(), area.top(), LineNumberAreaWidth(), area.height()));
}

void ScriptEditor::PaintLineNumbers(QPaintEvent* event) {
  QPainter painter(m_lineNumbers);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  QTextBlock block = firstVisibleBlock();
  // Block positions are made relative to the viewport with `contentOffset`, so `top` and `bottom`
  // are in the margin's own coordinates.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  // The walk stops below the exposed rectangle; blocks above it, and hidden ones, are stepped over
  // but not painted.
  while (block.isValid() && top <= event->rect().bottom()) {
    const int bottom = top + qRound(blockBoundingRect(block).height());
    if (block.isVisible() && bottom >= event->rect().top()) {
      const int line = block.blockNumber() + 1;
      const bool error = line == m_errorLine;
      // The error line's number is drawn white on red across the full margin width, the others in
      // the disabled text colour, right-aligned 6 pixels from the edge.
      if (error) painter.fillRect(0, top, m_lineNumbers->width(), bottom - top, QColor(0xE5, 0x39, 0x35));
      painter.setPen(error ? Qt::white : palette().color(QPalette::Disabled, QPalette::Text));
      painter.drawText(0, top, m_lineNumbers->width() - 6, fontMetrics().height(), Qt::AlignRight, QString::number(line));
    }
    block = block.next();
    top = bottom;
  }
}

int ScriptEditor::CurrentLine() const { return textCursor().blockNumber() + 1; }

void ScriptEditor::SetSearchMarks(const QList<QTextCursor>& marks) {
  m_searchMarks = marks;
  UpdateMarks();
}

void ScriptEditor::SetFontPointSize(int points) {
  // The same size returns at once; otherwise the tab stop, the margin width and the margin's place
  // are all redone, since each depends on the font's metrics.
  if (points == font().pointSize()) return;
  QFont larger = font();
  larger.setPointSize(points);
  setFont(larger);
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
  setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);
  const QRect area = contentsRect();
  // The margin is placed here directly rather than waiting for a resize event.
  m_lineNumbers->setGeometry(QRect(area.left(), area.top(), LineNumberAreaWidth(), area.height()));
  m_lineNumbers->update();
}

void ScriptEditor::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QPlainTextEdit::wheelEvent(event);
    return;
  }
  // A wheel of fine steps (a touchpad) adds up to whole ones.
  m_wheelAngle += event->angleDelta().y();
  // A wheel notch is 120 units; touchpad events of 40, 40 and 40 give one step on the third.
  // Integer division rounds toward zero, so -50 gives no step and stays stored, and turns in
  // opposite directions cancel.
  const int steps = m_wheelAngle / 120;
  m_wheelAngle -= steps * 120;
  if (steps != 0) Q_EMIT ZoomRequested(steps);
  // Accepted even when no whole step is reached yet, so a Ctrl wheel never scrolls the text.
  event->accept();
}

void ScriptEditor::GoToLine(int line) {
  // Lines below 1 go to the first line; a line past the end finds no block and nothing happens.
  const QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  setTextCursor(cursor);
  centerCursor();
}

void ScriptEditor::MarkErrorLine(int line) {
  // A line outside 1 to the line count clears the mark instead of setting it.
  m_errorLine = line > 0 && line <= blockCount() ? line : 0;
  if (m_errorLine != 0) GoToLine(m_errorLine);
  // Moving the cursor already redraws the marks through `cursorPositionChanged`; this call also
  // covers a mark removed, or a cursor that stayed where it was.
  UpdateMarks();
  m_lineNumbers->update();
}

// The current line in a light tint, the matches of a search in yellow, the
// error line in red over everything.
void ScriptEditor::UpdateMarks() {
  // Later selections paint over earlier ones, so the order current line, search matches, error
  // line is what puts the error on top.
  QList<QTextEdit::ExtraSelection> marks;
  QTextEdit::ExtraSelection current;
  current.format.setBackground(QColor(0xF2, 0xF6, 0xFC));
  current.format.setProperty(QTextFormat::FullWidthSelection, true);
  // The cursor without its selection, together with `FullWidthSelection`, tints the whole current
  // line rather than the selected text.
  current.cursor = textCursor();
  current.cursor.clearSelection();
  marks << current;
  for (const QTextCursor& match : m_searchMarks) {
    QTextEdit::ExtraSelection found;
    found.format.setBackground(QColor(0xFF, 0xE8, 0x8C));
    found.cursor = match;
    marks << found;
  }
  if (m_errorLine != 0) {
    QTextEdit::ExtraSelection error;
    error.format.setBackground(QColor(0xFD, 0xE2, 0xE1));
    error.format.setProperty(QTextFormat::FullWidthSelection, true);
    // `m_errorLine` is 1-based, blocks are 0-based.
    error.cursor = QTextCursor(document()->findBlockByNumber(m_errorLine - 1));
    marks << error;
  }
  setExtraSelections(marks);
  m_lineNumbers->update();
}

}  // namespace hyd
