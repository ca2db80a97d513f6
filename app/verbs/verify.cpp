// The verb "verify": checks an existing export file (made here or elsewhere)
// and prints its control totals; with --against-billing also the billing
// data's figures of the invoices it holds, side by side. Every problem is
// printed with its line number. Exit status: 0 when the file is well-formed
// (and agrees with the billing data, every difference explained by the
// file's own unbalanced invoices), 1 otherwise, 2 for a command-line mistake.
#include "verbs.h"

#include "export/controlreport.h"
#include "export/verifyfile.h"
#include "db/database.h"
#include "foundation/errors.h"
#include "foundation/platformpaths.h"
#include "foundation/sha256.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace hyd::app {

namespace {

const char kUsage[] =
    "verify FILE [--against-billing] [--aliases FILE]   check an export file and print its control totals";


int RunVerifyVerb(const QStringList& arguments) {
  QStringList args = arguments;
  const bool againstBilling = TakeSwitch(args, QStringLiteral("--against-billing"));
  QString aliases;
  const bool haveAliases = TakeOption(args, QStringLiteral("--aliases"), aliases);
  if (args.isEmpty()) throw UsageError{QStringLiteral("name the export file to verify")};
  if (args.size() > 1) throw UsageError{QStringLiteral("unknown argument '%1'").arg(args.at(1))};
  if (args.first().startsWith(QLatin1String("--"))) throw UsageError{QStringLiteral("unknown option '%1'").arg(args.first())};

  QTextStream out(stdout);
  QTextStream err(stderr);
  try {
    const QString path = NativePath(args.first());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Error(QCoreApplication::translate("VerifyVerb", "%1 cannot be read: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (haveAliases) TSession::Instance().LoadAliases(aliases);

    const VerifiedFile verified = VerifyExportFile(bytes);
    out << QCoreApplication::translate("VerifyVerb", "File: %1 (%2 lines, %3 bytes)").arg(path).arg(verified.lines).arg(bytes.size()) << "\n"
        << QCoreApplication::translate("VerifyVerb", "SHA-256: %1").arg(Sha256Hex(bytes))
        << "\n";
    if (verified.problems.isEmpty()) {
      out << QCoreApplication::translate("VerifyVerb", "The file is well-formed.") << "\n";
    } else {
      out << QCoreApplication::translate("VerifyVerb", "%1 problems:").arg(verified.problems.size()) << "\n";
      for (const FileProblem& problem : verified.problems)
        out << "  " << (problem.line > 0 ? QCoreApplication::translate("VerifyVerb", "line %1: %2").arg(problem.line).arg(problem.text) : problem.text) << "\n";
    }
    const QStringList notes = UnbalancedNotes(verified);
    if (!notes.isEmpty()) {
      out << QCoreApplication::translate("VerifyVerb", "Invoices whose items do not add up:") << "\n";
      for (const QString& note : notes) out << "  " << note << "\n";
    }
    out << "\n";
    const ControlReport report = VerifiedFileReport(verified, path, bytes, againstBilling);
    for (const QString& line : ControlReportText(report)) out << line << "\n";
    return verified.problems.isEmpty() && report.Agrees() ? 0 : 1;
  } catch (const Error& e) {
    out.flush();
    err << "hyd_to_ledgra verify: " << e.Message() << "\n";
    return 1;
  }
}

const VerbRegistration registration{"verify", kUsage, &RunVerifyVerb};

}  // namespace

}  // namespace hyd::app
