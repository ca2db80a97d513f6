// Test plan: a Paradox alias in the database layer.
// - The alias file: "paradox=" and "codepage=" entries, and the mistakes
//   around them (both "path=" and "paradox=", a code page without a folder,
//   an unknown code page), each naming the file, line and alias.
// - Reading: tables found without regard to case, columns with the types of
//   structure templates and the key fields as primary key, values as the
//   layer stores them, the same structure text as the same table in SQLite.
// - Read-only: every statement that would write into the alias is the error
//   "read-only Paradox alias", also through a live result; CREATE INDEX works
//   and writes nothing into the folder.
// - The cache: a table is read once, again only when its files' content
//   changes (the indexes made on it stay), also when an edit in place keeps
//   the size and the modification time; a table that changes while it is read
//   is read again, one that keeps changing is an error; a removed table is
//   gone. A damaged cache is emptied and read again once, saying so; a second
//   damage is an error naming the cache file.
// - A table file that is a link to a FIFO is refused, not read forever.
// - Errors: a missing folder, an encrypted or damaged table, a missing .MB.
// - File names as old Windows folders have them: a .MB whose name differs in
//   case, a name that is not UTF-8 (read as Latin-1 or in the folder's code
//   page), letters beyond ASCII in another case (also in SQLite aliases); a
//   code page per table ("codepage.TABLE=") over the folder's.
// - DROP TABLE of a table the folder does not have is a missing object.
// - Scratch databases: a SQLite alias whose file is missing gets one when a
//   table is created in it and its folder exists; a read stays an error.
#include "database_testhelpers.h"
#include "db/paradox_import.h"
#include "db/scratchlock.h"
#include "paradox_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hyd {
namespace {

using test::ErrorOf;
using test::Exec;
using test::FreshDir;
using test::OpenQuery;
using test::PxBuilder;
using test::RowTexts;
using test::Scalar;
using test::WriteFileBytes;

PxBuilder Invoices() {
  PxBuilder b({{"Faktura", 'A', 10},
               {"Obdobi", 'D'},
               {"Davka", 'S'},
               {"Odberatel", 'I'},
               {"KcMD", '$'},
               {"Sazba", 'N'},
               {"Uhrazeno", 'L'},
               {"Poznamka", 'M', 10},
               {"Zpracovano", '@'},
               {"Cas", 'T'},
               {"Procento", '#', 2}},
              1250);
  b.Keyed(1);
  b.Row({QStringLiteral("2014000001"), QDate(2014, 10, 1), 3, 120045, 1234.5, 0.15, true,
         QStringLiteral("Vodné a stočné za říjen, odečet podle vodoměru"), QDateTime(QDate(2014, 10, 2), QTime(8, 30)),
         QTime(8, 30, 15), QStringLiteral("15.00")});
  b.Row({QStringLiteral("2014000002"), QDate(2014, 10, 1), 3, 120046, -20.0, QVariant(), false, QStringLiteral("krátká"),
         QVariant(), QVariant(), QVariant()});
  return b;
}

void SetFileTime(const QString& path, const QDateTime& time) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

class ParadoxAliasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSession::Instance().ResetAliases();
    m_folder = FreshDir(QStringLiteral("paradox"));
    PxBuilder invoices = Invoices();
    test::WritePxTable(invoices, m_folder, QStringLiteral("PROSALDO"));
    PxBuilder codes({{"Kod", 'S'}, {"Popis", 'A', 40}}, 1250);
    codes.Keyed(1).Row({1, QStringLiteral("Domácnosti")}).Row({2, QStringLiteral("Podnikatelé")});
    WriteFileBytes(m_folder + QStringLiteral("/statistika.db"), codes.Db());
    TSession::Instance().SetParadoxAlias(QStringLiteral("HYD"), m_folder);
    test::NewDatabase(QStringLiteral("HYD-TEMP"));
  }
  void TearDown() override {
    paradox::FolderCache::SetAfterReadHook({});
    TSession::Instance().ResetAliases();
  }

  QString m_folder;
};

