// Test plan: the main window's settings. First start: the design position and
// client size, the path "C:\export.csv" (shown as ~/export.csv) and the date box ticked; nothing is
// stored before the delayed initialisation. After it, every resize stores the
// client size under the screen width and the position; a maximised window at
// closing keeps the last normal size and stores "State" = "1", and the next
// window opens normal-sized at that size; another screen width starts from the
// design size and keeps its own values. Leaving the path edit stores the path
// at once, the ellipsis button stores the chosen (or the current) path, the
// check box stores "Ano"/"Ne", and the next window shows them all; a stored
// old-form path left as shown stays stored in its old form. The
// splitter arrangement comes back.
#include "ui/mainwindow_pages.h"

#include "mainwindow_testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSplitter>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::StoredValue;
using test::WindowHost;

const QString kSection = QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\FormExportHYDtoLedgra");

class MainWindowSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    TSession::Instance().ResetAliases();
    const QString folder = test::FreshDir(QStringLiteral("settings"));
    test::NewAliasFile(QStringLiteral("HYD"), folder);
    test::NewAliasFile(QStringLiteral("HYD-TEMP"), folder);
    test::ExecSql(QStringLiteral("HYD"), QStringLiteral("CREATE TABLE PROSALDO (Faktura CHAR(10), Obdobi DATE, KcMD MONEY, "
                                                        "DatumPosledniMan DATE, Transport CHAR(10))"));
    test::ClearSettingsStore();
    m_program = test::FreshDir(QStringLiteral("program"));
  }
  void TearDown() override {
    test::ClearSettingsStore();
    TSession::Instance().ResetAliases();
  }
  std::unique_ptr<TFormExportHYDtoLedgra> Open(int screenWidth = 1366, std::function<QString()> chooseFile = {}) {
    auto window = test::NewWindow(m_host, m_program, screenWidth, std::move(chooseFile));
    window->show();
    return window;
  }
  static void Init(TFormExportHYDtoLedgra& window) { window.TimerInitTimer(); }

  WindowHost m_host;
  QString m_program;
};

TEST_F(MainWindowSettings, FirstStartUsesTheDesignValues) {
  auto window = Open();
  EXPECT_EQ(window->size(), QSize(860, 458));
  EXPECT_FALSE(window->isMaximized());
  window->resize(700, 400);  // before the delayed initialisation: stored nowhere
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("Width-1366")), QStringLiteral("<missing>"));
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("State")), QStringLiteral("<missing>"));
  Init(*window);
  EXPECT_EQ(window->cxButtonEditKamUlozitExport->text(), QDir::homePath() + QStringLiteral("/export.csv"))
      << "\"C:\\export.csv\" shown as this system writes it";
  EXPECT_TRUE(window->CheckBoxPridatDatum->isChecked());
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("PridatDatum")), QStringLiteral("<missing>")) << "showing is not storing";
}

TEST_F(MainWindowSettings, ResizeStoresSizeAndPositionPerScreenWidth) {
  {
    auto window = Open();
    Init(*window);
    window->resize(930, 520);
    EXPECT_EQ(StoredValue(kSection, QStringLiteral("Width-1366")), QStringLiteral("930"));
    EXPECT_EQ(StoredValue(kSection, QStringLiteral("Height-1366")), QStringLiteral("520"));
    EXPECT_EQ(StoredValue(kSection, QStringLiteral("Left")), QString::number(window->x()));
    EXPECT_EQ(StoredValue(kSection, QStringLiteral("Top")), QString::number(window->y()));
    EXPECT_EQ(StoredValue(kSection, QStringLiteral("State")), QStringLiteral("0"));
    window->close();
  }
  {
    auto window = Open();
    EXPECT_EQ(window->size(), QSize(930, 520));
  }
  {
    auto wide = Open(1920);
    EXPECT_EQ(wide->size(), QSize(860, 458)) << "another screen width starts from the design size";
    Init(*wide);
    wide->resize(1400, 800);
    wide->close();
  }
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("Width-1920")), QStringLiteral("1400"));
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("Width-1366")), QStringLiteral("930"));
  auto again = Open(1920);
  EXPECT_EQ(again->size(), QSize(1400, 800));
}

