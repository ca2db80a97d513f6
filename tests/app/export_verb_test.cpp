// Test plan for the verb "export" (the built program, run as a process):
// - on the hand-made billing data the default choice is the newest period;
//   the file holds the hand-worked records, problems go to standard error,
//   the summary to standard output, exit 0;
// - every choice option selects its invoices; dates in both accepted forms;
// - the stored settings give the path and the date suffix; the switches and
//   --out override them;
// - command-line mistakes exit 2, a failed run exits 1 with the reason;
// - the README's main command: demo data, then the export of the newest
//   period, whose file has 53 fields in every "H" line and 15 in every "R" line;
// - what must never lose data: a scratch alias on the billing file is refused
//   before anything runs; a FIFO named by --out is refused; --out and --trace
//   on a database (also through a hard link) are refused and --trace at a FIFO
//   does not hang; exports started at the same time never write a wrong file
//   (the second waits, or says that another export is running), also when the
//   scratch file does not exist yet;
// - without a home folder (cron, a service) the export needs --out and says
//   so; nothing is written into "/".
#include "export/exportfile.h"
#include "export/exportsettings.h"

#include "programrun.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hyd {
namespace {

using Result = test::ProgramResult;
using test::RunProgram;

QStringList FixtureLines(const QString& name) {
  QString text = QString::fromUtf8(test::ReadFileBytes(QStringLiteral(HYD_FIXTURE_DIR "/export/") + name));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.split(QLatin1Char('\n'));
}

// The invoice numbers of the header records of an export file.
QStringList HeaderInvoices(const QByteArray& bytes) {
  QStringList invoices;
  for (const QByteArray& line : bytes.split('\n'))
    if (line.startsWith("H;")) invoices << QString::fromLatin1(line.split(';').value(4));
  return invoices;
}

// The invoices (PROSALDO rows) of a billing database; -1 when it is none.
int InvoiceCount(const QString& file) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM PROSALDO", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return count;
}

class ExportVerbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = test::FreshDir(QStringLiteral("verb"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_dir + QStringLiteral("/hyd.db")).toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray sql = test::ReadFileBytes(QStringLiteral(HYD_FIXTURE_DIR "/export/hyd.sql"));
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    m_aliases = m_dir + QStringLiteral("/aliases.ini");
    test::WriteFileBytes(m_aliases, "[HYD]\npath=hyd.db\n[HYD-TEMP]\npath=hyd-temp.db\n");
    test::WriteFileBytes(m_dir + QStringLiteral("/hyd-temp.db"), QByteArray());
  }

  QStringList Args(const QStringList& more) const {
    return QStringList{QStringLiteral("export"), QStringLiteral("--aliases"), m_aliases} + more;
  }

  QString m_dir;
  QString m_aliases;
};

TEST_F(ExportVerbTest, ExportsTheNewestPeriodByDefault) {
  const QString out = m_dir + QStringLiteral("/out.csv");
  const Result r = RunProgram(Args({QStringLiteral("--out"), out, QStringLiteral("--no-date-suffix")}));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(test::ReadFileBytes(out), ExportFileBytes(FixtureLines(QStringLiteral("export_newest_period.txt"))));
  // Problem lines as found, on standard error; no progress bar off a terminal.
  EXPECT_EQ(r.err, FixtureLines(QStringLiteral("log_newest_period.txt")).join(QLatin1Char('\n')) + QLatin1Char('\n'));
  EXPECT_TRUE(r.out.contains(QStringLiteral("Export by uložen do souboru ") + out)) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Exported 7 invoices (8 result rows): 19 records, 2 problems")))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("File: ") + out)) << r.out.toStdString();
}

TEST_F(ExportVerbTest, EveryChoiceSelectsItsInvoices) {
  const QStringList newest = {QStringLiteral("140001"), QStringLiteral("140003"), QStringLiteral("140004"),
                              QStringLiteral("140005"), QStringLiteral("140006"), QStringLiteral("140007")};
  const QStringList older = {QStringLiteral("140000")};
  struct Case {
    QStringList choice;
    QStringList invoices;
  };
  const Case cases[] = {
      {{QStringLiteral("--period"), QStringLiteral("1.9.2014")}, older},
      {{QStringLiteral("--period"), QStringLiteral("2014-09-01")}, older},
      {{QStringLiteral("--period=01.10.2014")}, newest},
      {{QStringLiteral("--transport"), QStringLiteral("101")}, older},
      {{QStringLiteral("--transport"), QStringLiteral("102")}, {}},
      {{QStringLiteral("--sent-on"), QStringLiteral("2014-10-10")}, older},
      {{QStringLiteral("--sent-on"), QStringLiteral("10.10.2014")}, older},
      {{QStringLiteral("--not-sent")}, newest},
  };
  const QString out = m_dir + QStringLiteral("/choice.csv");
  for (const Case& c : cases) {
    const QString title = c.choice.join(QLatin1Char(' '));
    const QByteArray before = QFileInfo::exists(out) ? test::ReadFileBytes(out) : QByteArray();
    const Result r = RunProgram(Args(c.choice + QStringList{QStringLiteral("--out"), out, QStringLiteral("--no-date-suffix")}));
    if (c.invoices.isEmpty()) {
      // A choice that selects nothing writes no file: the one before stays.
      EXPECT_EQ(r.exitCode, 1) << title.toStdString();
      EXPECT_TRUE(r.err.contains(QStringLiteral("the choice selects no invoices"))) << r.err.toStdString();
      EXPECT_EQ(test::ReadFileBytes(out), before) << title.toStdString();
      continue;
    }
    ASSERT_EQ(r.exitCode, 0) << title.toStdString() << "\n" << r.err.toStdString();
    EXPECT_EQ(HeaderInvoices(test::ReadFileBytes(out)), c.invoices) << title.toStdString();
  }
}

