// Test plan: the demo billing data. The same seed gives the same content, a
// different seed other content; the seven tables hold every field the lists,
// the preparation script and the export name, with the keys a billing database
// has; each unprefixed column of the script's final statement comes from
// exactly one joined table; the content is Czech and varied (municipalities,
// batches, periods handed over or not, advances, rounding); the deliberate
// data problems are there; an existing file that is not demo data is never
// replaced. The verb "demo-data" writes through the alias file or, without
// one, into the per-user data folder, and refuses unknown options.
#include "database_testhelpers.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::ErrorOf;
using test::OpenQuery;
using test::RowTexts;
using test::Scalar;

// The alias SetUp binds to the demo file; tests query through it, while WriteDemo itself takes a
// path.
const QString kHyd = QStringLiteral("HYD");
// Dump reads the tables in this order, so two dumps compare equal only when every table matches in
// turn; the summary test also expects seven tables.
const char* const kTables[] = {"PROSALDO", "PROSALDOU", "ODECTY", "GHISTORY", "STATISTIKA", "STREDISK", "ADRESAR"};

// Writes `invoices` invoices generated from `seed` into `file` and returns the summary of what was
// written. Equal arguments are expected to give equal content, and the summary carries the periods
// and the invoice and customer numbers the later checks look up.
DemoDataSummary WriteDemo(const QString& file, int invoices, quint64 seed) {
  DemoDataOptions options;
  options.invoices = invoices;
  options.seed = seed;
  return WriteDemoDatabase(file, options);
}

// Every row of every table of `file` as texts, table after table in kTables order, so two files
// with equal content give equal lists.
QStringList Dump(const QString& file) {
  // DUMP alone: another alias on the same file would be refused.
  TSession::Instance().ResetAliases();
  // After the reset only DUMP is set, so any alias set before Dump, such as HYD from SetUp, is not
  // used after it.
  TSession::Instance().SetAlias(QStringLiteral("DUMP"), file);
  QStringList all;
  // Each table is read in rowid order, so the row order does not depend on how the query is
  // planned; the temporary query is released once RowTexts has read it.
  for (const char* table : kTables)
    all += RowTexts(*OpenQuery(QStringLiteral("DUMP"), QStringLiteral("select * from %1 order by rowid").arg(QString::fromUtf8(table))));
  return all;
}

// Each test gets a fresh folder holding HYD.db with 600 invoices from seed 11, bound to alias HYD,
// and the summary WriteDemo returned for it.
class DemoDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSession::Instance().ResetAliases();
    m_folder = test::FreshDir(QStringLiteral("demo"));
    m_file = m_folder + QStringLiteral("/HYD.db");
    // The file is written before HYD is bound to it, and WriteDemo works on the path alone.
    m_summary = WriteDemo(m_file, 600, 11);
    TSession::Instance().SetAlias(kHyd, m_file);
  }
  void TearDown() override { TSession::Instance().ResetAliases(); }

  QString m_folder;
  QString m_file;
  // Expected invoice counts, periods and the numbers of the planted problem rows come from here,
  // not from constants in the tests.
  DemoDataSummary m_summary;
};

TEST_F(DemoDataTest, SameSeedSameContentOtherSeedOtherContent) {
  const QString again = m_folder + QStringLiteral("/again.db");
  const QString other = m_folder + QStringLiteral("/other.db");
  WriteDemo(again, 600, 11);
  WriteDemo(other, 600, 12);
  const QStringList first = Dump(m_file);
  // More than 3000 row texts ensures the equality below compares real content rather than
  // near-empty dumps.
  EXPECT_GT(first.size(), 3000);
  EXPECT_EQ(Dump(again), first);
  EXPECT_NE(Dump(other), first);
}

