// Test plan: the main window's geometry in the settings store. Missing or
// malformed values read as the caller's defaults; sizes are kept per screen
// width under "Width-"/"Height-" + width while the position is shared; a
// maximised window stores only "State" = "1"; values live under the key
// "Software\VARTEK\HYD_TO_LEDGRa\" section "FormExportHYDtoLedgra" as decimal
// text and are found whatever the case of the key path; the layout
// container's arrangement round-trips under "exportHYDtoLedgra"; a closed
// store ignores writes.
#include "ui/windowsettings.h"

#include "mainwindow_testsupport.h"

#include <gtest/gtest.h>

namespace hyd {
namespace {

const QString kSection = QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\FormExportHYDtoLedgra");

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
    settings.WriteGeometry(1366, {0, 0, 1366, 740}, true);
  }
  EXPECT_EQ(test::StoredValue(kSection, QStringLiteral("State")), QStringLiteral("1"));
  EXPECT_EQ(test::StoredValue(kSection, QStringLiteral("Width-1366")), QStringLiteral("900"));
  EXPECT_EQ(test::StoredValue(kSection, QStringLiteral("Left")), QStringLiteral("5"));
}

TEST_F(WindowSettingsTest, KeyPathMatchesWithoutRegardToCase) {
  {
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
  const QByteArray state("\x00\x01splitter\xFF", 11);
  {
    WindowSettings settings;
    settings.WriteLayout(state);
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

}  // namespace
}  // namespace hyd
