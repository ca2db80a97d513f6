// Text helpers of the option item grammar: the upper twin of a line (upper case,
// same length, so positions in the twin are positions in the line), the test
// text (upper case, blanks removed), and the search for where an item starts.
#pragma once

#include <QString>

namespace hyd::optionitem {

// Items are recognised on UpperSameLength and StripBlanksUpper of a line
// (tokenscanners.h): same-length upper-casing, so cuts made on the upper twin
// can be made at the same index on the line; blanks inside an item allowed.

// Index (0-based) of `upperToken` in the upper twin of `text`, searching from
// `from`; -1 when absent. `upperToken` must already be upper case.
int FindUpper(const QString& text, const QString& upperToken, int from = 0);

// True when the upper twin of `text` holds `upperToken`, without building the twin.
bool HoldsUpper(const QString& text, const QString& upperToken);

// A quick necessary test for an item of `key` (upper case): some ":" of the
// line is preceded, after blanks, by a word that ends with the key. Lets the
// dispatcher pass over the sixty-odd keys of a line without searching for each.
bool MayHoldItem(const QString& text, const QString& key);

// Where the item of `key` starts: the first occurrence of the key in the upper
// twin that begins a word (at the line's start or after a blank, a tab or ";")
// and is followed, after blanks, by ":". -1 when there is none: a key written
// with "=" alone, with blanks between its letters, or as the tail of a longer
// word ("MY_HTMLNAME", "A.HTMLNAME", the "HTML" at the end of "HTMLINSERTHTML")
// is no item.
int ItemPosition(const QString& upper, const QString& key);

// Delphi-like Copy: `count` characters from the 1-based `index`; an index below
// 1 counts as 1, a negative count gives "".
QString CopyAt(const QString& text, int index, int count);

}  // namespace hyd::optionitem
