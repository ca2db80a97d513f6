// Test plan: the preparation script (a copy in tests/fixtures/database), run
// statement by statement through TQuery on the demo billing data, with the
// selection lines the export run writes behind its two marker lines. The test
// does the little the script engine would: split at "*" lines, drop comment
// lines and the option item "DATABASE:HYD-TEMP", write out the structure
// templates, ignore failing DROPs and key violations of copies. Afterwards the
// scratch tables hold exactly the chosen invoices and their rows, the advance
// sums and rates are filled in, the indexes are as the script leaves them, and
// the final SELECT is open with one row per invoice group, the rows of one
// invoice adjacent. Walking the result as the export does (advances through a
// filtered TTable with GotoNearest) finds every invoice adding up to its total
// except the one deliberately wrong invoice.
#include "database_testhelpers.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace hyd {
namespace {

using test::Exec;
using test::OpenQuery;
using test::Scalar;

const QString kHyd = QStringLiteral("HYD");
const QString kTemp = QStringLiteral("HYD-TEMP");

struct Demo {
  QString folder;
  DemoDataSummary summary;
};

Demo& SharedDemo() {
  static Demo demo = [] {
    Demo d;
    d.folder = test::FreshDir(QStringLiteral("demo"));
    DemoDataOptions options;
    options.invoices = 2000;
    options.seed = 7;
    d.summary = WriteDemoDatabase(d.folder + QStringLiteral("/HYD.db"), options);
    EnsureDatabaseFile(d.folder + QStringLiteral("/HYD-TEMP.db"));
    return d;
  }();
  return demo;
}

QStringList ScriptLines(const QString& selection) {
  QFile file(QStringLiteral(HYD_SOURCE_DIR "/export/preparation.sql"));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("fixture missing");
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  // As the export run does: the line behind every marker becomes the selection line.
  for (int i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == QLatin1String(";;;***;;;")) lines[i + 1] = selection;
  return lines;
}

// "{:HYD:!-PROSALDO.DB}" -> the column list of that table.
QString ExpandTemplate(const QString& line) {
  const qsizetype open = line.indexOf(QLatin1Char('{'));
  const qsizetype close = line.indexOf(QLatin1Char('}'), open);
  if (open < 0 || close < 0) return line;
  QString name = line.mid(open + 1, close - open - 1).toUpper().remove(QLatin1Char(' '));
  QString alias = kHyd;
  if (name.startsWith(QLatin1Char(':'))) {
    const qsizetype end = name.indexOf(QLatin1Char(':'), 1);
    alias = name.mid(1, end - 1);
    name = name.mid(end + 1);
  }
  EXPECT_TRUE(name.startsWith(QLatin1String("!-"))) << "the script only uses typed templates with keys";
  name = name.mid(2);
  return line.left(open) + test::StructureText(alias, name) + line.mid(close + 1);
}

std::vector<QStringList> Statements(const QStringList& lines) {
  std::vector<QStringList> statements(1);
  for (const QString& line : lines) {
    if (line.trimmed() == QLatin1String("*")) {
      statements.emplace_back();
      continue;
    }
    if (line.startsWith(QLatin1Char(';'))) continue;  // comments and directives
    if (line.trimmed().toUpper().startsWith(QLatin1String("DATABASE:"))) continue;  // the option item
    statements.back().append(line);
  }
  std::vector<QStringList> result;
  for (QStringList& s : statements) {
    bool blank = true;
    for (const QString& line : s) blank = blank && line.trimmed().isEmpty();
    if (!blank) result.push_back(s);
  }
  return result;
}

// Runs the script on HYD-TEMP; returns the query left open on the last SELECT.
std::unique_ptr<TQuery> RunScript(const QString& selection) {
  auto q = std::make_unique<TQuery>();
  q->SetDatabaseName(kTemp);
  q->SetParamCheck(false);
  for (const QStringList& statement : Statements(ScriptLines(selection))) {
    q->Close();
    q->SQL().clear();
    for (const QString& line : statement) q->SQL().append(line.contains(QLatin1Char('{')) ? ExpandTemplate(line) : line);
    const QString first = q->SQL().first().toUpper();
    const QString text = q->SQL().join(QLatin1Char('\n'));
    try {
      if (first.contains(QLatin1String("DROP "))) {
        try {
          q->ExecSQL();
        } catch (const DatabaseError&) {
          // a missing table or index is no error for the script
        }
      } else if (first.indexOf(QLatin1String("SELECT")) >= 0 && first.indexOf(QLatin1String("SELECT")) < 10 &&
                 !first.contains(QLatin1String("UPDATE"))) {
        q->Open();
      } else {
        q->ExecSQL();
      }
    } catch (const DatabaseError& e) {
      if (first.contains(QLatin1String("INSERT ")) && e.Message().contains(QLatin1String("Key "))) continue;
      ADD_FAILURE() << "statement failed: " << text.toStdString() << "\n" << e.Message().toStdString();
      return nullptr;
    }
  }
  return q;
}

qint64 Hundredths(double v) { return std::llround(v * 100.0); }

struct Selection {
  const char* name;
  const char* line;       // as the export run writes it
  const char* condition;  // the same choice on the billing table, in SQLite terms
};

const Selection kSelections[] = {
    {"StoredLine", "Where (DatumPosledniMan Is     Null)", "DatumPosledniMan IS NULL"},
    {"NewestPeriod", "Where (A.Obdobi           = '1.10.2014')", "Obdobi = '2014-10-01'"},
    {"HandedOverPeriod", "Where (A.Obdobi           = '1.7.2014')", "Obdobi = '2014-07-01'"},
    {"Transport", "Where (A.Transport        = '105')", "Transport = 105"},
    {"HandOverDate", "Where (A.DatumPosledniMan = '10.8.2014')", "DatumPosledniMan = '2014-08-10'"},
    {"NotHandedOver", "Where (A.DatumPosledniMan IS NULL)", "DatumPosledniMan IS NULL"},
};

void PrintTo(const Selection& s, std::ostream* os) { *os << s.name; }

class PreparationScript : public ::testing::TestWithParam<Selection> {
 protected:
  void SetUp() override {
    const Demo& demo = SharedDemo();
    TSession::Instance().ResetAliases();
    TSession::Instance().SetAlias(kHyd, demo.folder + QStringLiteral("/HYD.db"));
    TSession::Instance().SetAlias(kTemp, demo.folder + QStringLiteral("/HYD-TEMP.db"));
  }
};

TEST_P(PreparationScript, LeavesScratchTablesFilledAndTheResultOpen) {
  const Selection& s = GetParam();
  const DemoDataSummary& summary = SharedDemo().summary;
  const QString condition = QString::fromUtf8(s.condition);

  auto chosen = OpenQuery(kHyd, QStringLiteral("select Faktura from PROSALDO where (%1) and Obdobi is not null order by Faktura").arg(condition));
  const QStringList invoices = test::Column(*chosen, QStringLiteral("Faktura"));
  ASSERT_GT(invoices.size(), 50) << "the selection must choose invoices";
  const QString firstPeriod =
      Scalar(kHyd, QStringLiteral("select min(Obdobi) || '' from PROSALDO where (%1)").arg(condition));

  // Run it twice: the second run meets every table and index of the first.
  std::unique_ptr<TQuery> result = RunScript(QString::fromUtf8(s.line));
  ASSERT_TRUE(result);
  result = RunScript(QString::fromUtf8(s.line));
  ASSERT_TRUE(result);

  // Scratch invoices: exactly the chosen ones; their rows from the earliest chosen period on.
  EXPECT_EQ(test::Column(*OpenQuery(kTemp, QStringLiteral("select Faktura from PROSALDO order by Faktura")),
                         QStringLiteral("Faktura")),
            invoices);
  for (const char* table : {"PROSALDOU", "ODECTY", "GHISTORY"}) {
    const QString period = QString::fromUtf8(table) == QLatin1String("ODECTY") ? QStringLiteral("Obdobi_odectu")
                                                                               : QStringLiteral("Obdobi");
    const QString expected = Scalar(
        kHyd, QStringLiteral("select count(*) from %1 where %2 >= '%3'").arg(QString::fromUtf8(table), period, firstPeriod));
    EXPECT_EQ(Scalar(kTemp, QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(table))), expected) << table;
    EXPECT_NE(expected, QStringLiteral("0")) << table;
  }

