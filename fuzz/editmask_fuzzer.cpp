// Edit masks of the parameter form: the input's first line is a mask, the
// rest a text typed into it.
#include "fuzzsupport.h"

#include "script/editmask.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  const QString text = fuzz::Text(data, size);
  const qsizetype split = text.indexOf(QLatin1Char('\n'));
  const QString mask = split < 0 ? text : text.left(split);
  const QString typed = split < 0 ? QString() : text.mid(split + 1);
  ParseScriptEditMask(mask);
  QtInputMask(mask);
  ScriptMaskText(mask, typed);
  ScriptMaskContents(mask, typed);
  EmptyScriptMaskText(mask);
  return 0;
}
