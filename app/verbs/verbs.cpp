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

VerbRegistration::VerbRegistration(const char* name, const char* usage, VerbFunction run) {
  const QString verb = QString::fromUtf8(name);
  Registry()[verb] = Verb{verb, QString::fromUtf8(usage), run};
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
