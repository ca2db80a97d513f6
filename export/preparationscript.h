// The built-in preparation script of the export: the multi-statement script
// that copies the chosen invoices into the scratch alias "HYD-TEMP" and ends
// with the SELECT the export run walks. The text lives in the resource
// ":/export/preparation.sql"; every program start begins with that text.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

// The line after which the export run puts its selection line.
inline const QString kSelectionMarker = QStringLiteral(";;;***;;;");

// The script's lines (150: 147 lines of text followed by three empty lines).
QStringList PreparationScript();

}  // namespace hyd
