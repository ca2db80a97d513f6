// The command line verb "run-script", run as a process.
// Plan: a script with a constant, a master loop, an include and a failing
// statement prints the error behind its origin and exits 1; an error in an
// included file names the file, its line and the include line; a result left
// open is printed as CSV; questions take the given answers; a dry run prints
// the statements with their origins and changes nothing; errors that leave the
// engine and command-line mistakes exit 2.
#include "testsupport.h"

#include "db/database.h"
#include "db/demodata.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace hyd {
namespace {

const QString kFixtures = QStringLiteral(HYD_FIXTURE_DIR "/scripts/");

struct Result {
  int exitCode = -1;
  QString out;
  QString err;
};

class RunScriptVerb : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = test::FreshDir(QStringLiteral("runscript"));
    const QString file = m_dir + QStringLiteral("/hyd.db");
    EnsureDatabaseFile(file);
    test::WriteFileBytes(m_dir + QStringLiteral("/aliases.ini"), "[HYD]\npath=hyd.db\n");
    TSession::Instance().ResetAliases();
    TSession::Instance().SetAlias(QStringLiteral("HYD"), file);
    Exec({"CREATE TABLE M (NAME CHAR(10))", "INSERT INTO M VALUES ('alfa')", "INSERT INTO M VALUES ('beta')",
          "INSERT INTO M VALUES ('gama')", "CREATE TABLE LOG (NAME CHAR(10))"});
  }

  static void Exec(const QStringList& statements) {
    for (const QString& statement : statements) {
      TQuery query;
      query.SetDatabaseName(QStringLiteral("HYD"));
      query.SQL() = QStringList{statement};
      query.ExecSQL();
    }
  }

  static QStringList Log() {
    TQuery query;
    query.SetDatabaseName(QStringLiteral("HYD"));
    query.SQL() = QStringList{QStringLiteral("SELECT NAME FROM LOG ORDER BY rowid")};
    query.Open();
    QStringList names;
    for (query.First(); !query.Eof(); query.Next()) names.append(query.Fields(0).AsString());
    return names;
  }

  Result Run(const QString& script, const QStringList& extra = {}) {
    QProcess process;
    process.setWorkingDirectory(kFixtures);
    QStringList args{QStringLiteral("run-script"), script, QStringLiteral("--aliases"),
                     m_dir + QStringLiteral("/aliases.ini"), QStringLiteral("--program-dir"),
                     kFixtures + QStringLiteral("program")};
    args += extra;
    process.start(QStringLiteral(HYD_PROGRAM), args);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  QString m_dir;
};

TEST_F(RunScriptVerb, FailingStatementIsPrintedBehindItsOriginAndExitsOne) {
  const Result r = Run(QStringLiteral("runscript_error.sql"));
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("runscript_error.sql:14: Nastala chyba v SQL skriptu :")))
      << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("Script:UPDATE CHYBI SET A = 1"))) << r.err.toStdString();
  // The master loop ran once per row; the run ended before the last statement.
  EXPECT_EQ(Log(), (QStringList{"alfa", "beta", "gama"}));
  EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

TEST_F(RunScriptVerb, ErrorInAnIncludedFileNamesFileLineAndIncludeLine) {
  const Result r = Run(QStringLiteral("runscript_include_error.sql"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.startsWith(QStringLiteral(
      "WWW-SQL/chyba.sql:5 (included from runscript_include_error.sql:4): Nastala chyba v SQL skriptu :")))
      << r.err.toStdString();
}

TEST_F(RunScriptVerb, OpenResultIsPrintedAsCsv) {
  const Result r = Run(QStringLiteral("runscript_result.sql"));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("Vypisuji výsledek.\n"
                                  "NAME,CARKA,UVOZOVKY\r\n"
                                  "alfa,\"a,b\",\"ř \"\"x\"\"\"\r\n"
                                  "beta,\"a,b\",\"ř \"\"x\"\"\"\r\n"
                                  "gama,\"a,b\",\"ř \"\"x\"\"\"\r\n"));
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST_F(RunScriptVerb, QuestionsTakeTheGivenAnswers) {
  struct Case {
    QStringList extra;
    int exitCode;
    QStringList log;
    const char* printed;
  };
  const Case cases[] = {
      {{"--answer", "yes"}, 0, {"pred", "po"}, "Question: Pokračovat? -> yes\nPOCET\r\n2\r\n"},
      {{"--answer", "no"}, 1, {"pred"}, "Question: Pokračovat? -> no\n"},
      {{}, 1, {"pred"}, "Question: Pokračovat? -> no\n"},
  };
  for (const Case& c : cases) {
    Exec({"DELETE FROM LOG"});
    const Result r = Run(QStringLiteral("runscript_question.sql"), c.extra);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.extra.join(' ').toStdString();
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(r.out, QString::fromUtf8(c.printed));
  }
}

TEST_F(RunScriptVerb, DryRunPrintsStatementsWithOriginsAndChangesNothing) {
  const Result r = Run(QStringLiteral("runscript_error.sql"), {QStringLiteral("--dry-run")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("-- runscript_error.sql:5\nDELETE FROM LOG\n"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("-- runscript_error.sql:9\nINSERT INTO LOG (NAME) VALUES ('alfa')\n")));
  EXPECT_TRUE(r.out.contains(
      QStringLiteral("-- runscript_error.sql:9 (master row 3)\nINSERT INTO LOG (NAME) VALUES ('gama')\n")));
  EXPECT_TRUE(r.out.contains(QStringLiteral(
      "-- WWW-SQL/vyber.sql:2 (included from runscript_error.sql:12)\nSELECT NAME FROM LOG\nWHERE NAME <> 'beta'\n")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("-- runscript_error.sql:16\nINSERT INTO LOG (NAME) VALUES ('nikdy')\n")));
  EXPECT_TRUE(Log().isEmpty());
}

TEST_F(RunScriptVerb, ErrorsOutsideTheStatementsExitTwo) {
  test::WriteFileBytes(m_dir + QStringLiteral("/bez_include.sql"), "SELECT NAME FROM M\n{$I neni.sql}\n");
  struct Case {
    QStringList args;
    const char* errStart;
  };
  const Case cases[] = {
      {{m_dir + "/bez_include.sql"}, "/bez_include.sql:2: The include file"},
      {{m_dir + "/neni.sql"}, "The script file"},
      {{}, "hyd_to_ledgra run-script: give exactly one script file"},
      {{"a.sql", "--answer", "mozna"}, "hyd_to_ledgra run-script: --answer takes yes or no"},
      {{"a.sql", "--nic"}, "hyd_to_ledgra run-script: unknown option"},
  };
  for (const Case& c : cases) {
    QProcess process;
    process.start(QStringLiteral(HYD_PROGRAM),
                  QStringList{"run-script", "--aliases", m_dir + "/aliases.ini"} + c.args);
    process.waitForFinished(120000);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.errStart))) << err.toStdString();
  }
}

}  // namespace
}  // namespace hyd
