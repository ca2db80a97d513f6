// Statement execution: the preparation of the collected SQL (database option,
// structure templates, ":PC:"), the statement classes decided on its first
// line with their error policy and messages, and what follows an opened query
// ("!UPDATE" row assignment, "!CREATEANDINSERT" new table).
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

struct ScriptRun;

enum class StatementClass { Drop, Query, DeleteFiles, Program, Speech, Archive, Insert, Index, Other };

// The class of a statement, from its first line (the first matching class of the table).
StatementClass ClassifyStatement(const QString& firstLine);

// True when a line of the SQL, upper-cased, holds "UPDATE ", "DELETE " or "CREATE ".
bool IsModifyingStatement(const QStringList& sql);

// The statement's text in the messages: each SQL line followed by CR LF.
QString StatementText(const QStringList& sql);
// "Nastala chyba v SQL skriptu :" + error + CR CR + "Script:" + statement text.
QString StatementErrorMessage(const QString& error, const QStringList& sql);
// "Nastala chyba v SQL skriptu :" + error + CR + "SQL:" + statement text (index creation).
QString IndexErrorMessage(const QString& error, const QStringList& sql);

// Database option, first structure template of each line (unless the line holds
// "STYLE"), ":PC:" removed; the result flag becomes False.
void PrepareStatement(ScriptRun& run);

// Runs the prepared statement by its class. Returns false when a reported
// error ends the run. Errors outside the class table (row assignment, the new
// table's CREATE) leave as exceptions.
bool ExecuteStatement(ScriptRun& run);

// Reports a statement (or a command line) with the origin of the current
// statement to the run's observer, when there is one.
void NotifyStatement(ScriptRun& run, const QString& text);

// "!UPDATE" text: the line minus its first 7 characters, split at its first "=".
void SetRowAssignment(ScriptRun& run, const QString& line);
// "!CREATEANDINSERT" text: the name from the line's 17th character, or "TempCreateTabeName".
void SetNewTable(ScriptRun& run, const QString& line);

}  // namespace hyd
