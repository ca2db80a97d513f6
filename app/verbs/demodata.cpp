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
      throw UsageError{VerbTexts::tr("--invoices needs a whole number from 1 to %1, not '%2'").arg(kMaxInvoices).arg(value)};
  }
  if (TakeOption(args, QStringLiteral("--seed"), value)) {
    bool ok = false;
    options.seed = value.toULongLong(&ok);
    if (!ok) throw UsageError{VerbTexts::tr("--seed needs a whole number of 0 or more, not '%1'").arg(value)};
  }
  QString aliases;
  const bool haveAliases = TakeOption(args, QStringLiteral("--aliases"), aliases);
  options.replaceAnyFile = TakeSwitch(args, QStringLiteral("--force"));
  if (!args.isEmpty()) throw UsageError{VerbTexts::tr("unknown option '%1'").arg(args.first())};

  QTextStream out(stdout);
  QTextStream err(stderr);
  try {
    TSession& session = TSession::Instance();
    if (haveAliases) session.LoadAliases(aliases);
    const QString hydFile = session.AliasFile(QStringLiteral("HYD"));
    const QString tempFile = session.AliasFile(QStringLiteral("HYD-TEMP"));
    const DemoDataSummary summary = WriteDemoDatabase(hydFile, options);
    EnsureDatabaseFile(tempFile);
    out << VerbTexts::tr("Demo billing data written to %1").arg(summary.file) << "\n  "
        << VerbTexts::tr("%1 invoices, %2 document rows, %3 readings, %4 customers")
               .arg(summary.invoices)
               .arg(summary.documentRows)
               .arg(summary.readings)
               .arg(summary.customers)
        << "\n  "
        << VerbTexts::tr("periods %1 to %2 (the newest not handed over yet)")
               .arg(regional::DateText(summary.periods.first()), regional::DateText(summary.periods.last()))
        << "\n  "
        << VerbTexts::tr("deliberate data problems: customer %1 missing from ADRESAR, invoice %2 does not add up to "
                         "KcMD, invoice %3 has readings of two statistic codes")
               .arg(summary.missingCustomer)
               .arg(summary.mismatchedInvoice, summary.twoStatisticsInvoice)
        << "\n" << VerbTexts::tr("Scratch database (HYD-TEMP): %1").arg(tempFile) << "\n";
    return 0;
  } catch (const Error& e) {
    err << "hyd_to_ledgra demo-data: " << e.Message() << "\n";
    return 1;
  }
}

const VerbRegistration registration{
    "demo-data",
    QT_TRANSLATE_NOOP("Console", "demo-data [--invoices N] [--seed S] [--aliases FILE] [--force]   write the demo billing database"),
    &RunDemoData};

}  // namespace

}  // namespace hyd::app
