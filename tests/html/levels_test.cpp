// Site levels: the level keys move the current level and create its folders
// below a sandbox HTMLPATH; the path operations; the once-per-program folder
// preparation; reading a page's alias back from a saved page.
#include "optionsfixture.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/userfolders.h"
#include "html/levels.h"

#include <QDir>
#include <QFileInfo>

namespace hyd::test {
namespace {

// Site state is reset before and after each test, so flags such as rootPrepared never leak from
// one test into the next.
class Levels : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSiteStateForTests();
    m_root = FreshDir(QStringLiteral("site"));
    // The script writes the root in Windows form; the folder item adds the "\".
    Dispatch(QStringLiteral("HTMLPATH:") + m_root);
    // The folder item adds the backslash after the root the script gave.
    ASSERT_EQ(f.run.options.htmlPath, m_root + QStringLiteral("\\"));
  }
  void TearDown() override { ResetSiteStateForTests(); }

  // DispatchOptions works on a copy of the line and returns what the keys it used left over. An
  // empty result means the whole line was used.
  QString Dispatch(const QString& text) {
    QString line = text;
    DispatchOptions(f.run, line, 0);
    return line;
  }
  bool FolderExists(const QString& relative) const {
    return QFileInfo(m_root + QStringLiteral("/") + relative).isDir();
  }

  RunFixture f;
  QString m_root;
};

// Repeating a name that is already on the list does nothing, so the alias stays "Sales" even
// though the second line gives none.
TEST_F(Levels, NameAndAliasMakeALevelAndItsFolder) {
  EXPECT_EQ(Dispatch(QStringLiteral("HTMLDIR:sub:Sales")), QString());
  EXPECT_EQ(f.run.levels.names, QStringList{QStringLiteral("sub")});
  EXPECT_EQ(f.run.levels.aliases, QStringList{QStringLiteral("Sales")});
  EXPECT_TRUE(FolderExists(QStringLiteral("sub")));
  // The same name again, while it is on the list, changes nothing.
  EXPECT_EQ(Dispatch(QStringLiteral("HTMLDIR:sub")), QString());
  EXPECT_EQ(f.run.levels.names, QStringList{QStringLiteral("sub")});
  EXPECT_EQ(f.run.levels.aliases, QStringList{QStringLiteral("Sales")});
}

struct PairCase {
  const char* line;
  const char* name;
  const char* alias;
};

// Names are trimmed and lower-cased, and aliases keep their case and inner spaces. A trailing ";"
// is dropped. In "x=y:z" the colon splits first, so the name keeps its "=".
const PairCase kPairCases[] = {
    {"HTMLDIR:sub=Sales", "sub", "Sales"},
    {"HTMLDIR: Sub : Prodej 2026 ;", "sub", "Prodej 2026"},
    {"HTMLSUBDIR:REPORTS", "reports", "reports"},  // no alias: the stored name
    {"HTML:x=y:z", "x=y", "z"},
    {"LASTHTML:top:Top", "top", "Top"},  // at the root LASTHTML goes down like HTMLDIR
};

TEST_F(Levels, PairsSplitAtColonOrEquals) {
  for (const PairCase& c : kPairCases) {
    SCOPED_TRACE(c.line);
    // The list is cleared for each case so that Count is exactly 1.
    f.run.levels = LevelList{};
    Dispatch(QString::fromUtf8(c.line));
    ASSERT_EQ(f.run.levels.Count(), 1);
    EXPECT_EQ(f.run.levels.names.last(), QString::fromUtf8(c.name));
    EXPECT_EQ(f.run.levels.aliases.last(), QString::fromUtf8(c.alias));
    EXPECT_TRUE(FolderExists(QString::fromUtf8(c.name)));
  }
}

