// Test plan: from nothing to a checked first export without a text editor.
// - First start with an empty home (no XDG variables): no error box; the
//   first-start page names why the data cannot be used and the status bar
//   says where HYD was looked for. The Paradox choice, made in the page with
//   a folder of demo tables: the check passes, the alias file
//   ~/.config/hyd_to_ledgra/aliases.ini is written, the period list fills,
//   "Continue" shows it, the status bar names "HYD: <folder> (Paradox,
//   1250)". At the next start the file is read back: no first-start page,
//   the periods at once, the data section shows the folder.
// - A choice that cannot be used (a folder without ADRESAR) is checked and
//   not saved.
// - The data section: the code page from the headers with the customer
//   names as read; another code page reads them garbled; "Vyzkoušet" shows
//   the check; "Uložit" writes the alias file and keeps its comments.
// - --aliases FILE that does not exist: the window opens on it, the page
//   says so, and the demo data choice writes that very file.
// - One language per person: a missing Paradox folder and a held lock in
//   Czech under a Czech locale and in English under C, in the window.
#include "ui/checkresultview.h"
#include "ui/datasourcesection.h"
#include "ui/firststartpage.h"
#include "ui/localisation.h"

#include "db/scratchlock.h"
#include "foundation/userfolders.h"
#include "mainwindow_testsupport.h"
#include "paradox_demo.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace hyd {
namespace {

std::unique_ptr<TFormExportHYDtoLedgra> Window(test::WindowHost& host, const QString& folder, const QString& dataPath,
                                               const QString& aliasFile = {}) {
  MainWindowOptions options;
  options.programPath = folder + QStringLiteral("/bin/hyd_to_ledgra");
  options.computerName = QStringLiteral("PC7");
  options.screenWidth = 1366;
  options.startTimer = false;
  options.aliasFile = aliasFile;
  options.chooseDataPath = [dataPath](DataKind, const QString&) { return dataPath; };
  auto window = std::make_unique<TFormExportHYDtoLedgra>(host, options);
  window->show();
  window->TimerInitTimer();
  return window;
}

QString Errors(const test::WindowHost& host) { return host.errors.join(QLatin1Char('\n')); }

TEST(FirstStart, TheParadoxChoiceIsCheckedSavedAndReadBackAtTheNextStart) {
  const QString root = test::FreshDir(QStringLiteral("first"));
  const QString home = root + QStringLiteral("/home/novak");
  const QString data = test::WriteDemoParadoxFolder(root + QStringLiteral("/srv/hyd/data"), 150);
  QDir().mkpath(home);
  test::FreshAccount account(home);
  const QString aliasFile = home + QStringLiteral("/.config/hyd_to_ledgra/aliases.ini");
  ASSERT_EQ(TSession::UserAliasFile(), aliasFile);

  {
    test::WindowHost host;
    auto window = Window(host, root, data);
    EXPECT_TRUE(host.errors.isEmpty()) << Errors(host).toStdString();
    ASSERT_TRUE(window->FirstStartShown());
    EXPECT_TRUE(window->FirstStart->Reason->text().contains(home + QStringLiteral("/.local/share/hyd_to_ledgra/HYD.db")))
        << window->FirstStart->Reason->text().toStdString();
    window->ButtonExport->click();  // the lists cannot be shown: the page stays
    EXPECT_TRUE(window->FirstStartShown());
    EXPECT_TRUE(host.errors.isEmpty()) << Errors(host).toStdString();

    window->FirstStart->ChooseParadox->click();
    EXPECT_TRUE(host.errors.isEmpty()) << Errors(host).toStdString();
    EXPECT_EQ(window->FirstStart->Result->Verdict->text(), QStringLiteral("An export can run."));
    EXPECT_GT(window->FirstStart->Result->Table->rowCount(), 8);
    ASSERT_TRUE(QFileInfo::exists(aliasFile));
    EXPECT_TRUE(test::ReadFileBytes(aliasFile).contains(("paradox=" + data).toUtf8())) << test::ReadFileBytes(aliasFile).toStdString();
    EXPECT_EQ(window->LabelInfoEport->text(), QStringLiteral("Doklady dle období : 6"));
    EXPECT_TRUE(window->FirstStart->ButtonContinue->isVisible());
    EXPECT_EQ(window->DataSourceText->text(), QStringLiteral("HYD: %1 (Paradox, 1250)").arg(data));

    window->FirstStart->ButtonContinue->click();
    EXPECT_FALSE(window->FirstStartShown());
    EXPECT_EQ(window->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(window->ButtonVyexportotvat->isEnabled());
    window->close();
  }

  // The next start reads the file back.
  TSession::Instance().ResetAliases();
  test::WindowHost host;
  auto window = Window(host, root, QString());
  EXPECT_TRUE(host.errors.isEmpty()) << Errors(host).toStdString();
  EXPECT_FALSE(window->FirstStartShown());
  EXPECT_EQ(TSession::Instance().AliasFileInUse(), aliasFile);
  EXPECT_EQ(window->LabelInfoEport->text(), QStringLiteral("Doklady dle období : 6"));
  EXPECT_EQ(window->DataSection->PathEdit->text(), data);
  EXPECT_TRUE(window->DataSection->ParadoxKind->isChecked());
  EXPECT_EQ(window->DataSection->ScratchEdit->text(), home + QStringLiteral("/.local/share/hyd_to_ledgra"));
  window->close();
}

TEST(FirstStart, AChoiceThatCannotBeUsedIsNotSaved) {
  const QString root = test::FreshDir(QStringLiteral("first-bad"));
  const QString home = root + QStringLiteral("/home");
  QDir().mkpath(home);
  const QString data =
      test::WriteDemoParadoxFolder(root + QStringLiteral("/data"), 60, 1250, 0, {QStringLiteral("ADRESAR")});
  test::FreshAccount account(home);
  test::WindowHost host;
  auto window = Window(host, root, data);
  window->FirstStart->ChooseParadox->click();
  EXPECT_TRUE(host.errors.isEmpty()) << Errors(host).toStdString();
  EXPECT_TRUE(window->FirstStartShown());
  EXPECT_TRUE(window->FirstStart->Result->Verdict->text().startsWith(QStringLiteral("An export cannot run.")));
  bool named = false;
  for (int row = 0; row < window->FirstStart->Result->Table->rowCount(); ++row)
    named = named || (window->FirstStart->Result->Table->item(row, 1)->text() == QStringLiteral("ADRESAR") &&
                      window->FirstStart->Result->Table->item(row, 2)->text() == QStringLiteral("failed"));
  EXPECT_TRUE(named);
  EXPECT_FALSE(window->FirstStart->ButtonContinue->isVisible());
  EXPECT_FALSE(QFileInfo::exists(TSession::UserAliasFile()));
  window->close();
}

TEST(DataSection, CodePageSampleCheckAndSave) {
  const QString root = test::FreshDir(QStringLiteral("section"));
  const QString data = test::WriteDemoParadoxFolder(root + QStringLiteral("/data"), 80);
  const QString aliasFile = root + QStringLiteral("/aliases.ini");
  QDir().mkpath(root + QStringLiteral("/temp"));
  test::WriteFileBytes(aliasFile, QStringLiteral("; kept\n[HYD]\nparadox=data\n[HYD-TEMP]\npath=temp/HYD-TEMP.db\n[WEB]\npath=web.db\n").toUtf8());
  test::WindowHost host;
  auto window = Window(host, root, data, aliasFile);
  ASSERT_FALSE(window->FirstStartShown()) << window->BillingProblem().toStdString();
  DataSourceSection* section = window->DataSection;
  EXPECT_EQ(section->PathEdit->text(), data);
  EXPECT_EQ(section->CodePageBox->currentData().toInt(), 0);
  EXPECT_EQ(section->CodePageBox->currentText(), QStringLiteral("From the table headers (1250)"));
  ASSERT_GT(section->NameSample->count(), 3);
  QStringList names;
  for (int i = 0; i < section->NameSample->count(); ++i) names << section->NameSample->item(i)->text();
  EXPECT_TRUE(names.join(QString()).contains(QRegularExpression(QStringLiteral("[ěščřžýáíéůú]")))) << names.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(section->SampleVerdict->text().startsWith(QStringLiteral("100 % of "))) << section->SampleVerdict->text().toStdString();

  // Read as 852 the same bytes give other letters, and the section says which code page reads them right.
  section->CodePageBox->setCurrentIndex(section->CodePageBox->findData(852));
  QStringList garbled;
  for (int i = 0; i < section->NameSample->count(); ++i) garbled << section->NameSample->item(i)->text();
  EXPECT_NE(garbled, names);
  EXPECT_TRUE(section->SampleVerdict->text().contains(QStringLiteral("Code page 1250 reads 100 %"))) << section->SampleVerdict->text().toStdString();

  section->ButtonVyzkouset->click();
  EXPECT_TRUE(section->Result->Verdict->text().startsWith(QStringLiteral("An export cannot run."))) << section->Result->Verdict->text().toStdString();
  section->CodePageBox->setCurrentIndex(0);
  section->ButtonVyzkouset->click();
  EXPECT_EQ(section->Result->Verdict->text(), QStringLiteral("An export can run."));

  section->CodePageBox->setCurrentIndex(section->CodePageBox->findData(1250));
  section->ButtonSave->click();
  EXPECT_TRUE(host.errors.isEmpty()) << Errors(host).toStdString();
  const QByteArray saved = test::ReadFileBytes(aliasFile);
  EXPECT_TRUE(saved.startsWith("; kept\n[HYD]\nparadox=data\ncodepage=1250\n[HYD-TEMP]\npath=temp/HYD-TEMP.db\n[WEB]\npath=web.db\n"))
      << saved.toStdString();
  EXPECT_EQ(TSession::Instance().Alias(QStringLiteral("HYD")).codePage, 1250);
  window->close();
}

TEST(FirstStart, AnAliasFileThatDoesNotExistIsMadeByTheDemoChoice) {
  const QString root = test::FreshDir(QStringLiteral("named"));
  const QString home = root + QStringLiteral("/home");
  QDir().mkpath(home);
  test::FreshAccount account(home);
  const QString aliasFile = root + QStringLiteral("/mine/aliases.ini");
  test::WindowHost host;
  auto window = Window(host, root, QString(), aliasFile);
  ASSERT_TRUE(window->FirstStartShown());
  EXPECT_TRUE(window->FirstStart->Reason->text().contains(aliasFile)) << window->FirstStart->Reason->text().toStdString();
  window->FirstStart->MakeDemo->click();
  EXPECT_TRUE(host.errors.isEmpty()) << Errors(host).toStdString();
  EXPECT_TRUE(QFileInfo::exists(aliasFile));
  EXPECT_FALSE(QFileInfo::exists(TSession::UserAliasFile()));
  EXPECT_TRUE(QFileInfo::exists(UserDataDir() + QStringLiteral("/HYD.db")));
  EXPECT_EQ(window->LabelInfoEport->text(), QStringLiteral("Doklady dle období : 6"));
  EXPECT_EQ(window->DataSourceText->text(), QStringLiteral("HYD: %1/HYD.db (SQLite)").arg(UserDataDir()));
  window->close();
}

TEST(WindowLanguage, TheSameErrorInCzechAndInEnglish) {
  const QString root = test::FreshDir(QStringLiteral("window-language"));
  const QString missing = root + QStringLiteral("/gone");
  const QString aliasFile = root + QStringLiteral("/aliases.ini");
  test::WriteFileBytes(aliasFile, QStringLiteral("[HYD]\nparadox=%1\n[HYD-TEMP]\npath=HYD-TEMP.db\n").arg(missing).toUtf8());
  struct Case {
    const char* name;
    QLocale language;
    QString missing;
    QString held;
  };
  const Case cases[] = {
      {"Czech", QLocale(QLocale::Czech, QLocale::CzechRepublic),
       QStringLiteral("Složka tabulek Paradoxu %1 aliasu HYD neexistuje.").arg(missing),
       QStringLiteral("se právě používá: běží jiný export (")},
      {"C", QLocale::c(), QStringLiteral("The Paradox folder %1 of alias HYD does not exist.").arg(missing),
       QStringLiteral("is in use: another export is running (")},
  };
  const QString good = root + QStringLiteral("/good");
  const QString goodAliases = good + QStringLiteral("/aliases.ini");
  test::WriteFileBytes(goodAliases, QStringLiteral("[HYD]\npath=HYD.db\n[HYD-TEMP]\npath=HYD-TEMP.db\n").toUtf8());
  DemoDataOptions demo;
  demo.invoices = 60;
  WriteDemoDatabase(good + QStringLiteral("/HYD.db"), demo);
  EnsureDatabaseFile(good + QStringLiteral("/HYD-TEMP.db"));
  const int waitLimit = ScratchRunScope::WaitLimit();
  ScratchRunScope::SetWaitLimit(200);
  for (const Case& c : cases) {
    const InstalledTranslations installed = InstallTranslations(c.language, {QStringLiteral(HYD_TRANSLATIONS_DIR)});
    EXPECT_EQ(installed.own, c.language.language() == QLocale::Czech) << c.name;
    {
      test::WindowHost host;
      auto window = Window(host, root, QString(), aliasFile);
      ASSERT_TRUE(window->FirstStartShown()) << c.name;
      EXPECT_TRUE(window->FirstStart->Reason->text().contains(c.missing)) << c.name << ": "
                                                                          << window->FirstStart->Reason->text().toStdString();
      window->close();
    }
    // A held scratch database: the export's error box names the other run.
    TSession::Instance().LoadAliases(goodAliases);
    const int fd = ::open(QFile::encodeName(db::ScratchLockFile(good + QStringLiteral("/HYD-TEMP.db"))).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    {
      test::WindowHost host;
      auto window = Window(host, root, QString(), goodAliases);
      host.answers = {Answer::Yes};
      window->ButtonVyexportotvat->click();
      ASSERT_EQ(host.errors.size(), 1) << c.name;
      EXPECT_TRUE(host.errors.constFirst().contains(c.held)) << c.name << ": " << host.errors.constFirst().toStdString();
      window->close();
    }
    ::close(fd);
    TSession::Instance().ResetAliases();
  }
  ScratchRunScope::SetWaitLimit(waitLimit);
  InstallTranslations(QLocale::c());
}

}  // namespace
}  // namespace hyd
