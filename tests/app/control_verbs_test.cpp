// Test plan for the control on the command line (the built program, run as a
// process, on demo data with the export journal of the alias file):
// - "export" prints the control table after its summary, writes
//   "<file>.kontrola.pdf" beside the file and exits 0 when every difference
//   is explained; a second export of the period goes on and says so on
//   standard error; a difference nothing explains exits 3;
// - "verify" of that file: well-formed, its totals; with --against-billing
//   it agrees (exit 0) until a billing row changes after the export (in a
//   copy): then it prints exactly that difference and exits 1; a broken file
//   exits 1 naming each problem's line; mistakes exit 2;
// - no output lands on the export journal: --out or --trace naming it (or
//   SQLite's journal beside it) is refused and the journal keeps its entry.
#include "programrun.h"
#include "sqlitefile.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::RunProgram;

// The entries of an export journal.
int JournalEntries(const QString& file) {
  // value(0, "-1") turns an empty result into -1, so a journal that cannot be read or has no rows
  // fails a check against 1 instead of passing as 0.
  return test::SqliteColumn(file, QStringLiteral("SELECT count(*) FROM exports")).value(0, QStringLiteral("-1")).toInt();
}

// The lines of the output that belong to one figure, and those marked unexplained.
QStringList LinesOf(const QString& out, const QString& start) {
  // Splits on LF only; an empty start matches every line, which is how the tests take the whole
  // output and then filter it for "UNEXPLAINED".
  QStringList lines;
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.startsWith(start)) lines << line;
  return lines;
}

// Demo billing data (600 invoices) is built once per suite; each test copies HYD.db into its own
// fresh folder, so the billing rows a test changes never reach another test.
class ControlVerbsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder is held through a pointer made here and deleted in TearDownTestSuite, so it lives
    // exactly as long as the suite.
    s_dir = new QString(test::FreshDir(QStringLiteral("demo")));
    const QString aliases = *s_dir + QStringLiteral("/aliases.ini");
    // The suite's alias file has no JOURNAL section; only the per-test alias file gives one, so
    // demo-data leaves no journal entry behind.
    test::WriteFileBytes(aliases, "[HYD]\npath=HYD.db\n[HYD-TEMP]\npath=HYD-TEMP.db\n");
    const test::ProgramResult demo = RunProgram({QStringLiteral("demo-data"), QStringLiteral("--aliases"), aliases,
                                                 QStringLiteral("--invoices"), QStringLiteral("600")});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
  }
  static void TearDownTestSuite() { delete s_dir; }
  void SetUp() override {
    m_dir = test::FreshDir(QStringLiteral("run"));
    // Only HYD.db is copied; HYD-TEMP.db and shared/journal.db are left to the test's own runs,
    // and the shared/ folder is not created here.
    ASSERT_TRUE(QFile::copy(*s_dir + QStringLiteral("/HYD.db"), m_dir + QStringLiteral("/HYD.db")));
    m_aliases = m_dir + QStringLiteral("/aliases.ini");
    test::WriteFileBytes(m_aliases, "[HYD]\npath=HYD.db\n[HYD-TEMP]\npath=HYD-TEMP.db\n[JOURNAL]\npath=shared/journal.db\n");
  }
  // --no-date-suffix keeps the file exactly at `out`, which the later checks on `out` and `out` +
  // ".kontrola.pdf" depend on.
  test::ProgramResult Export(const QString& out) const {
    return RunProgram({QStringLiteral("export"), QStringLiteral("--aliases"), m_aliases, QStringLiteral("--out"), out,
                       QStringLiteral("--no-date-suffix")});
  }
  // Without --against-billing only the file itself is checked, and the output must not mention the
  // billing data.
  test::ProgramResult Verify(const QString& file, bool againstBilling) const {
    QStringList args{QStringLiteral("verify"), file, QStringLiteral("--aliases"), m_aliases};
    if (againstBilling) args << QStringLiteral("--against-billing");
    return RunProgram(args);
  }

  static QString* s_dir;
  QString m_dir;
  QString m_aliases;
};
QString* ControlVerbsTest::s_dir = nullptr;

