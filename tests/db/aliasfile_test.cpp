// Test plan: writing aliases into an alias file (the window's settings save
// the billing data so) and finding the per-user file.
// - Each case starts from a file as a person may have written it and writes
//   HYD and HYD-TEMP: comments, blank lines, other aliases and entries the
//   writer does not manage stay in place; path=/paradox=/codepage= follow the
//   choice; a path that names the same file as before stays as written; a
//   missing section is added; CR LF stays CR LF; the result reads back as the
//   choice.
// - A link is written through to its file; a folder in the file's place is
//   refused, and nothing is left beside it.
// - The lookup: the variable's file, else the per-user file, else the defaults.
#include "db/aliasfile.h"
#include "db/database.h"
#include "foundation/errors.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace hyd {
namespace {

AliasDescription Sqlite(const QString& name, const QString& file) {
  AliasDescription alias;
  alias.name = name;
  alias.file = file;
  return alias;
}

AliasDescription Paradox(const QString& name, const QString& folder, int codePage) {
  AliasDescription alias;
  alias.name = name;
  alias.paradoxFolder = folder;
  alias.codePage = codePage;
  return alias;
}

TEST(AliasFileWriter, KeepsWhatItDoesNotManage) {
  const QString dir = test::FreshDir(QStringLiteral("aliasfile"));
  QDir().mkpath(dir + QStringLiteral("/px"));
  QDir().mkpath(dir + QStringLiteral("/scratch"));
  const QString px = dir + QStringLiteral("/px");
  const QString temp = dir + QStringLiteral("/scratch/HYD-TEMP.db");
  struct Case {
    const char* name;
    QByteArray before;  // "" = no file; "@" in it stands for the case's folder
    std::vector<AliasDescription> written;
    QByteArray after;
  };
  const Case cases[] = {
      {"no file yet", "", {Paradox(QStringLiteral("HYD"), px, 0), Sqlite(QStringLiteral("HYD-TEMP"), temp)},
       "[HYD]\nparadox=@/px\n\n[HYD-TEMP]\npath=@/scratch/HYD-TEMP.db\n"},
      {"comments, other aliases and unknown entries stay",
       "; our aliases\n[WEB]\npath=web.db\n\n[HYD]\n# the old file\npath=old/HYD.db\nnote=kept\n\n[HYD-TEMP]\npath=scratch/HYD-TEMP.db\nscratch=yes\n",
       {Paradox(QStringLiteral("HYD"), px, 852), Sqlite(QStringLiteral("HYD-TEMP"), temp)},
       "; our aliases\n[WEB]\npath=web.db\n\n[HYD]\n# the old file\nnote=kept\nparadox=@/px\ncodepage=852\n\n[HYD-TEMP]\npath=scratch/HYD-TEMP.db\nscratch=yes\n"},
      {"back from Paradox to a file; repeated entries go",
       "[HYD]\r\nparadox=px\r\ncodepage=852\r\nparadox=px\r\n[HYD-TEMP]\r\npath=x.db\r\n",
       {Sqlite(QStringLiteral("HYD"), dir + QStringLiteral("/HYD.db")), Sqlite(QStringLiteral("HYD-TEMP"), temp)},
       "[HYD]\r\npath=@/HYD.db\r\n[HYD-TEMP]\r\npath=@/scratch/HYD-TEMP.db\r\n"},
      {"a value with a comment character is quoted", "",
       {Sqlite(QStringLiteral("HYD"), dir + QStringLiteral("/a;b.db"))}, "[HYD]\npath=\"@/a;b.db\"\n"},
  };
  for (const Case& c : cases) {
    const QString file = dir + QStringLiteral("/aliases.ini");
    QFile::remove(file);
    if (!c.before.isEmpty()) test::WriteFileBytes(file, c.before);
    WriteAliasFile(file, c.written);
    QByteArray expected = c.after;
    expected.replace('@', dir.toUtf8());
    EXPECT_EQ(test::ReadFileBytes(file), expected) << c.name;
    TSession& session = TSession::Instance();
    session.LoadAliases(file);
    for (const AliasDescription& alias : c.written) {
      const AliasDescription read = session.Alias(alias.name);
      EXPECT_EQ(read.paradoxFolder, alias.paradoxFolder) << c.name;
      EXPECT_EQ(read.codePage, alias.codePage) << c.name;
      if (!alias.IsParadox()) {
        EXPECT_EQ(read.file, alias.file) << c.name;
      }
    }
    session.ResetAliases();
  }
}

TEST(AliasFileWriter, WritesThroughALinkAndRefusesAFolder) {
  const QString dir = test::FreshDir(QStringLiteral("aliasfile-link"));
  const QString real = dir + QStringLiteral("/real.ini");
  test::WriteFileBytes(real, "; mine\n");
  ASSERT_TRUE(QFile::link(real, dir + QStringLiteral("/aliases.ini")));
  WriteAliasFile(dir + QStringLiteral("/aliases.ini"), {Sqlite(QStringLiteral("HYD"), dir + QStringLiteral("/H.db"))});
  EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/aliases.ini")).isSymLink());
  EXPECT_EQ(test::ReadFileBytes(real), QStringLiteral("; mine\n\n[HYD]\npath=%1/H.db\n").arg(dir).toUtf8());

  QDir().mkpath(dir + QStringLiteral("/folder.ini"));
  EXPECT_THROW(WriteAliasFile(dir + QStringLiteral("/folder.ini"), {Sqlite(QStringLiteral("HYD"), real)}), Error);
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks).size(), 1) << "nothing beside it";
}

TEST(AliasLookup, ThePerUserFileComesAfterTheVariable) {
  TSession& session = TSession::Instance();
  const QString user = TSession::UserAliasFile();
  ASSERT_TRUE(user.startsWith(test::SandboxDir())) << user.toStdString();
  const QString dir = test::FreshDir(QStringLiteral("lookup"));
  session.ResetAliases();
  EXPECT_EQ(session.AliasFileInUse(), QString()) << "no file: the defaults";
  EXPECT_EQ(session.AliasFile(QStringLiteral("HYD")), TSession::DefaultAliasFolder() + QStringLiteral("/HYD.db"));

  WriteAliasFile(user, {Sqlite(QStringLiteral("HYD"), dir + QStringLiteral("/user.db"))});
  session.ResetAliases();
  EXPECT_EQ(session.AliasFileInUse(), user);
  EXPECT_EQ(session.AliasFile(QStringLiteral("HYD")), dir + QStringLiteral("/user.db"));

  const QString named = dir + QStringLiteral("/named.ini");
  WriteAliasFile(named, {Sqlite(QStringLiteral("HYD"), dir + QStringLiteral("/named.db"))});
  qputenv("HYD_TO_LEDGRA_ALIASES", named.toLocal8Bit());
  session.ResetAliases();
  EXPECT_EQ(TSession::FoundAliasFile(), named);
  EXPECT_EQ(session.AliasFile(QStringLiteral("HYD")), dir + QStringLiteral("/named.db"));
  qunsetenv("HYD_TO_LEDGRA_ALIASES");

  QFile::remove(user);
  session.ResetAliases();
  EXPECT_EQ(TSession::FoundAliasFile(), QString());
}

}  // namespace
}  // namespace hyd
