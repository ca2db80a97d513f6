// Test plan for the control totals and the control report's rows:
// - amounts as the file writes them become hellers exactly, anything else is
//   no amount; hellers show as the window shows money;
// - the records of a file sum by invoice, kind and rate: an invoice counts
//   once in a group however many items it has there, items at 0 count no
//   invoice; an invoice without a header or whose items miss its total is
//   kept with its own figures;
// - 10,000 invoices of random amounts sum to the heller;
// - the rows side by side: each logged invoice explains exactly its share,
//   what is left is unexplained and counted in the headline; the log's lines
//   name their invoices (a customer's through the billing data).
#include "controlreport.h"
#include "controltotals.h"

#include "foundation/regional.h"

#include <gtest/gtest.h>

#include <random>

namespace hyd {
namespace {

TEST(Hellers, AmountsAsTheFileWritesThem) {
  struct Case {
    const char* text;
    std::optional<Hellers> value;
  };
  const Case cases[] = {
      {"12.50", 1250},     {"-3.00", -300},  {"0.0", 0},      {"7", 700},        {"-0.05", -5},
      {"1234567.89", 123456789}, {" 8.10 ", 810}, {"", std::nullopt}, {"-", std::nullopt}, {"1.234", std::nullopt},
      {"1,50", std::nullopt}, {"1.5x", std::nullopt}, {".", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHellers(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Hellers, ShowAsTheWindowShowsMoney) {
  struct Case {
    Hellers value;
    const char* text;
  };
  const Case cases[] = {{0, "0,00"}, {5, "0,05"}, {-40, "-0,40"}, {119350, "1\u00a0193,50"}, {-123456789, "-1\u00a0234\u00a0567,89"}};
  for (const Case& c : cases) EXPECT_EQ(HellersText(c.value), QString::fromUtf8(c.text)) << c.value;
}

QString Header(const QString& invoice, const char* total, const char* vat) {
  return QStringLiteral("H;2014;TPDDK;51;%1;%1;51;XX;1.10.2014;1.10.2014;15.10.2014;;;%2;0.00;%3;0.00;0.00;CZK;0.00;"
                        "012000345;Firma;;;Ulice;Obec;CZ;12345;;;012000345;;;;;;;;;;;;;;;;;;;;;;")
      .arg(invoice, QLatin1String(total), QLatin1String(vat));
}

QString Item(const char* kind, const char* base, const char* vat, const char* rate) {
  const QString k = QLatin1String(kind);
  return QStringLiteral("R;%1;0.00;%2;0.00;1;%3;10.00;%4;%5;101;;;2;0.0")
      .arg(QLatin1String(base), QLatin1String(vat), QLatin1String(rate), KindName(k), k);
}

TEST(ControlTotals, SumByInvoiceKindAndRate) {
  ControlTotals totals;
  const struct {
    const char* invoice;
    QString record;
  } records[] = {
      {"1", Header("1", "230.00", "30.00")},
      {"1", Item("V", "100.00", "15.00", "15.00")},
      {"1", Item("V", "50.00", "7.50", "15.00")},  // a second reading row: the invoice counts once
      {"1", Item("S", "50.00", "7.50", "15.00")},
      {"1", Item("HV", "0.00", "0.00", "0.00")},   // nothing: no invoice counted
      {"2", Item("V", "10.00", "1.00", "10.00")},  // no header: its customer was missing
      {"3", Header("3", "100.00", "0.00")},
      {"3", Item("Z", "-40.00", "-6.00", "15.00")},
      {"3", Item("V", "130.00", "0.00", "0.00")},  // items 84.00 against a total of 100.00
  };
  for (const auto& r : records) totals.AddRecord(QString::fromLatin1(r.invoice), r.record);

  const ControlFigures& f = totals.Totals();
  EXPECT_EQ(f.invoices, 2);
  EXPECT_EQ(f.invoiceTotal, 33000);
  EXPECT_EQ(f.invoiceVat, 3000);
  EXPECT_EQ(f.items, 23000 + 1100 + 8400);
  const std::map<ControlGroupKey, ControlGroupSums> expected{
      {{"V", 1500}, {1, 15000, 2250}}, {{"S", 1500}, {1, 5000, 750}}, {{"HV", 0}, {0, 0, 0}},
      {{"V", 1000}, {1, 1000, 100}},   {{"Z", 1500}, {1, -4000, -600}}, {{"V", 0}, {1, 13000, 0}},
  };
  ASSERT_EQ(f.groups.size(), expected.size());
  for (const auto& [key, sums] : expected) {
    ASSERT_TRUE(f.groups.count(key)) << key.kind.toStdString() << " " << key.rate;
    const ControlGroupSums& got = f.groups.at(key);
    EXPECT_EQ(got.invoices, sums.invoices) << key.kind.toStdString() << " " << key.rate;
    EXPECT_EQ(got.base, sums.base) << key.kind.toStdString() << " " << key.rate;
    EXPECT_EQ(got.vat, sums.vat) << key.kind.toStdString() << " " << key.rate;
  }
  EXPECT_EQ(totals.HeaderInvoices(), (QStringList{"1", "3"}));

  const auto& unbalanced = totals.Unbalanced();
  ASSERT_EQ(unbalanced.size(), 2u) << "invoice 1 adds up";
  EXPECT_EQ(unbalanced.at("2").invoices, 0);
  EXPECT_EQ(unbalanced.at("2").items, 1100);
  EXPECT_EQ(unbalanced.at("3").invoiceTotal, 10000);
  EXPECT_EQ(unbalanced.at("3").items, 8400);
}

TEST(ControlTotals, TenThousandInvoicesSumToTheHeller) {
  std::mt19937_64 random(20141001);
  std::uniform_int_distribution<qint64> cents(-99999, 9999999);
  ControlTotals totals;
  Hellers expectedTotal = 0;
  Hellers expectedBase = 0;
  for (int i = 0; i < 10000; ++i) {
    const qint64 base = cents(random);
    const qint64 vat = base * 15 / 100;
    const QString invoice = QString::number(140000 + i);
    totals.AddRecord(invoice, Header(invoice, qPrintable(QString::number((base + vat) / 100.0, 'f', 2)), "0.00"));
    totals.AddRecord(invoice, Item("V", qPrintable(QString::number(base / 100.0, 'f', 2)),
                                   qPrintable(QString::number(vat / 100.0, 'f', 2)), "15.00"));
    expectedTotal += base + vat;
    expectedBase += base;
  }
  const ControlFigures& f = totals.Totals();
  EXPECT_EQ(f.invoices, 10000);
  EXPECT_EQ(f.invoiceTotal, expectedTotal);
  EXPECT_EQ(f.items, expectedTotal);
  EXPECT_EQ(f.groups.at({QStringLiteral("V"), 1500}).base, expectedBase);
  EXPECT_TRUE(totals.Unbalanced().empty());
}

ControlFigures Figures(qint64 invoices, Hellers total, Hellers vat, std::map<ControlGroupKey, ControlGroupSums> groups = {}) {
  ControlFigures f;
  f.invoices = invoices;
  f.invoiceTotal = total;
  f.invoiceVat = vat;
  f.groups = std::move(groups);
  for (const auto& [key, sums] : f.groups) f.items += sums.base + sums.vat;
  return f;
}

const ControlRow* Row(const QList<ControlRow>& rows, const QString& label) {
  for (const ControlRow& row : rows)
    if (row.label == label) return &row;
  return nullptr;
}

TEST(ControlRows, EachLoggedInvoiceExplainsItsShare) {
  const ControlGroupKey water{QStringLiteral("V"), 1500};
  // Billing: three invoices. The file lacks the header of invoice B (its
  // items are there), and holds 1.00 of water more than the billing for C,
  // which nothing logged.
  const ControlFigures billing = Figures(3, 60000, 9000, {{water, {3, 51000, 9000}}});
  const ControlFigures file = Figures(2, 40000, 6000, {{water, {3, 51100, 9000}}});
  InvoiceProblem b{QStringLiteral("B"), QStringLiteral("Chyba Odběratel 9 Nenalezen ..."),
                   Figures(0, 0, 0, {{water, {1, 17000, 3000}}}), Figures(1, 20000, 3000, {{water, {1, 17000, 3000}}})};
  const QList<ControlRow> rows = ControlRows(billing, file, {b});

  const ControlRow* invoices = Row(rows, QStringLiteral("Invoices"));
  ASSERT_TRUE(invoices);
  EXPECT_EQ(invoices->Difference(), -1);
  ASSERT_EQ(invoices->explanations.size(), 1);
  EXPECT_EQ(invoices->explanations[0].invoice, QStringLiteral("B"));
  EXPECT_EQ(invoices->Unexplained(), 0);

  const ControlRow* base = Row(rows, QStringLiteral("Vodné 15 %: base"));
  ASSERT_TRUE(base);
  EXPECT_EQ(base->Difference(), 100);
  EXPECT_TRUE(base->explanations.isEmpty()) << "B's water is in the file";
  EXPECT_EQ(base->Unexplained(), 100);
  EXPECT_TRUE(ControlExplanationText(*base).contains(QStringLiteral("UNEXPLAINED")));

  ControlReport report;
  report.rows = rows;
  // The water base, and the items against the invoice totals.
  EXPECT_EQ(report.UnexplainedCount(), 2);
  EXPECT_EQ(report.Headline(), QStringLiteral("Export nesouhlasí s daty HYD: 2 rozdílů"));
  report.rows = ControlRows(billing, billing);
  EXPECT_EQ(report.Headline(), QStringLiteral("Export souhlasí s daty HYD"));
}

TEST(ControlRows, TheLogNamesItsInvoicesOnceEach) {
  const QStringList log{
      QStringLiteral("Chyba Odběratel 999 Nenalezen ..."),
      QStringLiteral("Chyba částek  140003   125,00 <>   115,00"),
      QStringLiteral("Chyba částek  140004   125,00 <>   115,00"),
      QStringLiteral("Chyba znak 140005 H: pole 22 (Nazev): ..."),
      QStringLiteral("Chyba Odběratel 999 Nenalezen ..."),  // its second invoice
  };
  std::map<QString, ControlFigures> unbalanced{{QStringLiteral("140003"), Figures(1, 12500, 0)},
                                               {QStringLiteral("140004"), Figures(0, 0, 0)}};
  QStringList customersAsked;
  QStringList invoicesAsked;
  const QList<InvoiceProblem> problems = LoggedProblems(
      log, unbalanced,
      [&](const QString& customer) {
        customersAsked << customer;
        return QStringList{QStringLiteral("140004"), QStringLiteral("140006")};
      },
      [&](const QStringList& invoices) {
        invoicesAsked += invoices;
        std::map<QString, ControlFigures> billing;
        for (const QString& i : invoices) billing[i] = Figures(1, 12500, 0);
        return billing;
      });
  EXPECT_EQ(customersAsked, QStringList{QStringLiteral("999")}) << "asked once, however often it is logged";
  ASSERT_EQ(problems.size(), 3) << "140004 lacks its customer and does not add up: one problem";
  EXPECT_EQ(problems[0].invoice, QStringLiteral("140004"));
  EXPECT_EQ(problems[0].reason, log[0] + QStringLiteral("; ") + log[2]);
  EXPECT_EQ(problems[0].file.invoices, 0);
  EXPECT_EQ(problems[1].invoice, QStringLiteral("140006"));
  EXPECT_EQ(problems[1].reason, log[0]) << "the customer's line once, not once per invoice of it";
  EXPECT_EQ(problems[1].file.invoices, 0);
  EXPECT_EQ(problems[2].invoice, QStringLiteral("140003"));
  EXPECT_EQ(problems[2].billing.invoiceTotal, 12500);
  EXPECT_EQ(invoicesAsked, (QStringList{"140004", "140006", "140003"}));
}

}  // namespace
}  // namespace hyd
