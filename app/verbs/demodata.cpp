// The verb "demo-data": writes the demo billing database to the file of the
// alias "HYD" and makes sure the scratch alias "HYD-TEMP" has a file, so the
// preparation script and the export can run on a machine without real data.
// Without an alias file the two files are HYD.db and HYD-TEMP.db in the
// per-user data folder (TSession::DefaultAliasFolder()).
#include "db/database.h"
#include "db/demodata.h"
#include "foundation/errors.h"
#include "foundation/regional.h"
#include "verbs.h"

#include <QTextStream>

namespace hyd::app {

namespace {

constexpr int kMaxInvoices = 5000000;

int RunDemoData(const QStringList& arguments) {
  QStringList args = arguments;
  DemoDataOptions options;
  QString value;
  if (TakeOption(args, QStringLiteral("--invoices"), value)) {
    bool ok = false;
    options.invoices = value.toInt(&ok);
    if (!ok || options.invoices < 1 || options.invoices > kMaxInvoices)
      throw UsageError{QStringLiteral("--invoices needs a whole number from 1 to %1, not '%2'").arg(kMaxInvoices).arg(value)};
  }
  if (TakeOption(args, QStringLiteral("--seed"), value)) {
    bool ok = false;
    options.seed = value.toULongLong(&ok);
    if (!ok) throw UsageError{QStringLiteral("--seed needs a whole number of 0 or more, not '%1'").arg(value)};
  }
  QString aliases;
  const bool haveAliases = TakeOption(args, QStringLiteral("--aliases"), aliases);
  options.replaceAnyFile = TakeSwitch(args, QStringLiteral("--force"));
  if (!args.isEmpty()) throw UsageError{QStringLiteral("unknown option '%1'").arg(args.first())};

  QTextStream out(stdout);
  QTextStream err(stderr);
  try {
    TSession& session = TSession::Instance();
    if (haveAliases) session.LoadAliases(aliases);
    const QString hydFile = session.AliasFile(QStringLiteral("HYD"));
    const QString tempFile = session.AliasFile(QStringLiteral("HYD-TEMP"));
    const DemoDataSummary summary = WriteDemoDatabase(hydFile, options);
    EnsureDatabaseFile(tempFile);
    out << "Demo billing data written to " << summary.file << "\n"
        << "  " << summary.invoices << " invoices, " << summary.documentRows << " document rows, " << summary.readings
        << " readings, " << summary.customers << " customers\n"
        << "  periods " << regional::DateText(summary.periods.first()) << " to "
        << regional::DateText(summary.periods.last()) << " (the newest not handed over yet)\n"
        << "  deliberate data problems: customer " << summary.missingCustomer << " missing from ADRESAR, invoice "
        << summary.mismatchedInvoice << " does not add up to KcMD, invoice " << summary.twoStatisticsInvoice
        << " has readings of two statistic codes\n"
        << "Scratch database (HYD-TEMP): " << tempFile << "\n";
    return 0;
  } catch (const Error& e) {
    err << "hyd_to_ledgra demo-data: " << e.Message() << "\n";
    return 1;
  }
}

const VerbRegistration registration{
    "demo-data",
    "demo-data [--invoices N] [--seed S] [--aliases FILE] [--force]   write the demo billing database",
    &RunDemoData};

}  // namespace

}  // namespace hyd::app