// Each spelling must take a/b up to a. Two more ups at the root must then leave the list empty
// rather than fail.
TEST_F(Levels, UpOneLevelInEveryWriting) {
  for (const char* up : {"HTMLDIR:..", "HTMLDIR:down", "HTMLDIR:cd..", "HTMLDIR:cd ..", "HTMLDIR:DOWN",
                         "HTMLSUBDIR:;"}) {
    SCOPED_TRACE(up);
    f.run.levels = LevelList{};
    Dispatch(QStringLiteral("HTMLDIR:a"));
    Dispatch(QStringLiteral("HTMLDIR:b"));
    ASSERT_EQ(f.run.levels.Count(), 2);
    EXPECT_EQ(Dispatch(QString::fromUtf8(up)), QString());
    EXPECT_EQ(f.run.levels.names, QStringList{QStringLiteral("a")});
    // At the root it changes nothing.
    Dispatch(QString::fromUtf8(up));
    Dispatch(QString::fromUtf8(up));
    EXPECT_TRUE(f.run.levels.AtRoot());
  }
}

// The list is not cleared between spellings. Each round pushes a and b again on top of what the
// previous root name left.
TEST_F(Levels, RootNamesEmptyTheList) {
  for (const char* root : {"HTMLDIR:root", "HTMLDIR:\\", "HTMLDIR:\\\\", "HTMLDIR:/", "HTMLDIR://", "HTML:ROOT"}) {
    SCOPED_TRACE(root);
    Dispatch(QStringLiteral("HTMLDIR:a"));
    Dispatch(QStringLiteral("HTMLDIR:b"));
    Dispatch(QString::fromUtf8(root));
    EXPECT_TRUE(f.run.levels.AtRoot());
  }
}

