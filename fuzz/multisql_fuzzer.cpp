// A whole MultiSQL run in dry-run mode on the scratch database: every pass of
// the engine runs, no statement is executed and no file is written. A run
// ends normally, with a reported statement error, or with an engine error.
#include "fuzzsupport.h"

#include "db/database.h"
#include "foundation/errors.h"
#include "script/multisql.h"
#include "script/scriptrun.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  // The program folder ("WWW-SQL", EXEPATH) is an empty folder of its own.
  static QTemporaryDir programDir;
  const QStringList script = fuzz::Lines(fuzz::Text(data, size));
  fuzz::QuietHost host;
  TQuery query;
  query.SetDatabaseName(QStringLiteral("HYD-TEMP"));
  RunSettings settings;
  settings.dryRun = true;
  settings.programDir = programDir.path();
  try {
    MultiSQL(query, script, host, settings, nullptr);
  } catch (const Error&) {
  }
  return 0;
}
