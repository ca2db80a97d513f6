// The verb "run-script": runs a script file through MultiSQL with a query on a
// database alias, on the console. Information goes to standard output, errors
// to standard error behind the origin of the statement that failed; a result
// the run leaves open is printed as CSV. Exit status: 0 when the run ended
// normally, 1 when a statement error or a declined question ended it, 2 when an
// error left the engine (or the command line was wrong). With --gui the run
// talks to a person through the script window's dialogs instead (parameter
// dialog, questions, boxes, the copy dialog) and ends when the run ends.
#include "consolehost.h"
#include "verbs.h"

#include "db/database.h"
#include "ui/appidentity.h"
#include "ui/scriptrunhost.h"
#include "ui/shell.h"
#include "foundation/errors.h"
#include "script/multisql.h"
#include "script/substitution.h"

#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <memory>

namespace hyd::app {

namespace {

const char kUsage[] =
    "run-script FILE [--aliases FILE] [--database ALIAS] [--answer yes|no]... [--param NAME=VALUE]... "
    "[--dry-run] [--program-dir DIR] [--open-pages] [--trace FILE] [--gui]";

// With --open-pages the finished pages are opened as the window opens them (the
// desktop's default application, or the office program HTMLTO names); without
// it the console host only says which page it would have opened.
class PageOpeningHost : public ConsoleHost {
 public:
  PageOpeningHost(QTextStream& out, QTextStream& err, bool openPages) : ConsoleHost(out, err), m_open(openPages) {}
  bool OpenDocument(const QString& path) override {
    if (!m_open) return ConsoleHost::OpenDocument(path);
    return ShellItemAction(path, {}, kShellDefault, 0, nullptr, QPoint());
  }
  bool StartViewer(const QString& program, const QStringList& arguments) override {
    if (!m_open) return ConsoleHost::StartViewer(program, arguments);
    return QProcess::startDetached(program, arguments);
  }

