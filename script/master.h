// The master loop: a result set of its own whose rows repeat a recorded block of
// script lines, with field tokens "<FIELD>" taking the current row's values;
// and the field tokens of constants, resolved on the caller's query.
#pragma once

#include "db/database.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace hyd {

struct ScriptRun;

struct MasterState {
  std::unique_ptr<TQuery> resultSet;  // created by the first opening item
  bool recording = false;             // from the opening until the first loop-back
  bool active = false;                // the result set is open for the loop
  bool hasRecordedLines = false;      // the recorded lines exist (they may be empty lines)
  QStringList recordedLines;          // lines dispatched while recording, in order
  QString nextMarker;                 // "NEXT" after the master opened or moved
  // The origins of the recorded lines and the current row number are kept in
  // ScriptRun (recordedOrigins, masterRow), beside the other origin bookkeeping.
};

// Master opening (the MASTER value is "OPEN"): starts recording, opens the master
// result set on the DATABASE option with the SQL the caller's query gathered so
// far in this statement (which is taken away from it) or else MASTERSQL. Errors
// of the database layer are not caught.
void OpenMaster(ScriptRun& run);

// Row step: the first line dispatched after the master opened or moved lets
// pending events through once.
void MasterRowStep(ScriptRun& run);

// Line recording: while recording, `line` is appended to the recorded lines,
// with the origin of working-copy line `lineIndex`.
void RecordMasterLine(ScriptRun& run, const QString& line, int lineIndex);

// Loop-back, after every statement: when the master is active and MASTER is
// "NEXT", the master moves on; past its last row the loop stops and its state is
// freed; otherwise the lines before the current line are replaced by the recorded
// block (origins: master replay of the row) and the current line becomes 0.
// Returns true when a block was replayed.
bool MasterLoopBack(ScriptRun& run);

// Replaces master field tokens "<FIELD>" (any case) by the current master row's
// field texts, ":" written as "x~x", as markers of data values (datavalues.h).
// Nothing happens while no master is open; a token naming no field stays.
void ReplaceMasterFieldTokens(ScriptRun& run, QString& line);

// Replaces field tokens "<FIELD>" in a constant's value by the caller's query's
// fields of its current row (opening the query for the lookup when needed):
// float and currency texts with their first "," as ".", other texts with ":" as
// "x~x", as markers of data values. Errors are swallowed; the replacements made
// so far stay.
void ResolveQueryFieldTokens(ScriptRun& run, QString& value);

}  // namespace hyd
