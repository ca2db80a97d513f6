// Test plan: where aliases come from (an alias file given to LoadAliases, the
// file named by HYD_TO_LEDGRA_ALIASES, the default files in the per-user data
// folder) and the clear errors of the alias side: unknown alias, missing alias
// file, malformed alias file, missing database file, corrupt database file.
// Each error names the alias and the file; none crashes. The scratch property
// of an alias (default for HYD-TEMP, "scratch=" otherwise), and the refusal of
// two aliases on one database file (written alike, with "." and "..", through
// a symlink or a hard link): a scratch alias on the billing file would drop
// the billing tables. Alias files as INI users write them: comments after a
// value, blanks after it, and the values that still are no file name. An alias
// file that is a FIFO is refused, not read forever.
#include "database_testhelpers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace hyd {
namespace {

using test::ErrorOf;
using test::FreshDir;
using test::WriteFileBytes;

// Tests the alias side of the shared TSession: where aliases come from (LoadAliases, the
// HYD_TO_LEDGRA_ALIASES variable, or the per-user default folder), how AliasFile, Alias,
// AliasNames and SetAlias resolve them, and the error texts for bad alias files and database
// files. TSession::Instance() is one object shared by every test, so each test starts and ends
// with ResetAliases and no alias leaks into the next test. TearDown also clears the variable,
// because a reset session reads it again on its next lookup. Errors are caught as text through
// ErrorOf and checked by substring, so the wording around the named parts may vary.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { TSession::Instance().ResetAliases(); }
  void TearDown() override {
    qunsetenv("HYD_TO_LEDGRA_ALIASES");
    TSession::Instance().ResetAliases();
  }
};

// The INI text mixes ';' and '#' comment lines, blanks around '=', a quoted path with a space, a
// key spelled Path and an unknown key note. Relative paths resolve against the alias file's
// folder: data/HYD.db becomes dir/data/HYD.db, and ../archiv.db is cleaned to a file beside dir.
TEST_F(SessionTest, AliasFileSectionsGivePathsRelativeToTheFile) {
  const QString dir = FreshDir(QStringLiteral("aliases"));
  WriteFileBytes(dir + QStringLiteral("/aliases.ini"),
                 "; billing data\n[HYD]\npath = data/HYD.db\n\n# scratch\n[HYD-TEMP]\npath=\"/tmp/x y/HYD-TEMP.db\"\n"
                 "[Archiv]\nPath=../archiv.db\nnote=kept for later\n");
  TSession& session = TSession::Instance();
  session.LoadAliases(dir + QStringLiteral("/aliases.ini"));
  EXPECT_EQ(session.AliasFile(QStringLiteral("HYD")), dir + QStringLiteral("/data/HYD.db"));
  // Lookups ignore case: hyd-temp finds the HYD-TEMP section. The quoted absolute path is kept as
  // written, minus its quotes.
  EXPECT_EQ(session.AliasFile(QStringLiteral("hyd-temp")), QStringLiteral("/tmp/x y/HYD-TEMP.db"));
  EXPECT_EQ(session.AliasFile(QStringLiteral("ARCHIV")), QDir::cleanPath(dir + QStringLiteral("/../archiv.db")));
  // AliasNames keeps each section's spelling and is expected in this order, which is not the order
  // of the file.
  EXPECT_EQ(session.AliasNames(), (QStringList{QStringLiteral("Archiv"), QStringLiteral("HYD"), QStringLiteral("HYD-TEMP")}));
  // AliasSource reports the file the aliases were loaded from.
  EXPECT_EQ(session.AliasSource(), dir + QStringLiteral("/aliases.ini"));
}

TEST_F(SessionTest, EnvironmentVariableNamesTheAliasFile) {
  const QString dir = FreshDir(QStringLiteral("aliases"));
  WriteFileBytes(dir + QStringLiteral("/mine.ini"), "[HYD]\npath=h.db\n");
  // LoadAliases is not called here. The first AliasFile lookup after the reset reads the file
  // named by the variable, and h.db resolves next to that file.
  qputenv("HYD_TO_LEDGRA_ALIASES", (dir + QStringLiteral("/mine.ini")).toLocal8Bit());
  EXPECT_EQ(TSession::Instance().AliasFile(QStringLiteral("HYD")), dir + QStringLiteral("/h.db"));
}

