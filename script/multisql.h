// MultiSQL: runs a script (SQL statements, separator and comment lines, option
// items, directives and commands) against the database layer. The caller's lines
// are never changed; everything of the run is freed when the call returns, on
// every path, and only the query keeps its state (open on the last result set).
#pragma once

#include <QStringList>

namespace hyd {

class Host;
class TQuery;

// Returns the run's result flag. Errors the engine does not catch (a missing
// include file, a failing "!OPEN", ...) leave as exceptions after the run is freed.
bool MultiSQL(TQuery& query, const QStringList& script, Host& host);

}  // namespace hyd
