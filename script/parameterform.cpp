// Filling the parameter form by parameter name, for hosts without a person.
#include "parameterform.h"

#include "foundation/texthelpers.h"

namespace hyd {

QStringList FillParameterForm(ParameterForm& form, const QMap<QString, QString>& values) {
  QStringList unmatched;
  for (auto value = values.constBegin(); value != values.constEnd(); ++value) {
    const QString controlName = FoldAccents(value.key().trimmed().toUpper());
    bool matched = false;
    for (ParameterEntry& entry : form.entries) {
      if (entry.controlName.compare(controlName, Qt::CaseInsensitive) != 0) continue;
      entry.text = value.value();
      matched = true;
    }
    if (!matched) unmatched.append(value.key());
  }
  return unmatched;
}

}  // namespace hyd
