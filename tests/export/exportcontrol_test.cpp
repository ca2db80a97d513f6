// Test plan: every export proves itself, on the demo data.
// - The newest period agrees with the billing data but for the two deliberate
//   problems, each explained by its invoice: the invoice whose customer is
//   missing (its header, total and VAT), the invoice whose items miss its
//   total by ten crowns (the items against the totals); the journal holds the
//   export with its invoices, file name and SHA-256.
// - 10,000 invoices (every period) sum to the heller on both sides.
// - A billing row changed after the export (in a copy) is exactly the one
//   difference verify finds; a file made from readings that disagree with the
//   document rows does not agree, loudly, with exactly that difference.
// - A second export of the same period asks first, naming when, who and into
//   which file; "No" changes nothing; the command line's run goes on and says so.
// - verify finds each structural fault on its line.
#include "billingtotals.h"
#include "exportcontrol.h"
#include "exportrun.h"
#include "preparationscript.h"
#include "verifyfile.h"

#include "db/database.h"
#include "db/demodata.h"
#include "db/journalstore.h"
#include "foundation/environment.h"
#include "foundation/host.h"
#include "foundation/regional.h"
#include "testsupport.h"
#include "sqlitefile.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace hyd {
namespace {

// Stands in for the window: `Ask` takes answers from the front of `answers` and records every
// question, `Notice` and `ShowError` record their texts, and the other calls do nothing or report
// failure, so a test can check exactly what the export said and asked.
class ScriptedHost : public Host {
 public:
  // Set by a test before the export that should ask; each question takes one answer from the
  // front.
  QList<Answer> answers;
  QStringList questions;
  QStringList notices;
  QStringList errors;
  void ShowInformation(const QString&) override {}
  void ShowError(const QString& text) override { errors << text; }
  // The question is recorded before it is answered, so a refused export can still be checked for
  // its exact wording.
  Answer Ask(const QString& text, bool) override {
    questions << text;
    // With no answer queued the reply is No, so a question a test did not expect stops the export
    // instead of letting it go on.
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
  }
  bool ShowParameterForm(ParameterForm&) override { return true; }
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override { return nullptr; }
  void ProcessEvents() override {}
  bool OpenDocument(const QString&) override { return false; }
  bool StartViewer(const QString&, const QStringList&) override { return false; }
  void Notice(const QString& text) override { notices << text; }
};

// Returns the first row with that label, or nullptr when the report has none.
const ControlRow* Row(const ControlReport& report, const QString& label) {
  for (const ControlRow& row : report.rows)
    if (row.label == label) return &row;
  return nullptr;
}

// Labels of the rows where the file and the billing data differ at all, in the report's own order,
// so an expected list must follow that order.
QStringList DifferingRows(const ControlReport& report) {
  QStringList labels;
  for (const ControlRow& row : report.rows)
    if (row.Difference() != 0) labels << row.label;
  return labels;
}

// Labels of the rows whose difference the logged invoices do not fully explain; these are the rows
// the headline counts.
QStringList UnexplainedRows(const ControlReport& report) {
  QStringList labels;
  for (const ControlRow& row : report.rows)
    if (row.Unexplained() != 0) labels << row.label;
  return labels;
}

// The demo billing database is written once for the whole suite; each test gets a fresh run
// directory of its own for the output files, the temporary database and the journal.
class ExportControlTest : public ::testing::Test {
 protected:
  // Held as static pointers so they outlive single tests; a test that changes billing data works
  // on `BillingCopy`, so the shared file stays as written.
  static void SetUpTestSuite() {
    s_dir = new QString(test::FreshDir(QStringLiteral("demo")));
    s_demo = new DemoDataSummary(WriteDemoDatabase(*s_dir + QStringLiteral("/HYD.db")));
  }
  static void TearDownTestSuite() {
    delete s_demo;
    delete s_dir;
    // Resets the session aliases so that none set by this suite outlast it.
    TSession::Instance().ResetAliases();
  }
  // A fresh directory per test also means a fresh journal, which is why a first export finds no
  // earlier entry and the journal then holds exactly one.
  void SetUp() override {
    m_dir = test::FreshDir(QStringLiteral("run"));
    UseBilling(*s_dir + QStringLiteral("/HYD.db"));
  }
  void TearDown() override { TSession::Instance().ResetAliases(); }

