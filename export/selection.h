// The person's choice of what to export and the selection line it becomes:
// the WHERE clause that the export run puts after every marker line of the
// preparation script, replacing the line that stood there.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace hyd {

// The data field an export starts from: a cell of the period list or of the
// hand-over list (for the button, the period list's "Období" of the current row).
struct StartingField {
  QString name;          // "Obdobi", "Období", "Transport", "Odesláno_dne", "Faktur", ...
  QString displayText;   // the field's display text (dates in the short date format)
  QString rowTransport;  // display text of "Transport" in the same row of the same list
};

struct ExportChoice {
  StartingField field;
  bool byButton = false;       // "Vyexportovat"; otherwise a double-click in a list
  bool confirm = false;        // ask "Exportovat data za ... ?" before anything changes
  QString periodListFilter;    // the period list's filter condition, "" when none
  QString handOverListFilter;  // the hand-over list's filter condition, "" when none
};

// The text inside single quotes of an SQL literal: every "'" doubled.
QString QuotedValue(const QString& value);

// The selection line for the choice, or nothing when the run is to end silently
// (a column without a meaning of its own in a row without a transport).
std::optional<QString> SelectionLine(const ExportChoice& choice);

// The question asked before an export started by the button.
QString ConfirmationQuestion(const StartingField& field);

// Replaces the line after every marker line with `line`; the markers stay and
// the number of lines never changes. Returns how many markers were served.
int PutSelectionLines(QStringList& script, const QString& line);

}  // namespace hyd
