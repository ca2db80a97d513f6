// The page writer: WritePageHead, the menu table and FinishPage.
//
// Plan:
// - Byte-exact pages at the root, one and two levels down: index and ordinary
//   pages, HTMLBACK on and off, the home page and level pictures present or
//   not, HTMLONLYTABLE; each against an expected file in tests/fixtures/html.
// - The title and header stand in for each other; what makes an index page.
// - Picture references get the image prefix (two "../" two levels down).
// - Saving: windows-1250 and CR LF, an old page replaced, a page whose folder
//   is missing raises an error naming it and leaves nothing behind.
// - Site images: written once per run and root, an existing file kept, none
//   without HTMLMASTERADD; resource names from paths; a missing resource.
// - The statement end while generating: the "VTBROWSER"/"DC" database switch.
// - The viewer by HTMLTO, through the host only (nothing is started).
#include "pagefixture.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "html/levels.h"
#include "html/page.h"
#include "html/resources.h"
#include "html/viewers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace hyd::test {
namespace {

const QString kTable = QStringLiteral("<table><tr><td>Vodné a stočné 2024</td></tr></table>");

// Writes one page through the whole writer. The buffer starts with a stale line; the HTMLONLYTABLE
// case below shows WritePageHead starts the buffer afresh, so that line never reaches the
// byte-exact pages. FinishPage must leave the buffer empty, ready for the next page of the run.
void WritePage(PageRun& r, const QStringList& body = {kTable}) {
  QStringList buffer{QStringLiteral("left over from before")};
  WritePageHead(r.run, buffer);
  buffer << body;
  FinishPage(r.run, buffer);
  EXPECT_TRUE(buffer.isEmpty());
}

// Pictures a site may have in its images folder, relative to the site root.
void Touch(const PageRun& r, const QString& relative) { WriteFileBytes(r.Path(relative), "GIF89a"); }

// One byte-exact page: the options that shape it, the pictures made beforehand that decide which
// level pictures it refers to, and the fixture its saved bytes must equal.
struct PageCase {
  const char* fixture;
  QStringList options;  // option lines, dispatched in order after HTMLPATH
  QStringList files;    // files made below the site root before the page is written
  const char* page;     // where the page lands, below the site root
};

// Covers the root, one level and two levels down; index and ordinary pages; HTMLBACK on and off;
// HTMLONLYTABLE. The "files" entries make the home page and the level pictures exist for only some
// cases, so the fixtures differ by what is present on disk.
const PageCase kPageCases[] = {
    {"root_page.html",
     {"HTMLALIAS:Ceník vodného; HTMLBACK:ON; HTMLTITLE:Ceník vodného a stočného", "HTMLNAME:ceny.html"},
     {},
     "ceny.html"},
    {"root_index.html", {"HTMLALIAS:Obce; HTMLBACK:ON; HTMLNAME:index.html"}, {}, "index.html"},
    {"level1_index.html",
     {"HTMLALIAS:Obce; HTMLBACK:ON; HTMLHOME:home.html; HTMLHOMEALIAS:Domů", "HTMLDIR:praha:Praha",
      "HTMLNAME:INDEX.HTML"},
     {"home.html", "images/DIRS/praha_all_top.gif", "images/DIRS/praha_top.gif"},
     "praha/INDEX.HTML"},
    {"level1_page.html",
     {"HTMLALIAS:Ulice; HTMLBACK:ON; HTMLHOME:home.html; HTMLHEADER:Ulice v Praze", "HTMLDIR:praha:Praha",
      "HTMLNAME:ulice.html"},
     {},
     "praha/ulice.html"},
    {"level2_page.html",
     {"HTMLALIAS:Ceny; HTMLBACK:ON; HTMLTOP:<p>Nahoře</p>; HTMLMASTERTOP:<h1>Ceny</h1>; HTMLADD:<p>Dole</p>",
      "HTMLDIR:praha:Praha", "HTMLDIR:Mesto:Staré Město", "HTMLNAME:ceny.html"},
     {"images/DIRS/praha_all_top.gif", "images/DIRS/mesto_add.gif"},
     "praha/mesto/ceny.html"},
    {"level2_index.html",
     {"HTMLALIAS:Ceny; HTMLBACK:ON; HTMLHOME:home.html", "HTMLDIR:praha:Praha", "HTMLDIR:mesto:Staré Město",
      "HTMLNAME:INDEX.HTML"},
     {"home.html", "images/DIRS/mesto_top.gif"},
     "praha/mesto/INDEX.HTML"},
    {"level2_noback.html",
     {"HTMLALIAS:Ceny; HTMLCENTER:OFF; HTMLBACKGROUND:OFF; HTMLTO:winword", "HTMLDIR:praha:Praha",
      "HTMLDIR:mesto:Staré Město", "HTMLNAME:ceny.html"},
     {},
     "praha/mesto/ceny.html"},
    {"level2_onlytable.html",
     {"HTMLALIAS:Ceny; HTMLBACK:ON; HTMLONLYTABLE:ON; HTMLTOP:<p>Nahoře</p>; HTMLMASTERTOP:<h1>Ceny</h1>",
      "HTMLADD:<p>Dole</p>", "HTMLDIR:praha:Praha", "HTMLDIR:mesto:Staré Město", "HTMLNAME:ceny.html"},
     {},
     "praha/mesto/ceny.html"},
};

// Each case gets a fresh PageRun so options and the site folder do not carry over. Finishing a
// page must turn generation off. None of these cases sets HTMLEXPLORE, so nothing may be opened or
// started through the host.
TEST(PageWriter, PagesMatchTheExpectedFiles) {
  for (const PageCase& c : kPageCases) {
    SCOPED_TRACE(c.fixture);
    PageRun r;
    for (const QString& line : c.options) r.Option(line);
    for (const QString& file : c.files) Touch(r, file);
    WritePage(r);
    ExpectFileMatchesFixture(r.Path(QString::fromUtf8(c.page)), QString::fromUtf8(c.fixture));
    EXPECT_FALSE(r.run.options.htmlGenerate);
    EXPECT_TRUE(r.host.opened.isEmpty());
    EXPECT_TRUE(r.host.viewers.isEmpty());
  }
}

// The image prefix grows by one "../" per level: no HTMLDIR gives "images/", two give
// "../../images/". The writer also respaces the attributes to "src = " and "background = ". The
// unspaced forms must be gone, and with HTMLBACK:ON the back picture appears exactly twice.
TEST(PageWriter, PictureReferencesPointIntoTheImageFolder) {
  struct Case {
    QStringList levels;
    QString prefix;
  };
  const Case cases[] = {
      {{}, QStringLiteral("images/")},
      {{QStringLiteral("HTMLDIR:a")}, QStringLiteral("../images/")},
      {{QStringLiteral("HTMLDIR:a"), QStringLiteral("HTMLDIR:b")}, QStringLiteral("../../images/")},
  };
  for (const Case& c : cases) {
    PageRun r;
    r.Option(QStringLiteral("HTMLBACK:ON; HTMLNAME:p.html"));
    for (const QString& line : c.levels) r.Option(line);
    WritePage(r, {QStringLiteral("<td background=\"x.jpg\"><img src=\"y.gif\"></td>")});
    // LevelFolder yields the level path with its trailing "/" (empty at the root), so it joins
    // directly with the page name, e.g. "a/b/p.html" two levels down.
    const QString text = regional::FromAnsi(ReadFileBytes(r.Path(LevelFolder(r.run.levels) + "p.html")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td background = \"") + c.prefix + QStringLiteral("x.jpg\"><img src = \"") +
                              c.prefix + QStringLiteral("y.gif\"></td>")))
        << c.prefix.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("img src=\""))) << c.prefix.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("background=\""))) << c.prefix.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\"") + c.prefix + QStringLiteral("back_ani.gif\"")), 2) << c.prefix.toStdString();
  }
}

