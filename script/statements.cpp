// Statement preparation and the statement classes (see statements.h).
#include "statements.h"

#include "plugpoints.h"
#include "scriptrun.h"
#include "templates.h"
#include "tokenscanners.h"

#include "db/database.h"
#include "foundation/errors.h"
#include "foundation/host.h"

#include <QRegularExpression>

namespace hyd {

namespace {

// Keeps the first statement error of the run, for a caller that finds no result.
void NoteError(ScriptRun& run, const QString& message) {
  if (run.firstError.isEmpty()) run.firstError = message;
}

// Tells the caller of a statement error that the rules let pass.
void ReportPassedError(ScriptRun& run, const Error& error) {
  if (!run.settings.passedError) return;
  const LineOrigin& origin = run.statementHasOrigin ? run.statementOrigin : run.failureOrigin;
  run.settings.passedError(error.Message(), OriginText(origin, run.settings.scriptName));
}

// Shows a statement error and keeps its text for the run's outcome.
bool ReportError(ScriptRun& run, const QString& error, const QString& message) {
  NoteError(run, error);
  run.statementError = message;
  run.host.ShowError(message);
  return false;
}

const QString kErrorHead = QStringLiteral("Nastala chyba v SQL skriptu :");

// "word" starts at one of the 1-based positions 1 to 10 of the upper-cased line.
bool StartsWithin10(const QString& upper, const QString& word) {
  const int index = upper.indexOf(word);
  return index >= 0 && index < 10;
}

// Every row: target field := source field, as variants. A result that is not
// live fails at the first Edit; the error leaves the run.
void AssignRows(ScriptRun& run) {
  TQuery& query = run.query;
  struct ControlsGuard {
    TQuery& q;
    ~ControlsGuard() { q.EnableControls(); }
  } guard{query};
  query.DisableControls();
  query.First();
  while (!query.Eof()) {
    query.Edit();
    query.FieldByName(run.rowAssignment.target).SetValue(query.FieldByName(run.rowAssignment.source).AsVariant());
    query.Post();
    query.Next();
  }
}

// The new table with the structure of the open result, filled with its rows.
void CreateAndInsert(ScriptRun& run) {
  TQuery& query = run.query;
  const QString& name = run.newTableName;
  TQuery target;
  target.SetDatabaseName(AliasOfTableName(name, query.DatabaseName()));
  target.SQL() = QStringList{QStringLiteral("DROP Table ") + name};
  try {
    target.ExecSQL();
  } catch (const Error&) {
    // A table that is not there yet is the usual case.
  }
  target.Close();
  target.SQL() = QStringList{QStringLiteral("Create Table ") + name + QStringLiteral(" (") +
                             ResultStructureText(query, name, run.host) + QLatin1Char(')')};
  target.ExecSQL();
  target.Close();
  target.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + name};
  target.SetRequestLive(true);
  target.Open();
  const int fields = qMin(query.FieldCount(), target.FieldCount());
  query.First();
  while (!query.Eof()) {
    target.Insert();
    for (int i = 0; i < fields; ++i) {
      TField source = query.Fields(i);
      TField field = target.Fields(i);
      try {
        field.SetValue(source.AsVariant());
      } catch (const Error&) {
        try {
          field.SetAsString(source.AsString());
        } catch (const Error&) {
          // The field stays empty.
        }
      }
    }
    target.Post();
    query.Next();
  }
  target.Close();
}

void AfterOpenedQuery(ScriptRun& run) {
  if (run.rowAssignment.on) AssignRows(run);
  if (run.newTableSwitch) CreateAndInsert(run);
}

}  // namespace

