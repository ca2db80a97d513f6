// The line chain's classification (see linechain.h).
#include "linechain.h"

#include "tokenscanners.h"

namespace hyd {

// Tests run in the listed order and the first match wins, so a line holding both "!TXT" and "!WWW"
// is Txt. The four directive tests match only while their line is remembered. Otherwise such a
// line falls through, so "!SET" with no remembered SET line becomes SqlText.
LineKind ClassifyLine(const QString& line, bool haveRememberedWhere, bool haveRememberedSet) {
  const QString upper = UpperSameLength(line);
  const auto holds = [&upper](const char* word) { return upper.contains(QLatin1String(word)); };
  if (holds("!WHERE") && haveRememberedWhere) return LineKind::WhereDirective;
  if (holds("!SET") && haveRememberedSet) return LineKind::SetDirective;
  if (holds("!OPEN") && haveRememberedSet) return LineKind::OpenDirective;
  if (holds("!CLOSE") && haveRememberedSet) return LineKind::CloseDirective;
  if (holds("!BROWSER")) return LineKind::Browser;
  if (holds("!TXT")) return LineKind::Txt;
  if (holds("!WWW")) return LineKind::Www;
  if (holds("!HTMLLIST")) return LineKind::HtmlList;
  if (holds("!HTMLDIRLIST")) return LineKind::HtmlDirList;
  // This test reads the line as written, so it is case-sensitive and a leading blank defeats it.
  if (line.startsWith(QLatin1String("{$I "))) return LineKind::Include;
  if (holds("!HTMLHTML")) return LineKind::HtmlHtml;
  if (holds("!GRAF")) return LineKind::Graf;
  if (holds("!UPDATE")) return LineKind::Update;
  if (holds("!DISPLAY OFF")) return LineKind::DisplayOff;
  if (holds("!DISPLAY ON")) return LineKind::DisplayOn;
  // Only the first "COPY" counts, even inside a word: in "SELECT COPYCAT" it starts at index 7,
  // which is under 10, so the line is Copy.
  const int copy = upper.indexOf(QLatin1String("COPY"));
  if (copy >= 0 && copy < 10) return LineKind::Copy;
  if (holds("!CREATEANDINSERT")) return LineKind::CreateAndInsert;
  return LineKind::SqlText;
}

QString SqlTextOf(const QString& line, bool& adds) {
  adds = false;
  const int semicolon = line.indexOf(QLatin1Char(';'));
  if (semicolon == 0) return {};
  if (line.trimmed().isEmpty()) return {};
  adds = true;
  // For example, "SELECT 1; note" gives "SELECT 1", and "  ;x" gives two blanks with adds true.
  return semicolon < 0 ? line : line.left(semicolon);
}

bool IsCommentLine(const QString& line) {
  for (const QChar c : line) {
    if (c.unicode() <= 32) continue;  // blanks and control characters, as a trim skips them
    return c == QLatin1Char(';');
  }
  return false;
}

}  // namespace hyd
