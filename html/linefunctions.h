// The line functions of option lines: "PERIOD(date)" becomes the period
// "yyyy.mm" of the date, "NOANSI(text)" becomes the text with each accented
// letter replaced by its plain letter followed by "~".
#pragma once

#include <QString>

namespace hyd {

class DataValues;

// Replaces every "PERIOD(argument)" (any case) by the argument's date as
// "yyyy.mm", or by nothing when the argument is not a date in the short date
// format. Nothing happens while the line holds "PERIOD(<" (an argument that is
// still a token waits for a later call). Without a ")" the argument runs to the
// end of the line. With `values`, an argument's markers of typed and data
// values (datavalues.h) are read as their text.
void ReplacePeriods(QString& line, DataValues* values = nullptr);

// ReplacePeriods, then every "NOANSI(argument)" (any case) replaced by
// MarkFoldedLetters(argument). Without a ")" the argument runs to the line's end.
// With `values`, an argument holding values gives a result that is a value too.
void ReplaceNoAnsi(QString& line, DataValues* values = nullptr);

// Each character that the accent fold changes becomes the folded character
// followed by "~" (within the fold's first 255 characters); a text the fold
// leaves alone comes back unchanged.
QString MarkFoldedLetters(const QString& text);

}  // namespace hyd
