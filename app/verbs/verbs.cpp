/*
 * Keeps the table of verbs that the verb files fill through static VerbRegistration objects, and
 * answers main()'s questions about a command line. CommandNeedsWindow and CommandNeedsGui first
 * strip the leading common options as TakeCommonOptions does. They then look up the verb and ask
 * its predicate with the remaining arguments. TakeOption and TakeSwitch remove what they match
 * from args, so a verb can afterwards treat any leftover dash-word as an unknown option.
 */
#include "verbs.h"

#include "db/database.h"

#include <algorithm>
#include <map>

namespace hyd::app {

namespace {
// A function-local static is built on first call, so a VerbRegistration running in another file's
// static initialiser finds it ready whatever the initialisation order. The ordered map makes
// RegisteredVerbs come out in name order.
std::map<QString, Verb>& Registry() {
  static std::map<QString, Verb> verbs;
  return verbs;
}
VerbFunction& GuiEntry() {
  static VerbFunction entry = nullptr;
  return entry;
}
}  // namespace

VerbRegistration::VerbRegistration(const char* name, const char* usage, VerbFunction run, WindowPredicate needsWindow,
                                   WindowPredicate needsGui) {
  const QString verb = QString::fromUtf8(name);
  // A second registration under the same name replaces the first.
  Registry()[verb] = Verb{verb, QString::fromUtf8(usage), run, needsWindow, needsGui};
}

QStringList TakeCommonOptions(QStringList& args) {
  const QString aliases = QStringLiteral("--aliases");
  QStringList common;
  // Only options at the front are taken; the first other word stops the loop. For example,
  // ["--aliases=a.ini", "--aliases", "b.ini", "run-script", "x"] returns ["--aliases", "a.ini",
  // "--aliases", "b.ini"] and leaves ["run-script", "x"].
  while (!args.isEmpty() && (args.first() == aliases || args.first().startsWith(aliases + QLatin1Char('=')))) {
    const QString option = args.takeFirst();
    if (option != aliases) {
      common << aliases << option.mid(aliases.size() + 1);
    } else if (args.isEmpty()) {
      throw UsageError{VerbTexts::tr("option %1 needs a value").arg(aliases)};
    } else {
      common << aliases << args.takeFirst();
    }
  }
  return common;
}

bool CommandNeedsWindow(const QStringList& args) {
  QStringList rest = args;
  try {
    TakeCommonOptions(rest);
  } catch (const UsageError&) {
    return false;  // told on the console
  }
  // No verb at all means the main window.
  if (rest.isEmpty()) return true;
  const auto verb = Registry().find(rest.first());
  // An unknown verb, or one registered without a window predicate, runs headless.
  if (verb == Registry().end() || !verb->second.needsWindow) return false;
  return verb->second.needsWindow(rest.mid(1));
}

bool CommandNeedsGui(const QStringList& args) {
  QStringList rest = args;
  try {
    TakeCommonOptions(rest);
  } catch (const UsageError&) {
    return false;
  }
  if (rest.isEmpty()) return false;
  const auto verb = Registry().find(rest.first());
  return verb != Registry().end() && verb->second.needsGui && verb->second.needsGui(rest.mid(1));
}

// The last registration wins; until one runs, RegisteredGui returns nullptr.
GuiRegistration::GuiRegistration(VerbFunction run) { GuiEntry() = run; }

VerbFunction RegisteredGui() { return GuiEntry(); }

std::vector<Verb> RegisteredVerbs() {
  std::vector<Verb> verbs;
  for (const auto& [name, verb] : Registry()) verbs.push_back(verb);
  return verbs;
}

// Only the first occurrence, in either form, is taken; repeated options need repeated calls, as
// TakeAnswers makes. For example, "--database" on ["x", "--database=A"] sets value to "A" and
// leaves ["x"]. "--database=" gives an empty value and still returns true.
bool TakeOption(QStringList& args, const QString& name, QString& value) {
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == name) {
      if (i + 1 >= args.size()) throw UsageError{VerbTexts::tr("option %1 needs a value").arg(name)};
      // Whatever word follows is the value, even one starting with "-".
      value = args[i + 1];
      args.remove(i, 2);
      return true;
    }
    if (args[i].startsWith(name + QLatin1Char('='))) {
      value = args[i].mid(name.size() + 1);
      args.removeAt(i);
      return true;
    }
  }
  return false;
}

bool TakeSwitch(QStringList& args, const QString& name) {
  // Only the first occurrence is removed; a repeated switch stays in args.
  const int index = args.indexOf(name);
  if (index < 0) return false;
  args.removeAt(index);
  return true;
}

StatementTrace::StatementTrace(const QString& file) : m_on(!file.isEmpty()) {
  // m_on remembers whether a file was set, so an empty name leaves the session's trace setting
  // untouched on destruction as well.
  if (m_on) TSession::Instance().SetTraceFile(file);
}

StatementTrace::~StatementTrace() {
  if (m_on) TSession::Instance().SetTraceFile(QString());
}

}  // namespace hyd::app
