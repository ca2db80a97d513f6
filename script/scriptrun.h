// ScriptRun: the state of one MultiSQL run. It lives for one call and is
// passed explicitly to every step of the engine; nothing of it survives the
// call except the query's state and the few page-writer values that outlive a run.
#pragma once

#include "constants.h"
#include "datavalues.h"
#include "master.h"
#include "options.h"
#include "workingcopy.h"
#include "html/levels.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace hyd {

class Host;
class TQuery;

// State that a pass plugged into the run keeps for the length of the run (the
// parameter record and form, the page buffers). The pass derives its own
// record from this; the run owns it and frees it on every path.
struct RunExtension {
  virtual ~RunExtension() = default;
};

// How a run is driven from outside: by the program (all defaults) or by the
// command line (a script name for origins, a dry run, a statement observer).
struct RunSettings {
  // Names the script in line origins ("report.sql:12"); empty gives "script line 12".
  QString scriptName;
  // The line number each of the script's lines has in its file, for origins
  // when the script is a part of a file (a selection, one statement with the
  // head lines); empty: 1, 2, 3, ...
  QList<int> lineNumbers;
  // Folder that holds "WWW-SQL" (default and include files) and that EXEPATH
  // names; empty: the program's folder (ProgramDir).
  QString programDir;
  // Statements, commands and opening directives are reported to the observer
  // and not executed; nothing is written to a database or a file.
  bool dryRun = false;
  // Called with each statement (SQL lines joined by "\n", after every
  // substitution) and its origin, just before it runs or, in a dry run, in its place.
  std::function<void(const QString& statement, const QString& origin)> statementObserver;
  // Values the caller has put into the script as markers (the export's
  // selection line); the run starts its own values from these.
  DataValues values;
  // Called with each statement error that the rules let pass (a DROP that
  // fails, a query that does not open, an INSERT's key violation) and the
  // statement's origin; the run goes on as without it.
  std::function<void(const QString& error, const QString& origin)> passedError;
  // Called with the name of each placeholder "[NAME]" that no parameter of
  // the run fills (it is removed from its line) and the line's origin.
  std::function<void(const QString& name, const QString& origin)> unfilledPlaceholder;
};

// How a run ended, for callers that report more than the result flag.
struct RunOutcome {
  enum class Ending {
    Completed,           // the working copy ran to its end
    ListDirective,       // "!HTMLLIST" ended it
    StatementError,      // a statement error was reported in the error box
    PromptDeclined,      // a "*!" question was answered No or Cancel
    DialogNotConfirmed,  // the parameter form was closed without OK
    Exception,           // an error left MultiSQL
  };
  Ending ending = Ending::Completed;
  bool resultFlag = true;
  QString origin;   // where the statement or line that ended the run came from
  LineOrigin place; // the same line as a structure (file, its path, line), to show it
  QString message;  // the error text, for StatementError and Exception
  // The first statement error of the run, also one the run went past (a query
  // that did not open, a structure template whose table could not be read);
  // errors of DROP statements and key violations of INSERT are expected and left out.
  QString firstError;
  int statementsRun = 0;
  int failedCopies = 0;  // COPY commands that did not copy (each reported through the host)
};

struct ScriptRun {
  ScriptRun(TQuery& q, Host& h) : query(q), host(h) {}

  TQuery& query;
  Host& host;
  RunSettings settings;
  QString programDir;  // ends with "/"; see RunSettings::programDir

  WorkingCopy workingCopy;
  int currentLine = 0;  // 0-based index into workingCopy

  bool resultFlag = true;
  bool liveSwitch = true;
  QString databaseOption;

  QString rememberedWhere;
  QString rememberedSet;

  // "!UPDATE" of the current statement: target field := source field, row by row.
  struct RowAssignment {
    QString target;
    QString source;
    bool on = false;
  } rowAssignment;

  // "!CREATEANDINSERT" of the current statement.
  bool newTableSwitch = false;
  QString newTableName;

  QString promptText;

  DataValues dataValues;    // typed and data values, which travel through the lines as markers
  ConstantsList constants;  // built-ins and CONST items
  OptionValues options;     // option items of the run and of the statement
  MasterState master;       // master loop
  LevelList levels;         // site levels (html/levels.h), the root at the start

  std::unique_ptr<RunExtension> parameterPass;  // parameter record and form
  std::unique_ptr<RunExtension> pageWriter;     // page buffers

  // Bookkeeping for line origins of master replays and of errors.
  QList<LineOrigin> recordedOrigins;  // origins of the lines the master recorded
  int masterRow = 1;                  // master row the current pass runs for
  LineOrigin statementOrigin;         // first line of the current statement
  bool statementHasOrigin = false;
  LineOrigin failureOrigin;           // line being handled when an error left the chain
  int statementsRun = 0;              // statements handed to their class
  int failedCopies = 0;               // COPY commands that did not copy
  QString statementError;             // the error box text of a statement error that ended the run
  QString firstError;                 // the first statement error, also one the run went past
};

}  // namespace hyd
