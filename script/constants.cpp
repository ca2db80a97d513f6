// The constants list: entries, "CONST" items and the replacement of constant tokens.
#include "constants.h"

#include "master.h"
#include "options.h"
#include "optionsitem.h"
#include "tokenscanners.h"
#include "scriptrun.h"

#include <QSet>

namespace hyd {

using namespace optionitem;

void ConstantsList::Append(const QString& name, const QString& value) {
  names.append(name.toUpper());
  values.append(value);
}

QString ConstantsList::ValueOf(const QString& name) const {
  const int i = names.indexOf(name);
  return i >= 0 ? values.at(i) : QString();
}

void DefineConstant(ConstantsList& constants, const QString& name, const QString& value) {
  const QString upperName = name.toUpper();
  for (int i = 0; i < constants.names.size(); ++i) {
    if (constants.names.at(i) != upperName) continue;
    if (value.startsWith(QLatin1Char('+')))
      constants.values[i] += value.mid(1);
    else
      constants.values[i] = value;
  }
  constants.Append(upperName, value);
}

void DefineConstant(ScriptRun& run, QString& line, const QString& key) {
  QString item;
  TakeTextOption(line, key, item, run.options.GateOpen());
  if (item.isEmpty()) return;

  QString name = item;
  QString value;
  bool split = false;
  const int colon = item.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    name = item.left(colon).trimmed().toUpper();
    value = item.mid(colon + 1, 255);
    split = true;
  }
  const int equals = name.indexOf(QLatin1Char('='));
  if (equals >= 0) {
    // The text before "=" is the name, also when a ":" split came first.
    value = name.mid(equals + 1, 255);
    name = name.left(equals).trimmed().toUpper();
    if (value.startsWith(QLatin1Char('<'))) ResolveQueryFieldTokens(run, value);
    split = true;
  }
  // A name alone defines an empty constant; names are kept upper case.
  if (!split) name = name.trimmed().toUpper();
  DefineConstant(run.constants, name, value);
}

namespace {

// The texts between each "<" of `upper` and the next ">": the names a token
// could carry. Only entries whose name is among them need a search.
void CollectTokenNames(const QString& upper, QSet<QString>& names) {
  for (int open = upper.indexOf(QLatin1Char('<')); open >= 0; open = upper.indexOf(QLatin1Char('<'), open + 1)) {
    const int close = upper.indexOf(QLatin1Char('>'), open + 1);
    if (close < 0) break;
    names.insert(upper.mid(open + 1, close - open - 1));
  }
}

}  // namespace

void ReplaceConstantTokens(const ConstantsList& constants, QString& line) {
  if (!line.contains(QLatin1Char('<'))) return;
  QString upper = UpperSameLength(line);
  QSet<QString> present;
  CollectTokenNames(upper, present);
  // A name holding ">" is not seen by the collection; such a list is searched in full.
  bool searchAll = false;
  for (const QString& name : constants.names) searchAll = searchAll || name.contains(QLatin1Char('>'));
  for (int i = 0; i < constants.names.size(); ++i) {
    const QString& name = constants.names.at(i);
    if (!searchAll && !present.contains(name)) continue;
    // A later entry of the same name never takes part in replacement.
    if (constants.names.indexOf(name) != i) continue;
    const QString token = QLatin1Char('<') + name + QLatin1Char('>');
    const QString& value = constants.values.at(i);
    for (int p = upper.indexOf(token); p >= 0; p = upper.indexOf(token, p + value.size())) {
      line.replace(p, token.size(), value);
      upper.replace(p, token.size(), value);
      // The inserted value may carry tokens of later entries.
      if (value.contains(QLatin1Char('<'))) CollectTokenNames(upper, present);
    }
  }
}

void StripRepeated(QString& line, QString& upper, int index, const QString& token) {
  if (token.isEmpty() || index < 0) return;
  while (QStringView(upper).mid(index, token.size()) == token) {
    line.remove(index, token.size());
    upper.remove(index, token.size());
  }
}

}  // namespace hyd