  // Aliases are reset before they are set, so only the billing file given here, this test's
  // temporary database and its journal are in use; tests call this again to switch to a changed
  // copy or a bigger data set.
  void UseBilling(const QString& file) {
    TSession& session = TSession::Instance();
    session.ResetAliases();
    session.SetAlias(QStringLiteral("HYD"), file);
    session.SetAlias(QStringLiteral("HYD-TEMP"), m_dir + QStringLiteral("/HYD-TEMP.db"));
    session.SetJournalFile(m_dir + QStringLiteral("/journal.db"));
  }
  // A copy of the demo billing data that a test may change.
  QString BillingCopy() {
    // `QFile::copy` does not overwrite an existing file, so this works because the run directory
    // is fresh and each test copies at most once.
    const QString copy = m_dir + QStringLiteral("/HYD-copy.db");
    QFile::copy(*s_dir + QStringLiteral("/HYD.db"), copy);
    return copy;
  }
  // The newest demo period in the regional date text that the Období field is given.
  QString NewestPeriod() const { return regional::DateText(s_demo->periods.last()); }
  // An invoice of the newest period with water to pay, after the deliberate problems.
  QString OrdinaryInvoice(const QString& billing) const {
    // Invoices are ordered by number and the 21st is taken, so the choice stays the same for the
    // same demo data.
    const QStringList invoices = test::SqliteColumn(
        billing, QStringLiteral("SELECT Doklad FROM PROSALDOU WHERE Typ = 'VD' AND Kc_D > 0 AND Obdobi = '%1' "
                                "ORDER BY Doklad LIMIT 1 OFFSET 20")
                     .arg(s_demo->periods.last().toString(Qt::ISODate)));
    // If no invoice matches, `value(0)` yields an empty number and the test goes on with it after
    // this failure.
    EXPECT_EQ(invoices.size(), 1);
    return invoices.value(0);
  }

  // A choice without a field exports the newest period; `addDate` off keeps the file name exactly
  // as given, and each call gets a new script and run, so runs share only the host and the
  // journal.
  ExportOutcome Export(const QString& name, ExportChoice choice = {}, bool ask = true) {
    if (choice.field.name.isEmpty()) choice.field = {QStringLiteral("Období"), NewestPeriod(), QString()};
    ExportOptions options;
    options.exportPath = m_dir + QLatin1Char('/') + name;
    options.addDate = false;
    options.askBeforeRepeat = ask;
    QStringList script = PreparationScript();
    ExportRun run(m_host);
    return run.Run(script, choice, options);
  }

