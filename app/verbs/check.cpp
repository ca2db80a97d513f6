// The verb "check": whether an export can run, and if not, what to do. It
// prints the table of the data checks (export/datacheck.h, the same as the
// window's "Vyzkoušet") for every alias, then the verdict. Exit status: 0 when
// an export can run, 1 otherwise, 2 for a command-line mistake.
#include "verbs.h"

#include "db/database.h"
#include "export/datacheck.h"
#include "foundation/errors.h"

#include <QTextStream>

#include <algorithm>

namespace hyd::app {

namespace {

// Marked for translation but kept untranslated here, because main also prints it in the help and
// in the usage line after a mistake, and translates it there.
const char* const kUsage =
    QT_TRANSLATE_NOOP("Console", "check [--aliases FILE]   check the billing data and the scratch database before an export");

// Only --aliases is accepted. Any argument left over throws UsageError, which main reports with
// this verb's usage line and exit status 2.
int RunCheck(const QStringList& arguments) {
  QStringList args = arguments;
  QString aliases;
  const bool haveAliases = TakeOption(args, QStringLiteral("--aliases"), aliases);
  if (!args.isEmpty()) throw UsageError{VerbTexts::tr("unknown argument '%1'").arg(args.first())};

  QTextStream out(stdout);
  DataCheckResult result;
  // A failure while loading the alias file or running the checks becomes one Failed row with an
  // empty alias and some advice. The table and the verdict are still printed, and the exception
  // does not end the verb.
  try {
    if (haveAliases) TSession::Instance().LoadAliases(aliases);
    result = CheckSessionData();
  } catch (const Error& e) {
    result.items.push_back({QString(), VerbTexts::tr("alias file"), CheckStatus::Failed, e.Message(),
                            VerbTexts::tr("Correct the alias file, or name another one with --aliases.")});
  }

  // The line about the alias file is left out when the only row is that failure row, because its
  // alias is empty.
  if (!result.aliasFile.isEmpty())
    out << VerbTexts::tr("Aliases from: %1").arg(result.aliasFile) << "\n\n";
  else if (!result.items.empty() && !result.items.front().alias.isEmpty())
    out << VerbTexts::tr("No alias file: HYD and HYD-TEMP are the default files in %1").arg(TSession::DefaultAliasFolder())
        << "\n\n";
  const QStringList headings = {VerbTexts::tr("ALIAS"), VerbTexts::tr("CHECKED"), VerbTexts::tr("RESULT"),
                                VerbTexts::tr("DETAIL")};
  // Only the first three columns are padded. DETAIL comes last and runs to the end of the line.
  // For example, with the heading "ALIAS" (5) and an alias "HYD-TEMP" (8), the first column is 8 +
  // 2 = 10 characters wide.
  qsizetype widths[3] = {headings[0].size(), headings[1].size(), headings[2].size()};
  for (const CheckItem& item : result.items) {
    widths[0] = std::max(widths[0], item.alias.size());
    widths[1] = std::max(widths[1], item.subject.size());
    widths[2] = std::max(widths[2], StatusText(item.status).size());
  }
  auto line = [&](const QString& alias, const QString& subject, const QString& status, const QString& detail) {
    out << alias.leftJustified(widths[0] + 2) << subject.leftJustified(widths[1] + 2)
        << status.leftJustified(widths[2] + 2) << detail << "\n";
  };
  line(headings[0], headings[1], headings[2], headings[3]);
  for (const CheckItem& item : result.items) line(item.alias, item.subject, StatusText(item.status), item.detail);
  out << "\n";
  // The verdict decides the exit status: 0 when an export can run, 1 otherwise.
  if (result.ExportCanRun()) {
    out << VerbTexts::tr("An export can run.") << "\n";
    return 0;
  }
  out << VerbTexts::tr("An export cannot run. What to do:") << "\n";
  for (const QString& advice : result.WhatToDo()) out << "  - " << advice << "\n";
  return 1;
}

// The name "check" is what main compares with the first command-line argument.
const VerbRegistration registration{"check", kUsage, &RunCheck};

}  // namespace

}  // namespace hyd::app