TEST_F(ParadoxAliasTest, TablesReadWithTheirTypesKeysAndValues) {
  auto q = OpenQuery(QStringLiteral("HYD"), QStringLiteral("SELECT * FROM prosaldo.db ORDER BY Faktura"));
  EXPECT_EQ(RowTexts(*q), (QStringList{
                              QStringLiteral("2014000001|1.10.2014|3|120045|1234,5|0,15|True|Vodné a stočné za říjen, "
                                             "odečet podle vodoměru|2.10.2014 8:30:00|8:30:15|15"),
                              QStringLiteral("2014000002|1.10.2014|3|120046|-20||False|krátká|||"),
                          }));
  EXPECT_EQ(test::StructureText(QStringLiteral("HYD"), QStringLiteral("PROSALDO.DB")),
            QStringLiteral("(Faktura CHAR(10) , Obdobi DATE , Davka SMALLINT , Odberatel INTEGER , KcMD MONEY , Sazba "
                           "MONEY , Uhrazeno BOOLEAN , Poznamka BLOB(5,1) , Zpracovano Timestamp , Cas TIME , Procento "
                           "NUMERIC(10,2) ,Primary Key(Faktura))"));
  // Tables of the folder from another alias, by any case of their file names.
  EXPECT_EQ(Scalar(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT Popis FROM ':HYD:STATISTIKA.DB' WHERE Kod = 2")),
            QStringLiteral("Podnikatelé"));
  EXPECT_EQ(Scalar(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT count(*) FROM :HYD:Statistika")), QStringLiteral("2"));
  // A table the folder does not have is an error naming the folder.
  const QString error = ErrorOf([] { OpenQuery(QStringLiteral("HYD"), QStringLiteral("SELECT * FROM ODECTY")); });
  EXPECT_TRUE(error.contains(QStringLiteral("Table ODECTY does not exist in database HYD (Paradox folder ") + m_folder))
      << error.toStdString();
}

TEST_F(ParadoxAliasTest, AStructureTemplateCopiesTheTableIntoTheScratchAlias) {
  const QString structure = test::StructureText(QStringLiteral("HYD"), QStringLiteral("PROSALDO.DB"));
  Exec(QStringLiteral("HYD-TEMP"), QStringLiteral("CREATE TABLE PROSALDO ") + structure);
  Exec(QStringLiteral("HYD-TEMP"), QStringLiteral("INSERT INTO PROSALDO SELECT * FROM :HYD:PROSALDO"));
  EXPECT_EQ(test::StructureText(QStringLiteral("HYD-TEMP"), QStringLiteral("PROSALDO.DB")), structure);
  auto copy = OpenQuery(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT * FROM PROSALDO ORDER BY Faktura"));
  auto original = OpenQuery(QStringLiteral("HYD"), QStringLiteral("SELECT * FROM PROSALDO ORDER BY Faktura"));
  EXPECT_EQ(RowTexts(*copy), RowTexts(*original));
}

TEST_F(ParadoxAliasTest, EveryWriteIsRefusedButIndexesAreBuiltInTheCache) {
  const QByteArray before = test::ReadFileBytes(m_folder + QStringLiteral("/PROSALDO.DB"));
  const QStringList filesBefore = QDir(m_folder).entryList(QDir::Files);
  struct Case {
    const char* alias;
    const char* sql;
  };
  const Case cases[] = {
      {"HYD", "INSERT INTO PROSALDO (Faktura) VALUES ('X')"},
      {"HYD", "UPDATE PROSALDO SET KcMD = 0"},
      {"HYD", "DELETE FROM PROSALDO"},
      {"HYD", "DROP TABLE PROSALDO"},
      {"HYD", "CREATE TABLE NOVA (A CHAR(1))"},
      {"HYD-TEMP", "INSERT INTO :HYD:PROSALDO (Faktura) VALUES ('X')"},
      {"HYD-TEMP", "DELETE FROM :HYD:STATISTIKA"},
      {"HYD-TEMP", "DROP TABLE :HYD:STATISTIKA"},
      {"HYD", "ALTER TABLE PROSALDO ADD COLUMN X INTEGER"},
      {"HYD", "CREATE VIEW V AS SELECT 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const QString error = ErrorOf([&] { Exec(QString::fromLatin1(c.alias), QString::fromLatin1(c.sql)); });
    EXPECT_TRUE(error.contains(QLatin1String("read-only Paradox alias")) && error.contains(m_folder)) << error.toStdString();
  }
  // A live result cannot post into the alias either.
  auto live = OpenQuery(QStringLiteral("HYD"), QStringLiteral("SELECT * FROM PROSALDO"), true);
  const QString postError = ErrorOf([&] {
    live->Edit();
    live->FieldByName(QStringLiteral("KcMD")).SetValue(1.0);
    live->Post();
  });
  EXPECT_TRUE(postError.contains(QLatin1String("read-only Paradox alias"))) << postError.toStdString();
  live->Close();

  // Indexes go into the cache, also when made again.
  for (int i = 0; i < 2; ++i) {
    Exec(QStringLiteral("HYD-TEMP"), QStringLiteral("CREATE INDEX OBDOBI ON :HYD:PROSALDO (OBDOBI)"));
    Exec(QStringLiteral("HYD"), QStringLiteral("CREATE INDEX IX_KOD ON STATISTIKA (Kod, Popis)"));
  }
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM PROSALDO WHERE Obdobi = '1.10.2014'")),
            QStringLiteral("2"));
  Exec(QStringLiteral("HYD"), QStringLiteral("DROP INDEX STATISTIKA.IX_KOD"));
  EXPECT_EQ(test::ReadFileBytes(m_folder + QStringLiteral("/PROSALDO.DB")), before);
  EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), filesBefore);
}

TEST_F(ParadoxAliasTest, DroppingATableTheFolderDoesNotHaveIsAMissingObject) {
  struct Case {
    const char* alias;
    const char* sql;
    bool missing;  // else refused as read-only
  };
  const Case cases[] = {
      {"HYD", "DROP TABLE NENI", true},
      {"HYD", "DROP TABLE NENI.DB CASCADE", true},
      {"HYD-TEMP", "DROP TABLE :HYD:NENI", true},
      {"HYD", "DROP TABLE prosaldo", false},
      {"HYD-TEMP", "DROP TABLE :HYD:Statistika.db", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      Exec(QString::fromLatin1(c.alias), QString::fromLatin1(c.sql));
      ADD_FAILURE() << "no error";
    } catch (const MissingObjectError& e) {
      EXPECT_TRUE(c.missing) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("does not exist in database HYD (Paradox folder ") + m_folder))
          << e.Message().toStdString();
    } catch (const DatabaseError& e) {
      EXPECT_FALSE(c.missing) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QLatin1String("read-only Paradox alias"))) << e.Message().toStdString();
    }
  }
}

