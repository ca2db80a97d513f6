// Test plan: the main window's settings. First start: the design position and
// client size, the path "C:\export.csv" (shown as ~/export.csv) and the date box ticked; nothing is
// stored before the delayed initialisation. After it, every resize stores the
// client size under the screen width and the position; a maximised window at
// closing keeps the last normal size and stores "State" = "1", and the next
// window opens normal-sized at that size; another screen width starts from the
// design size and keeps its own values; whatever is stored, the window opens
// inside the screen with its buttons on it. Leaving the path edit stores the path
// at once, the ellipsis button stores the chosen (or the current) path, the
// check box stores "Ano"/"Ne", and the next window shows them all; a stored
// old-form path left as shown stays stored in its old form. The "…" chooser
// starts in the export file's folder and asks nothing about replacing. The
// splitter arrangement comes back.
#include "ui/mainwindow_pages.h"

#include "mainwindow_testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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
  std::unique_ptr<TFormExportHYDtoLedgra> Open(int screenWidth = 1366, std::function<QString(QFileDialog&)> chooseFile = {}) {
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
    auto window = Open(1366, [&](QFileDialog&) { return chosen; });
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

TEST_F(MainWindowSettings, RestoredOnlyInsideTheScreen) {
  struct Case {
    const char* title;
    int screenWidth;  // of a 16:9 screen; 0: the test platform's own screen
    QStringList stored;  // name=value
    QRect expected;      // the window's position and client size; null: anywhere inside the screen
  };
  const Case cases[] = {
      {"a position from a larger screen", 1024, {"Left=1200", "Top=700"}, {}},
      {"a position from a larger screen, on the platform's screen", 0, {"Left=1200", "Top=700"}, {}},
      {"a size stored for this width that is larger", 1024, {"Left=10", "Top=10", "Width-1024=1400", "Height-1024=900"}, {}},
      {"a position on a monitor that is gone", 1366, {"Left=-3000", "Top=-200", "Width-1366=900", "Height-1366=500"},
       QRect(0, 0, 900, 500)},
      {"a window that fits stays as it was", 1366, {"Left=50", "Top=40", "Width-1366=900", "Height-1366=500"},
       QRect(50, 40, 900, 500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    test::ClearSettingsStore();
    {
      RegistryKey key(kSection);
      for (const QString& entry : c.stored) key.WriteString(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
      key.Flush();
    }
    auto window = Open(c.screenWidth);
    const QRect screen = c.screenWidth ? QRect(0, 0, c.screenWidth, c.screenWidth * 9 / 16)
                                       : QGuiApplication::primaryScreen()->availableGeometry();
    const QRect client(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (!c.expected.isNull()) {
      EXPECT_EQ(QRect(window->pos(), window->size()), c.expected);
    }
    EXPECT_TRUE(screen.contains(client)) << client.x() << "," << client.y() << " " << client.width() << "x" << client.height();
    EXPECT_GE(window->y(), 0) << "the title bar on the screen";
    for (const QPushButton* button : {window->ButtonClose, window->ButtonVyexportotvat}) {
      const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
      EXPECT_TRUE(screen.contains(place)) << button->text().toStdString();
    }
  }
}

TEST_F(MainWindowSettings, TheChooserStartsInTheExportFilesFolderAndAsksNothing) {
  const QString exports = test::FreshDir(QStringLiteral("exports"));
  QStringList folders;
  QList<bool> asksToReplace;
  auto window = Open(1366, [&](QFileDialog& dialog) {
    folders << dialog.directory().absolutePath();
    asksToReplace << !dialog.testOption(QFileDialog::DontConfirmOverwrite);
    return QString();
  });
  Init(*window);
  struct Case {
    QString path;  // in the edit
    QString folder;
  };
  const Case cases[] = {
      {exports + QStringLiteral("/ledgra.csv"), exports},
      {exports + QStringLiteral("/new/deeper/ledgra.csv"), exports},  // the nearest folder that exists
      {QStringLiteral("C:\\export.csv"), QDir::homePath()},
      {QStringLiteral("Q:\\unmapped\\export.csv"), QDir::homePath()},
  };
  for (const Case& c : cases) {
    window->cxButtonEditKamUlozitExport->setText(c.path);
    window->TabSheet3->EllipsisButton->trigger();
  }
  QStringList expected;
  for (const Case& c : cases) expected << c.folder;
  EXPECT_EQ(folders, expected);
  EXPECT_EQ(asksToReplace, QList<bool>(std::size(cases), false)) << "choosing a file writes nothing";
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
