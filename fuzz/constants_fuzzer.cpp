// The constants list: the first lines define constants ("NAME=value"), the
// rest have their tokens replaced. Replacement ends and stays linear.
#include "fuzzsupport.h"

#include "script/constants.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  const QStringList lines = fuzz::Lines(fuzz::Text(data, size));
  ConstantsList constants;
  int i = 0;
  for (; i < lines.size() && lines.at(i).contains(QLatin1Char('=')); ++i) {
    const qsizetype equals = lines.at(i).indexOf(QLatin1Char('='));
    DefineConstant(constants, lines.at(i).left(equals), lines.at(i).mid(equals + 1));
  }
  for (; i < lines.size(); ++i) {
    QString line = lines.at(i);
    ReplaceConstantTokens(constants, line);
    QString upper = line.toUpper();
    StripRepeated(line, upper, 0, QStringLiteral("<"));
  }
  return 0;
}
