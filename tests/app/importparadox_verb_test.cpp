// Test plan for the verb "import-paradox" (the built program, run as a process):
// - a folder of tables becomes a SQLite file with a line per table; a table
//   that cannot be read (encrypted) is named with its reason and left out,
//   the others are in the file, exit 1;
// - an existing file is replaced only with --force; the result reads through
//   a "path=" alias like any billing database;
// - the converted file never lands inside the folder it converts (a case
//   twin of a table there would break every later export) nor on a database;
// - files as old Windows folders hold them: a ".db" that is no Paradox table
//   (Thumbs.db, a SQLite file) is skipped with a line saying what it is; a
//   name that is not UTF-8 is read as Latin-1 or in the code page given, and
//   one that the code page cannot read is named and makes the exit status 1;
// - command-line mistakes exit 2.
#include "db/database.h"
#include "paradox_builder.h"
#include "programrun.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using Result = test::ProgramResult;

Result RunImport(const QStringList& arguments) {
  return test::RunProgram(QStringList{QStringLiteral("import-paradox")} + arguments);
}

TEST(ImportParadoxVerb, ConvertsTheFolderAndNamesWhatItLeftOut) {
  const QString dir = test::FreshDir(QStringLiteral("import"));
  const QString folder = dir + QStringLiteral("/data");
  test::PxBuilder customers({{"Odberatel", 'I'}, {"Nazev", 'A', 40}, {"Poznamka", 'M', 4}}, 1250);
  customers.Keyed(1);
  for (int i = 1; i <= 500; ++i)
    customers.Row({i, QStringLiteral("Vodárna Žďár %1").arg(i), i % 50 == 0 ? QVariant(QStringLiteral("dlouhá poznámka")) : QVariant()});
  test::WritePxTable(customers, folder, QStringLiteral("ADRESAR"));
  test::PxBuilder secret({{"A", 'A', 4}}, 1250);
  secret.Row({QStringLiteral("x")});
  QByteArray locked = secret.Db();
  locked[0x5C] = 1;
  test::WriteFileBytes(folder + QStringLiteral("/heslo.db"), locked);

  const QString out = dir + QStringLiteral("/hyd.db");
  Result r = RunImport({folder, QStringLiteral("--out"), out});
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("ADRESAR: 500 records, 3 fields\n"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("heslo: not converted: The Paradox table %1/heslo.db is password protected").arg(folder)))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Converted 1 of 2 tables (500 records) into ") + out)) << r.out.toStdString();
  EXPECT_TRUE(r.err.contains(QLatin1String("1 tables could not be converted"))) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral(".part")));

  // The file is a billing database like any other.
  TSession::Instance().ResetAliases();
  TSession::Instance().SetAlias(QStringLiteral("HYD"), out);
  {
    TQuery q;
    q.SetDatabaseName(QStringLiteral("HYD"));
    q.SQL() = QStringList{QStringLiteral("SELECT Nazev, Poznamka FROM ADRESAR WHERE Odberatel = 50")};
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Vodárna Žďár 50"));
    EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("dlouhá poznámka"));
  }
  TSession::Instance().ResetAliases();

  // An existing file stays unless --force.
  QFile::remove(folder + QStringLiteral("/heslo.db"));
  r = RunImport({folder, QStringLiteral("--out"), out});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QLatin1String("exists already; it is left as it is (--force replaces it)"))) << r.err.toStdString();
  r = RunImport({folder, QStringLiteral("--out"), out, QStringLiteral("--force"), QStringLiteral("--codepage"), QStringLiteral("1250")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Converted 1 of 1 tables"))) << r.out.toStdString();
}

TEST(ImportParadoxVerb, TheFileNeverLandsInsideTheFolderItConverts) {
  const QString dir = test::FreshDir(QStringLiteral("import-into"));
  const QString folder = dir + QStringLiteral("/data");
  test::PxBuilder customers({{"Odberatel", 'I'}, {"Nazev", 'A', 40}}, 1250);
  customers.Keyed(1).Row({1, QStringLiteral("Vodárna")});
  test::WritePxTable(customers, folder, QStringLiteral("ADRESAR"));
  for (const QString& out : {folder + QStringLiteral("/adresar.db"), folder + QStringLiteral("/hyd.db")}) {
    const Result r = RunImport({folder, QStringLiteral("--out"), out, QStringLiteral("--force")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("the Paradox folder being converted"))) << r.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("ADRESAR.DB")});
  }
}