  // Advance sums, rates and the rounding account filled in by the two updates.
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("select count(*) from PROSALDO where ZALOHA1_ZAKLAD_KC is not null")),
            Scalar(kTemp, QStringLiteral("select count(distinct Doklad) from PROSALDOU U join PROSALDO P on "
                                         "(P.Faktura = U.Doklad and P.Obdobi = U.Obdobi) where U.Typ = 'ZA'")));
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("select round(sum(ZALOHA1_ZAKLAD_KC + ZALOHA1_DPH_KC), 2) from PROSALDO")),
            Scalar(kTemp, QStringLiteral("select round(sum(U.Kc_D + U.Kc_D_DPH), 2) from PROSALDOU U join PROSALDO P on "
                                         "(P.Faktura = U.Doklad and P.Obdobi = U.Obdobi) where U.Typ = 'ZA'")));
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("select count(*) from PROSALDO where ProcPHVodne = 15")),
            QString::number(invoices.size()));
  EXPECT_EQ(Scalar(kTemp, QStringLiteral("select count(*) from PROSALDO where UcetHV is not null")),
            Scalar(kTemp, QStringLiteral("select count(*) from PROSALDO where KcHV <> 0")));

  // Indexes as the script leaves them (names per table), and the one on the billing table.
  const QStringList scratchIndexes = test::Column(
      *OpenQuery(kTemp, QStringLiteral("select name from sqlite_master where type = 'index' and name not like 'sqlite%' order by 1")),
      QStringLiteral("name"));
  EXPECT_EQ(scratchIndexes, (QStringList{QStringLiteral("GHISTORY.IX_NAZEV"), QStringLiteral("ODECTY.CISLO_FAKTURY"),
                                         QStringLiteral("ODECTY.IX_NAZEV"), QStringLiteral("PROSALDO.FAKTURA"),
                                         QStringLiteral("PROSALDO.IX_DAVKA_TEMP"), QStringLiteral("PROSALDOU.IXU_OBDOBI_TEMP")}));
  EXPECT_EQ(Scalar(kHyd, QStringLiteral("select count(*) from sqlite_master where name = 'PROSALDO.OBDOBI'")),
            QStringLiteral("1"));

  // The final SELECT: open, one row per invoice group, an invoice's rows adjacent.
  ASSERT_TRUE(result->Active());
  const bool twoCodesChosen = invoices.contains(summary.twoStatisticsInvoice);
  EXPECT_EQ(result->RecordCount(), invoices.size() + (twoCodesChosen ? 1 : 0));
  for (const char* field : {"Faktura", "Odberatel", "Obdobi", "OBEC", "Vystaveni", "Splatnost", "KcMD", "Celkem_V_kc",
                            "Celkem_S_kc", "HV", "Dph_V", "Dph_S", "ProcPHVodne", "ProcPHStocne", "Fakt_m3_v",
                            "Fakt_m3_S", "Str_vodne", "Str_Stocne", "Str_HV_Naklady", "Str_Zalohy", "Záloha", "Záloha_DPH",
                            "Ucet_MD", "Transport", "den_zdan_pl", "Statistika"})
    EXPECT_TRUE(result->HasField(QString::fromUtf8(field))) << field;
  EXPECT_EQ(result->FieldByName(QStringLiteral("Obdobi")).DataType(), ftDate);
  EXPECT_EQ(result->FieldByName(QStringLiteral("KcMD")).DataType(), ftCurrency);
  EXPECT_EQ(result->FieldByName(QStringLiteral("Str_vodne")).DataType(), ftString);

  QStringList order;
  std::map<QString, int> rowsPerInvoice;
  for (result->First(); !result->Eof(); result->Next()) {
    const QString invoice = result->FieldByName(QStringLiteral("Faktura")).AsString();
    if (order.isEmpty() || order.last() != invoice) order.append(invoice);
    ++rowsPerInvoice[invoice];
    EXPECT_FALSE(result->FieldByName(QStringLiteral("Str_vodne")).AsString().isEmpty()) << invoice.toStdString();
    EXPECT_FALSE(result->FieldByName(QStringLiteral("Ucet_MD")).AsString().isEmpty()) << invoice.toStdString();
  }
  EXPECT_EQ(order, invoices) << "each invoice once, in invoice order, its rows adjacent";
  for (const auto& [invoice, rows] : rowsPerInvoice)
    EXPECT_EQ(rows, invoice == summary.twoStatisticsInvoice ? 2 : 1) << invoice.toStdString();

  // The export's walk: items of each row plus the invoice's advances, against KcMD.
  TTable advances;
  advances.SetDatabaseName(kTemp);
  advances.SetTableName(QStringLiteral("PROSALDOU.DB"));
  advances.SetFilter(QStringLiteral("TYP='ZA'"));
  advances.SetFiltered(true);
  advances.Open();
  std::map<QString, qint64> total;
  std::map<QString, qint64> kcmd;
  for (result->First(); !result->Eof(); result->Next()) {
    const QString invoice = result->FieldByName(QStringLiteral("Faktura")).AsString();
    qint64 sum = 0;
    for (const char* item : {"Celkem_V_kc", "Dph_V", "Celkem_S_kc", "Dph_S", "HV"})
      sum += Hundredths(result->FieldByName(QString::fromUtf8(item)).AsFloat());
    const QDate period = result->FieldByName(QStringLiteral("Obdobi")).AsDateTime().date();
    advances.SetKey();
    advances.FieldByName(QStringLiteral("Doklad")).SetValue(invoice);
    advances.FieldByName(QStringLiteral("Obdobi")).SetValue(period);
    advances.GotoNearest();
    while (!advances.Eof() && advances.Fields(0).AsString() == invoice && advances.Fields(1).AsDateTime().date() == period) {
      sum += Hundredths(advances.FieldByName(QStringLiteral("Kc_D")).AsFloat()) +
             Hundredths(advances.FieldByName(QStringLiteral("Kc_D_DPH")).AsFloat());
      advances.Next();
    }
    total[invoice] += sum;
    kcmd[invoice] = Hundredths(result->FieldByName(QStringLiteral("KcMD")).AsFloat());
  }
  QStringList mismatched;
  for (const auto& [invoice, sum] : total)
    if (sum != kcmd[invoice]) mismatched.append(invoice);
  const QStringList expectedMismatch = invoices.contains(summary.mismatchedInvoice)
                                           ? QStringList{summary.mismatchedInvoice}
                                           : QStringList{};
  EXPECT_EQ(mismatched, expectedMismatch);
}

INSTANTIATE_TEST_SUITE_P(SelectionLines, PreparationScript, ::testing::ValuesIn(kSelections),
                         [](const ::testing::TestParamInfo<Selection>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hyd