// With neither LoadAliases nor the variable, each alias maps to its name plus .db inside
// DefaultAliasFolder, which is the generic data location plus hyd_to_ledgra.
TEST_F(SessionTest, WithoutAnAliasFileTheDefaultsLiveInTheUserDataFolder) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/hyd_to_ledgra");
  EXPECT_EQ(TSession::DefaultAliasFolder(), folder);
  // The test main points XDG_DATA_HOME into the sandbox.
  EXPECT_TRUE(folder.startsWith(test::SandboxDir())) << folder.toStdString();
  EXPECT_EQ(TSession::Instance().AliasFile(QStringLiteral("HYD")), folder + QStringLiteral("/HYD.db"));
  EXPECT_EQ(TSession::Instance().AliasFile(QStringLiteral("HYD-TEMP")), folder + QStringLiteral("/HYD-TEMP.db"));
}

// An empty message means nothing was thrown, so the ASSERT catches a call that quietly succeeds.
// Each listed part must then appear in the message.
TEST_F(SessionTest, ErrorsNameTheAliasAndTheFile) {
  const QString dir = FreshDir(QStringLiteral("aliases"));
  // HYD points at a file that is never created, and BROKEN points at a text file.
  WriteFileBytes(dir + QStringLiteral("/aliases.ini"), "[HYD]\npath=HYD.db\n[BROKEN]\npath=broken.db\n");
  // The file holds plain text rather than nothing, so opening it must report damage instead of
  // treating it as an empty database.
  WriteFileBytes(dir + QStringLiteral("/broken.db"), QByteArray("this is no database, just text\n").repeated(200));
  TSession::Instance().LoadAliases(dir + QStringLiteral("/aliases.ini"));

  struct Case {
    const char* what;
    std::function<void()> call;
    QStringList mentions;
  };
  const Case cases[] = {
      {"unknown alias",
       [] {
         // The unknown-alias message also names the alias file, so the user sees where the aliases
         // were looked up.
         test::OpenQuery(QStringLiteral("NOSUCH"), QStringLiteral("select 1"));
       },
       {QStringLiteral("Unknown database alias \"NOSUCH\""), dir + QStringLiteral("/aliases.ini")}},
      {"missing database file",
       [] {
         // HYD is defined but its file is missing, and the expected result is an error that names
         // the path.
         test::OpenQuery(QStringLiteral("HYD"), QStringLiteral("select 1"));
       },
       {QStringLiteral("HYD"), dir + QStringLiteral("/HYD.db"), QStringLiteral("does not exist")}},
      {"corrupt database file",
       [] {
         test::OpenQuery(QStringLiteral("BROKEN"), QStringLiteral("select * from X"));
       },
       {QStringLiteral("BROKEN"), dir + QStringLiteral("/broken.db"), QStringLiteral("damaged or is not a database")}},
      {"corrupt database file of an attached alias",
       [] {
         // GOOD is created in a fresh folder outside the alias file, so only the attached
         // :BROKEN:X reference can fail. The message must name BROKEN and its file, not GOOD.
         TSession::Instance().SetAlias(QStringLiteral("GOOD"), test::FreshDir() + QStringLiteral("/good.db"));
         EnsureDatabaseFile(TSession::Instance().AliasFile(QStringLiteral("GOOD")));
         test::OpenQuery(QStringLiteral("GOOD"), QStringLiteral("select * from :BROKEN:X"));
       },
       {QStringLiteral("BROKEN"), dir + QStringLiteral("/broken.db"), QStringLiteral("damaged or is not a database")}},
      {"table of an unknown alias",
       [] {
         // This case uses GOOD, which the previous case set, so the order of the array matters. An
         // unknown alias in the :ALIAS:TABLE form is reported by its name.
         test::OpenQuery(QStringLiteral("GOOD"), QStringLiteral("select * from :ELSEWHERE:X"));
       },
       {QStringLiteral("Unknown database alias \"ELSEWHERE\"")}},
      {"table with a corrupt file", [] {
         // Opening through TTable must report the damaged file just as the query path does.
         TTable t;
         t.SetDatabaseName(QStringLiteral("BROKEN"));
         t.SetTableName(QStringLiteral("X.DB"));
         t.Open();
       },
       {QStringLiteral("BROKEN"), QStringLiteral("damaged")}},
  };
  for (const Case& c : cases) {
    const QString message = ErrorOf(c.call);
    ASSERT_FALSE(message.isEmpty()) << c.what;
    for (const QString& part : c.mentions)
      EXPECT_TRUE(message.contains(part)) << c.what << ": " << message.toStdString() << " lacks " << part.toStdString();
  }
}

