// Screenshots of the way to the first export at 1366×768, in Czech, for a
// person to look at (not compared): the first-start page, the page after the
// Paradox choice with the check's table, and the data section of "Nastavení"
// with the customer names in the code page from the headers and in a wrong
// one, each after "Vyzkoušet". Written only when HYD_SCREENSHOT_DIR names a
// folder: <folder>/onboarding-<n>-<what>.png.
#include "ui/appidentity.h"
#include "ui/checkresultview.h"
#include "ui/datasourcesection.h"
#include "ui/firststartpage.h"
#include "ui/localisation.h"

#include "mainwindow_testsupport.h"
#include "paradox_demo.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace hyd {
namespace {

TEST(OnboardingScreens, FirstStartAndDataSection) {
  const QString target = qEnvironmentVariable("HYD_SCREENSHOT_DIR");
  if (target.isEmpty()) GTEST_SKIP() << "set HYD_SCREENSHOT_DIR to write the screenshots";
  QDir().mkpath(target);
  SetUpDesktopIdentity();
  InstallTranslations(QLocale(QLocale::Czech, QLocale::CzechRepublic), {QStringLiteral(HYD_TRANSLATIONS_DIR)});

  const QString root = test::FreshDir(QStringLiteral("screens"));
  const QString data = test::WriteDemoParadoxFolder(root + QStringLiteral("/srv/hyd/data"), 600);
  const QString aliasFile = root + QStringLiteral("/config/aliases.ini");
  TSession::Instance().ResetAliases();
  test::WindowHost host;
  MainWindowOptions options;
  options.programPath = root + QStringLiteral("/bin/hyd_to_ledgra");
  options.dataDir = root + QStringLiteral("/data");
  options.cacheDir = root + QStringLiteral("/cache");
  options.computerName = QStringLiteral("PC7");
  options.screenWidth = 1366;
  options.startTimer = false;
  options.aliasFile = aliasFile;
  options.chooseDataPath = [data](DataKind, const QString&) { return data; };
  TFormExportHYDtoLedgra window(host, options);
  window.resize(1366, 768);
  window.show();
  window.TimerInitTimer();
  auto shot = [&](int n, const char* what) {
    QCoreApplication::processEvents();
    const QString file = QStringLiteral("%1/onboarding-%2-%3.png").arg(target).arg(n).arg(QLatin1String(what));
    EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
  };
  ASSERT_TRUE(window.FirstStartShown());
  shot(1, "first-start");
  window.FirstStart->ChooseParadox->click();
  shot(2, "first-start-checked");
  window.FirstStart->ButtonContinue->click();
  shot(3, "periods");

  window.ButtonSetup->click();
  window.DataSection->ButtonVyzkouset->click();
  auto* scroll = qobject_cast<QScrollArea*>(window.PageControl1->currentWidget());
  if (scroll) scroll->ensureWidgetVisible(window.DataSection->Result, 0, 0);
  shot(4, "settings-data");
  window.DataSection->CodePageBox->setCurrentIndex(window.DataSection->CodePageBox->findData(852));
  window.DataSection->ButtonVyzkouset->click();
  if (scroll) scroll->ensureWidgetVisible(window.DataSection->Result, 0, 0);
  shot(5, "settings-data-852");
  EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
  window.close();
  TSession::Instance().ResetAliases();
  InstallTranslations(QLocale::c());
}

}  // namespace
}  // namespace hyd