TEST_F(MainWindowSettings, MaximisedAtClosingKeepsTheNormalSize) {
  {
    auto window = Open();
    Init(*window);
    window->resize(900, 500);
    window->showMaximized();
    window->setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(window->isMaximized());
    window->close();
  }
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("State")), QStringLiteral("1"));
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("Width-1366")), QStringLiteral("900"));
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("Height-1366")), QStringLiteral("500"));
  auto next = Open();
  EXPECT_FALSE(next->isMaximized()) << "the state is not restored";
  EXPECT_EQ(next->size(), QSize(900, 500));
}

TEST_F(MainWindowSettings, PathAndDateSwitchAreStoredAtOnce) {
  QString chosen;
  {
    auto window = Open(1366, [&] { return chosen; });
    Init(*window);
    QLineEdit* edit = window->cxButtonEditKamUlozitExport;
    edit->setText(QStringLiteral("C:\\data\\ledgra.csv"));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &focusOut);
    EXPECT_EQ(StoredValue(kSection, QStringLiteral("KamUlozitExport")), QStringLiteral("C:\\data\\ledgra.csv"))
        << "leaving the edit stores the path without any export";

    struct Case {
      const char* name;
      QString chosen;
      QString typed;
      QString stored;
    };
    const Case cases[] = {
        {"chosen in the dialog", QStringLiteral("/tmp/out/export.csv"), QStringLiteral("C:\\x.csv"), QStringLiteral("/tmp/out/export.csv")},
        {"dialog cancelled", QString(), QStringLiteral("C:\\typed.csv"), QStringLiteral("C:\\typed.csv")},
    };
    for (const Case& c : cases) {
      chosen = c.chosen;
      edit->setText(c.typed);
      window->TabSheet3->EllipsisButton->trigger();
      EXPECT_EQ(edit->text(), c.stored) << c.name;
      EXPECT_EQ(StoredValue(kSection, QStringLiteral("KamUlozitExport")), c.stored) << c.name;
    }

    window->CheckBoxPridatDatum->click();
    EXPECT_EQ(StoredValue(kSection, QStringLiteral("PridatDatum")), QStringLiteral("Ne"));
    window->CheckBoxPridatDatum->click();
    EXPECT_EQ(StoredValue(kSection, QStringLiteral("PridatDatum")), QStringLiteral("Ano"));
    window->CheckBoxPridatDatum->click();
    window->close();
  }
  auto next = Open();
  Init(*next);
  EXPECT_EQ(next->cxButtonEditKamUlozitExport->text(), QDir::homePath() + QStringLiteral("/typed.csv"));
  EXPECT_FALSE(next->CheckBoxPridatDatum->isChecked());
  // Left as shown, the stored old form stays; a new text is stored as written.
  QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(next->cxButtonEditKamUlozitExport, &focusOut);
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("KamUlozitExport")), QStringLiteral("C:\\typed.csv"));
  next->cxButtonEditKamUlozitExport->setText(QStringLiteral("/srv/ledgra/export.csv"));
  QCoreApplication::sendEvent(next->cxButtonEditKamUlozitExport, &focusOut);
  EXPECT_EQ(StoredValue(kSection, QStringLiteral("KamUlozitExport")), QStringLiteral("/srv/ledgra/export.csv"));
}

TEST_F(MainWindowSettings, TheSplitterArrangementComesBack) {
  QList<int> sizes;
  {
    auto window = Open();
    Init(*window);
    window->resize(1000, 500);
    QList<int> wanted = window->LayoutControl1->sizes();
    ASSERT_EQ(wanted.size(), 2);
    wanted[0] -= 80;
    wanted[1] += 80;
    window->LayoutControl1->setSizes(wanted);
    sizes = window->LayoutControl1->sizes();
    window->close();
  }
  auto next = Open();
  EXPECT_EQ(next->size(), QSize(1000, 500));
  EXPECT_EQ(next->LayoutControl1->sizes(), sizes);
}

}  // namespace
}  // namespace hyd
