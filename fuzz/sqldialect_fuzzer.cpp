// The old-dialect translator on any statement text: it translates or raises
// DatabaseError, and a condition likewise.
#include "fuzzsupport.h"

#include "db/sqldialect.h"
#include "foundation/errors.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = hyd::fuzz::Text(data, size);
  hyd::sqldialect::TranslateOptions options;
  options.ownAliases = {QStringLiteral("HYD-TEMP")};
  try {
    hyd::sqldialect::Translate(text, options);
  } catch (const hyd::DatabaseError&) {
  }
  try {
    hyd::sqldialect::TranslateCondition(text, options);
  } catch (const hyd::DatabaseError&) {
  }
  hyd::sqldialect::IsoDateLiteral(text);
  hyd::sqldialect::ParseTableName(text);
  return 0;
}