// Whichever of title and header is given fills the other when the head is written.
TEST(PageWriter, TitleAndHeaderStandInForEachOther) {
  PageRun r;
  r.Option(QStringLiteral("HTMLHEADER:Hlavička"));
  QStringList buffer;
  WritePageHead(r.run, buffer);
  EXPECT_EQ(r.run.options.htmlTitle, QStringLiteral("Hlavička"));
  EXPECT_TRUE(buffer.contains(QStringLiteral("<title>Hlavička</title>")));

  // The reset clears the header taken over above, so the second check shows the header filled from
  // the new title rather than left over.
  ResetStatementOptions(r.run);
  r.Option(QStringLiteral("HTMLTITLE:Titulek"));
  WritePageHead(r.run, buffer);
  EXPECT_EQ(r.run.options.htmlHeader, QStringLiteral("Titulek"));

  // With HTMLONLYTABLE the head is not written and nothing stands in.
  ResetStatementOptions(r.run);
  // With HTMLONLYTABLE the buffer ends up holding only the HTMLTOP text: no head lines and none of
  // the earlier buffer content.
  r.Option(QStringLiteral("HTMLHEADER:Jen tabulka; HTMLONLYTABLE:ON; HTMLTOP:nahoře"));
  WritePageHead(r.run, buffer);
  EXPECT_EQ(r.run.options.htmlTitle, QString());
  EXPECT_EQ(buffer, QStringList{QStringLiteral("nahoře")});
}