  static QString* s_dir;
  static DemoDataSummary* s_demo;
  QString m_dir;
  ScriptedHost m_host;
};
QString* ExportControlTest::s_dir = nullptr;
DemoDataSummary* ExportControlTest::s_demo = nullptr;

TEST_F(ExportControlTest, TheNewestPeriodAgreesButForTheTwoDeliberateProblems) {
  // `Agrees` below holds even though rows differ: every difference here is explained by a logged
  // invoice.
  const ExportOutcome outcome = Export(QStringLiteral("export.csv"));
  ASSERT_EQ(outcome.status, ExportOutcome::Status::Written);
  const ControlReport& report = outcome.control;
  EXPECT_TRUE(report.Agrees()) << ControlReportText(report).join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(report.Headline(), QStringLiteral("Export souhlasí s daty HYD"));

  // The one invoice of the newest period that belongs to the demo's missing customer.
  const QStringList missing = test::SqliteColumn(*s_dir + QStringLiteral("/HYD.db"),
                                     QStringLiteral("SELECT Faktura FROM PROSALDO WHERE Odberatel = %1 AND Obdobi = '%2'")
                                         .arg(s_demo->missingCustomer, s_demo->periods.last().toString(Qt::ISODate)));
  ASSERT_EQ(missing.size(), 1);
  // The header, total and VAT of the invoice without a customer; the items
  // of the invoice that misses its total.
  EXPECT_EQ(DifferingRows(report), (QStringList{"Invoices", "Invoice totals", "Invoice VAT",
                                                "Items (base + VAT) against invoice totals"}));
  // Each header row differs by that single invoice, and its reason is the customer's log line as
  // written.
  for (const char* label : {"Invoices", "Invoice totals", "Invoice VAT"}) {
    const ControlRow* row = Row(report, QLatin1String(label));
    ASSERT_TRUE(row);
    ASSERT_EQ(row->explanations.size(), 1) << label;
    EXPECT_EQ(row->explanations[0].invoice, missing[0]) << label;
    EXPECT_EQ(row->explanations[0].reason,
              QStringLiteral("Chyba Odběratel %1 Nenalezen ...").arg(s_demo->missingCustomer));
  }
  // Difference is file minus billing: the file holds one header fewer.
  EXPECT_EQ(Row(report, QStringLiteral("Invoices"))->Difference(), -1);
  const ControlRow* items = Row(report, QStringLiteral("Items (base + VAT) against invoice totals"));
  ASSERT_EQ(items->explanations.size(), 1);
  EXPECT_EQ(items->explanations[0].invoice, s_demo->mismatchedInvoice);
  // Shares are in hellers, so -1000 is ten crowns.
  EXPECT_EQ(items->explanations[0].share, -1000) << "ten crowns";
  EXPECT_TRUE(items->explanations[0].reason.startsWith(QStringLiteral("Chyba částek  ") + s_demo->mismatchedInvoice));
  // The report carries the run's log lines unchanged.
  EXPECT_EQ(report.problems, outcome.log);

  // The two-statistics invoice has two water items: one invoice in the group.
  const ControlRow* water = Row(report, QStringLiteral("Vodné 15 %: invoices"));
  ASSERT_TRUE(water);
  // Two items of one invoice in the same group still count one invoice, so both sides agree.
  EXPECT_EQ(water->file, water->billing);

  // The file's facts, and the journal's entry.
  const QByteArray bytes = test::ReadFileBytes(outcome.nativeFileName);
  EXPECT_EQ(report.file, outcome.nativeFileName);
  EXPECT_EQ(report.fileSize, bytes.size());
  // The hash is computed here from the written bytes, independently of the run.
  EXPECT_EQ(report.sha256, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
  EXPECT_EQ(report.selection, QStringLiteral("Období ") + NewestPeriod());
  const QList<JournalEntry> entries = JournalStore(JournalFile()).Entries();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].file, outcome.nativeFileName);
  EXPECT_EQ(entries[0].sha256, report.sha256);
  // The journal counts only invoices handed over in the file, so the headerless one is missing
  // from it.
  EXPECT_EQ(entries[0].invoices, outcome.invoiceCount - 1) << "the invoice without a header is not handed over";
  EXPECT_EQ(entries[0].user, Vtconst().UserName);
  EXPECT_EQ(entries[0].selection, report.selection);
  EXPECT_FALSE(entries[0].totals.isEmpty());
}

