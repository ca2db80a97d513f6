// The places where passes of their own plug into the executor: the parameter
// pass, the commands outside the database and the page directives. The
// executor calls only these functions; plugpoints.cpp forwards each to its
// implementation, or says clearly that the step is not available yet.
#pragma once

#include <QString>

namespace hyd {

struct ScriptRun;

// --- Page writer and page directives ---------------------------------------

// Start-up: the two page-writer values that outlive a run (images-written flag,
// last logged page) are reset.
void ResetPageWriterForRun();

enum class PageDirective { Www, HtmlDirList, HtmlHtml };
// "!WWW", "!HTMLDIRLIST", "!HTMLHTML" (also their "-" forms), for the line as it stands.
void RunPageDirective(ScriptRun& run, PageDirective directive, const QString& line);

// The end of a statement while the HTML generation switch is on (no SQL is executed).
void EndPageStatement(ScriptRun& run);

// --- Parameter pass -----------------------------------------------------------

// First step: reads the head lines into the parameter record; the first head
// line creates the form. The head lines are those from line 0 and, when the
// default file was merged above the script, also those from the script's
// first line `scriptStart` on.
void ScanParameterHeader(ScriptRun& run, int scriptStart);
// Clears the expected password and switches the password check off.
void ClearParameterPassword(ScriptRun& run);
// Second step: shows the form when there is one and checks the password, then
// puts the entered values into the working copy. False when the form was not
// confirmed: the run ends at once.
bool ShowParametersAndSubstitute(ScriptRun& run);
// The placeholders of `count` working-copy lines from `first` on (an included
// file's lines) get the values of the run's form, as the script's own did.
void SubstituteParameters(ScriptRun& run, int first, int count);

// --- Commands outside the database -------------------------------------------

// A copy line ("COPY" among the line's first ten characters).
void RunCopyLine(ScriptRun& run, const QString& line);
// The statement whose first line holds "DELETE FILES ON DIR ".
void RunDeleteFilesStatement(ScriptRun& run, const QString& firstLine);
// The statement whose first line begins with "DOS:".
void RunProgramStatement(ScriptRun& run, const QString& firstLine);

}  // namespace hyd
