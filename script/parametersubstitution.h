// Placeholder substitution: every "[NAME]" in the lines after the header is
// replaced by the text typed for that parameter in the parameter form (or a
// list of conditions when the text holds a comma); a placeholder that matches
// no edit is removed.
#pragma once

#include "datavalues.h"
#include "parameterform.h"

#include <QString>
#include <QStringList>

namespace hyd {

// The line with its placeholders substituted. Lines that begin with "DIALOG"
// or "MESSAGE", lines holding " href" and lines without "[" come back as they
// are. `form` is null when the run has no form.
//
// A typed value is data: it enters the line as a marker of `values`
// (datavalues.h), so nothing in it is read again as a placeholder, option
// item, constant or token, and a quote in it is doubled where the statement
// puts it inside a literal. A value holding a line break is refused
// (ScriptError naming the parameter). A "[" with no "]" after it ends the
// scan; the rest of the line stays as it stands. The line is built in one
// pass, so its length costs no more than its placeholders; one that comma
// lists would make longer than 16 Mi characters is refused (ScriptError
// naming the parameter).
// The names of the placeholders that no entry fills (and that are removed)
// are added to `unfilled` when it is given; the password's own placeholder
// is not among them.
QString SubstituteParameterLine(const QString& line, const ParameterForm* form, DataValues& values,
                                QStringList* unfilled = nullptr);

// SubstituteParameterLine over every line.
void SubstitutePlaceholders(QStringList& workingCopy, const ParameterForm* form, DataValues& values);

}  // namespace hyd
