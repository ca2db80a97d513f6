// Test plan: the grid's Czech text table. The embedded "DevExpressCZ" resource
// is one "[1029]" section of key="text" lines in windows-1250 with CR LF and
// covers exactly the grid's keys. CreateLocaleResource writes it into the
// user's data folder once, byte for byte, and installs it (the grid's texts turn Czech);
// an existing, edited file is reused and never overwritten; a file that cannot
// be written or read, or lacks the section, gives false and leaves the texts
// as they were. The section parser reads quotes, LF-only files and comments.
#include "ui/grid/gridtexts.h"
#include "ui/localisation.h"

#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace hyd {
namespace {

// Localisation is a single shared instance. Clearing it before and after each test stops one
// test's installed texts from reaching the next, so each test starts from the built-in texts.
class LocalisationTest : public ::testing::Test {
 protected:
  void SetUp() override { Localisation::Instance().Clear(); }
  void TearDown() override { Localisation::Instance().Clear(); }
};

TEST_F(LocalisationTest, ResourceIsOneCzechSectionInWindows1250WithCrLf) {
  const QByteArray bytes = LocaleResourceBytes();
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_TRUE(bytes.startsWith("[1029]\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  // Counting every LF against every CR LF pair proves that no line ends with a bare LF.
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends with CR LF";
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  // Czech letters are single bytes of windows-1250 ("ř" is 0xF8), not UTF-8 pairs.
  EXPECT_TRUE(bytes.contains("P\xF8" "edchoz\xED"));
  EXPECT_FALSE(bytes.contains("\xC5\x99"));

  QStringDecoder decoder("windows-1250");
  // The bytes are decoded with the codec they are stored in, then split on CR LF. Empty parts are
  // skipped, so the final line break adds no empty line.
  const QStringList lines = QString(decoder.decode(bytes)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(lines.count(QStringLiteral("[1029]")), 1);
  // Every line after the section header must have the form key="text", ending on the closing
  // quote.
  for (const QString& line : lines.mid(1))
    EXPECT_TRUE(line.contains(QStringLiteral("=\"")) && line.endsWith(QLatin1Char('"'))) << line.toStdString();
}

// The check runs both ways. Each grid key needs a non-empty translation with as many %
// placeholders as its built-in text, so later arg() calls fill both alike. The resource may hold
// no key the grid lacks.
TEST_F(LocalisationTest, ResourceTranslatesExactlyTheGridsKeys) {
  bool found = false;
  const QHash<QString, QString> texts = ParseLocaleSection(LocaleResourceBytes(), kCzechLocale, &found);
  ASSERT_TRUE(found);
  QSet<QString> keys;
  for (const GridTextEntry& entry : GridTextEntries()) {
    const QString key = QString::fromLatin1(entry.key);
    keys.insert(key);
    EXPECT_TRUE(texts.contains(key)) << entry.key;
    EXPECT_FALSE(texts.value(key).isEmpty()) << entry.key;
    EXPECT_EQ(texts.value(key).count(QStringLiteral("%")), QString::fromUtf8(entry.builtIn).count(QStringLiteral("%")))
        << entry.key << ": the placeholders must match";
  }
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) EXPECT_TRUE(keys.contains(it.key())) << it.key().toStdString();
}

// LocaleFileName takes the program's file name from its path, keeping case and any ".exe", and
// adds ".cz.ini" in the data folder. A trailing slash on the folder gives no doubled slash.
TEST_F(LocalisationTest, WrittenOnceIntoTheDataFolderAndInstalled) {
  const QString data = test::FreshDir(QStringLiteral("loc")) + QStringLiteral("/data/hyd_to_ledgra");
  const QString file = data + QStringLiteral("/HYD_TO_LEDGRA.exe.cz.ini");
  EXPECT_EQ(LocaleFileName(data, QStringLiteral("/opt/x/HYD_TO_LEDGRA.exe")), file);
  EXPECT_EQ(LocaleFileName(data + QStringLiteral("/"), QStringLiteral("/usr/bin/hyd_to_ledgra")),
            data + QStringLiteral("/hyd_to_ledgra.cz.ini"));
  EXPECT_EQ(GridText("GridSortAscending"), QStringLiteral("Sort Ascending")) << "built-in text before";

  // Neither the data folder nor its parents exist yet under the fresh directory.
  ASSERT_TRUE(CreateLocaleResource(file)) << "the data folder is made when missing";
  EXPECT_EQ(test::ReadFileBytes(file), LocaleResourceBytes());
  EXPECT_TRUE(Localisation::Instance().Active());
  EXPECT_EQ(GridText("GridSortAscending"), QStringLiteral("Seřadit vzestupně"));
  // The Czech record text keeps both placeholders, filled here with 3 and 45.
  EXPECT_EQ(GridText("GridNavigatorRecordInfo").arg(3).arg(45), QStringLiteral("Záznam 3 z 45"));
}

// The file holds a comment line and a single key. CreateLocaleResource must install it as it is,
// not replace it with the resource.
TEST_F(LocalisationTest, AnEditedFileIsReusedAndNeverOverwritten) {
  const QString file = test::FreshDir(QStringLiteral("loc")) + QStringLiteral("/hyd_to_ledgra.cz.ini");
  const QByteArray edited = "; my own texts\r\n[1029]\r\nGridSortAscending=\"Od A do Z\"\r\n";
  test::WriteFileBytes(file, edited);

  ASSERT_TRUE(CreateLocaleResource(file));
  EXPECT_EQ(test::ReadFileBytes(file), edited);
  EXPECT_EQ(GridText("GridSortAscending"), QStringLiteral("Od A do Z"));
  EXPECT_EQ(GridText("GridSortDescending"), QStringLiteral("Sort Descending")) << "keys the file lacks stay built in";

  // Calling again, as a later program start would, must still leave the edited bytes alone.
  ASSERT_TRUE(CreateLocaleResource(file));  // a second start
  EXPECT_EQ(test::ReadFileBytes(file), edited);
}

// A good file installs the Czech texts first. Each failure below can then be seen to keep the
// Czech text rather than fall back to the built-in one.
TEST_F(LocalisationTest, FailuresGiveFalseAndKeepTheTexts) {
  const QString dir = test::FreshDir(QStringLiteral("loc"));
  ASSERT_TRUE(CreateLocaleResource(dir + QStringLiteral("/good.cz.ini")));
  const QString czech = GridText("GridCopy");
  // afile is an ordinary file, so no folder can be made below it for the first case.
  test::WriteFileBytes(dir + QStringLiteral("/afile"), "x");

  struct Case {
    const char* name;
    QString file;
    QByteArray existing;  // written first when not empty
  };
  const Case cases[] = {
      {"folder cannot be made", dir + QStringLiteral("/afile/below/prog.cz.ini"), {}},
      {"no Czech section", dir + QStringLiteral("/other.cz.ini"), "[1031]\r\nGridCopy=\"Kopieren\"\r\n"},
      {"a folder in the file's place", dir + QStringLiteral("/folder.cz.ini"), {}},
  };
  // The folder is made before the loop, so the third case's path names a directory that cannot be
  // read as a file.
  QDir().mkpath(dir + QStringLiteral("/folder.cz.ini"));
  for (const Case& c : cases) {
    // Only the "no Czech section" case has bytes to write, and they hold a single other section,
    // so the parser reports no [1029].
    if (!c.existing.isEmpty()) test::WriteFileBytes(c.file, c.existing);
    EXPECT_FALSE(CreateLocaleResource(c.file)) << c.name;
    EXPECT_EQ(GridText("GridCopy"), czech) << c.name;
  }
}

// The qt member of InstallTranslations' result tells whether Qt's own Czech catalogue was loaded.
// The lookups below need it.
TEST_F(LocalisationTest, QtsOwnDialogsAndMenusSpeakCzech) {
  // Debian's qt6-translations-l10n (installed by scripts/install-deps.sh).
  ASSERT_TRUE(InstallTranslations(QLocale(QLocale::Czech, QLocale::CzechRepublic)).qt);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Zrušit"));
  EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("&Kopírovat"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Uložit jako"));
}

// ParseLocaleSection returns the keys of the requested section only, with quotes and surrounding
// blanks removed. It reports through found whether that section was present.
TEST_F(LocalisationTest, SectionParser) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool found;
    QHash<QString, QString> texts;
  };
  const Case cases[] = {
      {"quotes removed", "[1029]\r\nA=\"x y\"\r\n", true, {{"A", "x y"}}},
      {"without quotes", "[1029]\r\nA=x\r\n", true, {{"A", "x"}}},
      {"LF only, blanks around", "[1029]\n  A = \"x\" \n", true, {{"A", "x"}}},
      {"other sections ignored", "[1031]\r\nA=\"de\"\r\n[1029]\r\nB=\"cz\"\r\n[1033]\r\nC=\"en\"\r\n", true, {{"B", "cz"}}},
      {"comments and lines without =", "[1029]\r\n;A=\"x\"\r\njunk\r\nB=\"y\"\r\n", true, {{"B", "y"}}},
      {"windows-1250 letters", "[1029]\r\nA=\"\x9E\xE1\x64n\xE1\"\r\n", true, {{"A", QStringLiteral("žádná")}}},
      {"no section", "A=\"x\"\r\n", false, {}},
  };
  for (const Case& c : cases) {
    // found starts as the opposite of the expected value, which proves the parser writes it in
    // every case.
    bool found = !c.found;
    EXPECT_EQ(ParseLocaleSection(c.bytes, kCzechLocale, &found), c.texts) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
  }
}

}  // namespace
}  // namespace hyd
