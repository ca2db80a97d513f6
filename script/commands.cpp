// Commands outside the database: copy line, delete-files statement, program statement.
#include "commands.h"

#include "scriptrun.h"

#include "fileutil/fileops.h"
#include "fileutil/runandwait.h"
#include "fileutil/filecopy.h"
#include "foundation/environment.h"
#include "foundation/errors.h"
#include "foundation/host.h"
#include "foundation/platformpaths.h"
#include "foundation/writetarget.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace hyd {

namespace {

// Stand-ins for the inserted folders while the line is split at its blanks, so
// that a folder holding a blank stays one name.
const QChar kProgramDirMark(0xE000);
const QChar kHtmlPathMark(0xE001);

bool IsBlank(QChar c) { return c.unicode() <= ' '; }

QString TrimLeading(const QString& text) {
  int i = 0;
  while (i < text.size() && IsBlank(text.at(i))) ++i;
  return text.mid(i);
}

int FirstBlank(const QString& text) {
  for (int i = 0; i < text.size(); ++i)
    if (IsBlank(text.at(i))) return i;
  return -1;
}

// Replaces the first `what`, found without regard to case.
void ReplaceFirst(QString& text, const QString& what, const QString& with) {
  const int at = text.indexOf(what, 0, Qt::CaseInsensitive);
  if (at >= 0) text.replace(at, what.size(), with);
}

QString ProgramDirOf(const ScriptRun& run) {
  return run.programDir.isEmpty() ? Vtconst().ProgramDir : run.programDir;
}

// Creates one folder level when no folder is there yet.
void EnsureFolder(const QString& path, const QString& line) {
  if (DirectoryExistsAt(path)) return;
  QString native = NativePath(path);
  while (native.size() > 1 && native.endsWith(QLatin1Char('/'))) native.chop(1);
  CheckOutputFolder(native);
  if (!QDir().mkdir(native))
    throw Error(EngineTexts::tr("The folder \"%1\" for the COPY command cannot be created (line: %2)").arg(native, line));
}

}  // namespace

CopyLineParts PrepareCopyLine(const QString& line, const QString& programDir, const QString& htmlPath,
                              const DataValues* values) {
  // The names follow the word COPY wherever it stands, and keep their case;
  // only the words below are found without regard to case.
  const int copy = line.indexOf(QLatin1String("COPY"), 0, Qt::CaseInsensitive);
  QString text = copy < 0 ? QString() : line.mid(copy + 4);
  ReplaceFirst(text, QStringLiteral(":EXE:"), QString(kProgramDirMark));
  ReplaceFirst(text, QStringLiteral(":HYD:"), QString());
  if (text.contains(QLatin1String("<HTMLPATH>"), Qt::CaseInsensitive)) {
    if (htmlPath.isEmpty())
      throw ScriptError(
          EngineTexts::tr("The COPY command uses <HTMLPATH>, but the option HTMLPATH is not set (line: %1)").arg(line));
    ReplaceFirst(text, QStringLiteral("<HTMLPATH>"), QString(kHtmlPathMark));
    EnsureFolder(htmlPath, line);
    const bool endsWithSeparator = htmlPath.endsWith(QLatin1Char('\\')) || htmlPath.endsWith(QLatin1Char('/'));
    EnsureFolder(htmlPath + (endsWithSeparator ? QString() : QStringLiteral("\\")) + QStringLiteral("images"), line);
  }
  ReplaceFirst(text, QStringLiteral(":HYD:"), QString());

  text = TrimLeading(text);
  const int blank = FirstBlank(text);
  QString source = blank < 0 ? text : text.left(blank);
  QString rest = blank < 0 ? QString() : TrimLeading(text.mid(blank));
  const int end = FirstBlank(rest);
  QString target = end < 0 ? rest : rest.left(end);
  if (source.isEmpty() || target.isEmpty())
    throw ScriptError(
        EngineTexts::tr("The COPY command needs a source and a target separated by a blank (line: %1)").arg(line));

  for (QString* part : {&source, &target}) {
    part->replace(kProgramDirMark, programDir);
    part->replace(kHtmlPathMark, htmlPath);
    if (values) *part = values->Plain(*part);  // a value with blanks stays one name
  }
  return CopyLineParts{source, target};
}

bool ExecuteCopyLine(Host& host, const QString& line, const QString& programDir, const QString& htmlPath,
                     const DataValues* values) {
  const CopyLineParts parts = PrepareCopyLine(line, programDir, htmlPath, values);
  return CopyWithProgress(host, parts.source, parts.target);
}

bool ExecuteCopyLine(ScriptRun& run, const QString& line) {
  if (run.settings.dryRun) return true;
  return ExecuteCopyLine(run.host, line, ProgramDirOf(run), run.options.htmlPath, &run.dataValues);
}

QString DeleteFilesFolder(const QString& firstLine) {
  static const QString keyword = QStringLiteral("DELETE FILES ON DIR");
  const int at = firstLine.indexOf(keyword, 0, Qt::CaseInsensitive);
  const int from = at < 0 ? 19 : at + static_cast<int>(keyword.size());
  return firstLine.mid(from, 255).trimmed();
}

int ExecuteDeleteFilesStatement(const QString& firstLine, const QString& programDir) {
  // The program's folder is never emptied: the one the run names and the one it runs from.
  QStringList programFolders{programDir};
  if (QCoreApplication::instance()) programFolders.append(QCoreApplication::applicationDirPath());
  return DeleteFilesInDir(DeleteFilesFolder(firstLine), programFolders);
}

void ExecuteDeleteFilesStatement(ScriptRun& run, const QString& firstLine) {
  if (run.settings.dryRun) return;
  ExecuteDeleteFilesStatement(run.dataValues.Plain(firstLine), ProgramDirOf(run));
}

QString ProgramStatementCommand(const QString& firstLine) { return firstLine.mid(4, 255).trimmed(); }

ProgramInvocation PlanProgramStatement(const QString& firstLine, const QString& programDir, const DataValues& values) {
  const QString command = ProgramStatementCommand(firstLine);
  ProgramInvocation plan = PlanCommand(values.Plain(command), programDir);
  if (!DataValues::HasMarker(command)) return plan;
  if (plan.viaShell) {
    // The script's text stays shell syntax; every value is quoted for the shell.
    plan.arguments = QStringList{QStringLiteral("-c"), values.ExpandShell(command)};
  } else {
    // Words are split on the script's own text, so a value stays one argument.
    const QStringList words = QProcess::splitCommand(command);
    plan.arguments.clear();
    for (qsizetype i = 1; i < words.size(); ++i) plan.arguments.append(values.Plain(words.at(i)));
  }
  return plan;
}

int ExecuteProgramStatement(const QString& firstLine, const QString& programDir, const DataValues& values) {
  const ProgramInvocation plan = PlanProgramStatement(firstLine, programDir, values);
  return RunAndWait(plan.program, plan.arguments);
}

void ExecuteProgramStatement(ScriptRun& run, const QString& firstLine) {
  if (run.settings.dryRun) return;
  const int code = ExecuteProgramStatement(firstLine, ProgramDirOf(run), run.dataValues);
  if (code == 0) return;
  // The run goes on; the person learns that the command did not do its work.
  const QString command = run.dataValues.Plain(ProgramStatementCommand(firstLine));
  run.host.ShowError(code < 0 ? QStringLiteral("DOS: \"%1\" could not be started.").arg(command)
                              : QStringLiteral("DOS: \"%1\" ended with exit code %2.").arg(command).arg(code));
}

}  // namespace hyd
