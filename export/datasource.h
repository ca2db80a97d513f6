// Where the billing data are, as a person chooses it in the window: a folder
// of Paradox tables or a SQLite file for the alias "HYD" (with the code page
// of the tables' text), and the folder of the scratch database "HYD-TEMP".
// A choice becomes alias descriptions to check (export/datacheck.h) before
// anything is saved, and is saved into the alias file in use (or the per-user
// one) without touching its other aliases and comments. Also the one line
// that names the data in the window's status bar.
#pragma once

#include "db/database.h"

#include <QString>

#include <vector>

namespace hyd {

enum class DataKind { Paradox, Sqlite };

struct DataSourceChoice {
  DataKind kind = DataKind::Paradox;
  QString path;           // the Paradox folder or the SQLite file
  int codePage = 0;       // Paradox: the tables' code page; 0 = each table header's own
  QString scratchFolder;  // where HYD-TEMP.db is kept

  // HYD and HYD-TEMP as this choice describes them.
  std::vector<AliasDescription> Aliases() const;
};

// The choice the session's aliases make now; for aliases that cannot be
// read, a Paradox choice with no path and the default scratch folder.
DataSourceChoice CurrentChoice();

// The scratch location a new choice starts with: the per-user data folder.
QString DefaultScratchFolder();

// The session's aliases with HYD and HYD-TEMP replaced by the choice's (the
// others as they are), to check a choice before it is saved.
std::vector<AliasDescription> AliasesWithChoice(const DataSourceChoice& choice);

// The alias file a choice is saved into: `explicitFile` (--aliases) when
// given, else the one the lookup finds (the variable's, beside the program,
// the per-user one), else the per-user one that is made.
QString AliasFileToWrite(const QString& explicitFile);

// Writes the choice into `aliasFile` (WriteAliasFile) and makes the session
// read its aliases from it. Error naming the file when it cannot be written
// or read back.
void SaveChoice(const DataSourceChoice& choice, const QString& aliasFile);

// "HYD: /srv/hyd/data (Paradox, 1250)", "HYD: /home/u/HYD.db (SQLite)";
// for aliases that cannot be read, what is wrong.
QString DataSourceStatusText();

// HYD can be opened and holds its invoice table; otherwise `problem` tells why
// (the alias file cannot be read, the folder or file is missing, ...). A
// quick look at start-up: headers only.
bool BillingDataReachable(QString& problem);

}  // namespace hyd
