// Test plan: the main window's geometry in the settings store. Missing or
// malformed values read as the caller's defaults; sizes are kept per screen
// width under "Width-"/"Height-" + width while the position is shared; a
// maximised window stores only "State" = "1"; values live under the key
// "Software\VARTEK\HYD_TO_LEDGRa\" section "FormExportHYDtoLedgra" as decimal
// text and are found whatever the case of the key path; the layout
// container's arrangement round-trips under "exportHYDtoLedgra"; a closed
// store ignores writes. Placement: a window is moved and shrunk into the
// available area of its screen (a table of screens and stored places); the
// script window opens inside the screen and comes back where it was closed,
// with its splitter.
#include "ui/scriptwindow.h"
#include "ui/windowplacement.h"
#include "ui/windowsettings.h"

#include "mainwindow_testsupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include <gtest/gtest.h>

namespace hyd {
namespace {

const QString kSection = QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\FormExportHYDtoLedgra");

// Every test starts and ends with an empty settings store, so values written by one test cannot
// leak into another.
class WindowSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ClearSettingsStore(); }
  void TearDown() override { test::ClearSettingsStore(); }
};

TEST_F(WindowSettingsTest, MissingAndMalformedValuesGiveTheDefaults) {
  const WindowGeometry current{10, 20, 860, 458};
  {
    WindowSettings settings;
    EXPECT_EQ(settings.ReadGeometry(1920, current), current);
  }
  {
    // Each value is judged on its own. "abc" falls back to Left 10, Top 33 is read, and the empty
    // Width-1920 falls back to 860, as does the missing height.
    RegistryKey key(kSection);
    key.WriteString(QStringLiteral("Left"), QStringLiteral("abc"));
    key.WriteString(QStringLiteral("Top"), QStringLiteral("33"));
    key.WriteString(QStringLiteral("Width-1920"), QString());
    key.Flush();
  }
  WindowSettings settings;
  EXPECT_EQ(settings.ReadGeometry(1920, current), (WindowGeometry{10, 33, 860, 458}));
}

TEST_F(WindowSettingsTest, SizesPerScreenWidthPositionShared) {
  {
    WindowSettings settings;
    settings.WriteGeometry(1366, {5, 6, 900, 500}, false);
    // The second write moves the shared Left/Top to 7, 8 but leaves the 1366 size alone. Reading
    // 1366 therefore gives 7, 8, 900, 500.
    settings.WriteGeometry(1920, {7, 8, 1500, 900}, false);
  }
  const WindowGeometry fallback{0, 0, 860, 458};
  WindowSettings settings;
  EXPECT_EQ(settings.ReadGeometry(1366, fallback), (WindowGeometry{7, 8, 900, 500}));
  EXPECT_EQ(settings.ReadGeometry(1920, fallback), (WindowGeometry{7, 8, 1500, 900}));
  EXPECT_EQ(settings.ReadGeometry(1024, fallback), (WindowGeometry{7, 8, 860, 458})) << "a new width starts at design size";

  struct Case {
    const char* name;
    const char* value;
  };
  const Case stored[] = {{"Left", "7"}, {"Top", "8"}, {"Width-1366", "900"}, {"Height-1366", "500"},
                         {"Width-1920", "1500"}, {"Height-1920", "900"}, {"State", "0"}};
  for (const Case& c : stored)
    EXPECT_EQ(test::StoredValue(kSection, QString::fromLatin1(c.name)), QString::fromLatin1(c.value)) << c.name;
}

TEST_F(WindowSettingsTest, MaximisedStoresOnlyTheState) {
  {
    WindowSettings settings;
    settings.WriteGeometry(1366, {5, 6, 900, 500}, false);
    // A maximised write sets only State to "1". The earlier size and position stay as they were,
    // so un-maximising can bring them back.
    settings.WriteGeometry(1366, {0, 0, 1366, 740}, true);
  }
  EXPECT_EQ(test::StoredValue(kSection, QStringLiteral("State")), QStringLiteral("1"));
  EXPECT_EQ(test::StoredValue(kSection, QStringLiteral("Width-1366")), QStringLiteral("900"));
  EXPECT_EQ(test::StoredValue(kSection, QStringLiteral("Left")), QStringLiteral("5"));
}