TEST_F(DemoDataTest, TablesHoldEveryNamedFieldWithRealKeys) {
  struct Case {
    const char* table;
    QStringList fields;
    QStringList key;
  };
  // For each table, fields that must exist (the table may hold more) and its key fields in order.
  // The key is read from the index, so columns such as Poradi or ADRESAR's Odberatel are checked
  // as keys although the field lists leave them out.
  const Case cases[] = {
      {"PROSALDO",
       {"Faktura", "Obec", "Odberatel", "Obdobi", "Druh", "Vystaveni", "Splatnost", "Davka", "KcMD", "UcetHV", "KcHV",
        "DatumPosledniMan", "Transport", "ProcPHVodne", "ProcPHStocne", "ZALOHA1_ZAKLAD_KC", "ZALOHA1_DPH_KC"},
       {"Faktura"}},
      {"PROSALDOU", {"Doklad", "Obdobi", "Typ", "Kc_D", "Kc_D_DPH", "Procento_DPH", "Ucet_D"}, {"Doklad", "Obdobi", "Typ", "Poradi"}},
      {"ODECTY",
       {"Davka", "Obdobi_odectu", "Datum_fakturace", "Cislo_faktury", "Statistika", "Sazba_PS", "Sazba_V", "Sazba_S",
        "Cyklus", "Fakt_jed_PS", "Celkem_PS_Kc", "DPH_PS", "Fakt_m3_s", "Fakt_m3_v", "Celkem_V_Kc", "Celkem_S_Kc", "Dph_V",
        "Dph_S", "CelkemDPH_VS_Kc", "HaleroveVyrovnani", "Zaloha_Kc"},
       {"Davka", "Obdobi_odectu", "Cislo_faktury", "Poradi"}},
      {"GHISTORY", {"Davka", "Obdobi", "Den_fakturace", "Den_zdan_pl"}, {"Davka", "Obdobi"}},
      {"STATISTIKA",
       {"Kod", "Procento_DPH", "Ucet_MD", "Popis", "Dal_Vodne", "Dal_Vodne_DPH", "Dal_Stocne", "Dal_Stocne_DPH",
        "Dal_Pronajem_VDM", "Dal_Pronajem_VDM_DPH", "Dal_HV", "Dal_Vodne_PAUSAL", "Dal_Vodne_DPH_PAUSAL",
        "Dal_Stocne_PAUSAL", "Dal_Stocne_DPH_PAUSAL"},
       {"Kod", "Procento_DPH"}},
      {"STREDISK",
       {"Obec", "Str_Vodne", "Str_Vodne_DPH", "Str_Stocne", "Str_Stocne_DPH", "Str_Pronajem", "Str_Pronajem_DPH",
        "Str_HV_Naklady", "Str_HV_Vynosy", "Str_Pom", "Str_Pom_DPH", "Str_Zalohy"},
       {"Obec"}},
      {"ADRESAR", {"Nazev", "Kontakt", "Ulice", "Obec", "PSC", "DIC", "ICO"}, {"Odberatel"}},
  };
  EXPECT_EQ(m_summary.tables.size(), 7);
  for (const Case& c : cases) {
    TTable t;
    t.SetDatabaseName(kHyd);
    // Opened by the name with a .DB suffix, while the join test opens the bare names; both forms
    // have to reach the same table.
    t.SetTableName(QString::fromUtf8(c.table) + QStringLiteral(".DB"));
    t.Open();
    for (const QString& field : c.fields) EXPECT_TRUE(t.HasField(field)) << c.table << "." << field.toStdString();
    QStringList key;
    for (int i = 0; i < t.IndexFieldCount(); ++i) key.append(t.IndexFields(i).FieldName());
    // The key is compared as an ordered list, so a key with the right fields in another order
    // fails.
    EXPECT_EQ(key, c.key) << c.table;
    EXPECT_GT(t.RecordCount(), 0) << c.table;
  }
}

// The five tables the final statement joins; ADRESAR and PROSALDOU are not among them.
TEST_F(DemoDataTest, EachUnprefixedColumnOfTheFinalStatementComesFromOneJoinedTable) {
  const QStringList unprefixed = {
      "Ucet_MD", "Popis", "Str_Vodne", "Str_Vodne_DPH", "Str_Stocne", "Str_Stocne_DPH", "Str_Pronajem",
      "Str_Pronajem_DPH", "Str_HV_Naklady", "Str_HV_Vynosy", "Str_Pom", "Str_Pom_DPH", "Str_Zalohy", "Dal_Vodne",
      "Dal_Vodne_DPH", "Dal_Stocne", "Dal_Stocne_DPH", "Dal_Pronajem_VDM", "Dal_Pronajem_VDM_DPH", "Dal_HV",
      "Dal_Vodne_PAUSAL", "Dal_Vodne_DPH_PAUSAL", "Dal_Stocne_PAUSAL", "Dal_Stocne_DPH_PAUSAL", "HaleroveVyrovnani",
      "Zaloha_Kc", "Sazba_PS", "SAZBA_V", "SAZBA_S", "ProcPHVodne", "ProcPHStocne"};
  // All five stay open for the whole column loop, so each column is checked against every table.
  std::vector<std::unique_ptr<TTable>> joined;
  for (const char* name : {"PROSALDO", "ODECTY", "GHISTORY", "STATISTIKA", "STREDISK"}) {
    joined.push_back(std::make_unique<TTable>());
    joined.back()->SetDatabaseName(kHyd);
    joined.back()->SetTableName(QString::fromUtf8(name));
    joined.back()->Open();
  }
  for (const QString& column : unprefixed) {
    int providers = 0;
    // A count of exactly one means an unprefixed reference to the column is neither missing nor
    // ambiguous among the joined tables.
    for (const auto& t : joined) providers += t->HasField(column) ? 1 : 0;
    EXPECT_EQ(providers, 1) << column.toStdString();
  }
}

