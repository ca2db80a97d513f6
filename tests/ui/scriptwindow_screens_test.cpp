// Screenshots of the script window for a person to look at: before a run,
// during it (the parameter dialog, the "VT COPY" dialog) and after it (the
// result grid, the messages, an error marked in an included file); and the
// editing and result tools: the find and replace bar, a run stopped in the
// middle of a long statement, the dialog that saves the result. Runs only
// when HYD_SCREENSHOT_DIR names a folder (under a real X server:
// QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24"); otherwise it is
// skipped. Files: <screen>-script-<step>.png.
#include "ui/appidentity.h"
#include "ui/copydialog.h"
#include "ui/localisation.h"
#include "ui/findbar.h"
#include "ui/parameterdialog.h"
#include "ui/scriptwindow.h"

#include "foundation/userfolders.h"
#include "mainwindow_testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace hyd {
namespace {

// Runs twenty rounds of pending events so layout and paint settle before a grab; it is a fixed
// count, not a wait for any condition.
void Settle() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

// A fresh folder with the demo billing database (400 invoices) as HYD and an empty HYD-TEMP.
QString DemoFolder(const QString& stem) {
  // Each stem gets a new folder, and the demo database in it holds 400 invoices, so every
  // screenshot run starts from the same data.
  const QString folder = test::FreshDir(stem);
  DemoDataOptions demo;
  demo.invoices = 400;
  WriteDemoDatabase(folder + QStringLiteral("/HYD.db"), demo);
  // Aliases left by an earlier test are dropped before HYD is pointed at the new file.
  TSession::Instance().ResetAliases();
  TSession::Instance().SetAlias(QStringLiteral("HYD"), folder + QStringLiteral("/HYD.db"));
  test::NewAliasFile(QStringLiteral("HYD-TEMP"), folder);
  return folder;
}

TEST(ScriptWindowScreens, BeforeDuringAndAfterARun) {
  const QString target = qEnvironmentVariable("HYD_SCREENSHOT_DIR");
  // Without the variable the whole test is skipped, so ordinary test runs write no images.
  if (target.isEmpty()) GTEST_SKIP() << "set HYD_SCREENSHOT_DIR to write the screenshots";
  QDir().mkpath(target);
  SetUpDesktopIdentity();
  // Czech translations, so the captured screens show the Czech interface that the question
  // handling below looks for.
  InstallTranslations(QLocale(QLocale::Czech, QLocale::CzechRepublic), {QStringLiteral(HYD_TRANSLATIONS_DIR)});

  const QString folder = DemoFolder(QStringLiteral("scriptscreens"));
  const QString source = folder + QStringLiteral("/podklady");
  // 24 MiB and 3 MiB of filler keep the copy running long enough for the copy dialog's progress
  // bar to pass zero and be photographed.
  test::WriteFileBytes(source + QStringLiteral("/odecty.txt"), QByteArray(24 * 1024 * 1024, 'x'));
  test::WriteFileBytes(source + QStringLiteral("/sazby.txt"), QByteArray(3 * 1024 * 1024, 'y'));
  const QString script = folder + QStringLiteral("/prehled_obci.sql");
  // %1 and %2 become the source and the demo folder, so the copy line reads e.g. "copy
  // <folder>/podklady\*.txt <folder>\kopie\".
  test::WriteFileBytes(script, QStringLiteral(
      "MESSAGE Přehled faktur podle obcí\n"
      "DIALOG [OBDOBI]Období:=\n"
      "DIALOG [OBEC]Obec začíná:=\n"
      "; Podklady pro kontrolu se nejprve zkopírují do pracovní složky.\n"
      "*!Zkopírovat podklady odečtů?\n"
      "copy %1\\*.txt %2\\kopie\\\n"
      "*\n"
      "CONST:FIRMA=Vodárna Hradec\n"
      "SELECT A.Obec, COUNT(*) AS Faktur, SUM(A.KcMD) AS Celkem, '<FIRMA>' AS Firma\n"
      "FROM PROSALDO A\n"
      "WHERE A.Obdobi = '[OBDOBI]' AND A.Obec LIKE '[OBEC]'\n"
      "GROUP BY A.Obec\n"
      "ORDER BY A.Obec\n").arg(source, folder).toUtf8());

  TScriptWindow window;
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // With target "/tmp/s" on a 1366x768 screen this gives "/tmp/s/1366x768-script-", and each step
  // appends its own name.
  const QString prefix = QStringLiteral("%1/%2x%3-script-").arg(target).arg(screen.width()).arg(screen.height());
  window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  window.OpenScript(script);
  window.show();
  Settle();
  EXPECT_TRUE(window.grab().save(prefix + QStringLiteral("1-before.png")));

  // The person: fills the dialog, answers the question, and the dialogs are photographed on the way.
  bool dialogShot = false;
  bool copyShot = false;
  bool busy = false;
  // A zero-interval timer fires whenever the event loop is idle, including inside the nested loops
  // of the modal dialogs that Run opens, so it acts as the person answering them.
  QTimer person;
  person.setInterval(0);
  QObject::connect(&person, &QTimer::timeout, [&] {
    // Settle and the simulated clicks process events and can fire the timer again inside this
    // handler; the flag keeps one dialog from being handled twice.
    if (busy) return;
    busy = true;
    // Photographed once, and only after the progress bar has moved, so the picture shows a copy
    // under way.
    if (TFormVTcopy* copy = TFormVTcopy::Instance(); copy && copy->isVisible() && !copyShot && copy->ProgressBar1->value() > 0) {
      Settle();
      copyShot = copy->grab().save(prefix + QStringLiteral("3-copy-dialog.png"));
      // grabWindow(0) captures the whole screen, which needs a real display server rather than the
      // offscreen platform.
      QGuiApplication::primaryScreen()->grabWindow(0).save(prefix + QStringLiteral("3-copy-screen.png"));
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<ParameterDialog*>(modal)) {
      // The line edits are found by object names equal to the placeholders, OBDOBI and OBEC.
      QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("OBDOBI")), QStringLiteral("01102014"));
      QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("OBEC")), QStringLiteral("1"));
      Settle();
      dialogShot = dialog->grab().save(prefix + QStringLiteral("2-parameter-dialog.png"));
      QGuiApplication::primaryScreen()->grabWindow(0).save(prefix + QStringLiteral("2-parameter-screen.png"));
      // Clicks the first push button findChild returns; the test relies on it confirming the
      // dialog.
      QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      Settle();
      box->grab().save(prefix + QStringLiteral("2-question.png"));
      // Starts from the first button; the loop keeps the last one that reads "&Ano" or has the
      // accept role.
      QAbstractButton* yes = box->buttons().constFirst();
      for (QAbstractButton* button : box->buttons())
        if (button->text() == QStringLiteral("&Ano") || box->buttonRole(button) == QMessageBox::AcceptRole) yes = button;
      QTest::mouseClick(yes, Qt::LeftButton);
    }
    busy = false;
  });
  person.start();
  // Run returns only once the script has ended, its dialogs answered by the timer above.
  window.Run(TScriptWindow::RunMode::Whole);
  Settle();
  EXPECT_TRUE(dialogShot);
  EXPECT_TRUE(copyShot);
  EXPECT_EQ(window.LastOutcome().ending, RunOutcome::Ending::Completed) << window.LastOutcome().message.toStdString();
  EXPECT_TRUE(window.grab().save(prefix + QStringLiteral("4-after-result.png")));
  // The run leaves the result grid in front; the messages pane is brought forward for the next
  // picture.
  window.Panes->setCurrentWidget(window.Messages);
  Settle();
  EXPECT_TRUE(window.grab().save(prefix + QStringLiteral("5-after-messages.png")));

  // An error in an included file.
  QDir().mkpath(UserDataDir() + QStringLiteral("/WWW-SQL"));
  // Include names in {$I ...} are looked up in the WWW-SQL folder under the user data folder, so
  // the script below reaches this file as "obce.sql".
  test::WriteFileBytes(UserDataDir() + QStringLiteral("/WWW-SQL/obce.sql"),
                       "; Obce bez PSČ dostanou PSČ obce\nUPDATE ADRESAR\nSET PSC = '50003'\nWHERE Obecc = 'Hradec'\n");
  window.NewScript();
  window.Editor()->setPlainText(QStringLiteral("; Kontrola obcí\nSELECT COUNT(*) AS Odberatelu FROM ADRESAR\n*\n{$I obce.sql}\n"));
  window.Run(TScriptWindow::RunMode::Whole);
  Settle();
  EXPECT_TRUE(window.grab().save(prefix + QStringLiteral("6-error-in-include.png")));
  // A dry run of the same script shows its statements after substitution, for the next picture.
  window.Run(TScriptWindow::RunMode::DryRun);
  Settle();
  EXPECT_TRUE(window.grab().save(prefix + QStringLiteral("7-dry-run.png")));
  // The timer is stopped before the window closes, and the aliases are reset so no later test sees
  // the demo database.
  person.stop();
  window.close();
  TSession::Instance().ResetAliases();
}