TEST_F(ControlVerbsTest, ExportPrintsItsControlAndVerifyFindsAChangedBillingRow) {
  const QString out = m_dir + QStringLiteral("/export.csv");
  const test::ProgramResult r = Export(out);
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // indexOf gives -1 when a text is missing: the summary is asserted present, and a missing
  // headline then fails the "after the summary" check.
  const qsizetype summary = r.out.indexOf(QStringLiteral("Exported "));
  const qsizetype headline = r.out.indexOf(QStringLiteral("Export souhlasí s daty HYD"));
  ASSERT_GE(summary, 0);
  EXPECT_GT(headline, summary) << "the table follows the summary\n" << r.out.toStdString();
  EXPECT_EQ(LinesOf(r.out, QStringLiteral("Invoices ")).size(), 1) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("UNEXPLAINED")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("Control report: ") + out + QStringLiteral(".kontrola.pdf")));
  EXPECT_TRUE(test::ReadFileBytes(out + QStringLiteral(".kontrola.pdf")).startsWith("%PDF-"));
  EXPECT_TRUE(QFileInfo::exists(m_dir + QStringLiteral("/shared/journal.db"))) << "the alias file's journal";

  // The file as received elsewhere: well-formed, agreeing with the billing data.
  const test::ProgramResult alone = Verify(out, false);
  EXPECT_EQ(alone.exitCode, 0) << alone.out.toStdString();
  EXPECT_TRUE(alone.out.contains(QStringLiteral("The file is well-formed.")));
  EXPECT_FALSE(alone.out.contains(QStringLiteral("Billing (HYD)")));
  const test::ProgramResult agreeing = Verify(out, true);
  EXPECT_EQ(agreeing.exitCode, 0) << agreeing.out.toStdString();
  EXPECT_TRUE(agreeing.out.contains(QStringLiteral("Export souhlasí s daty HYD"))) << agreeing.out.toStdString();

  // A sewage row of an ordinary invoice changes in the billing data after the export.
  test::ExecSqliteFile(m_dir + QStringLiteral("/HYD.db"),
       QStringLiteral("UPDATE PROSALDOU SET Kc_D_DPH = Kc_D_DPH - 0.5 WHERE Typ = 'VO' AND Doklad = "
                      "(SELECT Doklad FROM PROSALDOU WHERE Typ = 'VO' AND Kc_D_DPH > 1 AND Obdobi = "
                      "(SELECT max(Obdobi) FROM PROSALDO) ORDER BY Doklad LIMIT 1 OFFSET 20)"));
  // The single 0.50 cut in Kc_D_DPH shows up in two figures, the invoice VAT and the 15 % sewage
  // VAT, so the headline counts 2 differences, each printed with a decimal comma.
  const test::ProgramResult changed = Verify(out, true);
  EXPECT_EQ(changed.exitCode, 1) << changed.out.toStdString();
  EXPECT_TRUE(changed.out.contains(QStringLiteral("Export nesouhlasí s daty HYD: 2 rozdílů"))) << changed.out.toStdString();
  // The unexplained lines keep the order of the output, so the invoice figure is expected to come
  // before the sewage figure.
  const QStringList unexplained = LinesOf(changed.out, QString()).filter(QStringLiteral("UNEXPLAINED"));
  ASSERT_EQ(unexplained.size(), 2) << changed.out.toStdString();
  EXPECT_TRUE(unexplained[0].startsWith(QStringLiteral("Invoice VAT"))) << unexplained[0].toStdString();
  EXPECT_TRUE(unexplained[0].contains(QStringLiteral("UNEXPLAINED 0,50"))) << unexplained[0].toStdString();
  EXPECT_TRUE(unexplained[1].startsWith(QStringLiteral("Stočné 15 %: VAT"))) << unexplained[1].toStdString();
  EXPECT_TRUE(unexplained[1].contains(QStringLiteral("UNEXPLAINED 0,50"))) << unexplained[1].toStdString();
}

// Exporting the same period again still exits 0 and writes the file; the earlier export is named
// on standard error.
TEST_F(ControlVerbsTest, ASecondExportSaysSoAndAnUnexplainedDifferenceExitsThree) {
  const QString first = m_dir + QStringLiteral("/first.csv");
  ASSERT_EQ(Export(first).exitCode, 0);
  const test::ProgramResult again = Export(m_dir + QStringLiteral("/again.csv"));
  EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
  // Anchored on one line: period, date, time as h:mm, any text in parentheses, then the first
  // file's path, escaped because it holds regex characters such as "." and "/".
  const QRegularExpression said(QStringLiteral("^Faktury období \\S+ už byly exportovány \\S+ \\d+:\\d\\d \\(.*\\) do souboru ") +
                                QRegularExpression::escape(first) + QStringLiteral("\\.$"));
  EXPECT_EQ(again.err.split(QLatin1Char('\n')).filter(said).size(), 1) << again.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(m_dir + QStringLiteral("/again.csv")));

  // Readings and invoice total 1.00 above the document rows of one invoice.
  test::ExecSqliteFile(m_dir + QStringLiteral("/HYD.db"),
       QStringLiteral("CREATE TEMP TABLE one AS SELECT Doklad FROM PROSALDOU WHERE Typ = 'VD' AND Kc_D > 0 AND Obdobi = "
                      "(SELECT max(Obdobi) FROM PROSALDO) ORDER BY Doklad LIMIT 1 OFFSET 20;"
                      "UPDATE ODECTY SET Celkem_V_Kc = Celkem_V_Kc + 1 WHERE Poradi = 1 AND Cislo_faktury IN one;"
                      "UPDATE PROSALDO SET KcMD = KcMD + 1 WHERE Faktura IN one;"));
  // Readings and the PROSALDO total of one invoice rise by 1.00 while its document rows stay as
  // they were; the gap that nothing explains lands in the base of Vodné 15 %, the exit code is 3,
  // and the CSV and the PDF are written all the same.
  const test::ProgramResult loud = Export(m_dir + QStringLiteral("/loud.csv"));
  EXPECT_EQ(loud.exitCode, 3) << loud.out.toStdString() << loud.err.toStdString();
  EXPECT_TRUE(loud.out.contains(QStringLiteral("Export nesouhlasí s daty HYD: 1 rozdílů"))) << loud.out.toStdString();
  const QStringList unexplained = LinesOf(loud.out, QString()).filter(QStringLiteral("UNEXPLAINED"));
  ASSERT_EQ(unexplained.size(), 1) << loud.out.toStdString();
  EXPECT_TRUE(unexplained[0].startsWith(QStringLiteral("Vodné 15 %: base"))) << unexplained[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists(m_dir + QStringLiteral("/loud.csv"))) << "the file is written all the same";
  EXPECT_TRUE(QFileInfo::exists(m_dir + QStringLiteral("/loud.csv.kontrola.pdf")));
}

