// The control report laid out as HTML in a QTextDocument, printed on A4.
#include "controlreportdocument.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/writetarget.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace hyd {

namespace {


// Margin on each side of the A4 page of the PDF, in millimetres; the text area is what is left
// inside it.
constexpr double kMarginMm = 14;
// Layout units per inch. With A4 and 14 mm margins the text area is 182 × 269 mm, about 7.17 ×
// 10.59 inches, so about 688 × 1017 layout units.
constexpr double kLayoutDpi = 96;
// Red for figures whose difference is not explained; it also colours the headline when the report
// does not agree.
const char kUnexplainedColour[] = "#c00000";

// Every text from the report and every translation passes through here, so a "<" or "&" in a file
// name or problem shows as written instead of becoming markup.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// The text goes in as given: callers escape it first, since some cells carry markup. An empty
// style gives an empty style attribute.
QString Cell(const QString& text, const QString& style = {}) {
  return QStringLiteral("<td style=\"%1\">%2</td>").arg(style, text);
}

// Unlike Cell, this escapes its own text. The no-wrap style keeps a number on one line; `loud`
// adds red and bold.
QString NumberCell(const QString& text, bool loud) {
  QString style = QStringLiteral("white-space: nowrap;");
  if (loud) style += QStringLiteral(" color: %1; font-weight: bold;").arg(QLatin1String(kUnexplainedColour));
  return QStringLiteral("<td align=\"right\" style=\"%1\">%2</td>").arg(style, Escaped(text));
}

QString SizeText(qint64 bytes) {
  QString digits = QString::number(bytes);
  // Inserts a no-break space every three digits counted from the right and stops before the first
  // digit: 1234567 gives "1 234 567", while 123 starts at 0 and gets none.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QChar(0x00A0));
  return QCoreApplication::translate("ControlReport", "%1 bytes").arg(digits);
}

// Selection, export time and hash appear only when present; file and size always do. Values are
// escaped as they are collected, names when the rows are written.
QString FactsTable(const ControlReport& report) {
  QList<std::pair<QString, QString>> facts;
  if (!report.selection.isEmpty()) facts.append({QCoreApplication::translate("ControlReport", "Selection"), Escaped(report.selection)});
  if (report.time.isValid()) facts.append({QCoreApplication::translate("ControlReport", "Exported"), Escaped(regional::DateTimeText(report.time))});
  facts.append({QCoreApplication::translate("ControlReport", "File"), Escaped(report.file)});
  facts.append({QCoreApplication::translate("ControlReport", "Size"), Escaped(SizeText(report.fileSize))});
  // The hash value holds its own span markup, so it is escaped inside the span and not again in
  // the table.
  if (!report.sha256.isEmpty())
    facts.append({QCoreApplication::translate("ControlReport", "SHA-256"), QStringLiteral("<span style=\"font-family: 'DejaVu Sans Mono', monospace; font-size: 7.5pt;\">%1</span>")
                                     .arg(Escaped(report.sha256))});
  QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
  for (const auto& [name, value] : facts)
    html += QStringLiteral("<tr><td style=\"padding-right: 8px; color: #444444;\">%1:</td><td>%2</td></tr>").arg(Escaped(name), value);
  return html + QStringLiteral("</table>");
}

// With billing data the table has five columns (figure, billing, file, difference, explanation);
// without it, only the figure and the file value.
QString FiguresTable(const ControlReport& report) {
  QString html = QStringLiteral(
      "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
      "style=\"border-collapse: collapse; border-style: solid; border-color: #999999;\">");
  const QString head = QStringLiteral("background-color: #e8e8e8; font-weight: bold;");
  html += QStringLiteral("<thead><tr>") + Cell(Escaped(QCoreApplication::translate("ControlReport", "Figure")), head);
  if (report.withBilling)
    html += Cell(Escaped(QCoreApplication::translate("ControlReport", "Billing (HYD)")), head) + Cell(Escaped(QCoreApplication::translate("ControlReport", "File")), head) + Cell(Escaped(QCoreApplication::translate("ControlReport", "Difference")), head) +
            Cell(Escaped(QCoreApplication::translate("ControlReport", "Explanation")), head);
  else
    html += Cell(Escaped(QCoreApplication::translate("ControlReport", "File")), head);
  html += QStringLiteral("</tr></thead>");
  for (const ControlRow& row : report.rows) {
    // A row is marked only when there is billing data to compare and part of its difference is
    // unexplained.
    const bool loud = report.withBilling && row.Unexplained() != 0;
    html += QStringLiteral("<tr>");
    html += Cell(Escaped(row.label), loud ? QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(kUnexplainedColour))
                                          : QString());
    if (report.withBilling) {
      // A zero difference leaves the cell empty, so only real differences show a number.
      html += NumberCell(ControlValueText(row, row.billing), false) + NumberCell(ControlValueText(row, row.file), false) +
              NumberCell(row.Difference() == 0 ? QString() : ControlValueText(row, row.Difference()), loud);
      // Pre-wrap keeps the line breaks of the explanation text.
      html += Cell(Escaped(ControlExplanationText(row)),
                   QStringLiteral("font-size: 7pt; white-space: pre-wrap;") +
                       (loud ? QStringLiteral(" color: %1;").arg(QLatin1String(kUnexplainedColour)) : QString()));
    } else {
      html += NumberCell(ControlValueText(row, row.file), false);
    }
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

// Title, then the headline (billing only), facts, figures, logged problems and the lines to fill
// in by hand, in that order.
QString Html(const ControlReport& report) {
  QString html = QStringLiteral("<html><body>");
  html += QStringLiteral("<p style=\"font-size: 14pt; font-weight: bold; margin-bottom: 2px;\">%1</p>")
              .arg(Escaped(QCoreApplication::translate("ControlReport", "Control report of an export to Ledgra")));
  if (report.withBilling) {
    // Green when the totals agree, red otherwise.
    const QString colour = report.Agrees() ? QStringLiteral("#1a6e1a") : QLatin1String(kUnexplainedColour);
    html += QStringLiteral("<p style=\"font-size: 12pt; font-weight: bold; color: %1; margin-top: 4px;\">%2</p>")
                .arg(colour, Escaped(report.Headline()));
  }
  html += FactsTable(report);
  html += QStringLiteral("<p style=\"margin-top: 10px;\"></p>") + FiguresTable(report);
  html += QStringLiteral("<p style=\"margin-top: 10px; font-weight: bold;\">%1</p>").arg(Escaped(QCoreApplication::translate("ControlReport", "Problems logged by the export")));
  if (report.problems.isEmpty()) {
    html += QStringLiteral("<p>%1</p>").arg(Escaped(QCoreApplication::translate("ControlReport", "none")));
  } else {
    // All problems share one paragraph, each escaped and separated by a line break.
    html += QStringLiteral("<p style=\"font-size: 8pt; white-space: pre-wrap;\">");
    QStringList lines;
    for (const QString& problem : report.problems) lines << Escaped(problem);
    html += lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
  }
  // The underscores are blanks to write on; the no-break spaces keep the gaps between them.
  html += QStringLiteral("<p style=\"margin-top: 28px;\">%1 ______________________________&nbsp;&nbsp;&nbsp; %2 "
                         "______________&nbsp;&nbsp;&nbsp; %3 ______________________</p>")
              .arg(Escaped(QCoreApplication::translate("ControlReport", "Checked and taken over by:")), Escaped(QCoreApplication::translate("ControlReport", "Date:")), Escaped(QCoreApplication::translate("ControlReport", "Signature:")));
  return html + QStringLiteral("</body></html>");
}

}  // namespace

std::unique_ptr<QTextDocument> ControlReportDocument(const ControlReport& report) {
  auto document = std::make_unique<QTextDocument>();
  // Laid out at a fixed resolution, whatever the screen: the printed page is
  // the same on every machine.
  static QImage layoutDevice = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
    return image;
  }();
  document->documentLayout()->setPaintDevice(&layoutDevice);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(8.5);
  document->setDefaultFont(font);
  // No margin of its own: the margins come from the page layout of the device printed on.
  document->setDocumentMargin(0);
  document->setHtml(Html(report));
  return document;
}

