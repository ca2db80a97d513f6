// Test plan for the export journal's file:
// - invoice numbers become runs: consecutive numbers of one width merge,
//   leading zeros and widths are kept apart, other numbers stand alone;
// - an entry comes back whole; the look-up finds the last entry that shares
//   any number with the runs asked for (also inside a run, also a lone
//   non-numeric number) and nothing for numbers next to them;
// - reading never creates the file; a database that is not a journal is
//   neither read as one nor written into;
// - "[JOURNAL] path=" of the alias file names the journal (relative to the
//   file), not an alias; a journal on an alias's database file is refused;
// - two processes writing at the same moment lose no entry and leave a sound file.
#include "db/database.h"
#include "db/journalstore.h"
#include "foundation/errors.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace hyd {
namespace {

// Turns C strings, read as Latin-1, into a QStringList for the table of cases.
QStringList Numbers(std::initializer_list<const char*> numbers) {
  QStringList list;
  for (const char* n : numbers) list << QString::fromLatin1(n);
  return list;
}

// By the expected lists, numeric runs come ordered by width and then by value, other numbers after
// them in text order. "1299","2300","1300": 1299 carries to 1300 with the leading 1 unchanged, so
// they merge, while 2300 stays alone. "99","00": 99 would carry to 100, another width, so the two
// stay apart.
TEST(InvoiceRuns, MergeConsecutiveNumbersOfOneWidth) {
  struct Case {
    const char* what;
    QStringList numbers;
    QList<InvoiceRun> runs;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one run in any order, repeats dropped", Numbers({"140003", "140001", "140002", "140002"}), {{"140001", "140003"}}},
      {"a gap splits", Numbers({"140001", "140002", "140004"}), {{"140001", "140002"}, {"140004", "140004"}}},
      {"carry over a nine", Numbers({"0199", "0200", "0201"}), {{"0199", "0201"}}},
      {"a carry needs the digits before it the same", Numbers({"1299", "2300", "1300"}), {{"1299", "1300"}, {"2300", "2300"}}},
      {"all nines end a run", Numbers({"99", "00"}), {{"00", "00"}, {"99", "99"}}},
      {"other numbers repeated", Numbers({"F-1", "F-1", "140001", "140001"}), {{"140001", "140001"}, {"F-1", "F-1"}}},
      {"widths stay apart", Numbers({"99", "100", "0100"}), {{"99", "99"}, {"100", "100"}, {"0100", "0100"}}},
      {"other numbers alone, after the numeric ones", Numbers({"F-2", "F-1", "7"}), {{"7", "7"}, {"F-1", "F-1"}, {"F-2", "F-2"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InvoiceRuns(c.numbers), c.runs) << c.what;
    // The run count equals the distinct input count, e.g. four numbers with one repeat give 3.
    EXPECT_EQ(InvoiceRunCount(c.runs), QSet<QString>(c.numbers.begin(), c.numbers.end()).size()) << c.what;
  }
}

// m_file lies in a "sub" folder that does not exist at first, so the first Record has to make it.
class JournalStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { m_file = test::FreshDir(QStringLiteral("journal")) + QStringLiteral("/sub/export-journal.db"); }

  // A fully filled entry: the invoice count and the first and last numbers come from the runs, and
  // the negative VAT, the line break in totals and the 64-character hash test that the round trip
  // keeps them whole.
  static JournalEntry Entry(const QString& selection, QList<InvoiceRun> runs) {
    JournalEntry entry;
    entry.time = QDateTime(QDate(2026, 12, 16), QTime(21, 49, 5));
    entry.user = QStringLiteral("novak");
    entry.computer = QStringLiteral("PC-UCTARNA");
    entry.selection = selection;
    entry.selectionLine = QStringLiteral("Where (A.Obdobi = '1.10.2014')");
    entry.invoices = InvoiceRunCount(runs);
    entry.firstInvoice = runs.isEmpty() ? QString() : runs.first().first;
    entry.lastInvoice = runs.isEmpty() ? QString() : runs.last().last;
    entry.invoiceTotal = 123456789;
    entry.invoiceVat = -4;
    entry.totals = QStringLiteral("Invoices: 3\nInvoice totals: 1 234 567,89");
    entry.file = QStringLiteral("/home/novak/export_16.12.2026 21-49-05.csv");
    entry.fileSize = 4096;
    entry.sha256 = QString(64, QLatin1Char('a'));
    entry.runs = runs;
    return entry;
  }

  QString m_file;
};

TEST_F(JournalStoreTest, AnEntryComesBackWholeAndIsFoundByAnyOfItsInvoices) {
  const JournalStore journal(m_file);
  // Every read on a journal that does not exist yet returns nothing, and none of them makes the
  // file.
  EXPECT_FALSE(journal.LatestHolding({{"140001", "140001"}}));
  EXPECT_TRUE(journal.Entries().isEmpty());
  EXPECT_FALSE(journal.HoldsEntries());
  EXPECT_FALSE(QFileInfo::exists(m_file)) << "reading creates nothing";

  // 140001..140334 are 334 numbers; with F-7 that gives the 335 the read-back expects.
  JournalEntry first = Entry(QStringLiteral("Období 1.10.2014"), {{"140001", "140334"}, {"F-7", "F-7"}});
  journal.Record(first);
  JournalEntry second = Entry(QStringLiteral("Transport 103"), {{"140300", "140400"}});
  second.user = QStringLiteral("svoboda");
  journal.Record(second);
  // Record fills in the entry's id, and a later entry gets a larger one.
  EXPECT_GT(second.id, first.id);
  EXPECT_TRUE(journal.HoldsEntries());

  const QList<JournalEntry> entries = journal.Entries();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].id, second.id) << "the last recorded first";
  const JournalEntry& back = entries[1];
  EXPECT_EQ(back.time, first.time);
  EXPECT_EQ(back.user, first.user);
  EXPECT_EQ(back.computer, first.computer);
  EXPECT_EQ(back.selection, first.selection);
  EXPECT_EQ(back.selectionLine, first.selectionLine);
  EXPECT_EQ(back.invoices, 335);
  EXPECT_EQ(back.invoiceTotal, 123456789);
  EXPECT_EQ(back.invoiceVat, -4);
  EXPECT_EQ(back.totals, first.totals);
  EXPECT_EQ(back.file, first.file);
  EXPECT_EQ(back.fileSize, 4096);
  EXPECT_EQ(back.sha256, first.sha256);
  EXPECT_EQ(back.runs, first.runs);

