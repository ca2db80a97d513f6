// The checks of the billing data that tell whether an export can run: the
// verb `check` prints them, the window's "Vyzkoušet" and its first-start page
// show them, all from this one implementation. For every alias: is it there
// and of which kind; for HYD the tables and fields that the preparation script
// and the export read (missing ones named), their records, the newest period
// and whether the customer names read well in the code page in use (a low
// share names the code page that reads them better); for every scratch
// alias its folder and its lock; for a Paradox alias the state of its cache.
// Nothing is changed: SQLite files are opened read-only, Paradox tables read
// directly, the lock only looked at.
#pragma once

#include "db/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace hyd {

enum class CheckStatus { Ok, Note, Warning, Failed };

// One line of the check's table.
struct CheckItem {
  QString alias;    // "" for a line about the alias file
  QString subject;  // what was looked at: "reachable", a table's name, "code page", ...
  CheckStatus status = CheckStatus::Ok;
  QString detail;   // what was found
  QString advice;   // what to do; "" when nothing
};

// The customer names of ADRESAR as the code page in use reads them, and
// what the check thinks of it (Paradox only).
struct CodePageVerdict {
  bool looked = false;        // false: no Paradox ADRESAR to look at
  int inUse = 0;              // the alias's code page, else the table header's
  int fromHeaders = 0;        // the code page most tables' headers give (0: none)
  double share = 0;           // of the sample, the names that read as Latin letters
  int likely = 0;             // a code page that reads them better, 0 when none does
  double likelyShare = 0;
  QStringList sample;         // names as the code page in use reads them
};

struct DataCheckResult {
  QString aliasFile;  // the alias file; "" when the default databases are used
  std::vector<CheckItem> items;
  CodePageVerdict codePage;
  QString newestPeriod;  // as the short date format writes it; "" when none
  // HYD can be read with every table and field the export needs: a choice
  // made in the window may be kept.
  bool dataUsable = false;
  // Nothing failed: an export can run now.
  bool ExportCanRun() const;
  // The advice of the lines that failed or warn, in order, without repeats.
  QStringList WhatToDo() const;
};

// The tables and the fields of each that the preparation script and the
// export run read from HYD.
struct RequiredTable {
  const char* table;
  std::vector<const char*> fields;
};
const std::vector<RequiredTable>& RequiredBillingTables();

// How many customer names the code-page look reads.
inline constexpr int kNameSampleSize = 200;

// Checks these aliases (the billing alias is "HYD"), read from `aliasFile`
// ("" for the default databases; the advice names the file).
DataCheckResult CheckData(const std::vector<AliasDescription>& aliases, const QString& aliasFile);

// Checks the aliases of the session (loaded or found as usual). An alias file
// that cannot be read is one failed line naming it.
DataCheckResult CheckSessionData();

// "ok", "note", "warning", "failed" in the person's language.
QString StatusText(CheckStatus status);

}  // namespace hyd
