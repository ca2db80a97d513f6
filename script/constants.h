// The run's constants list: parallel lists of upper-case names and text values.
// "<NAME>" in a line (any case) is replaced by the value of the first entry of
// that name. Entries are made by the built-ins at start-up and by "CONST" and
// "CONST+" items; the list only grows during a run.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace hyd {

struct ScriptRun;

struct ConstantsList {
  // Read freely; entries are made only through Append and DefineConstant,
  // which keep the index below in step.
  QStringList names;  // upper case; a name may occur more than once
  QStringList values;
  QHash<QString, QList<int>> entries;  // name -> the positions of its entries, in order
  int namesHoldingBracket = 0;         // names with ">", which a token search cannot see
  int longestName = 0;

  int Count() const { return names.size(); }
  // The position of the first entry named `name` (upper case), -1 when none.
  int FirstEntry(const QString& name) const;
  // Appends an entry as it stands (the built-ins at start-up).
  void Append(const QString& name, const QString& value);
  // The value of the first entry named `name` (upper case); "" when absent.
  QString ValueOf(const QString& name) const;
};

// Updates every entry named `name` (a value beginning with "+" is appended
// without its "+", any other value replaces), then appends (name, value) as
// written in every case. `name` is stored upper case.
void DefineConstant(ConstantsList& constants, const QString& name, const QString& value);

// Reads a "CONST" or "CONST+" item (`key`) of `line` and updates the run's
// constants list: "NAME=value", "NAME:value" (both define NAME), or "NAME" alone
// (empty value). A value after "=" that begins with "<" has its field tokens
// resolved on the caller's query first. The item is cut out of the line.
void DefineConstant(ScriptRun& run, QString& line, const QString& key);

// Replaces each constant token "<NAME>" (any case) by the value of the first
// entry of that name. Inserted values are not searched again for the same token.
void ReplaceConstantTokens(const ConstantsList& constants, QString& line);

// While `upper` holds `token` at `index` (0-based), that many characters are
// deleted at `index` from `line` and from `upper` alike.
void StripRepeated(QString& line, QString& upper, int index, const QString& token);

}  // namespace hyd
