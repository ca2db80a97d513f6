// Shared fixture of the option, constants, master and level tests: a host that
// answers nothing and counts the event passes, real SQLite files made in a
// sandbox folder and registered as aliases, and a run over a query on one of them.
#pragma once

#include "db/database.h"
#include "foundation/host.h"
#include "script/options.h"
#include "script/scriptrun.h"
#include "testsupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace hyd::test {

class CountingHost : public Host {
 public:
  void ShowInformation(const QString& text) override { informations.append(text); }
  void ShowError(const QString& text) override { errors.append(text); }
  Answer Ask(const QString&, bool) override { return Answer::No; }
  bool ShowParameterForm(ParameterForm&) override { return false; }
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override { return nullptr; }
  void ProcessEvents() override { ++eventPasses; }
  bool OpenDocument(const QString&) override { return false; }
  bool StartViewer(const QString&, const QStringList&) override { return false; }

  QStringList informations;
  QStringList errors;
  int eventPasses = 0;
};

// Creates a SQLite file in a fresh sandbox folder, runs `sql` on it and
// registers it as `alias`. Returns the file's path.
inline QString MakeDatabase(const QString& alias, const char* sql) {
  const QString file = FreshDir(QStringLiteral("db")) + QStringLiteral("/") + alias + QStringLiteral(".sqlite");
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
  TSession::Instance().SetAlias(alias, file);
  return file;
}

// One run over a query on `alias`, with the option values at their start.
struct RunFixture {
  explicit RunFixture(const QString& alias = QStringLiteral("HYD")) : run(query, host) {
    query.SetDatabaseName(alias);
    SetStartOptionValues(run);
  }
  TQuery query;
  CountingHost host;
  ScriptRun run;
};

}  // namespace hyd::test