void PrintControlReport(const ControlReport& report, QPagedPaintDevice& device) {
  const std::unique_ptr<QTextDocument> document = ControlReportDocument(report);
  // Pages of the device's text area (its margins kept), without the page
  // numbers and extra margins Qt adds to a document without pages.
  const QSizeF inches = device.pageLayout().paintRect(QPageLayout::Inch).size();
  // The page size is in layout units, so the text area in inches times 96 gives pages exactly as
  // large as the device's text area.
  document->setPageSize(inches * kLayoutDpi);
  document->print(&device);
}

void WriteControlReportPdf(const ControlReport& report, const QString& nativePath) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
  // leaves any earlier report in place.
  QSaveFile file(WriteTargetPath(nativePath, QCoreApplication::translate("ControlReport", "the control report")));
  if (!file.open(QIODevice::WriteOnly))
    throw Error(QCoreApplication::translate("ControlReport", "The control report %1 cannot be created: %2").arg(nativePath, file.errorString()));
  {
    // The writer lives in its own block so that it is gone before the commit below replaces the
    // target.
    QPdfWriter pdf(&file);
    pdf.setCreator(QStringLiteral("hyd_to_ledgra"));
    pdf.setTitle(QCoreApplication::translate("ControlReport", "Control report of an export to Ledgra"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    PrintControlReport(report, pdf);
  }
  // A failed commit discards the temporary file and raises an Error naming the path.
  if (!file.commit())
    throw Error(QCoreApplication::translate("ControlReport", "The control report %1 cannot be saved: %2").arg(nativePath, file.errorString()));
}

}  // namespace hyd