TEST_F(SessionTest, MissingOrMalformedAliasFilesAreClearErrors) {
  const QString dir = FreshDir(QStringLiteral("aliases"));
  struct Case {
    // A nullptr content means the file is never written, which tests the missing-file error.
    const char* content;  // nullptr: the file does not exist
    const char* mentions;
  };
  const Case cases[] = {
      {nullptr, "does not exist"},
      {"path=x.db\n", "line 1: an entry stands before the first"},
      {"[HYD]\npath=x.db\n[HYD]\npath=y.db\n", "line 3: alias HYD is defined twice"},
      {"[HYD]\nnote=no path\n", "line 1: alias HYD has no \"path=\" or \"paradox=\" entry"},
      {"[HYD\npath=x.db\n", "line 1: \"[HYD\" is not a section"},
      {"[HYD]\njust words\n", "line 2: \"just words\" is neither"},
      {"[HYD]\npath=\n", "line 2: the path of alias HYD is empty"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name per case stops the missing-file case from finding a file written earlier. The
    // names start at a1.ini.
    const QString file = dir + QStringLiteral("/a%1.ini").arg(++n);
    if (c.content) WriteFileBytes(file, c.content);
    const QString message = ErrorOf([&] { TSession::Instance().LoadAliases(file); });
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.mentions))) << message.toStdString();
  }

  // The environment variable naming a missing file.
  TSession::Instance().ResetAliases();
  // After the reset, a variable that names a missing file fails on the first lookup. The message
  // names both the file and the variable, so the user knows where the path came from.
  qputenv("HYD_TO_LEDGRA_ALIASES", (dir + QStringLiteral("/gone.ini")).toLocal8Bit());
  const QString message = ErrorOf([] { TSession::Instance().AliasFile(QStringLiteral("HYD")); });
  EXPECT_TRUE(message.contains(dir + QStringLiteral("/gone.ini"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("HYD_TO_LEDGRA_ALIASES"))) << message.toStdString();
}

// scratch= takes Yes or no, in either case and with blanks around '='. Without it, only HYD-TEMP
// counts as scratch, and its name matches whatever case the section uses (hyd-temp here).
TEST_F(SessionTest, ScratchAliasesAreHydTempOrMarkedInTheAliasFile) {
  const QString dir = FreshDir(QStringLiteral("aliases"));
  WriteFileBytes(dir + QStringLiteral("/aliases.ini"),
                 "[HYD]\npath=h.db\n[hyd-temp]\npath=t.db\n[WORK]\npath=w.db\nscratch = Yes\n"
                 "[KEEP]\npath=k.db\nscratch=no\n");
  TSession& session = TSession::Instance();
  session.LoadAliases(dir + QStringLiteral("/aliases.ini"));
  EXPECT_FALSE(session.Alias(QStringLiteral("HYD")).scratch);
  EXPECT_TRUE(session.Alias(QStringLiteral("HYD-TEMP")).scratch);
  EXPECT_TRUE(session.Alias(QStringLiteral("work")).scratch);
  EXPECT_FALSE(session.Alias(QStringLiteral("KEEP")).scratch);
  EXPECT_EQ(session.Alias(QStringLiteral("work")).file, dir + QStringLiteral("/w.db"));

  // The defaults without an alias file, and aliases set by the program.
  session.ResetAliases();
  // Without an alias file the defaults apply: HYD-TEMP is scratch and HYD is not.
  EXPECT_TRUE(session.Alias(QStringLiteral("HYD-TEMP")).scratch);
  EXPECT_FALSE(session.Alias(QStringLiteral("HYD")).scratch);
  session.ResetAliases();
  // SetAlias passes no scratch flag, yet HYD-TEMP is still scratch, so the default follows the
  // alias name and not where the alias came from.
  session.SetAlias(QStringLiteral("HYD-TEMP"), dir + QStringLiteral("/t.db"));
  EXPECT_TRUE(session.Alias(QStringLiteral("HYD-TEMP")).scratch);

  WriteFileBytes(dir + QStringLiteral("/bad.ini"), "[HYD]\npath=h.db\nscratch=maybe\n");
  const QString message = ErrorOf([&] { session.LoadAliases(dir + QStringLiteral("/bad.ini")); });
  EXPECT_TRUE(message.contains(QStringLiteral("line 3: scratch= of alias HYD takes yes or no, not \"maybe\"")))
      << message.toStdString();
}

