// Text substitution of a run: the built-in constants, the bracket tokens
// ("[DNES]", "[CAS]", "[USER]", "[PC]", "[PROGRAMPATH]"), the default file
// WWW-SQL\DEFAULT_VAR.SQL, include lines ("{$I name}") and the date shift
// behind the constants DNES_MINUS_MESIC and DNES_MINUS_ROK.
#pragma once

#include "workingcopy.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace hyd {

struct ScriptRun;

// The date moved by whole months and years first (the day held at 28 while
// doing so, the rest of the day added back as days) and then by days; the
// input date when the result cannot be formed.
QDate ShiftDate(int days, int months, int years, const QDate& date);

// The eleven built-in constants in their order: INDEX, DNES, VCERA,
// DNES_MINUS_7, DNES_MINUS_MESIC, DNES_MINUS_ROK, CAS, NOW, IMAGESDIR, EXEPATH, EXENAME.
QList<QPair<QString, QString>> BuiltInConstants(const QDateTime& now, const QString& programDir,
                                                const QString& programFileName);

// The values the bracket tokens stand for at one moment.
struct BracketValues {
  QString today;        // "dd.mm.yyyy"
  QString time;         // "hh~nn~ss"
  QString user;
  QString computer;
  QString programPath;
};
BracketValues CurrentBracketValues(const QDateTime& now, const QString& programDir);

// Every occurrence of the five tokens, case as written, in the order of the list.
QString ReplaceBracketTokensInLine(const QString& line, const BracketValues& values);
void ReplaceBracketTokens(WorkingCopy& copy, const BracketValues& values);
// Over the run's working copy, with the values of this moment.
void ReplaceBracketTokens(ScriptRun& run);

// Reads a script file as lines: UTF-8, or the ANSI code page when the bytes
// are not valid UTF-8 (files written by the old program); a final line break
// makes no empty line. ScriptError naming the file when it cannot be read.
QStringList ReadScriptFile(const QString& path, const QString& what);

// The path of a file of the run's "WWW-SQL" folder: the first that exists of
// the user's data folder and the program folder (only the latter when the
// run was given a program folder of its own); when none exists, the path in
// the first folder searched, for the error message.
QString ScriptFolderFile(const ScriptRun& run, const QString& name);

// Inserts the default file's lines at the top of the working copy when the
// file exists; returns how many lines it inserted (0 without the file).
int MergeDefaultFile(ScriptRun& run);

// True when the line is an include line: begins with "{$I " (case as written).
bool IsIncludeLine(const QString& line);
// The file name of an include line: between "{$I " and the first "}", trimmed.
QString IncludeFileName(const QString& line);
// Expands the include line at `index`: the line is replaced by a "*" line and
// the file's lines; the bracket tokens are replaced over the whole copy.
// The current line is left on the "*" line, so the next line handled is the
// file's first. ScriptError when the file is missing or unreadable, or when
// includes nest deeper than a file including itself would take.
void ExpandInclude(ScriptRun& run, int index);

}  // namespace hyd
