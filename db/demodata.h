// Demo billing data: a "HYD" database with the tables and fields that the
// period lists, the preparation script and the export read (PROSALDO,
// PROSALDOU, ODECTY, GHISTORY, STATISTIKA, STREDISK, ADRESAR), filled with
// realistic Czech content for a water and sewage utility, and with a few data
// problems as real data has them. The same seed gives the same file content.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace hyd {

struct DemoDataOptions {
  int invoices = 2000;  // about this many; every period gets its share
  quint64 seed = 1;
  bool replaceAnyFile = false;  // also replace a file that is not a demo database
};

// What was written, including where the deliberate problems are.
struct DemoDataSummary {
  QString file;
  int invoices = 0;
  int customers = 0;
  int documentRows = 0;  // PROSALDOU
  int readings = 0;      // ODECTY
  QList<QDate> periods;  // oldest first; all but the newest are handed over
  QString missingCustomer;         // Odberatel of invoices without an ADRESAR row
  QString mismatchedInvoice;       // Faktura whose items do not add up to KcMD
  QString twoStatisticsInvoice;    // Faktura with readings of two statistic codes
  QStringList tables;
};

// Writes the demo database to `file`, replacing an earlier demo database. The
// file is built beside the target and renamed over it at the end. A file that
// exists, holds tables and was not written by this function is left alone
// (DatabaseError) unless replaceAnyFile is set, so real billing data is never
// overwritten by mistake.
DemoDataSummary WriteDemoDatabase(const QString& file, const DemoDataOptions& options = {});

// True when `file` is a database written by WriteDemoDatabase.
bool IsDemoDatabase(const QString& file);

// Creates an empty database file (the scratch alias) when none exists.
void EnsureDatabaseFile(const QString& file);

}  // namespace hyd
