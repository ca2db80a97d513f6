// The path boundary: backslashes, the C: drive, case-insensitive matching of
// components on a mixed-case tree, unmapped drives, and wildcard masks.
// Without a home folder (HOME unset, empty or "/", as under cron) "C:" and the
// per-user folders are errors and the settings store writes nowhere: nothing
// is put into "/" by guess.
#include "foundation/errors.h"
#include "foundation/platformpaths.h"
#include "foundation/registry.h"
#include "foundation/userfolders.h"
#include "testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace hyd {
namespace {

TEST(NativePath, MixedCaseTree) {
  const QString root = test::FreshDir(QStringLiteral("tree"));
  test::WriteFileBytes(root + QStringLiteral("/WWW-SQL/Data.txt"), "x");
  test::WriteFileBytes(root + QStringLiteral("/logs/Other.TXT"), "y");
  QDir().mkpath(root + QStringLiteral("/Html/Sub"));

  struct Case {
    QString written, expected;
  };
  const Case cases[] = {
      {root + "\\WWW-SQL\\Data.txt", root + "/WWW-SQL/Data.txt"},   // exists as written
      {root + "\\WWW-SQL\\DATA.TXT", root + "/WWW-SQL/Data.txt"},   // upper-cased copy line
      {root + "/HTML/SUB/", root + "/Html/Sub/"},                   // trailing slash kept
      {root + "/html/sub/new/page.html", root + "/Html/Sub/new/page.html"},  // missing tail as written
      {root + "/LOGS/other.txt", root + "/logs/Other.TXT"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NativePath(c.written), c.expected) << c.written.toStdString();
}

TEST(NativePath, DriveLetters) {
  const QString home = QDir::homePath();
  EXPECT_EQ(NativePath(QStringLiteral("C:\\export.csv")), home + "/export.csv");
  EXPECT_EQ(NativePath(QStringLiteral("c:\\VARTEK\\")), home + "/VARTEK/");
  EXPECT_EQ(NativePath(QStringLiteral("C:")), home + "/");
  try {
    NativePath(QStringLiteral("Q:\\data\\file.txt"));
    FAIL() << "an unmapped drive must raise";
  } catch (const PathError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Q:"))) << e.what();
  }
  const QString mapped = test::FreshDir(QStringLiteral("drive-q"));
  {
    RegistryKey drives(QStringLiteral("Software\\VARTEK\\Drives"));
    drives.WriteString(QStringLiteral("Q"), mapped);
    drives.Flush();
  }
  EXPECT_EQ(NativePath(QStringLiteral("q:\\data\\file.txt")), mapped + "/data/file.txt");
}

TEST(NativePath, WithoutAHomeFolderNothingIsGuessed) {
  const QByteArray home = qgetenv("HOME");
  const QByteArray config = qgetenv("XDG_CONFIG_HOME");
  const QByteArray data = qgetenv("XDG_DATA_HOME");
  const char* const withoutHome[] = {"", "/", nullptr};  // nullptr: unset
  for (const char* noHome : withoutHome) {
    SCOPED_TRACE(noHome ? noHome : "unset");
    if (noHome)
      qputenv("HOME", noHome);
    else
      qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(HomeFolder(), QString());
    EXPECT_THROW(NativePath(QStringLiteral("C:\\export.csv")), PathError);
    EXPECT_THROW(UserDataDir(), Error);
    ASSERT_EQ(RegistryFilePath(), QString()) << "the settings would be written into /";
    RegistryKey key(QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa"));
    key.WriteString(QStringLiteral("KamUlozitExport"), QStringLiteral("C:\\x.csv"));
    key.Flush();  // goes nowhere
    EXPECT_EQ(key.ReadString(QStringLiteral("KamUlozitExport"), QStringLiteral("fallback")), QStringLiteral("fallback"));
    // A variable of its own still names a folder.
    qputenv("XDG_DATA_HOME", data);
    EXPECT_EQ(UserDataDir(), QString::fromLocal8Bit(data) + QStringLiteral("/hyd_to_ledgra"));
  }
  qputenv("HOME", home);
  qputenv("XDG_CONFIG_HOME", config);
  qputenv("XDG_DATA_HOME", data);
  EXPECT_EQ(HomeFolder(), QDir::cleanPath(QString::fromLocal8Bit(home)));
}

TEST(MatchesMask, Cases) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  const Case cases[] = {
      {"index.html", "*.HTML", true},   {"INDEX.HTM", "*.HTML", false}, {"a.txt", "*.*", true},
      {"noext", "*.*", true},           {"data1.txt", "DATA?.TXT", true}, {"data12.txt", "DATA?.TXT", false},
      {"a+b(1).txt", "a+b(1).*", true}, {"x.html.bak", "*.html", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.matches) << c.name << " " << c.mask;
}

}  // namespace
}  // namespace hyd
