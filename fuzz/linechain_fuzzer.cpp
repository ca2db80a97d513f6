// Line classification, the SQL text of a line and the block removal of the
// start-up, on any script.
#include "fuzzsupport.h"

#include "script/linechain.h"
#include "script/multisql.h"
#include "script/workingcopy.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  const QStringList lines = fuzz::Lines(fuzz::Text(data, size));
  for (const QString& line : lines) {
    for (const bool where : {false, true}) ClassifyLine(line, where, !where);
    bool adds = false;
    SqlTextOf(line, adds);
    IsCommentLine(line);
  }
  WorkingCopy copy;
  for (const QString& line : lines) copy.append(line);
  RemoveMarkedBlock(copy, static_cast<int>(lines.size()));
  return 0;
}