TEST_F(ExportControlTest, TenThousandInvoicesSumToTheHeller) {
  const QString billing = m_dir + QStringLiteral("/HYD-10000.db");
  DemoDataOptions options;
  options.invoices = 10000;
  options.seed = 3;
  const DemoDataSummary demo = WriteDemoDatabase(billing, options);
  UseBilling(billing);
  // A button choice with a filter that every row with a period passes selects all periods, so all
  // 10,000 invoices go into one file.
  ExportChoice every;
  every.byButton = true;
  every.field = {QStringLiteral("Období"), NewestPeriod(), QString()};
  every.periodListFilter = QStringLiteral("A.Obdobi IS NOT NULL");
  const ExportOutcome outcome = Export(QStringLiteral("all.csv"), every);
  ASSERT_EQ(outcome.status, ExportOutcome::Status::Written);
  EXPECT_EQ(outcome.invoiceCount, 10000);
  EXPECT_TRUE(outcome.control.Agrees()) << ControlReportText(outcome.control).join(QLatin1Char('\n')).toStdString();

  // Every amount of the billing data, as hellers one by one, summed here.
  qint64 kcmd = 0;
  // `printf('%.2f')` turns each amount into two-decimal text that `ParseHellers` accepts, and the
  // sum is kept in whole hellers.
  for (const QString& value : test::SqliteColumn(billing, QStringLiteral("SELECT printf('%.2f', KcMD) FROM PROSALDO")))
    kcmd += *ParseHellers(value);
  qint64 vat = 0;
  for (const QString& value : test::SqliteColumn(billing, QStringLiteral("SELECT printf('%.2f', Kc_D_DPH) FROM PROSALDOU")))
    vat += *ParseHellers(value);
  const ControlRow* totals = Row(outcome.control, QStringLiteral("Invoice totals"));
  const ControlRow* vats = Row(outcome.control, QStringLiteral("Invoice VAT"));
  EXPECT_EQ(totals->billing, kcmd);
  EXPECT_EQ(vats->billing, vat);
  // The file's side, read again from the file itself.
  const VerifiedFile verified = VerifyExportFile(test::ReadFileBytes(outcome.nativeFileName));
  EXPECT_TRUE(verified.problems.isEmpty());
  EXPECT_EQ(totals->file, verified.figures.invoiceTotal);
  EXPECT_EQ(vats->file, verified.figures.invoiceVat);
  // The invoices without a customer (one a period) make the whole difference.
  qint64 missing = 0;
  // The shares are negative, since their invoices are missing from the file, so adding them to the
  // billing total gives the file's total.
  for (const ControlExplanation& e : totals->explanations) missing += e.share;
  // Six explanations, one for each period of the demo data.
  EXPECT_EQ(totals->explanations.size(), 6);
  EXPECT_EQ(totals->file, kcmd + missing);
  // Each is explained by the customer's line, once.
  for (const ControlExplanation& e : totals->explanations)
    EXPECT_EQ(e.reason, QStringLiteral("Chyba Odběratel %1 Nenalezen ...").arg(demo.missingCustomer)) << e.invoice.toStdString();
}