// The page name is upper-cased and compared with HTMLINDEX exactly as stored. So a lower-case
// HTMLINDEX never matches, even for the same name.
TEST(PageWriter, IndexPageIsTheNameUpperCasedAgainstHtmlIndexAsStored) {
  struct Case {
    const char* name;
    const char* index;
    bool expected;
  };
  const Case cases[] = {
      {"INDEX.HTML", "INDEX.HTML", true},
      {"index.html", "INDEX.HTML", true},
      {"Index.Html", "INDEX.HTML", true},
      {"index.html", "index.html", false},  // HTMLINDEX as stored is compared with the upper-cased name
      {"uvod.html", "UVOD.HTML", true},
      {"ceny.html", "INDEX.HTML", false},
  };
  for (const Case& c : cases) {
    OptionValues o;
    o.htmlName = QString::fromUtf8(c.name);
    o.htmlIndex = QString::fromUtf8(c.index);
    EXPECT_EQ(IsIndexPage(o), c.expected) << c.name << " / " << c.index;
  }
}

// The old 5000-byte file is longer than the new page, so any bytes left over from it would show at
// the end. Without HTMLNAME the page is TEMP.HTML. The text is saved in windows-1250 with each
// line ended by CR LF, including the last.
TEST(PageWriter, SavedInWindows1250WithCrLfReplacingTheOldPage) {
  PageRun r;
  WriteFileBytes(r.Path("TEMP.HTML"), QByteArray(5000, 'x'));
  r.Option(QStringLiteral("HTMLONLYTABLE:ON"));
  WritePage(r, {QStringLiteral("Žluťoučký kůň"), QStringLiteral("second")});
  EXPECT_EQ(ReadFileBytes(r.Path("TEMP.HTML")), QByteArray("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\nsecond\r\n"));
  // Nothing of the temporary file is left beside the page.
  EXPECT_EQ(QDir(r.site).entryList(QDir::Files), (QStringList{QStringLiteral("TEMP.HTML")}));
}

// The level folder is removed after the options are set and before the page is finished.
// FinishPage must then throw a ScriptError whose message contains the page path. The folder is not
// created again and no log entry is written.
TEST(PageWriter, MissingPageFolderRaisesAnErrorNamingThePage) {
  PageRun r;
  r.Option(QStringLiteral("HTMLDIR:gone; HTMLNAME:p.html"));
  ASSERT_TRUE(QDir(r.Path("gone")).removeRecursively());
  QStringList buffer;
  WritePageHead(r.run, buffer);
  try {
    FinishPage(r.run, buffer);
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("gone/p.html"))) << e.Message().toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(r.Path("gone")));
  EXPECT_FALSE(QFileInfo::exists(r.Path("logs/Generated.html")));
}

// The first page of a run at a root writes the six pictures from the resources, byte for byte
// equal to the source images.
TEST(SiteImages, WrittenOncePerRunAndRootFromTheResources) {
  PageRun r;
  r.Option(QStringLiteral("HTMLNAME:a.html"));
  WritePage(r);
  const QStringList expected{QStringLiteral("Copyright.gif"),    QStringLiteral("Tablerix.gif"),
                             QStringLiteral("VARTEK.gif"),       QStringLiteral("back_ani.gif"),
                             QStringLiteral("background.jpg"),   QStringLiteral("background_zluta.jpg")};
  QStringList written = QDir(r.Path("images")).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(written, expected);
  for (const QString& name : expected) {
    EXPECT_EQ(ReadFileBytes(r.Path("images/" + name)),
              ReadFileBytes(QStringLiteral(HYD_SOURCE_DIR) + QStringLiteral("/html/images/") + name))
        << name.toStdString();
  }

  // Looked for once per run and root: a picture removed now stays missing...
  QFile::remove(r.Path("images/VARTEK.gif"));
  // Overwriting one picture marks it as the site's own copy; the later checks show it is never
  // replaced.
  WriteFileBytes(r.Path("images/Tablerix.gif"), "mine");
  r.Option(QStringLiteral("HTMLNAME:b.html"));
  WritePage(r);
  EXPECT_FALSE(QFileInfo::exists(r.Path("images/VARTEK.gif")));

  // ...until the root changes; an existing picture is never replaced.
  const QString other = FreshDir(QStringLiteral("site"));
  // Changing HTMLPATH to another root makes the pictures be looked for again there.
  r.Option(QStringLiteral("HTMLPATH:") + other + QStringLiteral(";"));
  WritePage(r);
  EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/images/VARTEK.gif")));
  // Returning to the first root counts as a change too, so the removed VARTEK.gif comes back,
  // while the overwritten Tablerix.gif keeps its "mine" content.
  r.Option(QStringLiteral("HTMLPATH:") + r.site + QStringLiteral(";"));
  WritePage(r);
  EXPECT_TRUE(QFileInfo::exists(r.Path("images/VARTEK.gif")));
  EXPECT_EQ(ReadFileBytes(r.Path("images/Tablerix.gif")), QByteArray("mine"));
}

