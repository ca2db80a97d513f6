// The line functions of the master loop and the option dispatcher:
// PERIOD( and NOANSI( replacements and the accent marking, on any line. The
// input's first line is a value: every "@" of the rest stands for its marker.
#include "fuzzsupport.h"

#include "foundation/errors.h"
#include "html/linefunctions.h"
#include "script/datavalues.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  const QString text = fuzz::Text(data, size);
  QString periods = text;
  ReplacePeriods(periods);
  QString noAnsi = text;
  ReplaceNoAnsi(noAnsi);
  MarkFoldedLetters(text);

  const qsizetype split = text.indexOf(QLatin1Char('\n'));
  if (split < 0) return 0;
  DataValues values;
  const QString marker = values.Mark(text.left(split), DataValues::Source::Typed, QStringLiteral("P"));
  QString line = text.mid(split + 1);
  line.replace(QLatin1Char('@'), marker);
  ReplaceNoAnsi(line, &values);
  values.Plain(line);
  try {
    values.ExpandSql(line);
  } catch (const Error&) {
  }
  return 0;
}
