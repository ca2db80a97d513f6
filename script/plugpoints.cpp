// Forwarding of the executor's plug points (see plugpoints.h). A step whose
// implementation is not in the program yet raises a ScriptError naming the
// line, so that no line of a script is silently dropped.
#include "plugpoints.h"

#include "commands.h"
#include "scriptrun.h"
#include "tokenscanners.h"

#include "foundation/errors.h"
#include "html/listpages.h"
#include "html/page.h"

namespace hyd {

namespace {

[[noreturn]] void NotAvailable(const QString& what, const QString& line) {
  throw ScriptError(QStringLiteral("%1 is not available yet (line: %2)").arg(what, line.trimmed()));
}

bool IsHeadLine(const QString& line) {
  const QString upper = UpperSameLength(line);
  return upper.startsWith(QLatin1String("DIALOG")) || upper.contains(QLatin1String("MESSAGE"));
}

}  // namespace

// --- Page writer and page directives ---------------------------------------

void ResetPageWriterForRun() { ResetPageWriterValues(); }

void RunPageDirective(ScriptRun& run, PageDirective directive, const QString& line) {
  switch (directive) {
    case PageDirective::Www: RunWwwDirective(run, line); return;
    case PageDirective::HtmlDirList: RunHtmlDirListDirective(run, line); return;
    case PageDirective::HtmlHtml: RunHtmlHtmlDirective(run, line); return;
  }
}

void EndPageStatement(ScriptRun& run) { EndGeneratingStatement(run); }

// --- Parameter pass -----------------------------------------------------------

void ScanParameterHeader(ScriptRun& run) {
  if (!run.workingCopy.isEmpty() && IsHeadLine(run.workingCopy.at(0)))
    NotAvailable(QStringLiteral("The parameter dialog (DIALOG and MESSAGE head lines)"), run.workingCopy.at(0));
}

void ClearParameterPassword(ScriptRun&) {
  // No password state exists while the parameter pass is not in the program.
}

bool ShowParametersAndSubstitute(ScriptRun& run) {
  // Without a dialog every "[NAME]" placeholder would be removed from the line;
  // a script that has one must not run with it left in place.
  for (const QString& line : run.workingCopy) {
    const QString upper = UpperSameLength(line);
    if (upper.startsWith(QLatin1String("DIALOG")) || upper.startsWith(QLatin1String("MESSAGE")) ||
        line.contains(QLatin1String(" href")) || !line.contains(QLatin1Char('[')))
      continue;
    NotAvailable(QStringLiteral("Parameter placeholder substitution (\"[NAME]\")"), line);
  }
  return true;
}

// --- Commands outside the database -------------------------------------------

void RunCopyLine(ScriptRun& run, const QString& line) { ExecuteCopyLine(run, line); }

void RunDeleteFilesStatement(ScriptRun& run, const QString& firstLine) { ExecuteDeleteFilesStatement(run, firstLine); }

void RunProgramStatement(ScriptRun& run, const QString& firstLine) { ExecuteProgramStatement(run, firstLine); }

}  // namespace hyd
