// Parts of a script's text that run on their own (the script window's "run
// the selection" and "run the statement under the cursor"): the lines of the
// part, each with the line number it has in the whole text, so the run's
// origins name the lines a person sees.
#pragma once

#include <QList>
#include <QStringList>

namespace hyd {

struct ScriptPart {
  QStringList lines;
  QList<int> lineNumbers;  // 1-based, one per line
};

// Lines `first` to `last` (0-based, both included) of `script`.
ScriptPart LinesPart(const QStringList& script, int first, int last);

// The statement that line `line` (0-based) belongs to, bounded as the engine
// bounds statements: its own lines up to the next separator line, with the
// separator lines in front of it (a "*!" prompt is the statement's own); a
// separator line belongs to the statement after it. The script's head lines
// (the DIALOG and MESSAGE lines at its top) come first, so the run asks for
// the parameters as a run of the whole script does; a line among them gives
// the first statement.
ScriptPart StatementPart(const QStringList& script, int line);

}  // namespace hyd
