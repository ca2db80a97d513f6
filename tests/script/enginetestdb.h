// Test helpers for the engine: two fresh SQLite databases under the aliases
// "HYD" and "HYD-TEMP", a program folder with its "WWW-SQL" folder for default
// and include files, and small helpers to run a script and read rows back.
// Header-only, for every engine test.
#pragma once

#include "scriptedhost.h"
#include "testsupport.h"

#include "db/database.h"
#include "db/demodata.h"
#include "script/multisql.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace hyd::test {

class EngineDatabases {
 public:
  EngineDatabases() : m_dir(FreshDir(QStringLiteral("engine"))) {
    EnsureDatabaseFile(m_dir + QStringLiteral("/hyd.db"));
    EnsureDatabaseFile(m_dir + QStringLiteral("/hydtemp.db"));
    TSession::Instance().ResetAliases();
    TSession::Instance().SetAlias(QStringLiteral("HYD"), m_dir + QStringLiteral("/hyd.db"));
    TSession::Instance().SetAlias(QStringLiteral("HYD-TEMP"), m_dir + QStringLiteral("/hydtemp.db"));
    QDir().mkpath(ProgramDir() + QStringLiteral("WWW-SQL"));
  }

  const QString& Dir() const { return m_dir; }
  // The program folder of the runs (ends with "/"); its WWW-SQL holds the script files.
  QString ProgramDir() const { return m_dir + QStringLiteral("/program/"); }

  void WriteScriptFile(const QString& name, const QStringList& lines) const {
    WriteFileBytes(ProgramDir() + QStringLiteral("WWW-SQL/") + name, lines.join(QLatin1Char('\n')).toUtf8() + "\n");
  }

  // Runs statements directly, one per entry.
  static void Exec(const QString& alias, const QStringList& statements) {
    for (const QString& statement : statements) {
      TQuery query;
      query.SetDatabaseName(alias);
      query.SQL() = QStringList{statement};
      query.ExecSQL();
    }
  }

  // The rows of a SELECT, each as its display texts joined by "|".
  static QStringList Rows(const QString& alias, const QString& select) {
    TQuery query;
    query.SetDatabaseName(alias);
    query.SQL() = QStringList{select};
    query.Open();
    return RowsOf(query);
  }

  static QStringList RowsOf(TDataSet& set) {
    QStringList rows;
    set.First();
    while (!set.Eof()) {
      QStringList fields;
      for (int i = 0; i < set.FieldCount(); ++i) fields.append(set.Fields(i).AsString());
      rows.append(fields.join(QLatin1Char('|')));
      set.Next();
    }
    return rows;
  }

  RunSettings Settings() const {
    RunSettings settings;
    settings.programDir = ProgramDir();
    return settings;
  }

  // Runs a script on a query of `alias`; the outcome and the statements run are kept.
  bool Run(const QStringList& script, TQuery& query, ScriptedHost& host, const QString& alias = QStringLiteral("HYD")) {
    query.SetDatabaseName(alias);
    RunSettings settings = Settings();
    statements.clear();
    origins.clear();
    settings.statementObserver = [this](const QString& statement, const QString& origin) {
      statements.append(statement);
      origins.append(origin);
    };
    return MultiSQL(query, script, host, settings, &outcome);
  }

  // Runs a script as a dry run: the statements as they would be executed.
  QStringList DryRun(const QStringList& script, ScriptedHost& host) {
    TQuery query;
    query.SetDatabaseName(QStringLiteral("HYD"));
    RunSettings settings = Settings();
    settings.dryRun = true;
    statements.clear();
    origins.clear();
    settings.statementObserver = [this](const QString& statement, const QString& origin) {
      statements.append(statement);
      origins.append(origin);
    };
    MultiSQL(query, script, host, settings, &outcome);
    return statements;
  }

  RunOutcome outcome;
  QStringList statements;  // as handed to the observer
  QStringList origins;

 private:
  QString m_dir;
};

}  // namespace hyd::test