TEST_F(ExportControlTest, ARunThatKeepsNoFileBytesWritesAndProvesTheSameFile) {
  // Every invoice of 2,000: a file of several pieces of the hash.
  const QString billing = m_dir + QStringLiteral("/HYD-2000.db");
  DemoDataOptions demo;
  demo.invoices = 2000;
  WriteDemoDatabase(billing, demo);
  UseBilling(billing);
  ExportChoice choice;
  choice.byButton = true;
  choice.field = {QStringLiteral("Období"), NewestPeriod(), QString()};
  choice.periodListFilter = QStringLiteral("A.Obdobi IS NOT NULL");
  ExportOutcome outcomes[2];
  // The kept run goes first into `outcomes[0]` and the run without kept bytes into `outcomes[1]`.
  for (const bool keep : {true, false}) {
    ExportOptions options;
    options.exportPath = m_dir + (keep ? QStringLiteral("/kept.csv") : QStringLiteral("/passed.csv"));
    options.addDate = false;
    options.askBeforeRepeat = false;
    options.keepFileBytes = keep;
    QStringList script = PreparationScript();
    ExportRun run(m_host);
    outcomes[keep ? 0 : 1] = run.Run(script, choice, options);
    ASSERT_EQ(outcomes[keep ? 0 : 1].status, ExportOutcome::Status::Written);
    // `LastFileBytes` is empty exactly when the run was told not to keep them.
    EXPECT_EQ(run.LastFileBytes().isEmpty(), !keep);
  }
  const QByteArray bytes = test::ReadFileBytes(outcomes[1].nativeFileName);
  // More than 512 KiB, so the bytes pass through the hashing buffer more than once.
  ASSERT_GT(bytes.size(), 2 * 256 * 1024) << "the file passes through the buffer more than once";
  EXPECT_EQ(bytes, test::ReadFileBytes(outcomes[0].nativeFileName));
  EXPECT_EQ(outcomes[1].control.fileSize, bytes.size());
  // The hash of the run without kept bytes must match both the kept run and a hash taken here of
  // the whole file.
  EXPECT_EQ(outcomes[1].control.sha256, outcomes[0].control.sha256);
  EXPECT_EQ(outcomes[1].control.sha256,
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

TEST_F(ExportControlTest, ABillingRowChangedAfterTheExportIsExactlyTheDifference) {
  const ExportOutcome outcome = Export(QStringLiteral("export.csv"));
  ASSERT_EQ(outcome.status, ExportOutcome::Status::Written);
  const QByteArray bytes = test::ReadFileBytes(outcome.nativeFileName);
  const VerifiedFile verified = VerifyExportFile(bytes);
  EXPECT_TRUE(verified.problems.isEmpty()) << verified.problems.value(0).text.toStdString();
  // The report made right after the export must agree before anything is changed.
  const ControlReport before = VerifiedFileReport(verified, outcome.nativeFileName, bytes, true);
  EXPECT_TRUE(before.Agrees()) << ControlReportText(before).join(QLatin1Char('\n')).toStdString();

  // One water row of an ordinary invoice grows by 1.00 in a copy of the billing data.
  const QString copy = BillingCopy();
  const QString invoice = OrdinaryInvoice(copy);
  // Adds 1.00 to the water rows of that invoice, that is 100 hellers on the billing side only.
  test::ExecSqliteFile(copy, QStringLiteral("UPDATE PROSALDOU SET Kc_D = Kc_D + 1 WHERE Doklad = '%1' AND Typ = 'VD'").arg(invoice));
  UseBilling(copy);
  const ControlReport after = VerifiedFileReport(verified, outcome.nativeFileName, bytes, true);
  EXPECT_EQ(UnexplainedRows(after), QStringList{QStringLiteral("Vodné 15 %: base")});
  // The file's own unbalanced invoices explain the rest, before as after.
  const ControlRow* water = Row(after, QStringLiteral("Vodné 15 %: base"));
  // The billing side grew by 100 hellers, so file minus billing falls by exactly that.
  EXPECT_EQ(water->Difference() - Row(before, QStringLiteral("Vodné 15 %: base"))->Difference(), -100);
  // All of the change is unexplained; the differences the file's own unbalanced invoices caused
  // before are still explained.
  EXPECT_EQ(water->Unexplained(), -100);
  EXPECT_EQ(after.Headline(), QStringLiteral("Export nesouhlasí s daty HYD: 1 rozdílů"));
}

TEST_F(ExportControlTest, ReadingsThatDisagreeWithTheDocumentRowsAreLoud) {
  // The readings and the invoice total say 1.00 more than the document rows:
  // the file adds up, so the run logs nothing, yet it is not the billing's water.
  const QString copy = BillingCopy();
  // Readings and the invoice total both rise by 1.00, so the file still adds up and the run logs
  // nothing, but the billing's document rows do not change, leaving 100 hellers more water base in
  // the file than in the billing data.
  test::ExecSqliteFile(copy, QStringLiteral("UPDATE ODECTY SET Celkem_V_Kc = Celkem_V_Kc + 1 WHERE Cislo_faktury = '%1' AND Poradi = 1;"
                            "UPDATE PROSALDO SET KcMD = KcMD + 1 WHERE Faktura = '%1'")
                 .arg(OrdinaryInvoice(copy)));
  UseBilling(copy);
  const ExportOutcome outcome = Export(QStringLiteral("export.csv"));
  ASSERT_EQ(outcome.status, ExportOutcome::Status::Written);
  EXPECT_FALSE(outcome.control.Agrees());
  EXPECT_EQ(UnexplainedRows(outcome.control), QStringList{QStringLiteral("Vodné 15 %: base")});
  EXPECT_EQ(Row(outcome.control, QStringLiteral("Vodné 15 %: base"))->Unexplained(), 100);
  EXPECT_EQ(outcome.control.Headline(), QStringLiteral("Export nesouhlasí s daty HYD: 1 rozdílů"));
}

TEST_F(ExportControlTest, ASecondExportOfThePeriodAsksFirst) {
  const ExportOutcome first = Export(QStringLiteral("first.csv"));
  ASSERT_EQ(first.status, ExportOutcome::Status::Written);
  // The journal is empty before the first export, so nothing is asked.
  EXPECT_TRUE(m_host.questions.isEmpty()) << "nothing exported before";
  const QByteArray firstBytes = test::ReadFileBytes(first.nativeFileName);
  const JournalEntry entry = JournalStore(JournalFile()).Entries().value(0);

  // The expected question is built from the journal entry's own time, user and computer, and from
  // the first file's name.
  const QString question = QStringLiteral("Faktury období %1 už byly exportovány %2 (%3, %4) do souboru %5. Exportovat znovu?")
                               .arg(NewestPeriod(), regional::DateText(entry.time.date()) + QLatin1Char(' ') +
                                                        entry.time.time().toString(QStringLiteral("H:mm")),
                                    entry.user, entry.computer, first.nativeFileName);
  m_host.answers = {Answer::No};
  // The same file name is used, so a refusal can be seen to leave the first file's bytes
  // unchanged.
  const ExportOutcome refused = Export(QStringLiteral("first.csv"));
  // After No the run does not start and writes no journal entry.
  EXPECT_EQ(refused.status, ExportOutcome::Status::NotStarted);
  EXPECT_EQ(m_host.questions, QStringList{question});
  EXPECT_EQ(test::ReadFileBytes(first.nativeFileName), firstBytes);
  EXPECT_EQ(JournalStore(JournalFile()).Entries().size(), 1);

  m_host.answers = {Answer::Yes};
  const ExportOutcome again = Export(QStringLiteral("second.csv"));
  EXPECT_EQ(again.status, ExportOutcome::Status::Written);
  EXPECT_EQ(JournalStore(JournalFile()).Entries().size(), 2);

  // The command line goes on and says so.
  m_host.questions.clear();
  // With asking turned off, as on the command line, nothing is asked; one notice says the period
  // was exported before.
  const ExportOutcome third = Export(QStringLiteral("third.csv"), {}, false);
  EXPECT_EQ(third.status, ExportOutcome::Status::Written);
  EXPECT_TRUE(m_host.questions.isEmpty());
  ASSERT_EQ(m_host.notices.size(), 1);
  EXPECT_TRUE(m_host.notices[0].startsWith(QStringLiteral("Faktury období %1 už byly exportovány").arg(NewestPeriod())));
  // The notice names the latest earlier export, the second file, not the first.
  EXPECT_TRUE(m_host.notices[0].endsWith(QStringLiteral("do souboru %1.").arg(again.nativeFileName)));

  // Another period holds none of these invoices.
  m_host.notices.clear();
  // The first period holds none of the exported invoices, so no question comes up.
  ExportChoice other;
  other.field = {QStringLiteral("Období"), regional::DateText(s_demo->periods.first()), QString()};
  EXPECT_EQ(Export(QStringLiteral("other.csv"), other).status, ExportOutcome::Status::Written);
  EXPECT_TRUE(m_host.questions.isEmpty());
}

TEST_F(ExportControlTest, AJournalThatCannotBeWrittenIsAnErrorAfterTheFile) {
  // A plain file takes the place where the journal's folder would be, so the journal cannot be
  // created below it.
  const QString blocked = m_dir + QStringLiteral("/blocked");
  test::WriteFileBytes(blocked, "a file where the journal's folder would be");
  TSession::Instance().SetJournalFile(blocked + QStringLiteral("/journal.db"));
  const ExportOutcome outcome = Export(QStringLiteral("export.csv"));
  // The export file is still written; the journal failure is reported afterwards as one error that
  // names the blocked path.
  EXPECT_EQ(outcome.status, ExportOutcome::Status::Written);
  EXPECT_TRUE(QFile::exists(outcome.nativeFileName));
  EXPECT_FALSE(outcome.journalError.isEmpty());
  EXPECT_EQ(m_host.errors, QStringList{outcome.journalError});
  EXPECT_TRUE(outcome.journalError.contains(blocked)) << outcome.journalError.toStdString();
  EXPECT_FALSE(outcome.control.IsEmpty()) << "the control report is made all the same";
}

// Each case spoils one thing in a sound file of one header and one water item, and expects the
// first problem on the given line with the given words in its text.
TEST(VerifyExportFile, FindsEachFaultOnItsLine) {
  const QByteArray header =
      "H;2014;TPDDK;51;140001;140001;51;XX;1.10.2014;1.10.2014;15.10.2014;;;100.00;0.00;15.00;0.00;0.00;CZK;0.00;"
      "012000345;Firma;;;Ulice;Obec;CZ;12345;;;012000345;;;;;;;;;;;;;;;;;;;;;;";
  const QByteArray water = "R;86.96;0.00;13.04;0.00;1;15.00;10.00;Vodn\xe9;V;101;;;2;0.0";
  struct Case {
    const char* what;
    QByteArray bytes;
    // Line numbers of the file, counted from 1.
    int line;          // of the first problem; -1: none
    const char* text;  // in its text
  };
  const Case cases[] = {
      {"sound", header + "\r\n" + water + "\r\n", -1, ""},
      {"no CR LF at the end", header + "\r\n" + water, 2, "CR LF"},
      {"LF alone", header + "\n" + water + "\r\n", 1, "LF alone"},
      {"a field too many", header + ";\r\n" + water + "\r\n", 1, "54 fields"},
      {"an item short", header + "\r\n" + water.left(water.lastIndexOf(';')) + "\r\n", 2, "14 fields"},
      {"one decimal", header + "\r\n" + QByteArray(water).replace("86.96", "86.9") + "\r\n", 2, "field 2"},
      {"no kind", header + "\r\n" + QByteArray(water).replace(";V;", ";X;") + "\r\n", 2, "field 10"},
      {"a kind under the wrong name", header + "\r\n" + QByteArray(water).replace("Vodn\xe9", "Stočné") + "\r\n", 2, "field 9"},
      {"second header", header + "\r\n" + water + "\r\n" + header + "\r\n", 3, "second header"},
      {"not windows-1250", header + "\r\n" + QByteArray(water).replace("Vodn\xe9", "Vodn\x98") + "\r\n", 2, "windows-1250"},
      {"an empty line", header + "\r\n\r\n" + water + "\r\n", 2, "empty"},
      {"neither H nor R", "X;1\r\n", 1, "neither H"},
      {"a date that is none", QByteArray(header).replace("15.10.2014", "15.13.2014") + "\r\n", 1, "field 11"},
  };
  // For the sound case, any problem found is printed with the failure.
  for (const Case& c : cases) {
    const VerifiedFile verified = VerifyExportFile(c.bytes);
    if (c.line < 0) {
      EXPECT_TRUE(verified.problems.isEmpty()) << c.what << ": " << verified.problems.value(0).text.toStdString();
      continue;
    }
    // This is an ASSERT inside the loop: the first case with no problem ends the test, and later
    // cases go unchecked.
    ASSERT_FALSE(verified.problems.isEmpty()) << c.what;
    EXPECT_EQ(verified.problems[0].line, c.line) << c.what;
    EXPECT_TRUE(verified.problems[0].text.contains(QString::fromUtf8(c.text)))
        << c.what << ": " << verified.problems[0].text.toStdString();
  }
}

}  // namespace
}  // namespace hyd
