// Token scanners (see tokenscanners.h).
#include "tokenscanners.h"

namespace hyd {

// Each QChar maps to exactly one QChar, so the copy never changes length.
QString UpperSameLength(const QString& text) {
  QString upper = text;
  for (QChar& c : upper) c = c.toUpper();
  return upper;
}

QString StripBlanksUpper(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar c : text)
    if (c != QLatin1Char(' ')) result.append(c.toUpper());
  return result;
}

QString StripLeadingBlanksUpper(const QString& text) {
  int i = 0;
  while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
  return UpperSameLength(text.mid(i));
}

QString CopyText(const QString& text, int index, int count) {
  if (index < 1) {
    // The characters before position 1 count against the length asked for.
    count += index - 1;
    index = 1;
  }
  // Trace: CopyText("abc", 0, 2) shortens the count to 1 and starts at 1, giving "a"; an index
  // past the end gives "".
  if (count < 1 || index > text.size()) return {};
  return text.mid(index - 1, count);
}

void DeleteText(QString& text, int index, int count) {
  // A count reaching past the end removes through the end of the text.
  if (index < 1 || index > text.size() || count < 1) return;
  text.remove(index - 1, count);
}

namespace {

// Trace: "x [ a b ] y" gives first 3, last 9, count 7, so the copy is "[ a b ]" and the result is
// "[AB]"; when "]" is missing or comes before "[", the count falls below 1 and the result is "".
QString Token(const QString& text, QChar open, QChar close) {
  const int first = text.indexOf(open) + 1;
  const int last = text.indexOf(close) + 1;
  return StripBlanksUpper(CopyText(text, first, last - first + 1));
}

// "[AB]" gives "AB"; a token shorter than three characters gives "".
QString NameOfToken(const QString& token) { return CopyText(token, 2, token.size() - 2); }

// Positions are found again in the untouched text, so the deleted span is the raw token with its
// blanks, not the stripped one.
QString TakeName(QString& text, QChar open, QChar close) {
  const QString name = NameOfToken(Token(text, open, close));
  const int first = text.indexOf(open) + 1;
  const int last = text.indexOf(close) + 1;
  DeleteText(text, first, last - first + 1);
  return name;
}

}  // namespace

QString BracketToken(const QString& text) { return Token(text, QLatin1Char('['), QLatin1Char(']')); }
QString BraceToken(const QString& text) { return Token(text, QLatin1Char('{'), QLatin1Char('}')); }
QString BracketName(const QString& text) { return NameOfToken(BracketToken(text)); }
QString TakeBracketName(QString& text) { return TakeName(text, QLatin1Char('['), QLatin1Char(']')); }
QString TakeBraceName(QString& text) { return TakeName(text, QLatin1Char('{'), QLatin1Char('}')); }

}  // namespace hyd