StatementClass ClassifyStatement(const QString& firstLine) {
  const QString upper = UpperSameLength(firstLine);
  if (upper.contains(QLatin1String("DROP "))) return StatementClass::Drop;
  if (StartsWithin10(upper, QStringLiteral("SELECT")) && !upper.contains(QLatin1String("UPDATE")))
    return StatementClass::Query;
  if (StartsWithin10(upper, QStringLiteral("DELETE FILES ON DIR "))) return StatementClass::DeleteFiles;
  if (upper.startsWith(QLatin1String("DOS:"))) return StatementClass::Program;
  if (upper.startsWith(QLatin1String("SPEAK:"))) return StatementClass::Speech;
  if (upper.startsWith(QLatin1String("ZIP ")) || upper.startsWith(QLatin1String("UNZIP ")))
    return StatementClass::Archive;
  if (upper.contains(QLatin1String("INSERT "))) return StatementClass::Insert;
  if (upper.contains(QLatin1String("CREATE ")) && upper.contains(QLatin1String("INDEX ")) &&
      upper.contains(QLatin1String(" ON ")))
    return StatementClass::Index;
  return StatementClass::Other;
}

bool IsModifyingStatement(const QStringList& sql) {
  for (const QString& line : sql) {
    const QString upper = UpperSameLength(line);
    if (upper.contains(QLatin1String("UPDATE ")) || upper.contains(QLatin1String("DELETE ")) ||
        upper.contains(QLatin1String("CREATE ")))
      return true;
  }
  return false;
}

QString StatementText(const QStringList& sql) {
  QString text;
  for (const QString& line : sql) text += line + QStringLiteral("\r\n");
  return text;
}

QString StatementErrorMessage(const QString& error, const QStringList& sql) {
  return kErrorHead + error + QStringLiteral("\r\r") + QStringLiteral("Script:") + StatementText(sql);
}

QString IndexErrorMessage(const QString& error, const QStringList& sql) {
  return kErrorHead + error + QStringLiteral("\r") + QStringLiteral("SQL:") + StatementText(sql);
}

void NotifyStatement(ScriptRun& run, const QString& text) {
  if (!run.settings.statementObserver) return;
  const LineOrigin& origin = run.statementHasOrigin ? run.statementOrigin : run.failureOrigin;
  run.settings.statementObserver(text, OriginText(origin, run.settings.scriptName));
}

void PrepareStatement(ScriptRun& run) {
  TQuery& query = run.query;
  if (!run.databaseOption.isEmpty() && run.databaseOption != query.DatabaseName()) {
    query.Close();
    query.SetDatabaseName(run.databaseOption);
  }
  QStringList& sql = query.SQL();
  for (QString& line : sql) {
    if (!line.contains(QLatin1Char('{')) || line.contains(QLatin1String("STYLE"), Qt::CaseInsensitive)) continue;
    const int at = line.indexOf(QLatin1Char('{'));
    const QString structureTemplate = run.dataValues.Plain(TakeBraceName(line));
    QString error;
    line.insert(qMin(at, static_cast<int>(line.size())), TableStructureText(structureTemplate, run.host, &error));
    if (!error.isEmpty()) NoteError(run, error);
  }
  for (QString& line : sql) line.remove(QStringLiteral(":PC:"));
  run.resultFlag = false;
}

