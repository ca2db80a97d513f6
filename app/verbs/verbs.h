// Command-line verbs. Each verb lives in its own file in this folder and
// registers itself with a static VerbRegistration; main() dispatches on the first word.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <vector>

namespace hyd::app {

// The console's own texts (English; translated into the person's language).
struct VerbTexts {
  Q_DECLARE_TR_FUNCTIONS(Console)
};

using VerbFunction = int (*)(const QStringList& args);
// Whether the verb, given these arguments, shows windows (and so needs a QApplication).
using WindowPredicate = bool (*)(const QStringList& args);

struct Verb {
  QString name;
  QString usage;  // one line for --help, starting with the verb (English; translated when shown)
  VerbFunction run;
  WindowPredicate needsWindow = nullptr;  // none: the verb runs headless
  // Whether, given these arguments, it lays out text for print (a control
  // report) without showing a window: it then runs on a QGuiApplication on
  // the offscreen platform. None: never.
  WindowPredicate needsGui = nullptr;
};

// All registered verbs, in name order.
std::vector<Verb> RegisteredVerbs();

struct VerbRegistration {
  VerbRegistration(const char* name, const char* usage, VerbFunction run, WindowPredicate needsWindow = nullptr,
                   WindowPredicate needsGui = nullptr);
};

// True when the command line (the program's arguments, without the program)
// starts a window: no verb at all (common options alone included), or a verb
// that shows windows for these arguments.
bool CommandNeedsWindow(const QStringList& args);
// True when the command line starts a verb that needs Qt GUI without a window.
bool CommandNeedsGui(const QStringList& args);

// Takes the common options ("--aliases FILE", "--aliases=FILE") that stand
// before the verb out of args and returns them as "--aliases FILE".
// UsageError for "--aliases" without a file.
QStringList TakeCommonOptions(QStringList& args);

// The main window entry, registered by the window's own file; without it the
// program has no GUI and prints its help.
struct GuiRegistration {
  explicit GuiRegistration(VerbFunction run);
};
VerbFunction RegisteredGui();

// Takes "--name VALUE" (or "--name=VALUE") out of args; returns false when absent.
// A "--name" without a value raises UsageError.
bool TakeOption(QStringList& args, const QString& name, QString& value);
// Takes a switch "--name" out of args.
bool TakeSwitch(QStringList& args, const QString& name);

// "--trace FILE": while it lives, the database layer writes every statement it
// sends to SQLite into FILE, as a script the sqlite3 shell can run (benchmarks
// replay it). Nothing happens for an empty name.
class StatementTrace {
 public:
  explicit StatementTrace(const QString& file);
  ~StatementTrace();
  StatementTrace(const StatementTrace&) = delete;
  StatementTrace& operator=(const StatementTrace&) = delete;

 private:
  bool m_on;
};

// A command-line mistake: main() prints it with the usage hint and exits with 2.
struct UsageError {
  QString message;
};

}  // namespace hyd::app
