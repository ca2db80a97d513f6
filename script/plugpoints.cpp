// Forwarding of the executor's plug points (see plugpoints.h) to the parameter
// pass, the page writer and the commands outside the database.
#include "plugpoints.h"

#include "commands.h"
#include "scriptrun.h"
#include "tokenscanners.h"

#include "foundation/errors.h"
#include "html/listpages.h"
#include "html/page.h"
#include "parameterpass.h"
#include "parametersubstitution.h"

namespace hyd {

// --- Page writer and page directives ---------------------------------------

void ResetPageWriterForRun() { ResetPageWriterValues(); }

// Dispatches each directive to its own implementation; the switch has no default, so a value
// outside the three enumerators does nothing.
void RunPageDirective(ScriptRun& run, PageDirective directive, const QString& line) {
  switch (directive) {
    case PageDirective::Www: RunWwwDirective(run, line); return;
    case PageDirective::HtmlDirList: RunHtmlDirListDirective(run, line); return;
    case PageDirective::HtmlHtml: RunHtmlHtmlDirective(run, line); return;
  }
}

void EndPageStatement(ScriptRun& run) { EndGeneratingStatement(run); }

// --- Parameter pass -----------------------------------------------------------

namespace {

// The parameter pass's part of the run state.
struct ParameterPassState : RunExtension {
  ParameterPass pass;
};

// Creates the parameter state the first time any plug point needs it. The run owns it through
// `parameterPass`, and the cast expects that slot to hold a `ParameterPassState`.
ParameterPass& PassOf(ScriptRun& run) {
  if (!run.parameterPass) run.parameterPass = std::make_unique<ParameterPassState>();
  return static_cast<ParameterPassState&>(*run.parameterPass).pass;
}

}  // namespace

void ScanParameterHeader(ScriptRun& run, int scriptStart) {
  ParameterPass& pass = PassOf(run);
  // Starts from an empty record, so a second scan in the same run keeps nothing from the first.
  pass = ParameterPass{};
  const QStringList& lines = run.workingCopy.lines();
  const int size = static_cast<int>(lines.size());
  // With a merged default file the head is scanned in two ranges: default lines first, then the
  // script's own. For example, scriptStart 5 and size 20 scan 0–5 and then 5–20; scriptStart 0
  // scans 0–20 once.
  hyd::ScanParameterHeader(pass, lines, 0, scriptStart > 0 ? scriptStart : size);
  if (scriptStart > 0) hyd::ScanParameterHeader(pass, lines, scriptStart, size);
}

void ClearParameterPassword(ScriptRun& run) { hyd::ClearParameterPassword(PassOf(run)); }

bool ShowParametersAndSubstitute(ScriptRun& run) {
  ParameterPass& pass = PassOf(run);
  // A form that is not confirmed ends the run before any line is substituted.
  if (!RunParameterDialog(pass, run.host)) return false;
  SubstituteParameters(run, 0, run.workingCopy.size());
  return true;
}

void SubstituteParameters(ScriptRun& run, int first, int count) {
  const ParameterPass& pass = PassOf(run);
  // With no form, `SubstituteParameterLine` removes every placeholder it finds.
  const ParameterForm* form = pass.form ? &*pass.form : nullptr;
  // Unfilled names are collected only when the caller set the callback. They are reported line by
  // line, so each name carries the origin of its own line.
  const auto& report = run.settings.unfilledPlaceholder;
  QStringList unfilled;
  for (int i = first; i < first + count && i < run.workingCopy.size(); ++i) {
    const QString& line = run.workingCopy.at(i);
    QString substituted = SubstituteParameterLine(line, form, run.dataValues, report ? &unfilled : nullptr);
    for (const QString& name : unfilled) report(name, OriginText(run.workingCopy.origin(i), run.settings.scriptName));
    // Cleared so the next line reports only its own names.
    unfilled.clear();
    // Only lines that changed are written back to the working copy.
    if (substituted != line) run.workingCopy.set(i, substituted);
  }
}

// --- Commands outside the database -------------------------------------------

void RunCopyLine(ScriptRun& run, const QString& line) {
  // A copy that fails does not stop the run; it is only counted in `failedCopies`.
  if (!ExecuteCopyLine(run, line)) ++run.failedCopies;
}

void RunDeleteFilesStatement(ScriptRun& run, const QString& firstLine) { ExecuteDeleteFilesStatement(run, firstLine); }

void RunProgramStatement(ScriptRun& run, const QString& firstLine) { ExecuteProgramStatement(run, firstLine); }

}  // namespace hyd
