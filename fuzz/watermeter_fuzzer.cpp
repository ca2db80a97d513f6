// The water-meter rewrite. The input's lines are a working copy; after the
// first passes, its last line is put in at a place the input chooses, as the
// executor's edits do, and the passes run again. The passes over the changed
// lines must rewrite the copy exactly as passes over every line would.
#include "fuzzsupport.h"

#include "script/watermeter.h"
#include "script/workingcopy.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

namespace {

QStringList FullPass(const QStringList& lines) {
  hyd::WorkingCopy copy;
  for (const QString& line : lines) copy.append(line);
  hyd::RewriteWaterMeterColumns(copy);
  return copy.lines();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  if (size < 2) return 0;
  const int where = data[0];
  const int how = data[1] % 3;
  QStringList lines = fuzz::Lines(fuzz::Text(data + 2, size - 2));
  const QString edit = lines.size() > 1 ? lines.takeLast() : QString();
  WorkingCopy copy;
  for (const QString& line : lines) copy.append(line);
  RewriteWaterMeterColumns(copy);
  const int at = where % (copy.size() + 1);
  if (how == 0) copy.insert(at, edit);
  else if (how == 1 && at < copy.size()) copy.set(at, edit);
  else if (at < copy.size()) copy.removeAt(at);
  const QStringList expected = FullPass(copy.lines());
  RewriteWaterMeterColumns(copy);
  if (copy.lines() != expected) std::abort();
  QuoteValueAt(edit, where % (edit.size() + 2));
  return 0;
}