 private:
  bool m_open;
};

QList<Answer> TakeAnswers(QStringList& args) {
  QList<Answer> answers;
  QString value;
  while (TakeOption(args, QStringLiteral("--answer"), value)) {
    const QString word = value.trimmed().toLower();
    if (word == QLatin1String("yes") || word == QLatin1String("y"))
      answers.append(Answer::Yes);
    else if (word == QLatin1String("no") || word == QLatin1String("n"))
      answers.append(Answer::No);
    else if (word == QLatin1String("cancel"))
      answers.append(Answer::Cancel);
    else
      throw UsageError{VerbTexts::tr("--answer takes yes or no, not '%1'").arg(value)};
  }
  return answers;
}

QMap<QString, QString> TakeParameters(QStringList& args) {
  QMap<QString, QString> parameters;
  QString value;
  while (TakeOption(args, QStringLiteral("--param"), value)) {
    const int equals = value.indexOf(QLatin1Char('='));
    if (equals <= 0) throw UsageError{VerbTexts::tr("--param takes NAME=VALUE, not '%1'").arg(value)};
    parameters.insert(value.left(equals).trimmed().toUpper(), value.mid(equals + 1));
  }
  return parameters;
}

// RFC 4180: a field holding a comma, a double quote or a line break is quoted,
// its double quotes doubled; records end with CR LF.
QString CsvField(const QString& text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void WriteResultCsv(TDataSet& result, QTextStream& out) {
  QStringList fields;
  for (int i = 0; i < result.FieldCount(); ++i) fields.append(CsvField(result.Fields(i).FieldName()));
  out << fields.join(QLatin1Char(',')) << "\r\n";
  result.First();
  while (!result.Eof()) {
    fields.clear();
    for (int i = 0; i < result.FieldCount(); ++i) fields.append(CsvField(result.Fields(i).AsString()));
    out << fields.join(QLatin1Char(',')) << "\r\n";
    result.Next();
  }
  out.flush();
}

// The exit status of a run that ended without an error leaving the engine.
int ExitStatus(const RunOutcome& outcome) {
  switch (outcome.ending) {
    case RunOutcome::Ending::StatementError:
    case RunOutcome::Ending::PromptDeclined:
    case RunOutcome::Ending::DialogNotConfirmed:
      return 1;
    default:
      return 0;
  }
}

int RunScriptVerb(const QStringList& arguments) {
  QStringList args = arguments;
  QString aliases;
  QString database = QStringLiteral("HYD");
  QString programDir;
  const bool haveAliases = TakeOption(args, QStringLiteral("--aliases"), aliases);
  TakeOption(args, QStringLiteral("--database"), database);
  TakeOption(args, QStringLiteral("--program-dir"), programDir);
  QString traceFile;
  TakeOption(args, QStringLiteral("--trace"), traceFile);
  const QList<Answer> answers = TakeAnswers(args);
  const QMap<QString, QString> parameters = TakeParameters(args);
  const bool dryRun = TakeSwitch(args, QStringLiteral("--dry-run"));
  const bool openPages = TakeSwitch(args, QStringLiteral("--open-pages"));
  const bool gui = TakeSwitch(args, QStringLiteral("--gui"));
  if (gui && (!answers.isEmpty() || !parameters.isEmpty()))
    throw UsageError{VerbTexts::tr("with --gui the person answers and fills the dialog; leave out --answer and --param")};
  for (const QString& arg : args)
    if (arg.startsWith(QLatin1Char('-'))) throw UsageError{VerbTexts::tr("unknown option '%1'").arg(arg)};
  if (args.size() != 1) throw UsageError{VerbTexts::tr("give exactly one script file")};
  const QString file = args.first();

  QTextStream out(stdout);
  QTextStream err(stderr);
  // The person at the console, or (--gui) the script window's dialogs: a desktop shortcut to one script.
  std::unique_ptr<Host> host;
  PageOpeningHost* console = nullptr;
  if (gui) {
    SetUpDesktopIdentity();
    auto dialogs = std::make_unique<ScriptRunHost>();
    dialogs->SetOpenPages(openPages);
    host = std::move(dialogs);
  } else {
    auto text = std::make_unique<PageOpeningHost>(out, err, openPages);
    text->SetAnswers(answers);
    text->SetParameters(parameters);
    console = text.get();
    host = std::move(text);
  }

  RunSettings settings;
  settings.scriptName = file;
  settings.dryRun = dryRun;
  if (!programDir.isEmpty()) settings.programDir = QFileInfo(programDir).absoluteFilePath();
  settings.statementObserver = [&](const QString& statement, const QString& origin) {
    if (console) console->SetErrorContext(origin);
    if (!dryRun) return;
    out << "-- " << origin << "\n" << statement << "\n\n";
    out.flush();
  };
  // The errors the rules let pass leave a trace on the console; the run goes on.
  settings.passedError = [&](const QString& error, const QString& origin) {
    out.flush();
    err << VerbTexts::tr("%1: warning: %2").arg(origin, ConsoleHost::ConsoleText(error)) << "\n";
    err.flush();
  };

  RunOutcome outcome;
  QString escaped;
  try {
    if (haveAliases) TSession::Instance().LoadAliases(aliases);
    const StatementTrace trace(traceFile);
    const QStringList script = ReadScriptFile(file, VerbTexts::tr("script file"));
    TQuery query;
    query.SetDatabaseName(database);
    MultiSQL(query, script, *host, settings, &outcome);
    if (query.Active()) WriteResultCsv(query, out);
  } catch (const Error& e) {
    escaped = e.Message();
  } catch (const std::exception& e) {
    escaped = QString::fromLocal8Bit(e.what());
  }
  const QString where = outcome.origin.isEmpty() ? QString() : outcome.origin + QStringLiteral(": ");
  if (!escaped.isEmpty()) {
    out.flush();
    err << where << ConsoleHost::ConsoleText(escaped) << "\n";
    err.flush();
    if (gui) host->ShowError(where + escaped);
    return 2;
  }
  if (!gui && (outcome.ending == RunOutcome::Ending::PromptDeclined || outcome.ending == RunOutcome::Ending::DialogNotConfirmed))
    err << where << VerbTexts::tr("the run was ended by the answer to a question") << "\n";
  if (outcome.failedCopies > 0 && outcome.ending == RunOutcome::Ending::Completed) {
    err << VerbTexts::tr("the run ended, but %n copy(ies) failed", nullptr, outcome.failedCopies) << "\n";
    return 1;
  }
  return ExitStatus(outcome);
}

const VerbRegistration reg{"run-script", kUsage, &RunScriptVerb,
                           [](const QStringList& args) { return args.contains(QStringLiteral("--gui")); }};

}  // namespace

}  // namespace hyd::app