TEST_F(DemoDataTest, ContentIsCzechVariedAndHandedOverUpToTheNewestPeriod) {
  EXPECT_EQ(m_summary.invoices, 600);
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDO")), QStringLiteral("600"));
  // ASSERT, because the next line reads the last period and would fail on an empty list.
  ASSERT_EQ(m_summary.periods.size(), 6);
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(distinct Obdobi) from PROSALDO")), QStringLiteral("6"));
  // The newest period as yyyy-MM-dd text, the form these statements compare Obdobi against.
  const QString newest = m_summary.periods.last().toString(QStringLiteral("yyyy-MM-dd"));
  // Together with the next check, this makes the rows not handed over exactly the newest period's:
  // the next check shows every newest row lacks DatumPosledniMan, and equal counts leave no other
  // row lacking it or Transport.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDO where DatumPosledniMan is null or Transport is null")),
            Scalar(kHyd, QStringLiteral("select count(*) from PROSALDO where Obdobi = '%1'").arg(newest)));
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDO where Obdobi = '%1' and DatumPosledniMan is not null").arg(newest)),
            QStringLiteral("0"));
  // The smallest per-period count of distinct batches is 4, so every period has at least four
  // batches and at least one has exactly four.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select min(c) from (select count(distinct Davka) c from PROSALDO group by Obdobi)")),
            QStringLiteral("4"));
  EXPECT_GE(Scalar(kHyd, QStringLiteral("select count(distinct Obec) from PROSALDO")).toInt(), 5);
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from GHISTORY")), QStringLiteral("24"));
  EXPECT_GE(Scalar(kHyd, QStringLiteral("select count(distinct Transport) from PROSALDO")).toInt(), 10);

  // Czech names and streets with diacritics, firms with company numbers.
  const QRegularExpression czech(QStringLiteral("[ěščřžýáíéůúťďňĚŠČŘŽÝÁÍÉŮÚŤĎŇ]"));
  // Per ADRESAR row: name and street are tested for a Czech diacritic, and a row with an ICO
  // counts as a firm.
  auto names = OpenQuery(kHyd, QStringLiteral("select Nazev, Ulice, ICO, DIC from ADRESAR"));
  int withDiacritics = 0;
  int streetsWithDiacritics = 0;
  int firms = 0;
  for (names->First(); !names->Eof(); names->Next()) {
    withDiacritics += names->Fields(0).AsString().contains(czech) ? 1 : 0;
    streetsWithDiacritics += names->Fields(1).AsString().contains(czech) ? 1 : 0;
    // For a firm the DIC must be "CZ" followed by its ICO; rows without ICO are not checked.
    if (!names->Fields(2).IsNull()) {
      ++firms;
      EXPECT_EQ(names->Fields(3).AsString(), QStringLiteral("CZ") + names->Fields(2).AsString());
    }
  }
  EXPECT_GT(withDiacritics, 30);
  EXPECT_GT(streetsWithDiacritics, 20);
  EXPECT_GT(firms, 5);

  // Amounts: water and sewage with 15 % VAT, negative advance rows, rounding rows.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDOU where Typ in ('VD', 'VO') and Procento_DPH <> 15")),
            QStringLiteral("0"));
  EXPECT_GT(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDOU where Typ = 'ZA' and Kc_D < 0 and Kc_D_DPH < 0")).toInt(), 50);
  EXPECT_GT(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDOU where Typ = 'HV'")).toInt(), 100);
  // KcMD equal to its rounded value means every invoice total is in whole crowns.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDO where KcMD <> round(KcMD)")), QStringLiteral("0"));
  // The tolerance is just over one hundredth, so VAT rounded to hundredths passes: base 100.03
  // gives 15.0045, stored 15.00, difference 0.0045.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDOU where Typ = 'VD' and abs(Kc_D_DPH - Kc_D * 0.15) > 0.0101")),
            QStringLiteral("0"));
  // At least one invoice total is negative.
  EXPECT_GT(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDO where KcMD < 0")).toInt(), 0);
}

TEST_F(DemoDataTest, DeliberateDataProblemsAreThere) {
  // A customer with invoices but no ADRESAR row, and only that one.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(distinct Odberatel) from PROSALDO where Odberatel not in (select Odberatel from ADRESAR)")),
            QStringLiteral("1"));
  // A second path besides SQL: a key search on ADRESAR, where GotoKey returning false means no row
  // has that customer number.
  TTable a;
  a.SetDatabaseName(kHyd);
  a.SetTableName(QStringLiteral("ADRESAR.DB"));
  a.Open();
  a.SetKey();
  a.FieldByName(QStringLiteral("Odberatel")).SetValue(m_summary.missingCustomer);
  EXPECT_FALSE(a.GotoKey());
  // The customer number goes into the SQL unquoted, and the missing customer still has invoices.
  EXPECT_NE(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDO where Odberatel = %1").arg(m_summary.missingCustomer)),
            QStringLiteral("0"));

  // The invoice whose items do not add up: ten crowns more than water, sewage, rounding and advances.
  const QString itemsSql = QStringLiteral(
      "select round(P.KcMD - (select sum(Kc_D + Kc_D_DPH) from PROSALDOU U where U.Doklad = P.Faktura and U.Obdobi = P.Obdobi), 2) "
      "from PROSALDO P where P.Faktura = '%1'");
  // KcMD minus the sum of its items in the same period, rounded to hundredths, is exactly 10 for
  // the planted invoice.
  EXPECT_EQ(Scalar(kHyd, itemsSql.arg(m_summary.mismatchedInvoice)), QStringLiteral("10"));
  // Any difference above half a hundredth counts; a count of one makes the planted invoice the
  // only one whose items do not add up.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral(
                             "select count(*) from PROSALDO P where abs(P.KcMD - (select sum(Kc_D + Kc_D_DPH) from PROSALDOU U "
                             "where U.Doklad = P.Faktura and U.Obdobi = P.Obdobi)) > 0.005")),
            QStringLiteral("1"));

  // The invoice with readings of two statistic codes.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(distinct Statistika) from ODECTY where Cislo_faktury = '%1'")
                             .arg(m_summary.twoStatisticsInvoice)),
            QStringLiteral("2"));
  // Exactly one invoice has readings under more than one statistic code.
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from (select Cislo_faktury from ODECTY group by Cislo_faktury "
                                        "having count(distinct Statistika) > 1)")),
            QStringLiteral("1"));
  // All three are in the newest period, which a default export takes.
  const QString newest = m_summary.periods.last().toString(QStringLiteral("yyyy-MM-dd"));
  // Appending '' makes SQL return the stored period as text, compared with the stored form of the
  // newest period.
  for (const QString& invoice : {m_summary.mismatchedInvoice, m_summary.twoStatisticsInvoice})
    EXPECT_EQ(Scalar(kHyd, QStringLiteral("select Obdobi || '' from PROSALDO where Faktura = '%1'").arg(invoice)),
              QStringLiteral("1.10.2014"));
  // The missing customer has at least one invoice in the newest period too.
  EXPECT_NE(Scalar(kHyd, QStringLiteral("select count(*) from PROSALDO where Obdobi = '%1' and Odberatel = %2")
                             .arg(newest, m_summary.missingCustomer)),
            QStringLiteral("0"));
}

