// The filter condition builder: turns a comma list typed into a parameter into
// one parenthesised comparison per item, joined by " Or " (or " And " when the
// line holds a negated comparison), with "NULL" items as null tests and the
// LIKE wildcards of "OBSAHUJE" / "ZAČÍNÁ" prompts. Pure text work on one line.
#pragma once

#include <QString>

#include <functional>

namespace hyd {

// Item `n` (from 1) of a comma list, commas excluded and nothing trimmed; an
// `n` beyond the last item gives "". A prompt holding "OBSAHUJE" wraps the
// item in "%", one holding "ZAČÍNÁ" appends "%" (exact substring tests, so
// callers pass the prompt upper-cased).
QString ListItem(int n, const QString& list, const QString& prompt);

// Rewrites `line` in place. `position` (from 1) is where the placeholder's "["
// stood, in the line after the placeholder was deleted; `values` is the typed
// text (upper-cased, leading blanks removed, at least one comma); `prompt` is
// the parameter's prompt, upper-cased. `itemText` gives what enters the line
// for an item (with its wildcards): the substitution puts a marker there, so
// an item stays data (script/datavalues.h); by default the item itself.
void BuildFilterCondition(QString& line, int position, const QString& values, const QString& prompt,
                          const std::function<QString(const QString&)>& itemText = {});

// Whether `line` holds a negated comparison (" NOT " or "<>", any case): the
// items are then joined by " And ".
bool HoldsNegation(const QString& line);

// BuildFilterCondition on a line held in two parts, for a caller that builds
// the line from left to right: `built`, the line up to the deleted
// placeholder, whose end the walk takes the comparison from and to which the
// pieces are appended; and `rest` from `restAt` on, what follows the
// placeholder (a closing quote taken with a quoted item moves `restAt` past
// it). `negated` is HoldsNegation of the whole line. Costs the length of the
// comparison times the number of items, never the length of the line. Gives
// the length `built` was cut back to before the pieces were appended.
qsizetype AppendFilterCondition(QString& built, const QString& rest, qsizetype& restAt, bool negated,
                                const QString& values, const QString& prompt,
                                const std::function<QString(const QString&)>& itemText);

}  // namespace hyd