// An empty HTMLMASTERADD or HTMLONLYTABLE suppresses the pictures, yet the page itself is still
// saved under the default name.
TEST(SiteImages, NoneWithoutMasterAddNorWithOnlyTable) {
  for (const char* line : {"HTMLMASTERADD:\"\"", "HTMLONLYTABLE:ON"}) {
    PageRun r;
    r.Option(QString::fromUtf8(line));
    WritePage(r);
    EXPECT_FALSE(QFileInfo::exists(r.Path("images/background.jpg"))) << line;
    EXPECT_TRUE(QFileInfo::exists(r.Path("TEMP.HTML"))) << line;
  }
}

// The name is taken after the last "/" or "\", upper-cased, and its first dot and anything after
// it cut, as "Background.jpg" to "BACKGROUND" shows. "ab-c+d" to "ABCD" shows "-" and "+" dropped.
TEST(SiteImages, ResourceNamesFromPaths) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\WEB\\IMAGES/BACKGROUND.JPG", "BACKGROUND"},
      {"C:\\WEB\\IMAGES/Copyright.GIF", "COPYRIGHT"},
      {"C:\\WEB\\IMAGES/Background.jpg", "BACKGROUND"},
      {"/srv/site/images/Background_zluta.jpg", "BACKGROUND_ZLUTA"},
      {"C:\\WEB\\IMAGES\\BACK_ANI.GIF", "BACK_ANI"},
      {"images/ab-c+d.gif", "ABCD"},
      {"x.tar.gzip", "XP"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResourceNameOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
}

// A path with no matching resource, or with a missing folder, leaves no file and raises nothing.
// "vartek.GIF" is written because its resource name, upper-cased, is VARTEK.
TEST(SiteImages, MissingResourceLeavesTheFileUnwritten) {
  const QString dir = FreshDir(QStringLiteral("img"));
  EnsureResourceFile(dir + QStringLiteral("/nothing.gif"));
  EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/nothing.gif")));
  EnsureResourceFile(dir + QStringLiteral("/no/such/folder/VARTEK.gif"));
  EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/no/such/folder/VARTEK.gif")));
  EnsureResourceFile(dir + QStringLiteral("/vartek.GIF"));
  EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/vartek.GIF")));
}

// Only the exact upper-case HTMLTO values "VTBROWSER" and "DC" switch the query to the DATABASE
// option: "dc" does not. An empty option, or one naming the current database, leaves the query on
// "HYD".
TEST(PageStatementEnd, SwitchesTheDatabaseOnlyForVtBrowserAndDc) {
  struct Case {
    const char* to;
    const char* database;
    const char* expected;
  };
  const Case cases[] = {
      {"VTBROWSER", "HYD-TEMP", "HYD-TEMP"}, {"DC", "HYD-TEMP", "HYD-TEMP"}, {"dc", "HYD-TEMP", "HYD"},
      {"IE", "HYD-TEMP", "HYD"},             {"DC", "", "HYD"},             {"DC", "HYD", "HYD"},
  };
  for (const Case& c : cases) {
    PageRun r;
    r.query.SetDatabaseName(QStringLiteral("HYD"));
    r.run.options.htmlTo = QString::fromUtf8(c.to);
    r.run.databaseOption = QString::fromUtf8(c.database);
    EndGeneratingStatement(r.run);
    EXPECT_EQ(r.query.DatabaseName(), QString::fromUtf8(c.expected)) << c.to << " " << c.database;
  }
}

