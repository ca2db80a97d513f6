// The filter condition builder: turns a comma list typed into a parameter into
// one parenthesised comparison per item, joined by " Or " (or " And " when the
// line holds a negated comparison), with "NULL" items as null tests and the
// LIKE wildcards of "OBSAHUJE" / "ZAČÍNÁ" prompts. Pure text work on one line.
#pragma once

#include <QString>

namespace hyd {

// Item `n` (from 1) of a comma list, commas excluded and nothing trimmed; an
// `n` beyond the last item gives "". A prompt holding "OBSAHUJE" wraps the
// item in "%", one holding "ZAČÍNÁ" appends "%" (exact substring tests, so
// callers pass the prompt upper-cased).
QString ListItem(int n, const QString& list, const QString& prompt);

// Where the pieces of one rewrite went: 0-based [from, to) in the rewritten line.
struct FilterInsertion {
  qsizetype from = 0;
  qsizetype to = 0;
};

// Rewrites `line` in place. `position` (from 1) is where the placeholder's "["
// stood, in the line after the placeholder was deleted; `values` is the typed
// text (upper-cased, leading blanks removed, at least one comma); `prompt` is
// the parameter's prompt, upper-cased.
//
// One mend over the plain text rewrite: when the comparison is quoted, a "'"
// inside an item is doubled, so a typed value stays one SQL string literal.
FilterInsertion BuildFilterCondition(QString& line, int position, const QString& values,
                                     const QString& prompt);

}  // namespace hyd