TEST_F(ParadoxAliasTest, ATableIsReadAgainOnlyWhenItsFilesChange) {
  const int start = paradox::FolderCache::TablesRead();
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM PROSALDO")), QStringLiteral("2"));
  Exec(QStringLiteral("HYD"), QStringLiteral("CREATE INDEX OBDOBI ON PROSALDO (OBDOBI)"));
  for (int i = 0; i < 3; ++i) Scalar(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT count(*) FROM :HYD:PROSALDO"));
  EXPECT_EQ(paradox::FolderCache::TablesRead(), start + 1);

  // A new row: another size and time. The table is read again, with its index.
  PxBuilder more = Invoices();
  more.Row({QStringLiteral("2014000003"), QDate(2014, 11, 1), 4, 120047, 5.0, QVariant(), QVariant(), QVariant(),
            QVariant(), QVariant(), QVariant()});
  test::WritePxTable(more, m_folder, QStringLiteral("PROSALDO"));
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM PROSALDO")), QStringLiteral("3"));
  EXPECT_EQ(paradox::FolderCache::TablesRead(), start + 2);
  EXPECT_EQ(Scalar(QStringLiteral("HYD"),
                   QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'PROSALDO.OBDOBI'")),
            QStringLiteral("1"));

  // Only the time changes: the content is the same, so nothing is read again.
  SetFileTime(m_folder + QStringLiteral("/PROSALDO.MB"), QDateTime::currentDateTime().addSecs(-3600));
  Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM PROSALDO"));
  EXPECT_EQ(paradox::FolderCache::TablesRead(), start + 2);

  // A removed table is gone from the alias too.
  QFile::remove(m_folder + QStringLiteral("/PROSALDO.DB"));
  QFile::remove(m_folder + QStringLiteral("/PROSALDO.MB"));
  EXPECT_TRUE(ErrorOf([] { Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM PROSALDO")); })
                  .contains(QLatin1String("Table PROSALDO does not exist")));
}

TEST_F(ParadoxAliasTest, AnEditInPlaceThatKeepsSizeAndTimeIsReadAgain) {
  const QString path = m_folder + QStringLiteral("/PROSALDO.DB");
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT max(Faktura) FROM PROSALDO")), QStringLiteral("2014000002"));
  const int start = paradox::FolderCache::TablesRead();
  const QDateTime time = QFileInfo(path).lastModified();

  // The billing program changes an invoice number in place; the file server
  // keeps times to 2 s, so the time reads as before.
  QByteArray bytes = test::ReadFileBytes(path);
  const qsizetype at = bytes.indexOf("2014000002");
  ASSERT_GE(at, 0);
  bytes.replace(at, 10, "2014000009");
  WriteFileBytes(path, bytes);
  SetFileTime(path, time);
  ASSERT_EQ(QFileInfo(path).lastModified(), time);

  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT max(Faktura) FROM PROSALDO")), QStringLiteral("2014000009"));
  EXPECT_EQ(paradox::FolderCache::TablesRead(), start + 1);
  EXPECT_EQ(Scalar(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT max(Faktura) FROM :HYD:PROSALDO")),
            QStringLiteral("2014000009"));
  EXPECT_EQ(paradox::FolderCache::TablesRead(), start + 1) << "unchanged since: not read again";
}

// Writes garbage over the pages of `table` in the SQLite file `file`.
void DamageTable(const QString& file, const QString& table) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  const QByteArray sql = QStringLiteral("SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                                        "WHERE name = '%1'")
                             .arg(table)
                             .toUtf8();
  ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  const qint64 page = sqlite3_column_int64(statement, 0);
  const qint64 size = sqlite3_column_int64(statement, 1);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  QFile cache(file);
  ASSERT_TRUE(cache.open(QIODevice::ReadWrite));
  ASSERT_TRUE(cache.seek((page - 1) * size));
  ASSERT_EQ(cache.write(QByteArray(size, '\x5A')), size);
}

TEST_F(ParadoxAliasTest, ADamagedCacheIsReadAgainOnceAndTheCacheIsNamed) {
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM PROSALDO")), QStringLiteral("2"));
  const QString cache = TSession::Instance().AliasFile(QStringLiteral("HYD"));
  DamageTable(cache, QStringLiteral("PROSALDO"));

  QStringList notices;
  {
    const ScratchRunScope run([&](const QString& text) { notices << text; });
    const DatabaseRun databaseRun;
    // (The rows themselves are read: a count alone would read the key's index.)
    EXPECT_EQ(Scalar(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT sum(KcMD) FROM :HYD:PROSALDO")),
              QStringLiteral("1214,5"));
    EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT min(KcMD) FROM PROSALDO")), QStringLiteral("-20"));
  }
  ASSERT_EQ(notices.size(), 1) << notices.join('\n').toStdString();
  EXPECT_TRUE(notices.first().contains(cache) && notices.first().contains(QLatin1String("read again")))
      << notices.first().toStdString();

  // Damaged again in the same program run: an error that names the cache, not the scratch database.
  DamageTable(cache, QStringLiteral("PROSALDO"));
  const QString error =
      ErrorOf([] { Scalar(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT sum(KcMD) FROM :HYD:PROSALDO")); });
  EXPECT_TRUE(error.contains(QStringLiteral("The Paradox cache ") + cache) && error.contains(QLatin1String("damaged")))
      << error.toStdString();
  EXPECT_FALSE(error.contains(QLatin1String("alias HYD-TEMP"))) << error.toStdString();
}

TEST_F(ParadoxAliasTest, ATableThatIsALinkToAFifoIsRefusedNotReadForever) {
  const QString fifo = FreshDir(QStringLiteral("pipes")) + QStringLiteral("/odecty");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(fifo, m_folder + QStringLiteral("/ODECTY.DB")));
  QString error;
  const qint64 took = test::MillisecondsBesideFifo(
      fifo, [&] { error = ErrorOf([] { OpenQuery(QStringLiteral("HYD"), QStringLiteral("SELECT * FROM ODECTY")); }); });
  EXPECT_LT(took, 1000) << "the FIFO was opened";
  EXPECT_TRUE(error.contains(QLatin1String("ODECTY")) && error.contains(QLatin1String("not a regular file")))
      << error.toStdString();
}

TEST_F(ParadoxAliasTest, ATableThatChangesWhileItIsReadIsReadAgain) {
  const QString path = m_folder + QStringLiteral("/PROSALDO.DB");
  int changes = 1;
  paradox::FolderCache::SetAfterReadHook([&](const QString& dbPath) {
    if (dbPath != path || changes-- <= 0) return;
    SetFileTime(path, QDateTime::currentDateTime().addSecs(-changes - 10));
  });
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM PROSALDO")), QStringLiteral("2"));

  // One that keeps changing is an error; the copy from before stays.
  PxBuilder more = Invoices();
  more.Row({QStringLiteral("2014000003")});
  test::WritePxTable(more, m_folder, QStringLiteral("PROSALDO"));
  changes = 1000;
  const QString error = ErrorOf([] { Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM PROSALDO")); });
  EXPECT_TRUE(error.contains(QLatin1String("kept changing while it was read")) && error.contains(path))
      << error.toStdString();
  paradox::FolderCache::SetAfterReadHook({});
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM PROSALDO")), QStringLiteral("3"));
}

TEST_F(ParadoxAliasTest, DamagedTablesAndMissingFilesAreClearErrors) {
  // An encrypted table: encryption word set.
  QByteArray db = test::ReadFileBytes(m_folder + QStringLiteral("/statistika.db"));
  db[0x5C] = 0x12;
  WriteFileBytes(m_folder + QStringLiteral("/TAJNE.DB"), db);
  // A table whose memo file is gone.
  QFile::remove(m_folder + QStringLiteral("/PROSALDO.MB"));
  // A table whose block chain loops.
  QByteArray loop = test::ReadFileBytes(m_folder + QStringLiteral("/statistika.db"));
  loop[0x0E] = 1;
  loop[2048] = 1;  // block 1 names itself as the next block
  WriteFileBytes(m_folder + QStringLiteral("/SMYCKA.DB"), loop);

  struct Case {
    const char* sql;
    const char* message;
  };
  const Case cases[] = {
      {"SELECT * FROM TAJNE", "TAJNE.DB is password protected"},
      {"SELECT * FROM PROSALDO", "PROSALDO.MB, which is missing"},
      {"SELECT * FROM SMYCKA", "the block chain loops back to block 1"},
  };
  for (const Case& c : cases) {
    const QString error = ErrorOf([&] { OpenQuery(QStringLiteral("HYD"), QString::fromLatin1(c.sql)); });
    EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
  }

  TSession::Instance().SetParadoxAlias(QStringLiteral("HYD"), m_folder + QStringLiteral("/chybi"));
  const QString missing = ErrorOf([] { OpenQuery(QStringLiteral("HYD"), QStringLiteral("SELECT * FROM PROSALDO")); });
  EXPECT_EQ(missing, QStringLiteral("The Paradox folder %1/chybi of alias HYD does not exist.").arg(m_folder));
}

TEST_F(ParadoxAliasTest, TheAliasCodePageOverridesALyingHeader) {
  // The text is windows-1250, the header says 852.
  QByteArray db = test::ReadFileBytes(m_folder + QStringLiteral("/statistika.db"));
  db[0x6A] = static_cast<char>(852 & 0xFF);
  db[0x6B] = static_cast<char>(852 >> 8);
  WriteFileBytes(m_folder + QStringLiteral("/statistika.db"), db);
  EXPECT_NE(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT Popis FROM STATISTIKA WHERE Kod = 1")),
            QStringLiteral("Domácnosti"));
  TSession::Instance().SetParadoxAlias(QStringLiteral("HYD"), m_folder, 1250);
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT Popis FROM STATISTIKA WHERE Kod = 1")),
            QStringLiteral("Domácnosti"));
}

TEST(ParadoxFileNames, TablesAreFoundAsOldWindowsFoldersNameThem) {
  struct Case {
    const char* title;
    QByteArray dbName;  // the bytes of the file names
    QByteArray mbName;
    int folderCodePage;
    QStringList selects;  // each gives `expected`
  };
  const Case cases[] = {
      {"a memo file whose name differs in case", "info_societe.DB", "INFO_SOCIETE.MB", 0,
       {"SELECT Poznamka FROM INFO_SOCIETE", "SELECT Poznamka FROM info_societe.db"}},
      {"a name in Latin-1, not UTF-8", "cong\xe9.db", "cong\xe9.mb", 0,
       {"SELECT Poznamka FROM \"congé\"", "SELECT Poznamka FROM CONGÉ", "SELECT Poznamka FROM \"Congé.DB\""}},
      {"a name in the folder's code page", "p\xf8\xedjem.DB", "P\xd8\xcdJEM.MB", 1250,
       {"SELECT Poznamka FROM příjem", "SELECT Poznamka FROM PŘÍJEM"}},
      {"letters beyond ASCII in another case", "Odečty.db", "odečty.MB", 0,
       {"SELECT Poznamka FROM ODEČTY", "SELECT Poznamka FROM odečty", "SELECT count(*) FROM :HYD:ODEČTY WHERE Poznamka <> ''"}},
  };
  const QString memo = QStringLiteral("Dovolená za rok 2014, převedená do dalšího roku, podle smlouvy.");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TSession::Instance().ResetAliases();
    const QString folder = FreshDir(QStringLiteral("names"));
    PxBuilder table({{"Kod", 'S'}, {"Poznamka", 'M', 10}}, 1250);
    table.Keyed(1).Row({1, memo});
    ASSERT_TRUE(test::WriteRawNamedFile(folder, c.dbName, table.Db()));
    ASSERT_TRUE(test::WriteRawNamedFile(folder, c.mbName, table.Mb()));
    TSession::Instance().SetParadoxAlias(QStringLiteral("HYD"), folder, c.folderCodePage);
    test::NewDatabase(QStringLiteral("HYD-TEMP"));
    for (const QString& select : c.selects) {
      const QString alias = select.contains(QLatin1String(":HYD:")) ? QStringLiteral("HYD-TEMP") : QStringLiteral("HYD");
      QString value;
      const QString error = ErrorOf([&] { value = Scalar(alias, select); });
      EXPECT_EQ(error, QString()) << select.toStdString();
      EXPECT_EQ(value, select.contains(QLatin1String("count(*)")) ? QStringLiteral("1") : memo) << select.toStdString();
    }
  }

  // A name the folder's code page cannot read: the table is not there, and the error says why.
  TSession::Instance().ResetAliases();
  const QString folder = FreshDir(QStringLiteral("names"));
  PxBuilder table({{"Kod", 'S'}}, 1250);
  ASSERT_TRUE(test::WriteRawNamedFile(folder, "x\x81.db", table.Row({1}).Db()));
  TSession::Instance().SetParadoxAlias(QStringLiteral("HYD"), folder, 1250);
  const QString error = ErrorOf([] { Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT * FROM X")); });
  EXPECT_TRUE(error.contains(QStringLiteral("Table X does not exist")) &&
              error.contains(folder + QStringLiteral("/x\\x81.db is left out: its name cannot be read in code page 1250.")))
      << error.toStdString();
  TSession::Instance().ResetAliases();
}

TEST(ParadoxFileNames, TableNamesMatchInAnyCaseInSqliteToo) {
  TSession::Instance().ResetAliases();
  test::NewDatabase(QStringLiteral("HYD"));
  Exec(QStringLiteral("HYD"), QStringLiteral("CREATE TABLE Období (Od DATE)"));
  Exec(QStringLiteral("HYD"), QStringLiteral("INSERT INTO OBDOBÍ (Od) VALUES ('2014-10-01')"));
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT count(*) FROM období")), QStringLiteral("1"));
  EXPECT_EQ(test::StructureText(QStringLiteral("HYD"), QStringLiteral("OBDOBÍ.DB")), QStringLiteral("(Od DATE )"));
  {
    auto live = OpenQuery(QStringLiteral("HYD"), QStringLiteral("SELECT * FROM OBDOBÍ"), true);
    live->Edit();
    live->FieldByName(QStringLiteral("Od")).SetAsString(QStringLiteral("1.11.2014"));
    live->Post();
  }
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT Od FROM Období")), QStringLiteral("1.11.2014"));
  Exec(QStringLiteral("HYD"), QStringLiteral("DROP TABLE OBDOBÍ"));
  EXPECT_EQ(ErrorOf([] { Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT * FROM Období")); }).left(32),
            QStringLiteral("Table Období does not exist in d"));
  TSession::Instance().ResetAliases();
}

TEST_F(ParadoxAliasTest, ACodePagePerTableOverridesTheFolders) {
  // PROSALDO's text is windows-1250 as its header says; STATISTIKA's header says 852, its text is windows-1250.
  QByteArray db = test::ReadFileBytes(m_folder + QStringLiteral("/statistika.db"));
  db[0x6A] = static_cast<char>(852 & 0xFF);
  db[0x6B] = static_cast<char>(852 >> 8);
  WriteFileBytes(m_folder + QStringLiteral("/statistika.db"), db);
  const QString dir = FreshDir(QStringLiteral("aliases"));
  WriteFileBytes(dir + QStringLiteral("/aliases.ini"),
                 "[HYD]\nparadox=" + m_folder.toUtf8() + "\ncodepage=852\nCodePage.Statistika.DB = 1250\n"
                 "codepage.PROSALDO=1250\n[HYD-TEMP]\npath=scratch.db\n");
  TSession::Instance().LoadAliases(dir + QStringLiteral("/aliases.ini"));
  const AliasDescription hyd = TSession::Instance().Alias(QStringLiteral("HYD"));
  EXPECT_EQ(hyd.codePage, 852);
  EXPECT_EQ(hyd.tableCodePages, (std::map<QString, int>{{"PROSALDO", 1250}, {"STATISTIKA", 1250}}));
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT Popis FROM STATISTIKA WHERE Kod = 1")),
            QStringLiteral("Domácnosti"));
  EXPECT_EQ(Scalar(QStringLiteral("HYD"), QStringLiteral("SELECT Poznamka FROM PROSALDO WHERE Faktura = '2014000002'")),
            QStringLiteral("krátká"));

  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"[HYD]\nparadox=data\ncodepage.=852\n", "line 3: \"codepage.\" names no table"},
      {"[HYD]\nparadox=data\ncodepage.ADRESAR=88\n", "line 3: the code page \"88\" of alias HYD is not known"},
      {"[HYD]\npath=a.db\ncodepage.ADRESAR=852\n", "line 3: \"codepage=\" of alias HYD applies only to a Paradox folder"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(dir + QStringLiteral("/bad.ini"), c.text);
    const QString error = ErrorOf([&] { TSession::Instance().LoadAliases(dir + QStringLiteral("/bad.ini")); });
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
  }
}

TEST_F(ParadoxAliasTest, TheAliasFileNamesAParadoxFolder) {
  const QString dir = FreshDir(QStringLiteral("aliases"));
  WriteFileBytes(dir + QStringLiteral("/aliases.ini"),
                 "[HYD]\nparadox = data\ncodepage=852\n[HYD-TEMP]\npath=scratch/HYD-TEMP.db\n");
  TSession& session = TSession::Instance();
  session.LoadAliases(dir + QStringLiteral("/aliases.ini"));
  const AliasDescription hyd = session.Alias(QStringLiteral("hyd"));
  EXPECT_TRUE(hyd.IsParadox());
  EXPECT_EQ(hyd.paradoxFolder, dir + QStringLiteral("/data"));
  EXPECT_EQ(hyd.codePage, 852);
  EXPECT_TRUE(hyd.file.startsWith(test::SandboxDir())) << "the cache is in the per-user cache folder";
  EXPECT_FALSE(session.Alias(QStringLiteral("HYD-TEMP")).IsParadox());

  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"[HYD]\npath=a.db\nparadox=data\n", "line 3: alias HYD names both a database file (\"path=\") and a Paradox folder"},
      {"[HYD]\npath=a.db\ncodepage=852\n", "line 3: \"codepage=\" of alias HYD applies only to a Paradox folder"},
      {"[HYD]\nparadox=data\ncodepage=cp852\n", "line 3: the code page \"cp852\" of alias HYD is not known"},
      {"[HYD]\nparadox=data\ncodepage=4242\n", "line 3: the code page \"4242\" of alias HYD is not known"},
      {"[HYD]\nparadox=\n", "line 2: the path of alias HYD is empty"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(dir + QStringLiteral("/bad.ini"), c.text);
    const QString error = ErrorOf([&] { session.LoadAliases(dir + QStringLiteral("/bad.ini")); });
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message)) && error.contains(dir + QStringLiteral("/bad.ini")))
        << error.toStdString();
  }
}

TEST(ScratchDatabase, AMissingFileIsCreatedByCreateTableWhenItsFolderExists) {
  TSession::Instance().ResetAliases();
  const QString dir = FreshDir(QStringLiteral("scratch"));
  const QString file = dir + QStringLiteral("/HYD-TEMP.db");
  TSession::Instance().SetAlias(QStringLiteral("HYD-TEMP"), file);
  TSession::Instance().SetAlias(QStringLiteral("OTHER"), dir + QStringLiteral("/other.db"));
  TSession::Instance().SetAlias(QStringLiteral("NOWHERE"), dir + QStringLiteral("/missing/n.db"));

  // Reading a missing file, or dropping from it, stays an error naming alias and file.
  const QString readError = ErrorOf([] { Scalar(QStringLiteral("HYD-TEMP"), QStringLiteral("SELECT 1 FROM X")); });
  EXPECT_TRUE(readError.startsWith(QStringLiteral("The database file %1 of alias HYD-TEMP does not exist.").arg(file)))
      << readError.toStdString();
  EXPECT_FALSE(ErrorOf([] { Exec(QStringLiteral("HYD-TEMP"), QStringLiteral("DROP TABLE X")); }).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(file));

  Exec(QStringLiteral("HYD-TEMP"), QStringLiteral("CREATE TABLE X (A CHAR(1))"));
  EXPECT_TRUE(QFileInfo::exists(file));
  Exec(QStringLiteral("HYD-TEMP"), QStringLiteral("CREATE TABLE :OTHER:Y (A CHAR(1))"));
  EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/other.db")));
  EXPECT_EQ(Scalar(QStringLiteral("OTHER"), QStringLiteral("SELECT count(*) FROM Y")), QStringLiteral("0"));

  // No folder is made for it.
  const QString error = ErrorOf([] { Exec(QStringLiteral("NOWHERE"), QStringLiteral("CREATE TABLE X (A CHAR(1))")); });
  EXPECT_TRUE(error.contains(QStringLiteral("of alias NOWHERE does not exist"))) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/missing")));
  TSession::Instance().ResetAliases();
}

}  // namespace
}  // namespace hyd