bool ExecuteStatement(ScriptRun& run) {
  TQuery& query = run.query;
  QStringList& sql = query.SQL();
  // The class comes from the script's own text: a value in the first line
  // stands there as a marker and cannot make the statement a command.
  const QString firstLine = sql.value(0);
  const StatementClass kind = ClassifyStatement(firstLine);
  if (kind == StatementClass::Program || kind == StatementClass::DeleteFiles) {
    // The commands put their values in themselves (quoted for the shell, as a path).
    for (QString& line : sql) line = run.dataValues.Plain(line);
  } else {
    run.dataValues.ExpandSql(sql);
  }
  NotifyStatement(run, sql.join(QLatin1Char('\n')));
  ++run.statementsRun;
  if (run.settings.dryRun) {
    run.resultFlag = kind != StatementClass::Speech;
    return true;
  }

  switch (kind) {
    case StatementClass::Drop:
      if (IsModifyingStatement(sql)) query.SetRequestLive(false);
      try {
        query.ExecSQL();
      } catch (const MissingObjectError& e) {
        // An object that is not there (table, view, index, trigger, column) is no reason to stop.
        ReportPassedError(run, e);
      } catch (const Error& e) {
        // An object that is there but cannot be dropped (a database that cannot
        // be written or is in use, a Paradox alias) would only show later, as a
        // table that "already exists"; the message names the database.
        return ReportError(run, e.Message(), StatementErrorMessage(e.Message(), sql));
      }
      query.Close();
      run.resultFlag = true;
      return true;

    case StatementClass::Query:
      query.SetRequestLive(IsModifyingStatement(sql) ? false : run.liveSwitch);
      try {
        query.Open();
      } catch (const Error& e) {
        // A query that does not open leaves the result flag False; the run goes on.
        NoteError(run, e.Message());
        ReportPassedError(run, e);
      }
      run.resultFlag = query.Active();
      if (run.resultFlag) AfterOpenedQuery(run);
      return true;

    case StatementClass::DeleteFiles:
      RunDeleteFilesStatement(run, firstLine);
      run.resultFlag = true;
      return true;

    case StatementClass::Program:
      RunProgramStatement(run, firstLine);
      run.resultFlag = true;
      return true;

    case StatementClass::Speech:
      // Recognised and consumed; nothing is spoken.
      run.resultFlag = false;
      return true;

    case StatementClass::Archive:
      // Recognised and consumed with its lines; no archive is made or unpacked.
      run.resultFlag = true;
      return true;

    case StatementClass::Insert:
      query.SetRequestLive(false);
      try {
        query.ExecSQL();
      } catch (const Error& e) {
        if (!e.Message().contains(QLatin1String("Key "))) {
          return ReportError(run, e.Message(), StatementErrorMessage(e.Message(), sql));
        }
        ReportPassedError(run, e);
      }
      query.Close();
      run.resultFlag = true;
      return true;

    case StatementClass::Index:
      try {
        query.ExecSQL();
      } catch (const Error& e) {
        return ReportError(run, e.Message(), IndexErrorMessage(e.Message(), sql));
      }
      query.Close();
      run.resultFlag = true;
      return true;

    case StatementClass::Other:
      query.SetRequestLive(!IsModifyingStatement(sql));
      try {
        query.ExecSQL();
      } catch (const Error& e) {
        return ReportError(run, e.Message(), StatementErrorMessage(e.Message(), sql));
      }
      query.Close();
      run.resultFlag = true;
      return true;
  }
  return true;
}

void SetRowAssignment(ScriptRun& run, const QString& line) {
  const QString text = run.dataValues.Plain(line).mid(7);
  const int equals = Pos(QStringLiteral("="), text);
  run.rowAssignment.target = StripBlanksUpper(CopyText(text, 1, equals - 1));
  run.rowAssignment.source = StripBlanksUpper(CopyText(text, equals + 1, 255));
  run.rowAssignment.on = true;
}

void SetNewTable(ScriptRun& run, const QString& line) {
  run.newTableSwitch = true;
  const QString written = CopyText(line, 17, 255).trimmed();
  run.newTableName = run.dataValues.Plain(written);
  // The name goes into DROP and CREATE statements: a name made with a value
  // must be a table name and nothing more.
  static const QRegularExpression tableName(QStringLiteral("^[A-Za-z0-9_.:\\-]+$"));
  if (DataValues::HasMarker(written) && !tableName.match(run.newTableName).hasMatch())
    throw ScriptError(QStringLiteral("!CREATEANDINSERT: \"%1\" is not a table name (letters, digits, \"_\", \".\", "
                                     "\":\" and \"-\" only).")
                          .arg(run.newTableName));
  if (run.newTableName.isEmpty()) run.newTableName = QStringLiteral("TempCreateTabeName");
}

}  // namespace hyd