TEST_F(SessionTest, TwoAliasesOnOneDatabaseFileAreRefusedNamingBoth) {
  const QString dir = FreshDir(QStringLiteral("aliases"));
  QDir().mkpath(dir + QStringLiteral("/data"));
  EnsureDatabaseFile(dir + QStringLiteral("/data/HYD.db"));
  // One symlink points to the file and one to its folder; QFile::link makes symbolic links on
  // Unix.
  ASSERT_TRUE(QFile::link(dir + QStringLiteral("/data/HYD.db"), dir + QStringLiteral("/link.db")));
  ASSERT_TRUE(QFile::link(dir + QStringLiteral("/data"), dir + QStringLiteral("/linkdir")));
  // POSIX link makes a second directory entry for the same file and returns 0 on success.
  ASSERT_EQ(::link(QFile::encodeName(dir + QStringLiteral("/data/HYD.db")).constData(),
                   QFile::encodeName(dir + QStringLiteral("/hard.db")).constData()),
            0);
  struct Case {
    const char* hydPath;
    const char* scratchPath;
  };
  const Case cases[] = {
      {"data/HYD.db", "data/HYD.db"},            // written alike
      {"data/HYD.db", "./data/../data/HYD.db"},  // "." and ".."
      {"data/HYD.db", "link.db"},                // a link to the billing file
      {"data/HYD.db", "linkdir/HYD.db"},         // through a linked folder
      {"data/NEW.db", "linkdir/NEW.db"},         // a file not yet created, through a linked folder
      {"data/HYD.db", "hard.db"},                // a hard link to the billing file
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString file = dir + QStringLiteral("/a%1.ini").arg(++n);
    WriteFileBytes(file, QStringLiteral("[HYD]\npath=%1\n[HYD-TEMP]\npath=%2\n")
                             .arg(QString::fromUtf8(c.hydPath), QString::fromUtf8(c.scratchPath))
                             .toUtf8());
    // The reset clears anything left by the previous case, so only this file's two aliases exist.
    TSession::Instance().ResetAliases();
    const QString message = ErrorOf([&] { TSession::Instance().LoadAliases(file); });
    EXPECT_TRUE(message.contains(QStringLiteral("line 3: aliases HYD (line 1) and HYD-TEMP (line 3) name the same "
                                                "database file")))
        << c.scratchPath << ": " << message.toStdString();
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
  }

  // Aliases set by the program follow the same rule.
  TSession::Instance().ResetAliases();
  TSession::Instance().SetAlias(QStringLiteral("HYD"), dir + QStringLiteral("/data/HYD.db"));
  // SetAlias checks against the aliases already set. link.db resolves to data/HYD.db, so HYD-TEMP
  // is refused, and the message names both aliases.
  const QString message = ErrorOf(
      [&] { TSession::Instance().SetAlias(QStringLiteral("HYD-TEMP"), dir + QStringLiteral("/link.db")); });
  EXPECT_TRUE(message.contains(QStringLiteral("The aliases HYD and HYD-TEMP would name the same database file")))
      << message.toStdString();
  // The hard link is refused the same way, although its path differs.
  const QString hard = ErrorOf(
      [&] { TSession::Instance().SetAlias(QStringLiteral("HYD-TEMP"), dir + QStringLiteral("/hard.db")); });
  EXPECT_TRUE(hard.contains(QStringLiteral("would name the same database file"))) << hard.toStdString();
  // Setting an alias again to its own file is no conflict.
  TSession::Instance().SetAlias(QStringLiteral("hyd"), dir + QStringLiteral("/link.db"));
}