// Three files: a demo file rewritten with other arguments, a database made outside WriteDemo, and
// an empty file.
TEST_F(DemoDataTest, ExistingFilesAreReplacedOnlyWhenTheyAreDemoData) {
  // An earlier demo database is replaced.
  const DemoDataSummary second = WriteDemo(m_file, 120, 5);
  EXPECT_EQ(second.invoices, 120);
  EXPECT_TRUE(IsDemoDatabase(m_file));
  // No file with a ".part" suffix is left beside the rewritten database.
  EXPECT_FALSE(QFileInfo::exists(m_file + QStringLiteral(".part")));

  // A database with tables that this function did not write stays as it is.
  const QString real = m_folder + QStringLiteral("/real.db");
  // The alias is set before the file exists; EnsureDatabaseFile then makes it, and Exec reaches it
  // through REAL.
  TSession::Instance().SetAlias(QStringLiteral("REAL"), real);
  EnsureDatabaseFile(real);
  test::Exec(QStringLiteral("REAL"), QStringLiteral("create table PROSALDO (Faktura CHAR(10))"));
  // Writing demo data into that database raises a DatabaseError naming the file and saying it is
  // not a demo database.
  const QString message = ErrorOf([&] { WriteDemo(real, 10, 1); });
  EXPECT_TRUE(message.contains(real)) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("not a demo database"))) << message.toStdString();
  // sqlite_master still lists only the one PROSALDO table, so the refused write added nothing.
  EXPECT_EQ(Scalar(QStringLiteral("REAL"), QStringLiteral("select count(*) from sqlite_master")), QStringLiteral("1"));

  // An empty file, as EnsureDatabaseFile makes it, is filled.
  const QString empty = m_folder + QStringLiteral("/empty.db");
  // An empty file is filled: the check looks at tables, not at whether the file already exists.
  EnsureDatabaseFile(empty);
  EXPECT_EQ(WriteDemo(empty, 10, 1).invoices, 10);
}