TEST(ScriptWindowScreens, FindBarStoppedRunAndSaveDialog) {
  const QString target = qEnvironmentVariable("HYD_SCREENSHOT_DIR");
  if (target.isEmpty()) GTEST_SKIP() << "set HYD_SCREENSHOT_DIR to write the screenshots";
  QDir().mkpath(target);
  SetUpDesktopIdentity();
  InstallTranslations(QLocale(QLocale::Czech, QLocale::CzechRepublic), {QStringLiteral(HYD_TRANSLATIONS_DIR)});
  // Starts from an empty settings store, so nothing remembered from earlier runs changes the
  // screens.
  test::ClearSettingsStore();

  const QString folder = DemoFolder(QStringLiteral("scriptscreens2"));
  test::ExecSql(QStringLiteral("HYD"), QStringLiteral("CREATE TABLE DVOJICE (F1 CHAR(10), F2 CHAR(10))"));
  test::WriteFileBytes(folder + QStringLiteral("/obce_zari.csv"), "Obec;Faktur;Celkem\r\n12;118;139804\r\n");
  const QString script = folder + QStringLiteral("/obce_kontrola.sql");
  // The INSERT cross-joins three copies of PROSALDO, so its row count grows as the cube of
  // PROSALDO's rows and it runs long enough to be stopped.
  test::WriteFileBytes(script, QStringLiteral(
      "MESSAGE Kontrola obcí\n"
      "DIALOG [OBEC]Obec začíná:=\n"
      "; Faktury obcí; obec se vybírá v dialogu.\n"
      "SELECT A.Obec, COUNT(*) AS Faktur, SUM(A.KcMD) AS Celkem\n"
      "FROM PROSALDO A\n"
      "WHERE A.Obec LIKE '[OBEC]%'\n"
      "GROUP BY A.Obec\n"
      "*\n"
      "; Dvojice faktur pro kontrolu obce: běží dlouho\n"
      "INSERT INTO DVOJICE\n"
      "SELECT A.Faktura, B.Faktura FROM PROSALDO A, PROSALDO B, PROSALDO C\n"
      "*\n"
      "SELECT COUNT(*) AS Dvojic FROM DVOJICE\n").toUtf8());

  TScriptWindow window;
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const QString prefix = QStringLiteral("%1/%2x%3-script-").arg(target).arg(screen.width()).arg(screen.height());
  window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  window.OpenScript(script);
  window.show();
  Settle();

  // The find and replace bar, searching the word "obec" among Czech words.
  window.ReplaceAction->trigger();
  window.Find->FindText->setText(QStringLiteral("obec"));
  window.Find->ReplaceText->setText(QStringLiteral("Obec"));
  window.Find->WholeWords->setChecked(true);
  // From the start, the first FindNext selects the first whole-word "obec" and the second moves
  // the selection on to the next one.
  window.Editor()->moveCursor(QTextCursor::Start);
  window.Find->FindNext();
  window.Find->FindNext();
  Settle();
  EXPECT_TRUE(window.grab().save(prefix + QStringLiteral("8-find-bar.png")));
  // The bar is closed so it does not appear in the later pictures.
  window.Find->Close();

  // The person: fills the dialog, stops the long INSERT after a while, photographs the save dialog.
  bool busy = false;
  bool dialogShot = false;
  QElapsedTimer running;
  QTimer person;
  person.setInterval(0);
  QObject::connect(&person, &QTimer::timeout, [&] {
    if (busy) return;
    busy = true;
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<ParameterDialog*>(modal)) {
      QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("OBEC")), QStringLiteral("1"));
      QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      Settle();
      dialogShot = files->grab().save(prefix + QStringLiteral("10-save-dialog.png"));
      QGuiApplication::primaryScreen()->grabWindow(0).save(prefix + QStringLiteral("10-save-screen.png"));
      // Rejecting the dialog writes no file and lets the save action return.
      files->reject();
    } else if (window.Running() && window.Messages->topLevelItemCount() >= 2) {
      if (!running.isValid()) running.start();
      if (running.elapsed() > 1500) window.StopAction->trigger();
    }
    busy = false;
  });
  person.start();
  window.Run(TScriptWindow::RunMode::Whole);
  Settle();
  EXPECT_TRUE(window.grab().save(prefix + QStringLiteral("9-stopped-run.png")));

  // The first statement alone, its result, and the dialog that saves it.
  window.Editor()->setTextCursor(QTextCursor(window.Editor()->document()->findBlockByNumber(4)));
  window.Run(TScriptWindow::RunMode::Statement);
  Settle();
  EXPECT_TRUE(window.grab().save(prefix + QStringLiteral("11-result.png")));
  // The file dialog opened here is photographed and rejected by the timer before the trigger
  // returns.
  window.SaveResultAction->trigger();
  person.stop();
  EXPECT_TRUE(dialogShot);
  window.close();
  TSession::Instance().ResetAliases();
}

}  // namespace
}  // namespace hyd
