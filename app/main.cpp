// Entry sequence: works out the environment values and writes the run record
// before anything else, installs the person's language, then either starts
// the main window (no verb; the common options may stand alone) or runs a
// command-line verb.
#include "foundation/environment.h"
#include "ui/localisation.h"
#include "verbs/verbs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using hyd::app::VerbTexts;

void PrintHelp(QTextStream& out) {
  out << "hyd_to_ledgra " << HYD_VERSION << " - "
      << VerbTexts::tr("hands the invoices of the HYD billing database over to the Ledgra accounting system") << "\n\n"
      << VerbTexts::tr("Usage:") << "\n"
      << "  hyd_to_ledgra [--aliases FILE]  " << VerbTexts::tr("start the main window") << "\n";
  for (const auto& verb : hyd::app::RegisteredVerbs())
    out << "  hyd_to_ledgra " << VerbTexts::tr(verb.usage.toUtf8().constData()) << "\n";
  out << "  hyd_to_ledgra --help          " << VerbTexts::tr("show this help") << "\n"
      << "  hyd_to_ledgra --version       " << VerbTexts::tr("print the version") << "\n\n"
      << VerbTexts::tr("Common option (with a verb or without one): --aliases FILE  the aliases.ini to use "
                       "(also HYD_TO_LEDGRA_ALIASES)")
      << "\n";
}

QtMessageHandler g_messageHandler = nullptr;  // the handler before QuietRuntimeFolderNote

void QuietRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (g_messageHandler) g_messageHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // Windows need a QApplication; a verb that lays out a printed report needs
  // Qt GUI, on the offscreen platform unless one is named (it shows nothing,
  // and needs no display); the other verbs run headless on a QCoreApplication.
  QStringList given;
  for (int i = 1; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
  std::vector<char*> guiArgv(argv, argv + argc);
  char platformOption[] = "-platform";
  char offscreen[] = "offscreen";
  int guiArgc = 0;  // lives as long as the application, as Qt asks
  std::unique_ptr<QCoreApplication> app;
  if (hyd::app::CommandNeedsWindow(given)) {
    app = std::make_unique<QApplication>(argc, argv);
  } else if (hyd::app::CommandNeedsGui(given)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      guiArgv.push_back(platformOption);
      guiArgv.push_back(offscreen);
    }
    guiArgc = static_cast<int>(guiArgv.size());
    guiArgv.push_back(nullptr);
    // Qt's note that a headless session has no runtime folder is no output of this program.
    g_messageHandler = qInstallMessageHandler(QuietRuntimeFolderNote);
    app = std::make_unique<QGuiApplication>(guiArgc, guiArgv.data());
    qInstallMessageHandler(g_messageHandler);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QCoreApplication::setApplicationName(QStringLiteral("hyd_to_ledgra"));
  QCoreApplication::setApplicationVersion(QStringLiteral(HYD_VERSION));

  hyd::InitialiseEnvironment(QCoreApplication::applicationFilePath());
  hyd::InstallTranslations(hyd::PersonLanguage());

  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList args = QCoreApplication::arguments().mid(1);

  // The common options may stand before the verb, or alone: then the window
  // opens with them. Every verb reads them among its own options.
  QStringList common;
  try {
    common = hyd::app::TakeCommonOptions(args);
  } catch (const hyd::app::UsageError& e) {
    err << "hyd_to_ledgra: " << e.message << "\n";
    return 2;
  }
  if (args.isEmpty()) {
    if (auto gui = hyd::app::RegisteredGui()) return gui(common);
    PrintHelp(out);
    return 0;
  }
  const QString first = args.takeFirst();
  args += common;
  if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
    PrintHelp(out);
    return 0;
  }
  if (first == QLatin1String("--version")) {
    out << "hyd_to_ledgra " << HYD_VERSION << "\n";
    return 0;
  }

  for (const auto& verb : hyd::app::RegisteredVerbs()) {
    if (verb.name != first) continue;
    try {
      return verb.run(args);
    } catch (const hyd::app::UsageError& e) {
      err << "hyd_to_ledgra " << first << ": " << e.message << "\n"
          << VerbTexts::tr("Usage:") << " hyd_to_ledgra " << VerbTexts::tr(verb.usage.toUtf8().constData()) << "\n";
      return 2;
    }
  }

  if (first.startsWith(QLatin1Char('-')))
    err << "hyd_to_ledgra: " << VerbTexts::tr("unknown option '%1'").arg(first) << "\n";
  else
    err << "hyd_to_ledgra: " << VerbTexts::tr("unknown verb '%1'").arg(first) << "\n";
  err << VerbTexts::tr("Run 'hyd_to_ledgra --help' for the list of verbs.") << "\n";
  return 2;
}
