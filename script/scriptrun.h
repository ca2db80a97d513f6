// ScriptRun: the state of one MultiSQL run. It lives for one call and is
// passed explicitly to every step of the engine; nothing of it survives the
// call except the query's state and the few page-writer values that outlive a run.
#pragma once

#include "constants.h"
#include "master.h"
#include "options.h"

#include <QString>
#include <QStringList>

namespace hyd {

class Host;
class TQuery;

struct ScriptRun {
  ScriptRun(TQuery& q, Host& h) : query(q), host(h) {}

  TQuery& query;
  Host& host;

  QStringList workingCopy;
  int currentLine = 0;  // 0-based index into workingCopy

  bool resultFlag = true;
  bool liveSwitch = true;
  QString databaseOption;

  QString rememberedWhere;
  QString rememberedSet;

  QString promptText;

  ConstantsList constants;  // built-ins and CONST items
  OptionValues options;     // option items of the run and of the statement
  MasterState master;       // master loop
};

}  // namespace hyd
