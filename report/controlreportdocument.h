// The printed control report of an export: one A4 document that an accountant
// signs when the file is handed over (what was exported, when, the file's
// name, size and SHA-256, the control totals against the billing data, the
// problems the run logged, a line to sign). The same document is saved as a
// PDF beside the export file and printed from the window. Qt's own text
// layout and PDF writer make it (Qt GUI, no widgets), so a QGuiApplication
// must exist.
#pragma once

#include "export/controlreport.h"

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace hyd {

// The report as a document, laid out for `device`'s page.
std::unique_ptr<QTextDocument> ControlReportDocument(const ControlReport& report);

// Prints the report on a paged device (a printer, a PDF writer).
void PrintControlReport(const ControlReport& report, QPagedPaintDevice& device);

// Writes the report as an A4 PDF to `nativePath` (a path of this file system)
// through a temporary file beside it that replaces the target only when
// complete (the write-target rule). Error naming the file when it cannot be
// written.
void WriteControlReportPdf(const ControlReport& report, const QString& nativePath);

}  // namespace hyd
