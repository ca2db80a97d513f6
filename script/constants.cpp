// The constants list: entries, "CONST" items and the replacement of constant tokens.
#include "constants.h"

#include "master.h"
#include "options.h"
#include "optionsitem.h"
#include "tokenscanners.h"
#include "scriptrun.h"

#include <QSet>

#include <set>
#include <vector>

namespace hyd {

using namespace optionitem;

void ConstantsList::Append(const QString& name, const QString& value) {
  const QString upper = name.toUpper();
  entries[upper].append(names.size());
  if (upper.contains(QLatin1Char('>'))) ++namesHoldingBracket;
  longestName = qMax(longestName, static_cast<int>(upper.size()));
  names.append(upper);
  values.append(value);
}

int ConstantsList::FirstEntry(const QString& name) const {
  const auto it = entries.constFind(name);
  return it == entries.constEnd() ? -1 : it->first();
}

QString ConstantsList::ValueOf(const QString& name) const {
  const int i = FirstEntry(name);
  return i >= 0 ? values.at(i) : QString();
}

void DefineConstant(ConstantsList& constants, const QString& name, const QString& value) {
  const QString upperName = name.toUpper();
  const auto it = constants.entries.constFind(upperName);
  if (it != constants.entries.constEnd()) {
    for (const int i : *it) {
      if (value.startsWith(QLatin1Char('+')))
        constants.values[i] += value.mid(1);
      else
        constants.values[i] = value;
    }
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

// The texts between a "<" of `upper` at [from, to) and the next ">": the
// names a token could carry. Only names of at most `longest` characters (the
// longest name of the list) can name an entry, so no span is read further:
// collecting costs the length of the stretch, however the brackets stand.
void CollectTokenNames(const QString& upper, qsizetype from, qsizetype to, int longest, QSet<QString>& names) {
  for (qsizetype open = upper.indexOf(QLatin1Char('<'), from); open >= 0 && open < to;
       open = upper.indexOf(QLatin1Char('<'), open + 1)) {
    const qsizetype close = QStringView(upper).mid(open + 1, longest + 1).indexOf(QLatin1Char('>'));
    if (close >= 0) names.insert(upper.mid(open + 1, close));
  }
}

// Replaces every token of the entry at `i` in `line` (and in its upper-case
// copy, which receives the value as written) in one pass: inserted values are
// not searched again. When the value holds a "<", the names of the tokens
// that may now stand around each inserted value go to `brought`.
void ReplaceEntryTokens(const ConstantsList& constants, int i, QString& line, QString& upper, QSet<QString>* brought) {
  const QString token = QLatin1Char('<') + constants.names.at(i) + QLatin1Char('>');
  qsizetype p = upper.indexOf(token);
  if (p < 0) return;
  const QString& value = constants.values.at(i);
  const bool bringsTokens = brought && value.contains(QLatin1Char('<'));
  std::vector<qsizetype> inserted;  // where each value went in the new line
  QString newLine;
  QString newUpper;
  qsizetype done = 0;
  for (; p >= 0; p = upper.indexOf(token, done)) {
    newLine += QStringView(line).mid(done, p - done);
    newUpper += QStringView(upper).mid(done, p - done);
    if (bringsTokens) inserted.push_back(newLine.size());
    newLine += value;
    newUpper += value;
    done = p + token.size();
  }
  newLine += QStringView(line).mid(done);
  newUpper += QStringView(upper).mid(done);
  line = newLine;
  upper = newUpper;
  for (const qsizetype at : inserted)
    CollectTokenNames(upper, qMax<qsizetype>(0, at - constants.longestName - 1), at + value.size(),
                      constants.longestName, *brought);
}

}  // namespace

void ReplaceConstantTokens(const ConstantsList& constants, QString& line) {
  if (!line.contains(QLatin1Char('<'))) return;
  QString upper = UpperSameLength(line);
  if (constants.namesHoldingBracket > 0) {
    // A name holding ">" is not seen by the token search: every entry is tried, in order.
    for (int i = 0; i < constants.names.size(); ++i)
      if (constants.FirstEntry(constants.names.at(i)) == i) ReplaceEntryTokens(constants, i, line, upper, nullptr);
    return;
  }
  // The entries whose names stand in the line, in the order of the list (a
  // later entry of a name never takes part). A value may bring tokens of
  // further names; those of entries not yet reached are replaced in turn.
  QSet<QString> present;
  CollectTokenNames(upper, 0, upper.size(), constants.longestName, present);
  std::set<int> pending;
  QSet<QString> queued;
  auto enqueue = [&](const QSet<QString>& names, int after) {
    for (const QString& name : names) {
      if (queued.contains(name)) continue;
      const int first = constants.FirstEntry(name);
      if (first > after) {
        pending.insert(first);
        queued.insert(name);
      }
    }
  };
  enqueue(present, -1);
  while (!pending.empty()) {
    const int i = *pending.begin();
    pending.erase(pending.begin());
    QSet<QString> brought;
    ReplaceEntryTokens(constants, i, line, upper, &brought);
    enqueue(brought, i);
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
