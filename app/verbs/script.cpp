// The verb "script": the script window, with a script file opened when one is
// given. Runs until the window closes.
#include "verbs.h"

#include "db/database.h"
#include "foundation/errors.h"
#include "ui/appidentity.h"
#include "ui/scriptwindow.h"

#include <QApplication>
#include <QTextStream>

namespace hyd::app {

namespace {

const char kUsage[] = "script [FILE] [--aliases FILE]";

int RunScriptWindow(const QStringList& arguments) {
  QStringList args = arguments;
  QString aliases;
  // The option is taken out before leftover words are checked, so only unknown dash-words remain
  // to be reported. A bare "--aliases" at the end raises UsageError from TakeOption.
  const bool haveAliases = TakeOption(args, QStringLiteral("--aliases"), aliases);
  for (const QString& arg : args)
    if (arg.startsWith(QLatin1Char('-'))) throw UsageError{VerbTexts::tr("unknown option '%1'").arg(arg)};
  if (args.size() > 1) throw UsageError{VerbTexts::tr("give at most one script file")};

  SetUpDesktopIdentity();
  if (haveAliases) {
    try {
      TSession::Instance().LoadAliases(aliases);
    } catch (const Error& e) {
      // A failed alias load ends the verb with status 2 before any window is built. Only Error is
      // caught here; other exceptions leave the verb.
      QTextStream(stderr) << "hyd_to_ledgra script: " << e.Message() << "\n";
      return 2;
    }
  }
  TScriptWindow window;
  if (!args.isEmpty()) window.OpenScript(args.first());
  window.show();
  // Blocks until the application's event loop ends and returns its exit code as the verb's status.
  return QApplication::exec();
}

// The window predicate answers true for every argument list, so the caller always prepares a
// QApplication for this verb.
const VerbRegistration reg{"script", kUsage, &RunScriptWindow, [](const QStringList&) { return true; }};

}  // namespace

}  // namespace hyd::app