  struct Case {
    const char* what;
    QList<InvoiceRun> asked;
    qint64 found;  // 0: none
  };
  // 140330..140340 touches the first run (up to 140334) and the second (from 140300), and the
  // later entry wins. 139990..140000 and 140401..140500 only border the runs; 0140010 has the
  // digits of a held number but another width.
  const Case cases[] = {
      {"inside the first only", {{"140010", "140010"}}, first.id},
      {"a run that overlaps both: the last", {{"140330", "140340"}}, second.id},
      {"the last number of a run", {{"140400", "140400"}}, second.id},
      {"a run around another", {{"140000", "140500"}}, second.id},
      {"a lone number", {{"F-7", "F-7"}}, first.id},
      {"next to the runs", {{"139990", "140000"}, {"140401", "140500"}}, 0},
      {"same digits, another width", {{"0140010", "0140010"}}, 0},
      {"a lone number not there", {{"F-8", "F-8"}}, 0},
  };
  for (const Case& c : cases) {
    const std::optional<JournalEntry> found = journal.LatestHolding(c.asked);
    // 0 stands for no entry found.
    EXPECT_EQ(found ? found->id : 0, c.found) << c.what;
  }
}

// A plain SQLite database with a PROSALDO table, made directly through sqlite3, with its bytes
// saved to compare after the store has been used on it.
TEST_F(JournalStoreTest, ADatabaseThatIsNoJournalIsNeitherReadNorWritten) {
  QDir().mkpath(QFileInfo(m_file).absolutePath());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(m_file.toUtf8().constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE PROSALDO (Faktura TEXT); INSERT INTO PROSALDO VALUES ('1')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const QByteArray before = test::ReadFileBytes(m_file);

  const JournalStore journal(m_file);
  JournalEntry entry = Entry(QStringLiteral("Období 1.10.2014"), {{"1", "1"}});
  try {
    journal.Record(entry);
    // Record has to throw; reaching this line means it wrote into the billing database.
    FAIL() << "a billing database was taken for a journal";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(m_file)) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("not an export journal"))) << e.Message().toStdString();
  }
  // Reads throw as well rather than reporting an empty journal.
  EXPECT_THROW(journal.LatestHolding({{"1", "1"}}), DatabaseError);
  EXPECT_THROW(journal.HoldsEntries(), DatabaseError);
  // The file is byte for byte as before.
  EXPECT_EQ(test::ReadFileBytes(m_file), before);
}

TEST(JournalInAliasFile, TheJournalSectionNamesTheSharedJournal) {
  const QString dir = test::FreshDir(QStringLiteral("aliases"));
  TSession& session = TSession::Instance();
  struct Case {
    const char* what;
    QByteArray text;
    QString journal;  // "" with `error`: refused
    const char* error;
  };
  // The first case uses [journal] in lower case and the others [JOURNAL], so the section name is
  // matched whatever its case. In the last case "./hyd.db" resolves to the same file as HYD's
  // "hyd.db".
  const Case cases[] = {
      {"relative to the file", "[HYD]\npath=hyd.db\n[journal]\npath=shared/exports.db\n", dir + "/shared/exports.db", nullptr},
      {"none named", "[HYD]\npath=hyd.db\n", QString(), nullptr},
      {"no path", "[HYD]\npath=hyd.db\n[JOURNAL]\n", QString(), "has no \"path=\""},
      {"twice", "[JOURNAL]\npath=a.db\n[JOURNAL]\npath=b.db\n[HYD]\npath=hyd.db\n", QString(), "twice"},
      {"on the billing file", "[HYD]\npath=hyd.db\n[JOURNAL]\npath=./hyd.db\n", QString(), "database file of alias HYD"},
  };
  for (const Case& c : cases) {
    const QString file = dir + QStringLiteral("/aliases.ini");
    test::WriteFileBytes(file, c.text);
    session.ResetAliases();
    if (c.error) {
      try {
        session.LoadAliases(file);
        FAIL() << c.what;
      } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.error))) << c.what << ": " << e.Message().toStdString();
      }
      continue;
    }
    session.LoadAliases(file);
    EXPECT_EQ(session.JournalFile(), c.journal) << c.what;
    // The journal section adds no alias; only HYD is listed.
    EXPECT_EQ(session.AliasNames(), QStringList{QStringLiteral("HYD")}) << c.what << ": [JOURNAL] is no alias";
    // With no journal named, the free JournalFile() falls back to export-journal.db in the default
    // alias folder.
    EXPECT_EQ(JournalFile(), c.journal.isEmpty() ? TSession::DefaultAliasFolder() + QStringLiteral("/export-journal.db")
                                                 : c.journal)
        << c.what;
  }
  // Resets the aliases so tests run after this one do not see the last alias file loaded.
  session.ResetAliases();
}

