// Starting another program and waiting for it: the "DOS:" command of scripts.
// As on the system the scripts come from, a command whose first word names a
// program file (".EXE" or ".COM", any case) is started directly, with its
// further words as the argument list; any other command runs through
// "/bin/sh -c" as one text, so redirections, pipes, "&&", wildcards, variables
// and quoting work as a shell line does.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

// How a command line will be started.
struct ProgramInvocation {
  QString program;        // the executable's path, or "/bin/sh"
  QStringList arguments;  // the command's further words, or {"-c", command}
  bool viaShell = false;
};

// Decides how `commandLine` is started. A first word (double quotes group
// words: "C:\Program Files\x.exe" a b) ending with ".EXE" or ".COM" is
// started directly: the executable it names as a path (after NativePath), in
// `programDir` or on PATH, or, not found, the word itself, which then fails to
// start (-1). Every other command goes to "/bin/sh -c". An empty command gives
// an empty program.
ProgramInvocation PlanCommand(const QString& commandLine, const QString& programDir = QString());

// Starts `program` with `arguments` (never joined into a shell line), with the
// program's own environment and current folder, standard input from the null
// device and its output on ours; waits without a time limit. Returns the exit
// code, or -1 when the program cannot be started or does not end normally.
int RunAndWait(const QString& program, const QStringList& arguments);

// PlanCommand (with ProgramDir of the environment), then RunAndWait.
int RunAndWait(const QString& commandLine);

}  // namespace hyd
