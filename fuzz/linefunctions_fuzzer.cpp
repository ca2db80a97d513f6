// The line functions of the master loop and the option dispatcher:
// PERIOD( and NOANSI( replacements and the accent marking, on any line.
#include "fuzzsupport.h"

#include "html/linefunctions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = hyd::fuzz::Text(data, size);
  QString periods = text;
  hyd::ReplacePeriods(periods);
  QString noAnsi = text;
  hyd::ReplaceNoAnsi(noAnsi);
  hyd::MarkFoldedLetters(text);
  return 0;
}
