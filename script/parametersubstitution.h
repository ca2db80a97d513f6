// Placeholder substitution: every "[NAME]" in the lines after the header is
// replaced by the text typed for that parameter in the parameter form (or a
// list of conditions when the text holds a comma); a placeholder that matches
// no edit is removed.
#pragma once

#include "parameterform.h"

#include <QString>
#include <QStringList>

namespace hyd {

// The line with its placeholders substituted. Lines that begin with "DIALOG"
// or "MESSAGE", lines holding " href" and lines without "[" come back as they
// are. `form` is null when the run has no form.
//
// The scan for "[" starts again at the line's start after each placeholder, so
// inserted text is scanned again. It ends, leaving the rest of the line as it
// stands, at a "[" with no "]" after it and at a placeholder met inside a
// value inserted for the same placeholder (a value that holds its own
// placeholder). A value inserted inside a quoted SQL literal ('...' or
// "...") has that quote doubled, so it stays one literal.
QString SubstituteParameterLine(const QString& line, const ParameterForm* form);

// SubstituteParameterLine over every line.
void SubstitutePlaceholders(QStringList& workingCopy, const ParameterForm* form);

}  // namespace hyd
