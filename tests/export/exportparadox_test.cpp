// Test plan: the export on billing data kept as Paradox tables.
// - Demo billing data written as Paradox tables (code page 1250, Czech names;
//   scripts/sqlite-to-paradox.py with the team's writer pxwrite.py) export
//   byte for byte the same file and log as the same data in SQLite.
//   The control report agrees with the billing data as read from either.
// - A second export reads no table again, also when a table's time alone
//   changed; one table changed in place (same size, same time) is read again
//   alone, and the export shows the change.
// - A freshly written alias file whose scratch file does not exist: the
//   export works and the file exists afterwards; a misspelt billing path is
//   an error naming the alias and the path, and the export's "no result"
//   error names the first statement error of the run.
#include "exportrun.h"
#include "preparationscript.h"

#include "db/database.h"
#include "db/demodata.h"
#include "db/paradox_import.h"
#include "foundation/errors.h"
#include "foundation/host.h"
#include "foundation/regional.h"
#include "shareddir.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace hyd {
namespace {

class QuietHost : public Host {
 public:
  QStringList errors;
  QStringList information;
  void ShowInformation(const QString& text) override { information << text; }
  void ShowError(const QString& text) override { errors << text; }
  Answer Ask(const QString&, bool) override { return Answer::Yes; }
  bool ShowParameterForm(ParameterForm&) override { return true; }
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override { return nullptr; }
  void ProcessEvents() override {}
  bool OpenDocument(const QString&) override { return false; }
  bool StartViewer(const QString&, const QStringList&) override { return false; }
};

struct Exported {
  QByteArray file;
  QStringList log;
  ControlReport control;
};

// The figures of a control report, for comparing two.
QStringList Figures(const ControlReport& report) {
  QStringList figures;
  for (const ControlRow& row : report.rows)
    figures << QStringLiteral("%1 %2 %3 %4").arg(row.label).arg(row.billing).arg(row.file).arg(row.Unexplained());
  return figures;
}

Exported ExportNewestPeriod(const DemoDataSummary& demo, const QString& out, QuietHost& host) {
  ExportChoice choice;
  choice.field = {QStringLiteral("Období"), regional::DateText(demo.periods.last()), QString()};
  ExportOptions options;
  options.exportPath = out;
  options.addDate = false;
  QStringList script = PreparationScript();
  ExportRun run(host);
  const ExportOutcome outcome = run.Run(script, choice, options);
  return {test::ReadFileBytes(out), outcome.log, outcome.control};
}

TEST(ExportFromParadox, GivesTheSameFileAsTheSameDataInSqlite) {
  const QString shared = test::SharedDir(QStringLiteral("paradox/pxwrite.py"));
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (shared.isEmpty() || python.isEmpty())
    GTEST_SKIP() << "needs python3 and shared/paradox/pxwrite.py beside the source folder (HYD_SHARED_DIR)";

  const QString dir = test::FreshDir(QStringLiteral("paradox-export"));
  TSession& session = TSession::Instance();
  session.ResetAliases();
  DemoDataOptions demoOptions;
  demoOptions.invoices = 400;
  const DemoDataSummary demo = WriteDemoDatabase(dir + QStringLiteral("/HYD.db"), demoOptions);
  session.SetAlias(QStringLiteral("HYD"), dir + QStringLiteral("/HYD.db"));
  session.SetAlias(QStringLiteral("HYD-TEMP"), dir + QStringLiteral("/sqlite-temp/HYD-TEMP.db"));
  QDir().mkpath(dir + QStringLiteral("/sqlite-temp"));
  QuietHost host;
  const Exported fromSqlite = ExportNewestPeriod(demo, dir + QStringLiteral("/sqlite.csv"), host);
  ASSERT_GT(fromSqlite.file.size(), 1000);
  ASSERT_FALSE(fromSqlite.log.isEmpty()) << "the demo data hold deliberate problems";

  QProcess convert;
  convert.start(python, {QStringLiteral(HYD_SOURCE_DIR "/scripts/sqlite-to-paradox.py"), dir + QStringLiteral("/HYD.db"),
                         dir + QStringLiteral("/paradox"), QStringLiteral("--pxwrite"),
                         shared + QStringLiteral("/paradox/pxwrite.py"), QStringLiteral("--code-page"),
                         QStringLiteral("1250")});
  ASSERT_TRUE(convert.waitForFinished(120000));
  ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
  ASSERT_TRUE(test::ReadFileBytes(dir + QStringLiteral("/paradox/ADRESAR.DB")).contains("\x8A\x9D\x61stn\xFD"))
      << "Czech names in windows-1250";

  session.ResetAliases();
  session.SetParadoxAlias(QStringLiteral("HYD"), dir + QStringLiteral("/paradox"));
  session.SetAlias(QStringLiteral("HYD-TEMP"), dir + QStringLiteral("/paradox-temp/HYD-TEMP.db"));
  QDir().mkpath(dir + QStringLiteral("/paradox-temp"));
  const int readBefore = paradox::FolderCache::TablesRead();
  const Exported fromParadox = ExportNewestPeriod(demo, dir + QStringLiteral("/paradox.csv"), host);
  EXPECT_EQ(fromParadox.file, fromSqlite.file);
  EXPECT_EQ(fromParadox.log, fromSqlite.log);
  // The control's billing side reads the Paradox tables through their cache.
  EXPECT_TRUE(fromParadox.control.Agrees()) << ControlReportText(fromParadox.control).join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(fromSqlite.control.Agrees());
  EXPECT_EQ(Figures(fromParadox.control), Figures(fromSqlite.control));
  EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
  const int tablesRead = paradox::FolderCache::TablesRead() - readBefore;
  EXPECT_EQ(tablesRead, 7) << "every billing table once";

  // A second run reads nothing again, nor one after a table's time alone changed.
  EXPECT_EQ(ExportNewestPeriod(demo, dir + QStringLiteral("/again.csv"), host).file, fromSqlite.file);
  EXPECT_EQ(paradox::FolderCache::TablesRead() - readBefore, tablesRead);
  const QString adresarPath = dir + QStringLiteral("/paradox/ADRESAR.DB");
  const QDateTime time = QFileInfo(adresarPath).lastModified();
  auto setTime = [&](const QDateTime& to) {
    QFile adresar(adresarPath);
    ASSERT_TRUE(adresar.open(QIODevice::ReadWrite));
    ASSERT_TRUE(adresar.setFileTime(to, QFileDevice::FileModificationTime));
  };
  setTime(time.addDays(-1));
  EXPECT_EQ(ExportNewestPeriod(demo, dir + QStringLiteral("/third.csv"), host).file, fromSqlite.file);
  EXPECT_EQ(paradox::FolderCache::TablesRead() - readBefore, tablesRead);

  // Customers renamed in place, with the size and the time as before (a file
  // share keeps times to 2 s): the table alone is read again, the export has the new name.
  QByteArray bytes = test::ReadFileBytes(adresarPath);
  const qsizetype size = bytes.size();
  bytes.replace(QByteArray("\x8A\x9D\x61stn\xFD"), QByteArray("\x8A\x9D\x61stN\xFD"));
  ASSERT_EQ(bytes.size(), size);
  test::WriteFileBytes(adresarPath, bytes);
  setTime(time.addDays(-1));
  const Exported renamed = ExportNewestPeriod(demo, dir + QStringLiteral("/fourth.csv"), host);
  EXPECT_EQ(paradox::FolderCache::TablesRead() - readBefore, tablesRead + 1);
  EXPECT_NE(renamed.file, fromSqlite.file) << "the stale cache was exported";
  EXPECT_EQ(renamed.file.size(), fromSqlite.file.size());
  session.ResetAliases();
}

TEST(ExportFreshAliases, TheScratchFileIsMadeAndAMisspeltBillingPathIsNamed) {
  const QString dir = test::FreshDir(QStringLiteral("fresh-aliases"));
  TSession& session = TSession::Instance();
  session.ResetAliases();
  DemoDataOptions demoOptions;
  demoOptions.invoices = 60;
  const DemoDataSummary demo = WriteDemoDatabase(dir + QStringLiteral("/data/HYD.db"), demoOptions);
  test::WriteFileBytes(dir + QStringLiteral("/aliases.ini"), "[HYD]\npath=data/HYD.db\n[HYD-TEMP]\npath=data/HYD-TEMP.db\n");
  session.LoadAliases(dir + QStringLiteral("/aliases.ini"));
  QuietHost host;
  const Exported exported = ExportNewestPeriod(demo, dir + QStringLiteral("/export.csv"), host);
  EXPECT_FALSE(exported.file.isEmpty());
  EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/data/HYD-TEMP.db")).isFile());

  test::WriteFileBytes(dir + QStringLiteral("/aliases.ini"), "[HYD]\npath=data/HDY.db\n[HYD-TEMP]\npath=data/HYD-TEMP.db\n");
  session.LoadAliases(dir + QStringLiteral("/aliases.ini"));
  try {
    ExportNewestPeriod(demo, dir + QStringLiteral("/export2.csv"), host);
    FAIL() << "the export claimed success";
  } catch (const Error& e) {
    const QString expected = QStringLiteral("The database file %1/data/HDY.db of alias HYD does not exist.").arg(dir);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("left no result to export")) && e.Message().contains(expected))
        << e.Message().toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/export2.csv")));
  session.ResetAliases();
}

}  // namespace
}  // namespace hyd
