// Test plan: the program installed in a folder it may not write to, started by
// a user whose home is empty (no XDG variables set): the window shows no box,
// writes nothing beside the program, keeps its localisation file in the data
// folder and its private database directory in the cache folder below the
// home, its grid speaks Czech, the path edit shows where the export goes on
// this system, and an export with the first-start settings writes
// ~/export_<date> <time>.csv and names it so.
#include "ui/grid/gridparts.h"
#include "ui/localisation.h"

#include "foundation/userfolders.h"
#include "mainwindow_testsupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace hyd {
namespace {

TEST(MainWindowFreshAccount, ReadOnlyProgramFolderAndEmptyHome) {
  const QString root = test::FreshDir(QStringLiteral("fresh"));
  const QString programDir = root + QStringLiteral("/usr/bin");
  const QString home = root + QStringLiteral("/home/novak");
  ASSERT_TRUE(QDir().mkpath(programDir));
  ASSERT_TRUE(QDir().mkpath(home));
  test::FreshAccount account(home);
  ASSERT_EQ(UserDataDir(), home + QStringLiteral("/.local/share/hyd_to_ledgra"));

  // The billing data where a user without an alias file keeps them.
  DemoDataOptions demo;
  demo.invoices = 200;
  WriteDemoDatabase(UserDataDir() + QStringLiteral("/HYD.db"), demo);
  EnsureDatabaseFile(UserDataDir() + QStringLiteral("/HYD-TEMP.db"));  // as `demo-data` leaves it
  Localisation::Instance().Clear();

  test::WindowHost host;
  MainWindowOptions options;
  options.programPath = programDir + QStringLiteral("/hyd_to_ledgra");
  options.computerName = QStringLiteral("PC7");
  options.screenWidth = 1366;
  options.startTimer = false;
  TFormExportHYDtoLedgra window(host, options);
  window.show();
  window.TimerInitTimer();

  EXPECT_TRUE(host.informations.isEmpty()) << host.informations.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(QDir(programDir).isEmpty()) << "nothing is written beside the program";
  EXPECT_TRUE(QFileInfo::exists(UserDataDir() + QStringLiteral("/hyd_to_ledgra.cz.ini")));
  EXPECT_TRUE(QFileInfo(home + QStringLiteral("/.cache/hyd_to_ledgra/PRIVATE-TEMP-PC7")).isDir());
  EXPECT_TRUE(window.cxGrid1DBTableView1->Navigator()->RecordInfo().startsWith(QStringLiteral("Záznam 1 z ")))
      << window.cxGrid1DBTableView1->Navigator()->RecordInfo().toStdString();
  EXPECT_EQ(window.cxButtonEditKamUlozitExport->text(), home + QStringLiteral("/export.csv"));
  EXPECT_TRUE(window.CheckBoxPridatDatum->isChecked());

  host.answers = {Answer::Yes};
  window.ButtonVyexportotvat->click();
  ASSERT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(host.informations.size(), 1);
  const QString prefix = QStringLiteral("Export by uložen do souboru ") + home + QStringLiteral("/export_");
  EXPECT_TRUE(host.informations.constFirst().startsWith(prefix)) << host.informations.constFirst().toStdString();
  const QStringList written = QDir(home).entryList({QStringLiteral("export_*.csv")}, QDir::Files);
  ASSERT_EQ(written.size(), 1);
  EXPECT_GT(QFileInfo(home + QLatin1Char('/') + written.constFirst()).size(), 0);
  EXPECT_TRUE(QDir(programDir).isEmpty());

  window.close();
  TSession::Instance().ResetAliases();
}

}  // namespace
}  // namespace hyd
