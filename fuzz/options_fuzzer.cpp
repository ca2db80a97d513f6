// The option dispatcher with the constants list, line by line as the
// executor hands lines to it: items are cut out, constants defined and
// replaced, line functions applied. Errors the engine reports are allowed.
#include "fuzzsupport.h"

#include "db/database.h"
#include "foundation/errors.h"
#include "script/constants.h"
#include "script/options.h"
#include "script/scriptrun.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  const QStringList lines = fuzz::Lines(fuzz::Text(data, size));
  fuzz::QuietHost host;
  TQuery query;
  query.SetDatabaseName(QStringLiteral("HYD-TEMP"));
  ScriptRun run(query, host);
  run.settings.dryRun = true;
  SetStartOptionValues(run);
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines.at(i);
    try {
      DispatchOptions(run, line, i);
    } catch (const Error&) {
    }
    QString replaced = lines.at(i);
    ReplaceConstantTokens(run.constants, replaced);
  }
  return 0;
}
