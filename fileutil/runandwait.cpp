// Starting another program and waiting for its end.
#include "runandwait.h"

#include "foundation/environment.h"
#include "foundation/errors.h"
#include "foundation/platformpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace hyd {

namespace {

bool IsExecutableFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

// Only the extension decides: "RUN.EXE" and "tool.com" qualify, "run.exe.txt" does not.
bool NamesProgramFile(const QString& word) {
  const QString upper = word.toUpper();
  return upper.endsWith(QLatin1String(".EXE")) || upper.endsWith(QLatin1String(".COM"));
}

bool LooksLikePath(const QString& word) {
  // "C:X.EXE" counts as a path because of the colon in the second position, even without a
  // separator.
  return word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\')) ||
         (word.size() >= 2 && word.at(1) == QLatin1Char(':'));
}

// The executable the word names, or an empty text.
QString FindExecutable(const QString& word, const QString& programDir) {
  // A path-like word is only mapped and tested, never searched in programDir or on PATH. An
  // unmapped drive gives "".
  if (LooksLikePath(word)) {
    QString native;
    try {
      native = NativePath(word);
    } catch (const PathError&) {
      return QString();
    }
    return IsExecutableFile(native) ? native : QString();
  }
  if (!programDir.isEmpty()) {
    try {
      // Found without regard to case, as names written for the old system are.
      const QString besideProgram = NativePath(QDir(NativePath(programDir)).filePath(word));
      if (IsExecutableFile(besideProgram)) return besideProgram;
    } catch (const PathError&) {
    }
  }
  // The last resort is a PATH search, which returns "" when nothing is found.
  return QStandardPaths::findExecutable(word);
}

}  // namespace

ProgramInvocation PlanCommand(const QString& commandLine, const QString& programDir) {
  ProgramInvocation plan;
  const QString command = commandLine.trimmed();
  if (command.isEmpty()) return plan;

  // splitCommand groups double-quoted words, so a quoted program path with blanks stays one word.
  const QStringList words = QProcess::splitCommand(command);
  if (!words.isEmpty() && NamesProgramFile(words.first())) {
    const QString first = words.first();
    QString program = FindExecutable(first, programDir);
    // When nothing is found, the word is kept (mapped when path-like), so the start fails later
    // and RunAndWait returns -1.
    if (program.isEmpty()) {
      try {
        program = LooksLikePath(first) ? NativePath(first) : first;
      } catch (const PathError&) {
        program = first;
      }
    }
    plan.program = program;
    plan.arguments = words.mid(1);
    return plan;
  }
  plan.program = QStringLiteral("/bin/sh");
  // The shell receives the trimmed command unsplit, as one argument.
  plan.arguments = QStringList{QStringLiteral("-c"), command};
  plan.viaShell = true;
  return plan;
}

int RunAndWait(const QString& program, const QStringList& arguments) {
  if (program.isEmpty()) return -1;
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  // Standard input comes from the null device, so a program that reads input gets end-of-file
  // instead of waiting.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(-1)) return -1;
  process.waitForFinished(-1);
  // A crash gives -1 even though exitCode may still hold a number.
  if (process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}

int RunAndWait(const QString& commandLine) {
  // Before InitialiseEnvironment, ProgramDir is empty, so only a path or PATH can find the
  // program.
  const ProgramInvocation plan = PlanCommand(commandLine, Vtconst().ProgramDir);
  return RunAndWait(plan.program, plan.arguments);
}

}  // namespace hyd
