// Commands outside the database: the copy line, the delete-files statement and
// the program statement ("DOS:"). The executor recognises them (a copy line by
// "COPY" among its first ten characters, the statements by their first line)
// and calls the functions here. The speech and archive statements need no
// work of their own and stay with the statement classes.
#pragma once

#include "datavalues.h"

#include "fileutil/runandwait.h"

#include <QString>

namespace hyd {

class Host;
struct ScriptRun;

// Source and target of a copy line, ready for CopyWithProgress.
struct CopyLineParts {
  QString source;
  QString target;
};

// Works a copy line out: after the word COPY (wherever it stands; any case),
// the first ":EXE:" becomes `programDir`, ":HYD:" is deleted (twice), the first
// "<HTMLPATH>" becomes `htmlPath` (whose folder and its "images" folder are
// created when missing), these three found without regard to case; then the
// source (up to the first blank) and the target (up to the next blank or the
// end). Names keep the case they were written in (existing files and folders
// are found without regard to case when used); the inserted folders may hold
// blanks.
// Values in the line (markers of `values`) become their text in the names.
// Raises ScriptError for a line without a target or for "<HTMLPATH>" while
// `htmlPath` is empty, and Error when a folder cannot be created.
CopyLineParts PrepareCopyLine(const QString& line, const QString& programDir, const QString& htmlPath,
                              const DataValues* values = nullptr);

// PrepareCopyLine, then the copy with the host's progress display. Files that
// could not be copied are shown in one error box; the result is false then.
bool ExecuteCopyLine(Host& host, const QString& line, const QString& programDir, const QString& htmlPath,
                     const DataValues* values = nullptr);

// The same for the executor: ProgramDir of the run, its HTMLPATH option value
// and its host. Nothing happens in a dry run.
bool ExecuteCopyLine(ScriptRun& run, const QString& line);

// The folder of a delete-files statement: the text after "DELETE FILES ON DIR"
// (up to 255 characters), trimmed.
QString DeleteFilesFolder(const QString& firstLine);

// Deletes the files of that folder (DeleteFilesInDir), which must not be the
// program's folder (`programDir`, or the folder the program runs from), the
// home folder, a folder above it or a file-system root. Returns the number deleted.
int ExecuteDeleteFilesStatement(const QString& firstLine, const QString& programDir);
// The same for the executor; nothing happens in a dry run.
void ExecuteDeleteFilesStatement(ScriptRun& run, const QString& firstLine);

// The command of a program statement: the first line from its 5th character,
// up to 255 characters, trimmed.
QString ProgramStatementCommand(const QString& firstLine);

// How that command is started (PlanCommand): directly when its first word is a
// program, else through the shell. Values in the line (markers of `values`)
// stay one argument each when it is started directly, and are quoted for the
// shell when it goes through the shell; the script's own text is shell syntax.
ProgramInvocation PlanProgramStatement(const QString& firstLine, const QString& programDir, const DataValues& values);

// Runs that command and waits for it (PlanProgramStatement, RunAndWait).
// Returns the exit code, -1 when the program could not be started.
int ExecuteProgramStatement(const QString& firstLine, const QString& programDir, const DataValues& values = {});
// The same for the executor, with the run's ProgramDir: a command that cannot
// start or ends with an exit code other than 0 is shown as an error (with the
// code), and the run goes on. Nothing happens in a dry run.
void ExecuteProgramStatement(ScriptRun& run, const QString& firstLine);

}  // namespace hyd
