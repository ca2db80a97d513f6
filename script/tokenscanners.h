// The small token scanners that the engine's passes share: upper-cased copies
// that keep every character at its index, and the bracket and brace tokens
// ("[ Datum Od ]" gives DATUMOD, "{:HYD:!-PROSALDO.DB}" a structure template).
// None of them fails: a text without the token gives what the positions yield.
#pragma once

#include <QString>

namespace hyd {

// The text upper-cased character by character: same length, so an index found
// in the copy is the index in the text.
QString UpperSameLength(const QString& text);

// The text in upper case with every blank removed.
QString StripBlanksUpper(const QString& text);
// The text in upper case with its leading blanks removed.
QString StripLeadingBlanksUpper(const QString& text);

// From the first "[" to the first "]", both kept, through StripBlanksUpper.
QString BracketToken(const QString& text);
// From the first "{" to the first "}", both kept, through StripBlanksUpper.
QString BraceToken(const QString& text);
// BracketToken without its first and last character.
QString BracketName(const QString& text);
// BracketName; the token (first "[" to first "]") is deleted from the text.
QString TakeBracketName(QString& text);
// The same for "{" and "}".
QString TakeBraceName(QString& text);

// Copy and Delete with 1-based positions as the old string routines had them:
// Copy from an index below 1 starts at 1 with the count shortened by the
// positions before 1, a count below 1 gives nothing; Delete with an index
// outside the text deletes nothing. So a missing token (position 0) gives "".
QString CopyText(const QString& text, int index, int count);
void DeleteText(QString& text, int index, int count);

// 1-based position of `what` in `text`, 0 when absent.
inline int Pos(const QString& what, const QString& text) { return text.indexOf(what) + 1; }

}  // namespace hyd
