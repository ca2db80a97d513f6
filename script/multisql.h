// MultiSQL: runs a script (SQL statements, separator and comment lines, option
// items, directives and commands) against the database layer. The caller's lines
// are never changed; everything of the run is freed when the call returns, on
// every path, and only the query keeps its state (open on the last result set).
#pragma once

#include "scriptrun.h"

#include <QStringList>

namespace hyd {

class Host;
class TQuery;

// Returns the run's result flag. Errors the engine does not catch (a missing
// include file, a failing "!OPEN", ...) leave as exceptions after the run is freed.
bool MultiSQL(TQuery& query, const QStringList& script, Host& host);

// The same, driven by `settings` (script name for line origins, dry run,
// statement observer). `outcome`, when given, tells how the run ended and where;
// it is filled also when an error leaves the call.
bool MultiSQL(TQuery& query, const QStringList& script, Host& host, const RunSettings& settings,
              RunOutcome* outcome = nullptr);

// Start-up step of a run: the block between the last line beginning with "+"
// and the last beginning with "-" (among the caller's lines but the last,
// which start at line `first` of the working copy) is deleted from the working
// copy; see multisql.cpp.
void RemoveMarkedBlock(WorkingCopy& copy, int callerLines, int first = 0);

}  // namespace hyd
