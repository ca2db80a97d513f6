// Test plan: bad inputs through the verbs "export" and "run-script" (the built
// program, run as a process), one row each: the exit code, a piece of the
// message on standard error, and that an export file that was there before is
// still there with its bytes.
//   - an export whose choice selects no invoices writes no file (exit 1);
//   - an export to a folder names the reason;
//   - a name with characters windows-1250 lacks is written with the nearest
//     letter or "?" and logged as "Chyba znak", naming invoice and field;
//   - a date outside the years 1 to 9999 is refused (exit 2);
//   - statement errors that the rules let pass are warnings; a failed COPY
//     makes the run exit 1 after it; a DROP that fails for another reason
//     than a missing table ends the run naming the database.
// (A read-only file cannot be made for root, who runs CI; a full disk neither:
// a write the system refuses halfway is tested on the export file itself.)
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace hyd {
namespace {

struct Result {
  int exitCode = -1;
  QString out;
  QString err;
};

Result RunProgram(const QStringList& arguments) {
  QProcess process;
  process.setProgram(QStringLiteral(HYD_PROGRAM));
  process.setArguments(arguments);
  process.start();
  EXPECT_TRUE(process.waitForFinished(300000)) << arguments.join(QLatin1Char(' ')).toStdString();
  Result result;
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

class BadInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = test::FreshDir(QStringLiteral("bad"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_dir + QStringLiteral("/hyd.db")).toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray sql = test::ReadFileBytes(QStringLiteral(HYD_FIXTURE_DIR "/export/hyd.sql"));
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // A customer whose name windows-1250 cannot hold whole.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE ADRESAR SET Nazev = 'Peña → ∞' WHERE Odberatel = 345", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    m_aliases = m_dir + QStringLiteral("/aliases.ini");
    test::WriteFileBytes(m_aliases, "[HYD]\npath=hyd.db\n[HYD-TEMP]\npath=hyd-temp.db\n[JOURNAL]\npath=journal.db\n");
    test::WriteFileBytes(m_dir + QStringLiteral("/hyd-temp.db"), QByteArray());
    m_old = m_dir + QStringLiteral("/old.csv");
    test::WriteFileBytes(m_old, "H;earlier export\r\n");
  }

  QString m_dir;
  QString m_aliases;
  QString m_old;
};

TEST_F(BadInputsTest, ExportAndRunScriptGiveTheRightOutcome) {
  QDir().mkpath(m_dir + QStringLiteral("/folder.csv"));
  test::WriteFileBytes(m_dir + QStringLiteral("/passed.sql"),
                       "SELECT FROM WHERE\n*\nSELECT * FROM NO_SUCH_TABLE\n*\nSELECT 1 AS ONE\n");
  test::WriteFileBytes(m_dir + QStringLiteral("/copy.sql"), "COPY :EXE:WWW-SQL\\NONE.TXT :EXE:OUT\\\n*\nSELECT 1 AS ONE\n");
  test::WriteFileBytes(m_dir + QStringLiteral("/drop.sql"), "DROP TABLE sqlite_master\n*\nSELECT 1 AS ONE\n");
  const QString names = m_dir + QStringLiteral("/names.csv");
  struct Case {
    const char* title;
    QStringList args;
    int exitCode;
    QString inError;
  };
  const QString exportVerb = QStringLiteral("export");
  const QString runScript = QStringLiteral("run-script");
  const QString aliases = QStringLiteral("--aliases");
  const QString noSuffix = QStringLiteral("--no-date-suffix");
  const Case cases[] = {
      {"a choice that selects nothing", {exportVerb, aliases, m_aliases, noSuffix, "--transport", "999", "--out", m_old}, 1,
       "selects no invoices"},
      {"a folder as the export file", {exportVerb, aliases, m_aliases, noSuffix, "--out", m_dir + "/folder.csv"}, 1, "is a folder"},
      {"a year before 1", {exportVerb, aliases, m_aliases, noSuffix, "--period", "1.1.-4000", "--out", m_old}, 2, "1.1.-4000"},
      {"a year after 9999", {exportVerb, aliases, m_aliases, noSuffix, "--sent-on", "1.1.10000", "--out", m_old}, 2, "1.1.10000"},
      {"errors the rules let pass", {runScript, m_dir + "/passed.sql", aliases, m_aliases, "--database", "HYD-TEMP"}, 0,
       "passed.sql:3: warning: Table NO_SUCH_TABLE does not exist in database HYD-TEMP"},
      {"a failed copy", {runScript, m_dir + "/copy.sql", aliases, m_aliases, "--program-dir", m_dir}, 1, "1 copy failed"},
      {"a DROP that fails for another reason than a missing table",
       {runScript, m_dir + "/drop.sql", aliases, m_aliases, "--database", "HYD-TEMP"}, 1,
       "SQL error in database HYD-TEMP (file " + m_dir + "/hyd-temp.db): table sqlite_master may not be dropped"},
      {"a name windows-1250 cannot hold", {exportVerb, aliases, m_aliases, noSuffix, "--period", "1.10.2014", "--out", names},
       0, "Chyba znak 140001 záznam H: pole 22 (Nazev) znaky mimo windows-1250 nahrazeny: ñ→n, →→?, ∞→?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const Result r = RunProgram(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.inError)) << r.err.toStdString();
    EXPECT_EQ(test::ReadFileBytes(m_old), QByteArray("H;earlier export\r\n")) << "the earlier export stays";
  }
  EXPECT_TRUE(QFileInfo(m_dir + QStringLiteral("/folder.csv")).isDir());
  EXPECT_TRUE(test::ReadFileBytes(names).contains(";Pena ? ?;")) << "the nearest letter, else \"?\"";
}

}  // namespace
}  // namespace hyd