// LASTHTML replaces the deepest level instead of adding one. With no alias given, the alias
// becomes the lower-cased name "c", and folder a/c is created.
TEST_F(Levels, LastHtmlRenamesTheDeepestLevel) {
  Dispatch(QStringLiteral("HTMLDIR:a:Alfa"));
  Dispatch(QStringLiteral("HTMLDIR:b:Beta"));
  Dispatch(QStringLiteral("LASTHTML:C"));
  EXPECT_EQ(f.run.levels.names, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
  EXPECT_EQ(f.run.levels.aliases, (QStringList{QStringLiteral("Alfa"), QStringLiteral("c")}));
  EXPECT_TRUE(FolderExists(QStringLiteral("a/c")));
  // The same name again leaves everything as it is.
  Dispatch(QStringLiteral("LASTHTML:c:Other"));
  EXPECT_EQ(f.run.levels.aliases.last(), QStringLiteral("c"));
}

TEST_F(Levels, CapitalsAreStoredAndCreatedInLowerCase) {
  Dispatch(QStringLiteral("HTMLDIR:ODECTY:Odečty"));
  EXPECT_EQ(f.run.levels.names, QStringList{QStringLiteral("odecty")});
  EXPECT_EQ(f.run.levels.aliases, QStringList{QStringLiteral("Odečty")});
  EXPECT_TRUE(FolderExists(QStringLiteral("odecty")));
}

// After the first level key acts, the rest of the line after ";" is returned untouched, leading
// space included.
TEST_F(Levels, OnlyOneLevelKeyOfALineActs) {
  EXPECT_EQ(Dispatch(QStringLiteral("HTMLDIR:a; HTMLSUBDIR:b")), QStringLiteral(" HTMLSUBDIR:b"));
  EXPECT_EQ(f.run.levels.names, QStringList{QStringLiteral("a")});
}

// HTMLINSERTHTML ends in "HTML" yet is an option key. Its value is stored and the levels do not
// move.
TEST_F(Levels, KeysEndingInHtmlAreNoLevelKeys) {
  EXPECT_EQ(Dispatch(QStringLiteral("HTMLINSERTHTML:<hr>")), QString());
  EXPECT_EQ(f.run.options.htmlInsertHtml, QStringLiteral("<hr>"));
  EXPECT_TRUE(f.run.levels.AtRoot());
}

// After this line, HTMLDIR is still used up (nothing is returned), but no level is added.
TEST_F(Levels, ClosedGateKeepsTheLevel) {
  Dispatch(QStringLiteral("LOCALVAR:ON LOCALVAROFF:ON"));
  EXPECT_EQ(Dispatch(QStringLiteral("HTMLDIR:a")), QString());
  EXPECT_TRUE(f.run.levels.AtRoot());
}

TEST_F(Levels, ConstantTokensServeLevelNames) {
  DefineConstant(f.run.constants, QStringLiteral("ROK"), QStringLiteral("2026"));
  // The token is replaced in both name and alias, and "<rok>" shows the lookup ignores case.
  Dispatch(QStringLiteral("HTMLDIR:r<ROK>:Rok <rok>"));
  EXPECT_EQ(f.run.levels.names, QStringList{QStringLiteral("r2026")});
  EXPECT_EQ(f.run.levels.aliases, QStringList{QStringLiteral("Rok 2026")});
}

// With rootPrepared already set, nothing creates the new root. Making "a" there fails because its
// parent is missing.
TEST_F(Levels, FolderWithoutParentIsAnError) {
  // The root was prepared by an earlier run; this run's root does not exist.
  Site().rootPrepared = true;
  Dispatch(QStringLiteral("HTMLPATH:") + m_root + QStringLiteral("/missing/deeper"));
  EXPECT_THROW(Dispatch(QStringLiteral("HTMLDIR:a")), ScriptError);
}

// The first line after HTMLPATH prepares the root and its images folder. Once rootPrepared is set,
// a second root is never created.
TEST_F(Levels, RootAndImagesArePreparedOncePerProgramRun) {
  // SetUp only set HTMLPATH; the first line after it prepares the root.
  Dispatch(QStringLiteral("HTMLTITLE:x"));
  EXPECT_TRUE(Site().rootPrepared);
  EXPECT_TRUE(FolderExists(QStringLiteral("images")));

  const QString second = FreshDir(QStringLiteral("second")) + QStringLiteral("/root");
  Dispatch(QStringLiteral("HTMLPATH:") + second);
  Dispatch(QStringLiteral("HTMLTITLE:y"));
  EXPECT_FALSE(QFileInfo(second).exists());
}

// A root named HYD-TEMP is neither prepared nor created, and rootPrepared stays false. htmlPath is
// set directly here, bypassing HTMLPATH.
TEST_F(Levels, TempRootsAreNotPrepared) {
  const QString temp = FreshDir(QStringLiteral("x")) + QStringLiteral("/HYD-TEMP");
  f.run.options.htmlPath = temp + QStringLiteral("\\");
  Dispatch(QStringLiteral("HTMLTITLE:x"));
  EXPECT_FALSE(Site().rootPrepared);
  EXPECT_FALSE(QFileInfo(temp).exists());
  // A later root without "-TEMP" is still prepared.
  Dispatch(QStringLiteral("HTMLPATH:") + m_root + QStringLiteral("/later"));
  Dispatch(QStringLiteral("HTMLTITLE:y"));
  EXPECT_TRUE(Site().rootPrepared);
  EXPECT_TRUE(FolderExists(QStringLiteral("later/images")));
}

// WWW-SQL is made in settings.programDir when that is set. Otherwise it goes into UserDataDir,
// never into run.programDir.
TEST_F(Levels, ScriptFolderIsPreparedInTheGivenProgramFolderElseInTheUsersDataFolder) {
  const QString program = FreshDir(QStringLiteral("program")) + QStringLiteral("/");
  f.run.programDir = program;
  f.run.settings.programDir = program;
  Site().scriptFolderPrepared = false;  // SetUp's line already used the once-per-program step
  Dispatch(QStringLiteral("HTMLTITLE:x"));
  EXPECT_TRUE(QFileInfo(program + QStringLiteral("WWW-SQL")).isDir());
  EXPECT_TRUE(Site().scriptFolderPrepared);

  // The program's own folder may be read-only: without a folder of its own the
  // run prepares the user's script folder.
  QDir(UserDataDir() + QStringLiteral("/WWW-SQL")).removeRecursively();
  f.run.settings.programDir.clear();
  f.run.programDir = FreshDir(QStringLiteral("installed")) + QStringLiteral("/");
  Site().scriptFolderPrepared = false;
  Dispatch(QStringLiteral("HTMLTITLE:y"));
  EXPECT_TRUE(QFileInfo(UserDataDir() + QStringLiteral("/WWW-SQL")).isDir());
  EXPECT_FALSE(QFileInfo(f.run.programDir + QStringLiteral("WWW-SQL")).exists());
}

// At the root every path is empty. With a/b, the image stem is "DIRS/" plus the deepest name, and
// UpToRoot gives one "../" per level. UpLevels of zero or less is empty.
TEST(LevelPaths, OfTwoLevelsAndOfTheRoot) {
  LevelList levels;
  EXPECT_EQ(LevelPath(levels), QString());
  EXPECT_EQ(LevelFolder(levels), QString());
  EXPECT_EQ(LevelImageStem(levels), QString());
  EXPECT_EQ(UpToRoot(levels), QString());
  levels.names = QStringList{QStringLiteral("a"), QStringLiteral("b")};
  levels.aliases = levels.names;
  EXPECT_EQ(LevelPath(levels), QStringLiteral("a/b"));
  EXPECT_EQ(LevelFolder(levels), QStringLiteral("a/b/"));
  EXPECT_EQ(LevelImageStem(levels), QStringLiteral("DIRS/b"));
  EXPECT_EQ(UpToRoot(levels), QStringLiteral("../../"));
  EXPECT_EQ(UpLevels(0), QString());
  EXPECT_EQ(UpLevels(-1), QString());
  EXPECT_EQ(UpLevels(3), QStringLiteral("../../../"));
}

// Thirty names of 10 characters joined by slashes make 329 characters, which are cut to 255.
// LevelFolder adds its "/" after the cut, giving 256.
TEST(LevelPaths, LevelPathIsCutAt255Characters) {
  LevelList levels;
  for (int i = 0; i < 30; ++i) levels.names.append(QStringLiteral("level%1abc").arg(i, 2, 10, QLatin1Char('0')));
  EXPECT_EQ(LevelPath(levels).size(), 255);
  EXPECT_EQ(LevelFolder(levels).size(), 256);
}

// ResetSiteRunValues clears only imagesWritten and lastLoggedPage. The once-per-program flags
// survive it.
TEST(SiteState, RunStartResetsOnlyThePageWriterValues) {
  ResetSiteStateForTests();
  Site().rootPrepared = true;
  Site().scriptFolderPrepared = true;
  Site().imagesWritten = true;
  Site().lastLoggedPage = QStringLiteral("a/b.html");
  ResetSiteRunValues();
  EXPECT_TRUE(Site().rootPrepared);
  EXPECT_TRUE(Site().scriptFolderPrepared);
  EXPECT_FALSE(Site().imagesWritten);
  EXPECT_EQ(Site().lastLoggedPage, QString());
  ResetSiteStateForTests();
}

struct AliasCase {
  const char* content;
  const char* alias;
};

// The alias is the text between braces in the first HTMLALIAS line. Without a matching line,
// "ALIAS nenalezen" is returned. Without "{", everything before "}" comes back.
const AliasCase kAliasCases[] = {
    {"<html>\n<meta name=\"HTMLALIAS\" content=\"{Účty za vodu}\">\n<body>{x}</body>", "Účty za vodu"},
    {"<meta name=\"HTMLALIAS\" content=\"{První}\">\r\n<meta name=\"HTMLALIAS\" content=\"{Druhá}\">", "První"},
    {"<html><body>HTMLALIAS {not quoted}</body></html>", "ALIAS nenalezen"},
    {"", "ALIAS nenalezen"},
    {"<meta name=\"HTMLALIAS\" content=\"Bez}\">", "<meta name=\"HTMLALIAS\" content=\"Bez"},
};

TEST(LookUpPageAlias, ReadsTheAliasLineOfASavedPage) {
  const QString folder = FreshDir(QStringLiteral("pages"));
  int n = 0;
  for (const AliasCase& c : kAliasCases) {
    SCOPED_TRACE(c.content);
    const QString file = folder + QStringLiteral("/page%1.html").arg(++n);
    // Pages are written in the ANSI code page through ToAnsi, so the reader must decode them from
    // it.
    WriteFileBytes(file, regional::ToAnsi(QString::fromUtf8(c.content)));
    EXPECT_EQ(LookUpPageAlias(file), QString::fromUtf8(c.alias));
  }
}

// A page that does not exist raises Error instead of giving the "not found" text.
TEST(LookUpPageAlias, MissingPageIsAnError) {
  EXPECT_THROW(LookUpPageAlias(FreshDir(QStringLiteral("none")) + QStringLiteral("/index.html")), Error);
}

}  // namespace
}  // namespace hyd::test
