// Screenshots of the main window's pages after an export on the demo data,
// for a person to look at. Runs only when HYD_SCREENSHOT_DIR names a folder
// (under a real X server: QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24");
// otherwise it is skipped. Each visible page is saved at the design size and
// maximised on the screen: <screen>-<size>-<index>-<page>.png; then the
// lists' menus and Qt's own parts in Czech (text menu, file dialog, box).
#include "ui/appidentity.h"
#include "ui/localisation.h"
#include "ui/mainwindow_pages.h"

#include "mainwindow_testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace hyd {
namespace {

void Settle() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

TEST(MainWindowScreens, EveryPageAfterAnExport) {
  const QString target = qEnvironmentVariable("HYD_SCREENSHOT_DIR");
  if (target.isEmpty()) GTEST_SKIP() << "set HYD_SCREENSHOT_DIR to write the screenshots";
  QDir().mkpath(target);

  SetUpDesktopIdentity();
  InstallTranslations(QLocale(QLocale::Czech, QLocale::CzechRepublic), {QStringLiteral(HYD_TRANSLATIONS_DIR)});
  const QString folder = test::FreshDir(QStringLiteral("screens"));
  DemoDataOptions demo;
  demo.invoices = 2000;
  WriteDemoDatabase(folder + QStringLiteral("/HYD.db"), demo);
  TSession::Instance().ResetAliases();
  TSession::Instance().SetAlias(QStringLiteral("HYD"), folder + QStringLiteral("/HYD.db"));
  test::NewAliasFile(QStringLiteral("HYD-TEMP"), folder);
  test::ClearSettingsStore();

  test::WindowHost host;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen->geometry().size();
  auto window = test::NewWindow(host, test::FreshDir(QStringLiteral("program")), screenSize.width());
  window->show();
  Settle();
  window->TimerInitTimer();
  window->cxButtonEditKamUlozitExport->setText(folder + QStringLiteral("/export.csv"));
  host.answers = {Answer::Yes};
  window->ButtonVyexportotvat->click();
  ASSERT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
  window->ButtonOexportClick();

  const QString screenName = QStringLiteral("%1x%2").arg(screenSize.width()).arg(screenSize.height());
  const QStringList names = {QStringLiteral("export-info"), QStringLiteral("opakovany"), QStringLiteral("nastaveni"),
                             QStringLiteral("export"),      QStringLiteral("sql"),       QStringLiteral("browse"),
                             QStringLiteral("log"),         QStringLiteral("kontrola")};
  for (const bool maximised : {false, true}) {
    // Without a window manager a window cannot be maximised: give it the screen's working area instead.
    if (maximised)
      window->setGeometry(screen->availableGeometry());
    else
      window->resize(TFormExportHYDtoLedgra::DesignClientSize());
    Settle();
    const QString size = maximised ? QStringLiteral("max") : QStringLiteral("design");
    for (int index = 0; index < window->PageControl1->count(); ++index) {
      if (!window->PageControl1->isTabVisible(index)) continue;
      window->PageControl1->setCurrentIndex(index);
      Settle();
      const QString file = QStringLiteral("%1/%2-%3-%4-%5.png").arg(target, screenName, size).arg(index).arg(names.at(index));
      EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    }
  }

  // A filtered hand-over list with its header menu open.
  window->PageControl1->setCurrentIndex(1);
  DataGrid* handOver = window->cxGridDBTableView1;
  handOver->SetFilterText(QStringLiteral("Transport"), handOver->CellText(handOver->VisibleRowCount() - 1, QStringLiteral("Transport")).left(1));
  Settle();
  EXPECT_TRUE(window->grab().save(QStringLiteral("%1/%2-max-1-opakovany-filtered.png").arg(target, screenName)));
  std::unique_ptr<QMenu> menu(handOver->CreateHeaderMenu(1, window.get()));
  menu->popup(handOver->View()->horizontalHeader()->mapToGlobal(QPoint(120, 10)));
  Settle();
  EXPECT_TRUE(menu->grab().save(QStringLiteral("%1/%2-menu-header.png").arg(target, screenName)));
  menu->close();
  std::unique_ptr<QMenu> footer(handOver->CreateFooterMenu(3, window.get()));
  footer->popup(QPoint(100, 100));
  Settle();
  EXPECT_TRUE(footer->grab().save(QStringLiteral("%1/%2-menu-footer.png").arg(target, screenName)));
  footer->close();

  // Qt's own parts in Czech: the export text's context menu, the "Uložit jako"
  // file dialog and an information box titled with the program's name.
  window->PageControl1->setCurrentIndex(3);
  std::unique_ptr<QMenu> textMenu(window->ME->createStandardContextMenu());
  textMenu->popup(window->ME->mapToGlobal(QPoint(60, 40)));
  Settle();
  EXPECT_TRUE(textMenu->grab().save(QStringLiteral("%1/%2-menu-export-text.png").arg(target, screenName)));
  textMenu->close();
  QFileDialog dialog(window.get());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("CSV (*.csv)"), QStringLiteral("* (*)")});
  dialog.setDirectory(folder);
  dialog.selectFile(QStringLiteral("export"));
  dialog.show();
  Settle();
  EXPECT_TRUE(dialog.grab().save(QStringLiteral("%1/%2-dialog-save-as.png").arg(target, screenName)));
  dialog.close();
  QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                  host.informations.isEmpty() ? QString() : host.informations.constLast(), QMessageBox::Ok, window.get());
  box.show();
  Settle();
  EXPECT_TRUE(box.grab().save(QStringLiteral("%1/%2-box-exported.png").arg(target, screenName)));
  box.close();
  window->close();
  TSession::Instance().ResetAliases();
}

}  // namespace
}  // namespace hyd
