// Starting another program and waiting for it: the "DOS:" command of scripts.
// A command whose first word is an executable, or names a program file (a
// path, ".EXE"/".COM"), is started directly with its further words as the argument
// list; any other command (a shell built-in such as "exit" or "cd") runs
// through "/bin/sh -c" as one text.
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

// Decides how `commandLine` is started. Its first word (double quotes group
// words: "C:\Program Files\x.exe" a b) is an executable when it is a path
// (after NativePath) to an executable file, or a program found in `programDir`
// or on PATH. A first word that is a path, or ends with ".EXE" or ".COM" (any
// case), but is not found is still started directly, so that it fails to start
// (-1) instead of going to the shell. An empty command gives an empty program.
ProgramInvocation PlanCommand(const QString& commandLine, const QString& programDir = QString());

// Starts `program` with `arguments` (never joined into a shell line), with the
// program's own environment and current folder, standard input from the null
// device and its output on ours; waits without a time limit. Returns the exit
// code, or -1 when the program cannot be started or does not end normally.
int RunAndWait(const QString& program, const QStringList& arguments);

// PlanCommand (with ProgramDir of the environment), then RunAndWait.
int RunAndWait(const QString& commandLine);

}  // namespace hyd