TEST_F(WindowSettingsTest, KeyPathMatchesWithoutRegardToCase) {
  {
    // Written under a different case and with a leading backslash, yet ReadGeometry still finds
    // Width-800 = 640.
    RegistryKey key(QStringLiteral("\\SOFTWARE\\vartek\\HYD_TO_LEDGRA\\formexporthydtoledgra"));
    key.WriteString(QStringLiteral("Width-800"), QStringLiteral("640"));
    key.Flush();
  }
  WindowSettings settings;
  EXPECT_EQ(settings.ReadGeometry(800, {0, 0, 860, 458}).clientWidth, 640);
  EXPECT_EQ(WindowSettings::KeyPath(), QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\"));
  EXPECT_EQ(WindowSettings::Section(), QStringLiteral("FormExportHYDtoLedgra"));
}

TEST_F(WindowSettingsTest, LayoutRoundTripsAndAClosedStoreIgnoresWrites) {
  // The explicit length keeps the bytes after the embedded zero byte, so the round trip is checked
  // on the full binary value.
  const QByteArray state("\x00\x01splitter\xFF", 11);
  {
    WindowSettings settings;
    settings.WriteLayout(state);
    // After Close every write is dropped. Width-1366 stays missing, and ReadLayout in a new
    // instance returns the first layout, not "other".
    settings.Close();
    EXPECT_FALSE(settings.IsOpen());
    settings.WriteGeometry(1366, {1, 2, 3, 4}, false);  // ignored
    settings.WriteLayout("other");                     // ignored
  }
  WindowSettings settings;
  EXPECT_EQ(settings.ReadLayout(), state);
  EXPECT_NE(test::StoredValue(QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\exportHYDtoLedgra"), QStringLiteral("Arrangement")),
            QStringLiteral("<missing>"));
  EXPECT_EQ(test::StoredValue(kSection, QStringLiteral("Width-1366")), QStringLiteral("<missing>"));
}

TEST(WindowPlacement, AWindowIsMovedAndShrunkIntoTheAvailableArea) {
  struct Case {
    const char* title;
    QRect frame;
    QRect available;
    QSize minimum;
    QRect expected;
  };
  const QRect small(0, 0, 1024, 570);  // 1024x600 with a panel of 30 at the bottom
  const QRect right(1920, 0, 1280, 1024);  // a second monitor right of a 1920 one
  // Worked cases: (1200, 700) with 868x492 on a 1024x570 area is moved to (1024−868, 570−492) =
  // (156, 78). On the second monitor, right = 1920 + 1280 = 3200, so x = 3200 − 600 = 2600, and y
  // = 1024 − 400 = 624. A frame larger than the area is cut to it. A minimum that is too large
  // keeps its size but is pinned at the area's top-left corner. An empty area leaves the frame
  // unchanged.
  const Case cases[] = {
      {"fits and stays", QRect(100, 50, 868, 492), small, {}, QRect(100, 50, 868, 492)},
      {"from a larger screen: moved back", QRect(1200, 700, 868, 492), small, {}, QRect(156, 78, 868, 492)},
      {"larger than the screen: shrunk", QRect(10, 10, 1408, 934), small, {}, QRect(0, 0, 1024, 570)},
      {"above and left of the screen", QRect(-3000, -200, 908, 534), small, {}, QRect(0, 0, 908, 534)},
      {"on the second monitor", QRect(3000, 900, 600, 400), right, {}, QRect(2600, 624, 600, 400)},
      {"a minimum larger than the screen keeps the title bar on it", QRect(500, 300, 1108, 754), small,
       QSize(1108, 754), QRect(0, 0, 1108, 754)},
      {"no screen: left as it is", QRect(5, 5, 10, 10), QRect(), {}, QRect(5, 5, 10, 10)},
  };
  for (const Case& c : cases) EXPECT_EQ(FitWithin(c.frame, c.available, c.minimum), c.expected) << c.title;
}

TEST_F(WindowSettingsTest, TheScriptWindowRemembersItsPlacementWithinTheScreen) {
  TSession::Instance().ResetAliases();
  test::NewAliasFile(QStringLiteral("HYD"), test::FreshDir(QStringLiteral("placement")));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Checks that the client area lies in the available area, and that the frame's top edge, which
  // holds the title bar, is not above the screen.
  auto inside = [&](const TScriptWindow& window) {
    return screen.contains(QRect(window.mapToGlobal(QPoint(0, 0)), window.size())) && window.y() >= screen.top();
  };
  QList<int> sizes;
  {
    TScriptWindow window;
    window.show();
    EXPECT_TRUE(inside(window)) << "the first window fits the screen (" << screen.width() << "x" << screen.height() << ")";
    window.move(30, 20);
    window.resize(600, 400);
    auto* splitter = qobject_cast<QSplitter*>(window.centralWidget());
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({100, 250});
    sizes = splitter->sizes();
    // Closing stores the position, size and splitter sizes that the second window must then
    // restore exactly.
    EXPECT_TRUE(window.close());
  }
  {
    TScriptWindow window;
    window.show();
    EXPECT_EQ(window.pos(), QPoint(30, 20));
    EXPECT_EQ(window.size(), QSize(600, 400));
    EXPECT_EQ(qobject_cast<QSplitter*>(window.centralWidget())->sizes(), sizes);
  }
  {
    RegistryKey key(QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\ScriptWindow"));
    // Stored values that are off to the right, above the screen and several times its size must
    // still give a window that sits inside the screen.
    key.WriteInteger(QStringLiteral("Left"), screen.right() + 500);
    key.WriteInteger(QStringLiteral("Top"), -80);
    key.WriteInteger(QStringLiteral("Width"), screen.width() * 3);
    key.WriteInteger(QStringLiteral("Height"), screen.height() * 2);
    key.Flush();
  }
  TScriptWindow window;
  window.show();
  EXPECT_TRUE(inside(window)) << window.x() << "," << window.y() << " " << window.width() << "x" << window.height();
  TSession::Instance().ResetAliases();
}

}  // namespace
}  // namespace hyd
