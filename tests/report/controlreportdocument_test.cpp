// Test plan for the printed control report:
// - the report of a normal period is one A4 page: a PDF of one page whose
//   media box is A4, its table no wider than the page's text width;
// - the PDF replaces an older one whole, goes through a link to its file,
//   and is refused (naming the path) for a FIFO or a folder;
// - a report with many rows flows onto a second page instead of being cut.
#include "controlreportdocument.h"

#include "foundation/errors.h"
#include "testsupport.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace hyd {
namespace {

// A report as a normal period gives it: four kinds, two explained differences.
ControlReport NormalReport() {
  ControlFigures billing;
  billing.invoices = 334;
  billing.invoiceTotal = 32145678;
  billing.invoiceVat = 4192915;
  const ControlGroupKey kinds[] = {{"V", 1500}, {"S", 1500}, {"HV", 0}, {"Z", 1500}};
  for (const ControlGroupKey& key : kinds) billing.groups[key] = {300, 12345678, 1851851};
  billing.items = billing.invoiceTotal;
  ControlFigures file = billing;
  file.invoices = 333;
  file.invoiceTotal -= 125000;
  file.invoiceVat -= 16304;
  InvoiceProblem missing{QStringLiteral("140004"), QStringLiteral("Chyba Odběratel 999 Nenalezen ..."), {}, {}};
  missing.billing.invoices = 1;
  missing.billing.invoiceTotal = 125000;
  missing.billing.invoiceVat = 16304;
  missing.file.items = 125000;
  missing.billing.items = 125000;
  ControlReport report;
  report.selection = QStringLiteral("Období 1.10.2014");
  report.time = QDateTime(QDate(2026, 12, 16), QTime(21, 49, 10));
  report.file = QStringLiteral("/home/novák/Účetnictví/export_16.12.2026 21-49-10.csv");
  report.fileSize = 187654;
  report.sha256 = QStringLiteral("3f9a0c1b2d3e4f5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d7e8f90");
  report.rows = ControlRows(billing, file, {missing});
  report.problems = {QStringLiteral("Chyba Odběratel 999 Nenalezen ..."),
                     QStringLiteral("Chyba částek  140007  1250,00 <>  1240,00")};
  return report;
}

int PageCount(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

TEST(ControlReportDocument, ANormalPeriodIsOneA4Page) {
  const QString file = test::FreshDir(QStringLiteral("pdf")) + QStringLiteral("/export.csv.kontrola.pdf");
  const ControlReport report = NormalReport();
  WriteControlReportPdf(report, file);
  const QByteArray pdf = test::ReadFileBytes(file);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(PageCount(pdf), 1);
  EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")) << "A4 is 595 x 842 points";

  // The table fits the page's text width: no column is cut.
  QPdfWriter writer(test::FreshDir(QStringLiteral("measure")) + QStringLiteral("/m.pdf"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 14),
                                   QPageLayout::Millimeter));
  const auto document = ControlReportDocument(report);
  const QSizeF text = writer.pageLayout().paintRect(QPageLayout::Inch).size() * 96;  // as the report lays it out
  document->setPageSize(text);
  EXPECT_LE(document->documentLayout()->documentSize().width(), text.width() + 0.5);
  EXPECT_EQ(document->pageCount(), 1);
  EXPECT_TRUE(document->toPlainText().contains(QStringLiteral("Export souhlasí s daty HYD")));
  EXPECT_TRUE(document->toPlainText().contains(report.sha256));
  EXPECT_TRUE(document->toPlainText().contains(QStringLiteral("Chyba částek  140007")));
}

TEST(ControlReportDocument, ManyRowsFlowOntoTheNextPage) {
  ControlReport report = NormalReport();
  const QList<ControlRow> rows = report.rows;
  for (int i = 0; i < 8; ++i) report.rows += rows;
  const QString file = test::FreshDir(QStringLiteral("pdf-long")) + QStringLiteral("/long.pdf");
  WriteControlReportPdf(report, file);
  EXPECT_GE(PageCount(test::ReadFileBytes(file)), 2);
}

TEST(ControlReportDocument, WrittenWholeThroughLinksAndNeverOverADevice) {
  const QString dir = test::FreshDir(QStringLiteral("pdf-targets"));
  const QString file = dir + QStringLiteral("/report.pdf");
  test::WriteFileBytes(file, "an older report");
  ASSERT_TRUE(QFile::link(file, dir + QStringLiteral("/link.pdf")));
  WriteControlReportPdf(NormalReport(), dir + QStringLiteral("/link.pdf"));
  EXPECT_TRUE(test::ReadFileBytes(file).startsWith("%PDF-"));
  EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/link.pdf")).isSymLink()) << "the link stays";

  const QString fifo = dir + QStringLiteral("/fifo.pdf");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& target : {fifo, dir}) {
    try {
      WriteControlReportPdf(NormalReport(), target);
      FAIL() << target.toStdString();
    } catch (const Error& e) {
      EXPECT_TRUE(e.Message().contains(target)) << e.Message().toStdString();
    }
  }
}

}  // namespace
}  // namespace hyd