// A ';' or '#' after a value starts a comment only outside double quotes and only after a blank.
// Blanks and tabs before the comment are dropped. no#comment.db has no blank before '#', so it
// stays whole, and a comment may also follow a section header.
TEST_F(SessionTest, CommentsAndBlanksAfterAValueAreNoPartOfIt) {
  const QString dir = FreshDir(QStringLiteral("aliases"));
  WriteFileBytes(dir + QStringLiteral("/aliases.ini"),
                 "[HYD]   ; the billing data\n"
                 "path=h.db # kept by the billing program\n"
                 "[HYD-TEMP]\n"
                 "path=T2.db   ; scratch\n"
                 "scratch=yes\t# rebuilt by every run\n"
                 "[ODD]\n"
                 "path=\"a ;b#c.db\"  ; quoted: kept whole\n"
                 "[HASH]\n"
                 "path=no#comment.db  \n");
  TSession& session = TSession::Instance();
  session.LoadAliases(dir + QStringLiteral("/aliases.ini"));
  EXPECT_EQ(session.AliasFile(QStringLiteral("HYD")), dir + QStringLiteral("/h.db"));
  EXPECT_EQ(session.AliasFile(QStringLiteral("HYD-TEMP")), dir + QStringLiteral("/T2.db"));
  EXPECT_TRUE(session.Alias(QStringLiteral("HYD-TEMP")).scratch);
  EXPECT_EQ(session.AliasFile(QStringLiteral("ODD")), dir + QStringLiteral("/a ;b#c.db"));
  EXPECT_EQ(session.AliasFile(QStringLiteral("HASH")), dir + QStringLiteral("/no#comment.db"));

  // What is still no file name is an error naming the line and the alias.
  QDir().mkpath(dir + QStringLiteral("/folder"));
  struct Case {
    const char* text;
    const char* message;
  };
  // These values are rejected: one that trims to nothing, one ending in a slash, one naming an
  // existing folder, one with a control byte, one with an unclosed quote, and one with text after
  // the closing quote. The folder named "folder" is created above so that case names a real
  // directory.
  const Case cases[] = {
      {"[HYD]\npath=   ; nothing but a comment\n", "line 2: the path of alias HYD is empty"},
      {"[HYD]\npath=scratch/\n", "line 2: the path \"scratch/\" of alias HYD names a folder"},
      {"[HYD]\npath=folder  ; a folder\n", "line 2: the path \"folder\" of alias HYD names a folder"},
      {"[HYD]\npath=a\x01" "b.db\n", "line 2: the path of alias HYD holds a control character"},
      {"[HYD]\npath=\"a.db\n", "line 2: the value of \"path\" opens a double quote that is not closed"},
      {"[HYD]\npath=\"a.db\" b.db\n", "line 2: the value of \"path\" opens a double quote"},
  };
  for (const Case& c : cases) {
    // bad.ini is overwritten for each case, and each message must name it.
    WriteFileBytes(dir + QStringLiteral("/bad.ini"), c.text);
    const QString message = ErrorOf([&] { session.LoadAliases(dir + QStringLiteral("/bad.ini")); });
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message)) && message.contains(dir + QStringLiteral("/bad.ini")))
        << c.text << ": " << message.toStdString();
  }
}

// A FIFO without a writer would block a read, so the load must see the file type before reading.
// The call is timed and must end under 2000 ms with a message naming the path and the word FIFO.
TEST_F(SessionTest, AnAliasFileThatIsAFifoIsRefusedNotReadForever) {
  const QString dir = FreshDir(QStringLiteral("aliases"));
  const QString fifo = dir + QStringLiteral("/aliases.ini");
  // mkfifo creates the pipe with owner read and write and returns 0 on success.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QString message;
  const qint64 took =
      test::MillisecondsBesideFifo(fifo, [&] { message = ErrorOf([&] { TSession::Instance().LoadAliases(fifo); }); });
  EXPECT_LT(took, 2000) << "the FIFO was opened";
  EXPECT_TRUE(message.contains(fifo) && message.contains(QLatin1String("FIFO"))) << message.toStdString();
}

// SetPrivateDir and SetNetFileDir are read back exactly as given. The net folder is only stored
// and is never created here.
TEST_F(SessionTest, WorkingDirectoriesAreKept) {
  const QString priv = FreshDir(QStringLiteral("private"));
  TSession::Instance().SetPrivateDir(priv);
  TSession::Instance().SetNetFileDir(QStringLiteral("/srv/vartek"));
  EXPECT_EQ(TSession::Instance().PrivateDir(), priv);
  EXPECT_EQ(TSession::Instance().NetFileDir(), QStringLiteral("/srv/vartek"));
  // SQLite's scratch files now go to the private folder: a large sort still works.
  test::NewDatabase(QStringLiteral("HYD"));
  test::Exec(QStringLiteral("HYD"), QStringLiteral("create table T (A INTEGER)"));
  test::Exec(QStringLiteral("HYD"), QStringLiteral(
      "insert into T with recursive n(x) as (select 1 union all select x + 1 from n where x < 2000) select x from n"));
  // Scalar returns the count as text, and all 2000 rows from the recursive select must be there.
  EXPECT_EQ(test::Scalar(QStringLiteral("HYD"), QStringLiteral("select count(*) from T")), QStringLiteral("2000"));
  // An empty private folder is set so the next test in the shared session does not inherit this
  // test's folder.
  TSession::Instance().SetPrivateDir(QString());
}

}  // namespace
}  // namespace hyd
