// The parameter pass without a person: the header lines are read into the
// parameter record, the form is built, its texts are filled from the input's
// last line (a comma list as often as not), the placeholders substituted and
// the lines turned into SQL, shell and plain text.
#include "fuzzsupport.h"

#include "foundation/errors.h"
#include "script/filtercondition.h"
#include "script/parameterform.h"
#include "script/parameterpass.h"
#include "script/parametersubstitution.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  QStringList lines = fuzz::Lines(fuzz::Text(data, size));
  const QString typed = lines.isEmpty() ? QString() : lines.takeLast();
  for (const QString& line : lines) IsParameterHeaderLine(line);
  try {
    ParameterPass pass = ScanParameterHeader(lines);
    if (!pass.form) return 0;
    BuildParameterDialog(pass.tr, *pass.form, pass.password);
    for (ParameterEntry& entry : pass.form->entries) entry.text = typed;
    DataValues values;
    SubstitutePlaceholders(lines, &*pass.form, values);
    for (const QString& line : lines) {
      values.Plain(line);
      values.ExpandShell(line);
    }
    values.ExpandSql(lines);
  } catch (const Error&) {
  }
  for (int n = 0; n < 4; ++n) ListItem(n, typed, QStringLiteral("OBSAHUJE"));
  return 0;
}
