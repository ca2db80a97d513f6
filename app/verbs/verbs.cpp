#include "verbs.h"

#include "db/database.h"

#include <algorithm>
#include <map>

namespace hyd::app {

namespace {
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
  Registry()[verb] = Verb{verb, QString::fromUtf8(usage), run, needsWindow, needsGui};
}

namespace {
// The verb the command line starts and its arguments, "--aliases FILE" before it skipped.
const Verb* VerbOf(const QStringList& args, QStringList& rest) {
  qsizetype first = 0;
  while (first + 1 < args.size() && args.at(first) == QLatin1String("--aliases")) first += 2;
  if (first >= args.size()) return nullptr;
  const auto verb = Registry().find(args.at(first));
  if (verb == Registry().end()) return nullptr;
  rest = args.mid(first + 1);
  return &verb->second;
}
}  // namespace

bool CommandNeedsWindow(const QStringList& args) {
  if (args.isEmpty()) return true;
  QStringList rest;
  const Verb* verb = VerbOf(args, rest);
  return verb && verb->needsWindow && verb->needsWindow(rest);
}

bool CommandNeedsGui(const QStringList& args) {
  QStringList rest;
  const Verb* verb = VerbOf(args, rest);
  return verb && verb->needsGui && verb->needsGui(rest);
}

GuiRegistration::GuiRegistration(VerbFunction run) { GuiEntry() = run; }

VerbFunction RegisteredGui() { return GuiEntry(); }

std::vector<Verb> RegisteredVerbs() {
  std::vector<Verb> verbs;
  for (const auto& [name, verb] : Registry()) verbs.push_back(verb);
  return verbs;
}

bool TakeOption(QStringList& args, const QString& name, QString& value) {
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == name) {
      if (i + 1 >= args.size()) throw UsageError{QStringLiteral("option %1 needs a value").arg(name)};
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
  const int index = args.indexOf(name);
  if (index < 0) return false;
  args.removeAt(index);
  return true;
}

StatementTrace::StatementTrace(const QString& file) : m_on(!file.isEmpty()) {
  if (m_on) TSession::Instance().SetTraceFile(file);
}

StatementTrace::~StatementTrace() {
  if (m_on) TSession::Instance().SetTraceFile(QString());
}

}  // namespace hyd::app