TEST_F(ExportVerbTest, TheStoredSettingsGiveTheFileAndTheSwitchesOverrideThem) {
  // The settings store of the child is the test's sandbox (XDG_CONFIG_HOME).
  WriteExportPath(m_dir + QStringLiteral("/stored.csv"));
  WriteAddDate(false);
  Result r = RunProgram(Args({}));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(m_dir + QStringLiteral("/stored.csv")));

  r = RunProgram(Args({QStringLiteral("--date-suffix")}));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList dated = QDir(m_dir).entryList({QStringLiteral("stored_*.csv")}, QDir::Files);
  ASSERT_EQ(dated.size(), 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^stored_\\d{1,2}\\.\\d{1,2}\\.\\d{4} \\d{1,2}-\\d{2}-\\d{2}\\.csv$"))
                  .match(dated.first())
                  .hasMatch())
      << dated.first().toStdString();

  WriteAddDate(true);
  r = RunProgram(Args({QStringLiteral("--out"), m_dir + QStringLiteral("/given.txt")}));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(m_dir + QStringLiteral("/given.txt")));  // no ".csv": no date
  WriteExportPath(kDefaultExportPath);
}

TEST_F(ExportVerbTest, MistakesExitWithTwoAndFailuresWithOne) {
  struct Case {
    QStringList args;
    int exitCode;
    const char* inError;
  };
  const QString missing = m_dir + QStringLiteral("/no/such/folder/x.csv");
  const Case cases[] = {
      {{QStringLiteral("--period"), QStringLiteral("1.10.2014"), QStringLiteral("--not-sent")}, 2, "choose one of"},
      {{QStringLiteral("--period"), QStringLiteral("31.2.2014")}, 2, "31.2.2014"},
      {{QStringLiteral("--sent-on"), QStringLiteral("yesterday")}, 2, "yesterday"},
      {{QStringLiteral("--date-suffix"), QStringLiteral("--no-date-suffix")}, 2, "exclude each other"},
      {{QStringLiteral("--bogus")}, 2, "--bogus"},
      {{QStringLiteral("--period")}, 2, "needs a value"},
      {{QStringLiteral("--out"), missing}, 1, "no/such/folder/x"},
  };
  for (const Case& c : cases) {
    const Result r = RunProgram(Args(c.args));
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.inError))) << r.err.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/no")));

  // Billing data without the invoice table: the script leaves no result.
  test::WriteFileBytes(m_dir + QStringLiteral("/empty.db"), QByteArray());
  test::WriteFileBytes(m_aliases, "[HYD]\npath=empty.db\n[HYD-TEMP]\npath=hyd-temp.db\n");
  const Result r = RunProgram(Args({QStringLiteral("--transport"), QStringLiteral("101"), QStringLiteral("--out"),
                                    m_dir + QStringLiteral("/none.csv")}));
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_FALSE(r.err.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/none.csv")));
}

