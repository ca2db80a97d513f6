// Shared fixture of the page writer and list page tests: a host that records
// the viewers it is asked to start (and starts none), a run whose site root is
// a fresh sandbox folder, a fixed clock and run start, and the comparison of
// written files with the expected files in tests/fixtures/html.
//
// Setting HYD_WRITE_FIXTURES=1 writes the expected files from the actual ones
// (for a deliberate change of the page templates; review the diff).
#pragma once

#include "db/database.h"
#include "foundation/host.h"
#include "html/levels.h"
#include "html/pagelog.h"
#include "script/options.h"
#include "script/scriptrun.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace hyd::test {

class RecordingHost : public Host {
 public:
  void ShowInformation(const QString& text) override { informations.append(text); }
  void ShowError(const QString& text) override { errors.append(text); }
  Answer Ask(const QString&, bool) override { return Answer::Yes; }
  bool ShowParameterForm(ParameterForm&) override { return false; }
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override { return nullptr; }
  void ProcessEvents() override {}
  bool OpenDocument(const QString& path) override {
    opened.append(path);
    return false;
  }
  bool StartViewer(const QString& program, const QStringList& arguments) override {
    viewers.append(program + QLatin1Char('|') + arguments.join(QLatin1Char('|')));
    return false;
  }

  QStringList informations;
  QStringList errors;
  QStringList opened;   // paths given to OpenDocument
  QStringList viewers;  // "program|arg|arg" given to StartViewer
};

// The fixed moments of the tests: the run's start (the footer) and the log clock.
inline QDateTime RunStart() { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }
inline QDateTime LogMoment() { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30)); }

// The process-wide values of the HTML side back to their start, the log clock fixed.
inline void ResetHtmlSide() {
  ResetSiteStateForTests();
  PageLog() = PageLogState{};
  SetPageClock([] { return LogMoment(); });
}

// A run over a query whose site root is a fresh folder (HTMLPATH set the way a
// script sets it). `Option` dispatches a line of option items as the executor does.
struct PageRun {
  PageRun() : run(query, host) {
    ResetHtmlSide();
    SetStartOptionValues(run, RunStart());
    site = FreshDir(QStringLiteral("site"));
    Option(QStringLiteral("HTMLPATH:") + site + QStringLiteral(";"));
  }
  void Option(const QString& line) {
    QString text = line;
    DispatchOptions(run, text, 0);
    EXPECT_TRUE(text.trimmed().isEmpty()) << "left of the option line: " << text.toStdString();
  }
  QString Path(const QString& relative) const { return site + QLatin1Char('/') + relative; }

  TQuery query;
  RecordingHost host;
  ScriptRun run;
  QString site;
};

inline QString FixturePath(const QString& name) {
  return QStringLiteral(HYD_FIXTURE_DIR) + QStringLiteral("/html/") + name;
}

// Compares the file at `actualPath` byte for byte with the expected file `name`.
inline void ExpectFileMatchesFixture(const QString& actualPath, const QString& name) {
  QFile actualFile(actualPath);
  ASSERT_TRUE(actualFile.open(QIODevice::ReadOnly)) << "not written: " << actualPath.toStdString();
  const QByteArray actual = actualFile.readAll();
  if (qEnvironmentVariableIntValue("HYD_WRITE_FIXTURES") == 1) {
    QDir().mkpath(QFileInfo(FixturePath(name)).absolutePath());
    QFile out(FixturePath(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(actual);
    return;
  }
  QFile expectedFile(FixturePath(name));
  ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << "missing fixture " << name.toStdString();
  const QByteArray expected = expectedFile.readAll();
  if (actual == expected) return;
  // Name the first line that differs.
  const QList<QByteArray> a = actual.split('\n');
  const QList<QByteArray> e = expected.split('\n');
  for (int i = 0; i < qMax(a.size(), e.size()); ++i) {
    const QByteArray al = a.value(i);
    const QByteArray el = e.value(i);
    if (al != el) {
      ADD_FAILURE() << name.toStdString() << ": line " << i + 1 << " differs\n  actual:   " << al.toStdString()
                    << "\n  expected: " << el.toStdString();
      return;
    }
  }
}

}  // namespace hyd::test
