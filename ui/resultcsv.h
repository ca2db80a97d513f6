// A query's result as a CSV file for the utility's other tools (spreadsheets,
// the accounting side): a line of column captions, then one line per row,
// fields separated by ";" and lines by CR LF. A field holding ";", a quote or
// a line break is put in quotes, its quotes doubled. The text is windows-1250
// (what those tools read), or UTF-8 with a byte-order mark (what spreadsheets
// need to recognise it).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace hyd {

enum class CsvEncoding { Windows1250, Utf8 };

struct CsvText {
  QByteArray bytes;
  // Characters the encoding has no place for (written as "?"), each once, in order of appearance.
  QString unencodable;
};

CsvText ResultCsv(const QStringList& header, const QList<QStringList>& rows, CsvEncoding encoding);

// Writes `bytes` to `path` through the program's write target (a link to its
// file, never over a device), as a whole or not at all. Throws Error naming
// the file when it cannot be written.
void WriteResultFile(const QString& path, const QByteArray& bytes);

}  // namespace hyd
