// Vtconst: facts about the machine, the user and the program file, worked out
// once before any window exists and read-only afterwards; and the run record
// that each start leaves in the per-user settings store.
#pragma once

#include <QString>

namespace hyd {

struct Environment {
  QString ComputerName;     // as the system reports it, at most 255 characters
  QString UserName;         // at most 255 characters; "non NT" when empty
  QString ProgramDir;       // absolute program folder, case kept, ending with "/"
  QString ProgramFileName;  // the program file's name, upper case
  bool NtPlatform = false;  // true on every platform this build runs on
};

// Works the values out for a program at `programPath` (made absolute against the current folder).
Environment ComputeEnvironment(const QString& programPath);

// Writes the run record under "\SOFTWARE\VARTEK\" + ProgramFileName. Never throws:
// the first failing step ends the record silently, values already written stay.
void WriteRunRecord(const Environment& env);

// Fills the process-wide values and writes the run record; later calls do nothing.
void InitialiseEnvironment(const QString& programPath);

// The process-wide values (empty until InitialiseEnvironment ran).
const Environment& Vtconst();

}  // namespace hyd