// PATH holding only fake office programs, for the length of a test.
class FakePath {
 public:
  // Replaces PATH with a fresh folder holding the given names as owner-executable shell scripts
  // that exit 0. Program lookups therefore see only these programs for the length of the test.
  explicit FakePath(const QStringList& programs) : m_old(qgetenv("PATH")) {
    m_dir = FreshDir(QStringLiteral("bin"));
    for (const QString& program : programs) {
      const QString path = m_dir + QLatin1Char('/') + program;
      WriteFileBytes(path, "#!/bin/sh\nexit 0\n");
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", m_dir.toLocal8Bit());
  }
  // Restores PATH as it was, so later tests find their usual programs.
  ~FakePath() { qputenv("PATH", m_old); }
  QString Program(const QString& name) const { return m_dir + QLatin1Char('/') + name; }

 private:
  QByteArray m_old;
  QString m_dir;
};

// Each case fixes which office programs are on PATH, so the choice of program and its arguments
// can be checked. Nothing is really started: the host only records what would be opened or run.
TEST(PageViewer, ChosenByHtmlToAndStartedThroughTheHostOnly) {
  struct Case {
    const char* label;
    QStringList options;
    QStringList onPath;
    QString opened;  // page opened with the default application, below the site
    QString viewer;  // "program|args" started, program name only
    QString nameAfter;
  };
  const Case cases[] = {
      {"IE at a level", {"HTMLDIR:a", "HTMLEXPLORE:ON; HTMLNAME:p.html"}, {}, "a/p.html", "", "p.html"},
      {"explorer, any case", {"HTMLEXPLORE:ON; HTMLTO:explorer; HTMLNAME:p.html"}, {}, "p.html", "", "p.html"},
      {"IE at the root shows the home page",
       {"HTMLEXPLORE:ON; HTMLHOME:home.html; HTMLNAME:p.html"}, {}, "home.html", "", "home.html"},
      {"IE below the root keeps the page",
       {"HTMLDIR:a", "HTMLEXPLORE:ON; HTMLHOME:home.html; HTMLNAME:p.html"}, {}, "a/p.html", "", "p.html"},
      {"HTMLNOEXPLORE still takes the home page's name",
       {"HTMLEXPLORE:ON; HTMLNOEXPLORE:ON; HTMLHOME:home.html; HTMLNAME:p.html"}, {}, "", "", "home.html"},
      {"LOCALVAROFF: no viewer", {"HTMLEXPLORE:ON; HTMLHOME:home.html; HTMLNAME:p.html", "LOCALVAROFF:ON"}, {}, "", "",
       "p.html"},
      {"HTMLEXPLORE off", {"HTMLNAME:p.html"}, {}, "", "", "p.html"},
      {"EXCEL with Calc", {"HTMLEXPLORE:ON; HTMLTO:excel; HTMLNAME:p.html"}, {"localc", "libreoffice"}, "",
       "localc|p.html", "p.html"},
      {"EXCEL.EXE with the suite only", {"HTMLEXPLORE:ON; HTMLTO:EXCEL.EXE; HTMLNAME:p.html"}, {"soffice"}, "",
       "soffice|--calc|p.html", "p.html"},
      {"EXCEL without an office program", {"HTMLEXPLORE:ON; HTMLTO:EXCEL; HTMLNAME:p.html"}, {}, "", "", "p.html"},
      {"winword", {"HTMLEXPLORE:ON; HTMLTO:winword; HTMLNAME:p.html"}, {"lowriter"}, "", "lowriter|p.html", "p.html"},
      {"WORD.EXE with libreoffice", {"HTMLEXPLORE:ON; HTMLTO:WORD.EXE; HTMLNAME:p.html"}, {"libreoffice"}, "",
       "libreoffice|--writer|p.html", "p.html"},
      {"another viewer name", {"HTMLEXPLORE:ON; HTMLTO:VTBROWSER; HTMLNAME:p.html"}, {"localc"}, "", "", "p.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const FakePath path(c.onPath);
    PageRun r;
    for (const QString& line : c.options) r.Option(line);
    WritePage(r);
    EXPECT_EQ(r.host.opened, c.opened.isEmpty() ? QStringList() : QStringList{r.Path(c.opened)});
    QStringList viewers = r.host.viewers;
    // Strips the program's folder and the page's folder from each "program|args" entry so it
    // compares by name. For example, "/tmp/x/bin/localc|/site/p.html" becomes "localc|p.html". At
    // the root LevelFolder is empty, so only the site prefix goes.
    for (QString& v : viewers) {
      v.replace(QFileInfo(v.section(QLatin1Char('|'), 0, 0)).absolutePath() + QLatin1Char('/'), QString());
      v.replace(r.site + QLatin1Char('/') + LevelFolder(r.run.levels), QString());
    }
    EXPECT_EQ(viewers, c.viewer.isEmpty() ? QStringList() : QStringList{c.viewer});
    // At the root with HTMLHOME set, the page name is switched to the home page's name, even when
    // HTMLNOEXPLORE keeps the viewer from being opened.
    EXPECT_EQ(r.run.options.htmlName, c.nameAfter);
  }
}

}  // namespace
}  // namespace hyd::test
