// Helpers for the main window's and the grid's tests: a scripted host that
// records every box and answers questions from a list, small SQLite databases
// made with the database layer, a clean settings store, and a window set up
// in a sandbox folder (its "program" lives there, with its data folder for the
// localisation file and its cache folder for the private database directory).
#pragma once

#include "ui/mainwindow.h"
#include "db/database.h"
#include "db/demodata.h"
#include "foundation/host.h"
#include "foundation/registry.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QStringList>

#include <functional>
#include <memory>

namespace hyd::test {

class WindowHost : public Host {
 public:
  QStringList informations;
  QStringList errors;
  QStringList questions;
  QList<Answer> answers;  // given in order; No when used up
  int processEventsCalls = 0;
  std::function<void()> onProcessEvents;  // called at every ProcessEvents, before the events

  void ShowInformation(const QString& text) override { informations.append(text); }
  void ShowError(const QString& text) override { errors.append(text); }
  Answer Ask(const QString& text, bool) override {
    questions.append(text);
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
  }
  bool ShowParameterForm(ParameterForm&) override { return true; }
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override { return nullptr; }
  void ProcessEvents() override {
    ++processEventsCalls;
    if (onProcessEvents) onProcessEvents();
    QCoreApplication::processEvents();
  }
  bool OpenDocument(const QString&) override { return false; }
  bool StartViewer(const QString&, const QStringList&) override { return false; }
};

inline void ExecSql(const QString& alias, const QString& sql) {
  TQuery q;
  q.SetDatabaseName(alias);
  q.SetParamCheck(false);
  q.SQL().append(sql);
  q.ExecSQL();
}

// A new database file for `alias` in `folder`.
inline QString NewAliasFile(const QString& alias, const QString& folder) {
  const QString file = folder + QLatin1Char('/') + alias + QStringLiteral(".db");
  EnsureDatabaseFile(file);
  TSession::Instance().SetAlias(alias, file);
  return file;
}

// Forgets every value of the per-user settings store.
inline void ClearSettingsStore() {
  QSettings settings(RegistryFilePath(), QSettings::IniFormat);
  settings.clear();
  settings.sync();
}

inline QString StoredValue(const QString& keyPath, const QString& name) {
  const RegistryKey key(keyPath);
  return key.ReadString(name, QStringLiteral("<missing>"));
}

// A window whose program file lives in `folder`, with its per-user data and
// cache folders in `folder`/data and `folder`/cache, on a 16:9 screen
// `screenWidth` wide (0: the test platform's screen); the timer is not started.
inline std::unique_ptr<TFormExportHYDtoLedgra> NewWindow(Host& host, const QString& folder, int screenWidth = 1366,
                                                         std::function<QString(QFileDialog&)> chooseFile = {}) {
  MainWindowOptions options;
  options.programPath = folder + QStringLiteral("/hyd_to_ledgra");
  options.dataDir = folder + QStringLiteral("/data");
  options.cacheDir = folder + QStringLiteral("/cache");
  options.computerName = QStringLiteral("TESTPC");
  options.screenWidth = screenWidth;
  // A 16:9 screen of that width, whatever the test platform's screen is.
  if (screenWidth > 0) options.availableGeometry = QRect(0, 0, screenWidth, screenWidth * 9 / 16);
  options.startTimer = false;
  options.chooseSaveFileName = std::move(chooseFile);
  return std::make_unique<TFormExportHYDtoLedgra>(host, options);
}

// Sets HOME and clears the XDG variables for one test, with no alias set;
// puts them back after.
class FreshAccount {
 public:
  explicit FreshAccount(const QString& home) {
    for (const char* name : kNames) m_saved.append({name, qgetenv(name)});
    qputenv("HOME", home.toLocal8Bit());
    for (const char* name : kNames)
      if (qstrcmp(name, "HOME") != 0) qunsetenv(name);
    TSession::Instance().ResetAliases();
  }
  ~FreshAccount() {
    for (const auto& [name, value] : m_saved) qputenv(name, value);
    TSession::Instance().ResetAliases();
  }
  FreshAccount(const FreshAccount&) = delete;
  FreshAccount& operator=(const FreshAccount&) = delete;

 private:
  static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
  QList<QPair<const char*, QByteArray>> m_saved;
};

}  // namespace hyd::test
