// Selection lines of the export run.
#include "selection.h"

#include "preparationscript.h"

namespace hyd {

// This only doubles single quotes; the caller adds the surrounding ones. Example: O'Neil becomes
// O''Neil, so the literal 'O''Neil' stays one string.
QString QuotedValue(const QString& value) {
  QString quoted = value;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return quoted;
}

namespace {

QString TransportLine(const QString& transport) {
  return QStringLiteral("Where (A.Transport        = '") + QuotedValue(transport) + QStringLiteral("')");
}

}  // namespace

std::optional<QString> SelectionLine(const ExportChoice& choice) {
  // A list filter wins over the clicked field. The button uses the period list's filter, a
  // double-click uses the hand-over list's, and the other list's filter is ignored.
  if (choice.byButton && !choice.periodListFilter.isEmpty())
    return QStringLiteral(" Where (") + choice.periodListFilter + QStringLiteral(")");
  if (!choice.byButton && !choice.handOverListFilter.isEmpty())
    return QStringLiteral(" WHere (") + choice.handOverListFilter + QStringLiteral(")");

  const StartingField& field = choice.field;
  // Both spellings of the period column select on A.Obdobi.
  if (field.name == QStringLiteral("Obdobi") || field.name == QStringLiteral("Období"))
    return QStringLiteral("Where (A.Obdobi           = '") + QuotedValue(field.displayText) + QStringLiteral("')");
  if (field.name == QStringLiteral("Transport")) return TransportLine(field.displayText);
  if (field.name == QStringLiteral("Odesláno_dne")) {
    // An empty sending date is matched with IS NULL rather than with an empty literal.
    if (field.displayText.isEmpty()) return QStringLiteral("Where (A.DatumPosledniMan IS NULL)");
    return QStringLiteral("Where (A.DatumPosledniMan = '") + QuotedValue(field.displayText) + QStringLiteral("')");
  }
  // Any other column falls back to the row's transport. With no transport either, nothing is
  // returned.
  if (!field.rowTransport.isEmpty()) return TransportLine(field.rowTransport);
  return std::nullopt;
}

QString ConfirmationQuestion(const StartingField& field) {
  return QStringLiteral("Exportovat data za ") + field.name + QLatin1Char(' ') + field.displayText + QStringLiteral(" ?");
}

int PutSelectionLines(QStringList& script, const QString& line) {
  const qsizetype count = script.size();
  int served = 0;
  // The count is taken before the loop, so a line appended for a trailing marker is not examined
  // again.
  for (qsizetype i = 0; i < count; ++i) {
    if (script.at(i) != kSelectionMarker) continue;
    if (i + 1 < count)
      script[i + 1] = line;  // the line after the marker gives way to the selection
    else
      script.append(line);   // a marker on the last line: nothing to replace
    ++served;
  }
  return served;
}

}  // namespace hyd