TEST_F(ExportVerbTest, TheMainCommandExportsTheDemoData) {
  const QString aliases = m_dir + QStringLiteral("/demo.ini");
  test::WriteFileBytes(aliases, "[HYD]\npath=demo-hyd.db\n[HYD-TEMP]\npath=demo-temp.db\n");
  const Result demo = RunProgram({QStringLiteral("demo-data"), QStringLiteral("--aliases"), aliases,
                                  QStringLiteral("--invoices"), QStringLiteral("120")});
  ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();

  // As the README's command runs it: the stored default path "C:\export.csv"
  // (the home folder here) with the date suffix.
  const Result r = RunProgram({QStringLiteral("export"), QStringLiteral("--aliases"), aliases});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QRegularExpressionMatch file = QRegularExpression(QStringLiteral("File: (.*)\n")).match(r.out);
  ASSERT_TRUE(file.hasMatch()) << r.out.toStdString();
  const QString path = file.captured(1);
  EXPECT_TRUE(path.startsWith(QDir::homePath() + QStringLiteral("/export_"))) << path.toStdString();
  EXPECT_TRUE(path.endsWith(QStringLiteral(".csv")));

  const QByteArray bytes = test::ReadFileBytes(path);
  ASSERT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends with CR LF";
  int headers = 0;
  int items = 0;
  for (const QByteArray& line : bytes.left(bytes.size() - 2).split('\n')) {
    const QByteArray record = line.endsWith('\r') ? line.left(line.size() - 1) : line;
    const int fields = static_cast<int>(record.count(';')) + 1;
    if (record.startsWith("H;")) {
      ++headers;
      EXPECT_EQ(fields, 53) << record.toStdString();
    } else {
      ++items;
      EXPECT_TRUE(record.startsWith("R;")) << record.toStdString();
      EXPECT_EQ(fields, 15) << record.toStdString();
    }
  }
  EXPECT_GT(headers, 10);
  EXPECT_GT(items, headers);

  // The demo data's deliberate problems, and only those, are reported: the
  // invoice with two statistic codes adds up because its advances count once.
  const QRegularExpressionMatch problems =
      QRegularExpression(QStringLiteral("customer (\\d+) missing .* invoice (\\d+) does not add up .* invoice (\\d+) has"))
          .match(demo.out);
  ASSERT_TRUE(problems.hasMatch()) << demo.out.toStdString();
  const QStringList errLines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(errLines.size(), 2) << r.err.toStdString();
  EXPECT_EQ(errLines[0], QStringLiteral("Chyba Odběratel ") + problems.captured(1) + QStringLiteral(" Nenalezen ..."));
  EXPECT_TRUE(errLines[1].startsWith(QStringLiteral("Chyba částek  ") + problems.captured(2) + QLatin1Char(' ')))
      << errLines[1].toStdString();
  EXPECT_FALSE(r.err.contains(problems.captured(3)));
  QFile::remove(path);
}

TEST_F(ExportVerbTest, AScratchAliasOnTheBillingFileIsRefusedAndNothingIsDropped) {
  test::WriteFileBytes(m_aliases, "[HYD]\npath=hyd.db\n[HYD-TEMP]\npath=./hyd.db\n");
  const Result r = RunProgram(Args({QStringLiteral("--out"), m_dir + QStringLiteral("/out.csv")}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("aliases HYD (line 1) and HYD-TEMP (line 3) name the same database file")))
      << r.err.toStdString();
  EXPECT_EQ(InvoiceCount(m_dir + QStringLiteral("/hyd.db")), 8);
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/out.csv")));
}

// Runs the program for at most `ms` milliseconds (then kills it: exit -1).
Result RunFor(const QStringList& arguments, int ms, const QProcessEnvironment& environment = {}) {
  QProcess process;
  process.setProgram(QStringLiteral(HYD_PROGRAM));
  process.setArguments(arguments);
  if (!environment.isEmpty()) process.setProcessEnvironment(environment);
  process.start();
  Result result;
  if (!process.waitForFinished(ms)) {
    process.kill();
    process.waitForFinished();
    return result;
  }
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

TEST_F(ExportVerbTest, NoOutputLandsOnTheDatabases) {
  const QString billing = m_dir + QStringLiteral("/hyd.db");
  const QString scratch = m_dir + QStringLiteral("/hyd-temp.db");
  const QString out = m_dir + QStringLiteral("/out.csv");
  ASSERT_EQ(::link(QFile::encodeName(billing).constData(), QFile::encodeName(m_dir + QStringLiteral("/hard.csv")).constData()),
            0);
  const QString fifo = m_dir + QStringLiteral("/trace.fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
  struct Case {
    const char* what;
    QStringList args;
    const char* error;
  };
  const Case cases[] = {
      {"--out on the billing database", {QStringLiteral("--out"), billing}, "the database file of alias HYD"},
      {"--out on the scratch database", {QStringLiteral("--out"), scratch}, "the database file of alias HYD-TEMP"},
      {"--out on a hard link to the billing database", {QStringLiteral("--out"), m_dir + QStringLiteral("/hard.csv")},
       "the database file of alias HYD"},
      {"--trace on the billing database", {QStringLiteral("--trace"), billing, QStringLiteral("--out"), out},
       "the database file of alias HYD"},
      {"--trace at a FIFO", {QStringLiteral("--trace"), fifo, QStringLiteral("--out"), out}, "FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = RunFor(Args(c.args + QStringList{QStringLiteral("--no-date-suffix")}), 60000);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
    EXPECT_EQ(InvoiceCount(billing), 8) << "the billing database lost its invoices";
    EXPECT_FALSE(test::ReadFileBytes(scratch).startsWith("H;")) << "the scratch database became the export";
    EXPECT_FALSE(QFileInfo::exists(out));
  }
}

TEST_F(ExportVerbTest, WithoutAHomeFolderTheExportNeedsOutAndWritesNothingIntoTheRoot) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    environment.remove(QString::fromLatin1(name));
  const QStringList rootFiles = QDir(QStringLiteral("/")).entryList({QStringLiteral("export*")}, QDir::Files);
  const QStringList rootFolders = {QStringLiteral("/.config"), QStringLiteral("/.config/hyd_to_ledgra"),
                                   QStringLiteral("/.local"), QStringLiteral("/.cache")};
  QStringList foldersBefore;
  for (const QString& folder : rootFolders)
    if (QFileInfo::exists(folder)) foldersBefore << folder;
  const Result r = RunFor(Args({}), 60000, environment);
  // What a faulty run put into "/" is taken away again, and counted.
  QStringList written;
  for (const QString& name : QDir(QStringLiteral("/")).entryList({QStringLiteral("export*")}, QDir::Files)) {
    if (rootFiles.contains(name)) continue;
    written << name;
    QFile::remove(QStringLiteral("/") + name);
  }
  for (const QString& folder : rootFolders) {
    if (foldersBefore.contains(folder) || !QFileInfo::exists(folder)) continue;
    written << folder;
    QDir(folder).removeRecursively();
  }
  EXPECT_EQ(written, QStringList());
  EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QLatin1String("--out")) && r.err.contains(QLatin1String("HOME"))) << r.err.toStdString();

  const QString out = m_dir + QStringLiteral("/out.csv");
  const Result given = RunFor(Args({QStringLiteral("--out"), out, QStringLiteral("--no-date-suffix")}), 60000, environment);
  EXPECT_EQ(given.exitCode, 0) << given.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(out));
}