TEST_F(ControlVerbsTest, NoOutputLandsOnTheJournal) {
  const QString out = m_dir + QStringLiteral("/export.csv");
  ASSERT_EQ(Export(out).exitCode, 0);
  const QString journal = m_dir + QStringLiteral("/shared/journal.db");
  // A byte snapshot taken before any refused run, so each case can prove the journal was not
  // touched at all, not merely that its entry count stayed.
  const QByteArray bytes = test::ReadFileBytes(journal);
  ASSERT_EQ(JournalEntries(journal), 1);
  struct Case {
    const char* what;
    QStringList args;
  };
  // The second case reaches the same file through ".." and "."; the third names SQLite's
  // rollback-journal file beside it; the fourth aims --trace at the journal while --out is valid.
  const Case cases[] = {
      {"--out on the journal", {QStringLiteral("--out"), journal}},
      {"--out on the journal by another path",
       {QStringLiteral("--out"), m_dir + QStringLiteral("/shared/../shared/./journal.db")}},
      {"--out on SQLite's journal of it", {QStringLiteral("--out"), journal + QStringLiteral("-journal")}},
      {"--trace on the journal", {QStringLiteral("--trace"), journal, QStringLiteral("--out"), out}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::ProgramResult r = RunProgram(
        QStringList{QStringLiteral("export"), QStringLiteral("--aliases"), m_aliases, QStringLiteral("--no-date-suffix")} +
        c.args);
    // Each case has to be refused with exit 1, and afterwards the journal must keep its bytes and
    // its single entry, with no "-journal" file left beside it.
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("export journal"))) << r.err.toStdString();
    EXPECT_EQ(test::ReadFileBytes(journal), bytes) << "the journal is as it was";
    EXPECT_EQ(JournalEntries(journal), 1);
    EXPECT_FALSE(QFileInfo::exists(journal + QStringLiteral("-journal")));
  }
}

// Two R items with no header before them, the second with an amount of "1.5", then a line that
// ends in LF alone and starts with "Q"; every problem is reported with its line number.
TEST_F(ControlVerbsTest, VerifyNamesTheLineOfEachProblem) {
  const QString file = m_dir + QStringLiteral("/broken.csv");
  test::WriteFileBytes(file,
                       "R;86.96;0.00;13.04;0.00;1;15.00;10.00;Vodn\xe9;V;101;;;2;0.0\r\n"
                       "R;1.5;0.00;0.00;0.00;1;15.00;10.00;Vodn\xe9;V;101;;;2;0.0\r\n"
                       "Q;1\n");
  const test::ProgramResult r = Verify(file, false);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.contains(QStringLiteral("line 2: field 2 (\"1.5\") is not an amount with two decimals"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("line 3: the line ends with LF alone"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("line 3: the record starts with \"Q\""))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("line 1: items before the first header"))) << r.out.toStdString();

  // No file at all and an unknown option ("--against" is not taken as --against-billing) are
  // command-line mistakes, so both exit 2.
  EXPECT_EQ(RunProgram({QStringLiteral("verify")}).exitCode, 2);
  EXPECT_EQ(RunProgram({QStringLiteral("verify"), file, QStringLiteral("--against")}).exitCode, 2);
  // A file that does not exist is a failed check (exit 1), not a command-line mistake, and the
  // message on standard error names its path.
  const test::ProgramResult missing = RunProgram({QStringLiteral("verify"), m_dir + QStringLiteral("/none.csv")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains(m_dir + QStringLiteral("/none.csv"))) << missing.err.toStdString();
}

}  // namespace
}  // namespace hyd