// ---- the verb ---------------------------------------------------------------------

struct ProgramRun {
  // The child's exit status: 0 on success, 2 for each option error below, 1 for a missing alias
  // file.
  int exitCode;
  QString out;
  QString err;
};

// Runs the built program with the "demo-data" verb and `args`, with data, config and HOME all
// inside `dataHome` so nothing outside the test folder is written. HYD_TO_LEDGRA_ALIASES is
// removed so the child does not see any value the test run has for it, and the offscreen platform
// lets Qt start without a display.
ProgramRun RunProgram(const QStringList& args, const QString& dataHome) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("HYD_TO_LEDGRA_ALIASES"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dataHome + QStringLiteral("/config"));
  env.insert(QStringLiteral("HOME"), dataHome);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(HYD_PROGRAM), QStringList{QStringLiteral("demo-data")} + args);
  // Waits up to 120 s; the output is read only after that.
  p.waitForFinished(120000);
  return ProgramRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(DemoDataVerb, WritesThroughTheAliasFileOrIntoTheUserDataFolder) {
  // HYD_PROGRAM is the path of the built program; without it every run below would fail for that
  // reason alone.
  ASSERT_TRUE(QFileInfo::exists(QStringLiteral(HYD_PROGRAM))) << "the program is built with the tests";
  const QString home = test::FreshDir(QStringLiteral("verbhome"));

  const QString dir = test::FreshDir(QStringLiteral("verb"));
  // Both aliases have relative paths, so the checks below show they are taken relative to the
  // alias file's folder.
  test::WriteFileBytes(dir + QStringLiteral("/aliases.ini"), "[HYD]\npath=data/HYD.db\n[HYD-TEMP]\npath=data/HYD-TEMP.db\n");
  const ProgramRun viaFile = RunProgram({QStringLiteral("--invoices"), QStringLiteral("90"), QStringLiteral("--seed"),
                                  QStringLiteral("4"), QStringLiteral("--aliases"), dir + QStringLiteral("/aliases.ini")},
                                 home);
  EXPECT_EQ(viaFile.exitCode, 0) << viaFile.err.toStdString();
  // The output names the resolved path, and the file holds demo data; HYD-TEMP's file is made as
  // well.
  EXPECT_TRUE(viaFile.out.contains(dir + QStringLiteral("/data/HYD.db"))) << viaFile.out.toStdString();
  EXPECT_TRUE(IsDemoDatabase(dir + QStringLiteral("/data/HYD.db")));
  EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/data/HYD-TEMP.db")));

  // The "--invoices=30" form is accepted as well as a separate value; with no alias file the
  // output goes to hyd_to_ledgra under the data home set by RunProgram.
  const ProgramRun viaDefaults = RunProgram({QStringLiteral("--invoices=30")}, home);
  EXPECT_EQ(viaDefaults.exitCode, 0) << viaDefaults.err.toStdString();
  EXPECT_TRUE(IsDemoDatabase(home + QStringLiteral("/hyd_to_ledgra/HYD.db")));
  EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/hyd_to_ledgra/HYD-TEMP.db")));

  struct Bad {
    QStringList args;
    int exitCode;
    const char* mentions;
  };
  // Option errors exit with 2, a missing alias file with 1; each case also names the text stderr
  // must contain.
  const Bad cases[] = {
      {{QStringLiteral("--rows"), QStringLiteral("5")}, 2, "unknown option '--rows'"},
      {{QStringLiteral("--invoices"), QStringLiteral("mnoho")}, 2, "--invoices needs a whole number"},
      {{QStringLiteral("--invoices"), QStringLiteral("0")}, 2, "--invoices needs a whole number"},
      {{QStringLiteral("--seed"), QStringLiteral("-1")}, 2, "--seed needs a whole number"},
      {{QStringLiteral("--aliases"), dir + QStringLiteral("/none.ini")}, 1, "does not exist"},
  };
  for (const Bad& b : cases) {
    const ProgramRun run = RunProgram(b.args, home);
    EXPECT_EQ(run.exitCode, b.exitCode) << b.mentions;
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(b.mentions))) << run.err.toStdString();
  }
}

}  // namespace
}  // namespace hyd