// Started as a process of its own by the test below: records entries as fast
// as it can into the journal named by the environment.
TEST(JournalWriterProcess, RecordsItsEntries) {
  // Skips in a normal run; the parent test sets these variables.
  const QString file = qEnvironmentVariable("HYD_JOURNAL_WRITER_FILE");
  if (file.isEmpty()) GTEST_SKIP() << "runs only as the writer process of TwoProcessesWriteAtOnce";
  const QString name = qEnvironmentVariable("HYD_JOURNAL_WRITER_NAME");
  const int base = qEnvironmentVariableIntValue("HYD_JOURNAL_WRITER_BASE");
  const JournalStore journal(file);
  // Entry i covers base+i*100 .. base+i*100+49, 50 numbers; the bases 100000 and 200000 keep the
  // two writers' numbers apart (the first writer's last is 103949).
  for (int i = 0; i < 40; ++i) {
    JournalEntry entry;
    entry.time = QDateTime::currentDateTime();
    entry.user = name;
    entry.selection = QStringLiteral("%1 #%2").arg(name).arg(i);
    const QString first = QString::number(base + i * 100);
    const QString last = QString::number(base + i * 100 + 49);
    entry.runs = {{first, last}};
    entry.invoices = 50;
    journal.Record(entry);
  }
}

// Runs this test binary twice, filtered to the writer test, so two separate processes write the
// same file.
TEST(JournalStoreProcesses, TwoProcessesWriteAtOnce) {
  const QString file = test::FreshDir(QStringLiteral("two-writers")) + QStringLiteral("/export-journal.db");
  std::vector<std::unique_ptr<QProcess>> writers;
  for (int w = 0; w < 2; ++w) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HYD_JOURNAL_WRITER_FILE"), file);
    environment.insert(QStringLiteral("HYD_JOURNAL_WRITER_NAME"), QStringLiteral("writer%1").arg(w));
    environment.insert(QStringLiteral("HYD_JOURNAL_WRITER_BASE"), QString::number(100000 * (w + 1)));
    process->setProcessEnvironment(environment);
    process->setProgram(QCoreApplication::applicationFilePath());
    process->setArguments({QStringLiteral("--gtest_filter=JournalWriterProcess.RecordsItsEntries")});
    process->setProcessChannelMode(QProcess::MergedChannels);
    writers.push_back(std::move(process));
  }
  // Started back to back, so their writes overlap.
  for (auto& writer : writers) writer->start();  // both at once, each writing as fast as it can
  for (auto& writer : writers) {
    ASSERT_TRUE(writer->waitForFinished(240000));
    EXPECT_EQ(writer->exitCode(), 0) << writer->readAll().toStdString();
  }

  const QList<JournalEntry> entries = JournalStore(file).Entries();
  // 2 writers × 40 entries.
  ASSERT_EQ(entries.size(), 80) << "no entry lost";
  QSet<QString> selections;
  for (const JournalEntry& entry : entries) {
    selections.insert(entry.selection);
    ASSERT_EQ(entry.runs.size(), 1) << entry.selection.toStdString();
    EXPECT_EQ(InvoiceRunCount(entry.runs), 50);
  }
  // Distinct selections show no entry was stored twice in place of another.
  EXPECT_EQ(selections.size(), 80);
  for (int w = 0; w < 2; ++w) {
    // base + 3910 lies in entry #39's range base+3900..base+3949, so the look-up must return that
    // writer's last entry.
    const QString probe = QString::number(100000 * (w + 1) + 39 * 100 + 10);  // in the last entry of each writer
    const std::optional<JournalEntry> found = JournalStore(file).LatestHolding({{probe, probe}});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->selection, QStringLiteral("writer%1 #39").arg(w));
  }
  sqlite3* db = nullptr;
  // Opened read-only for SQLite's integrity check, which returns the single row "ok" for a sound
  // file.
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

}  // namespace
}  // namespace hyd