TEST(ImportParadoxVerb, FilesAsOldWindowsFoldersHoldThem) {
  test::PxBuilder table({{"Kod", 'S'}, {"Nazev", 'A', 20}}, 1250);
  table.Keyed(1).Row({1, QStringLiteral("Dovolená")});
  QByteArray sqlite("SQLite format 3\0", 16);
  sqlite.append(QByteArray(4080, '\0'));
  QByteArray thumbs("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  thumbs.append(QByteArray(4088, '\x01'));
  struct File {
    QByteArray name;
    QByteArray bytes;
  };
  struct Case {
    const char* title;
    std::vector<File> files;
    QStringList args;
    int exitCode;
    QStringList lines;  // each found in standard output, "DIR" standing for the folder
  };
  const Case cases[] = {
      {"files that are no tables are skipped",
       {{"ADRESAR.DB", table.Db()}, {"Thumbs.db", thumbs}, {"kopie.db", sqlite}},
       {},
       0,
       {"Thumbs: skipped: DIR/Thumbs.db is not a Paradox table: it is a Windows compound file (such as the picture "
        "cache Thumbs.db).\n",
        "kopie: skipped: DIR/kopie.db is not a Paradox table: it is a SQLite database.\n",
        "ADRESAR: 1 records, 2 fields\n", "Converted 1 of 1 tables (1 records)"}},
      {"a name that is not UTF-8 is read as Latin-1",
       {{"cong\xe9.db", table.Db()}},
       {},
       0,
       {"congé: 1 records, 2 fields\n", "Converted 1 of 1 tables"}},
      {"a name read in the code page given",
       {{"p\xf8\xedjem.db", table.Db()}},
       {"--codepage", "1250"},
       0,
       {"příjem: 1 records, 2 fields\n", "Converted 1 of 1 tables"}},
      {"a name the code page cannot read is named and fails the run",
       {{"ADRESAR.DB", table.Db()}, {"x\x81.db", table.Db()}},
       {"--codepage", "1250"},
       1,
       {"x\\x81: not converted: DIR/x\\x81.db is left out: its name cannot be read in code page 1250.\n",
        "ADRESAR: 1 records, 2 fields\n", "Converted 1 of 2 tables"}},
      {"a name that is no Latin-1 text asks for the code page",
       {{"\x8a\x9a.db", table.Db()}},
       {},
       1,
       {"\\x8A\\x9A: not converted: DIR/\\x8A\\x9A.db is left out: its name is neither UTF-8 nor Latin-1; name the "
        "folder's code page.\n",
        "Converted 0 of 1 tables"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const QString dir = test::FreshDir(QStringLiteral("import"));
    const QString folder = dir + QStringLiteral("/data");
    QDir().mkpath(folder);
    for (const File& f : c.files) ASSERT_TRUE(test::WriteRawNamedFile(folder, f.name, f.bytes));
    const QString out = dir + QStringLiteral("/hyd.db");
    const Result r = RunImport(QStringList{folder, QStringLiteral("--out"), out} + c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString() << r.err.toStdString();
    for (QString line : c.lines) {
      line.replace(QLatin1String("DIR"), folder);
      EXPECT_TRUE(r.out.contains(line)) << line.toStdString() << "\n" << r.out.toStdString();
    }
  }
}

TEST(ImportParadoxVerb, MistakesExitWithTwo) {
  const QString dir = test::FreshDir(QStringLiteral("import"));
  struct Case {
    QStringList args;
    const char* message;
  };
  const Case cases[] = {
      {{dir}, "--out FILE.db is needed"},
      {{QStringLiteral("--out"), dir + QStringLiteral("/x.db")}, "the folder of Paradox tables is missing"},
      {{dir, QStringLiteral("--out"), dir + QStringLiteral("/x.db"), QStringLiteral("--codepage"), QStringLiteral("9")},
       "--codepage needs a known code page"},
      {{dir, dir, QStringLiteral("--out"), dir + QStringLiteral("/x.db")}, "unknown argument"},
  };
  for (const Case& c : cases) {
    const Result r = RunImport(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
  }
  const Result missing = RunImport({dir + QStringLiteral("/none"), QStringLiteral("--out"), dir + QStringLiteral("/x.db")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("The Paradox folder %1/none does not exist.").arg(dir))) << missing.err.toStdString();
}

}  // namespace
}  // namespace hyd