TEST_F(ExportVerbTest, AFifoAsTheExportFileIsRefused) {
  const QString fifo = m_dir + QStringLiteral("/pipe.csv");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
  const Result r = RunProgram(Args({QStringLiteral("--out"), fifo, QStringLiteral("--no-date-suffix")}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(fifo + QStringLiteral(" is a FIFO (named pipe), not a regular file"))) << r.err.toStdString();
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Exports started at the same time share the scratch database HYD-TEMP: each
// writes the right file or ends saying that another export is running.
TEST_F(ExportVerbTest, ExportsAtTheSameTimeNeverWriteAWrongFile) {
  const QString aliases = m_dir + QStringLiteral("/demo.ini");
  test::WriteFileBytes(aliases, "[HYD]\npath=demo-hyd.db\n[HYD-TEMP]\npath=demo-temp.db\n");
  const Result demo = RunProgram({QStringLiteral("demo-data"), QStringLiteral("--aliases"), aliases,
                                  QStringLiteral("--invoices"), QStringLiteral("600")});
  ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
  auto args = [&](const QString& out) {
    return QStringList{QStringLiteral("export"), QStringLiteral("--aliases"), aliases, QStringLiteral("--out"), out,
                       QStringLiteral("--no-date-suffix")};
  };
  const QString reference = m_dir + QStringLiteral("/reference.csv");
  ASSERT_EQ(RunProgram(args(reference)).exitCode, 0);
  const QByteArray expected = test::ReadFileBytes(reference);
  ASSERT_FALSE(expected.isEmpty());

  int written = 0;
  for (int round = 0; round < 4; ++round) {
    // Every other round starts without the scratch file, as after a freshly written alias file.
    if (round % 2 == 1) QFile::remove(m_dir + QStringLiteral("/demo-temp.db"));
    QList<QProcess*> processes;
    for (int i = 0; i < 2; ++i) {
      auto* process = new QProcess;
      process->start(QStringLiteral(HYD_PROGRAM), args(m_dir + QStringLiteral("/out%1-%2.csv").arg(round).arg(i)));
      processes.append(process);
    }
    for (int i = 0; i < 2; ++i) {
      QProcess* process = processes.at(i);
      ASSERT_TRUE(process->waitForFinished(300000));
      const QString out = m_dir + QStringLiteral("/out%1-%2.csv").arg(round).arg(i);
      const QString err = QString::fromUtf8(process->readAllStandardError());
      if (process->exitCode() == 0) {
        ++written;
        EXPECT_EQ(test::ReadFileBytes(out), expected) << "round " << round << ", export " << i;
      } else {
        EXPECT_EQ(process->exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("another export is running"))) << err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
      }
      delete process;
    }
  }
  EXPECT_GE(written, 4);
}

}  // namespace
}  // namespace hyd
