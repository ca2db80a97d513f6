// The export file on disk: its name (with the optional date-time suffix) and
// its bytes (the records in the ANSI code page, CR LF after every line, no
// byte-order mark), written beside the target and renamed over it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace hyd {

// The export file name for `path` (as the person wrote it). With `addDate`, a
// path holding ".CSV" (any case) gets "_" + the date-time text (short date, a
// blank, long time, every ":" as "-") before its first ".CSV"; other paths stay.
QString ExportFileName(const QString& path, bool addDate, const QDateTime& now);

// The file's bytes: every line followed by CR LF, in the ANSI code page.
QByteArray ExportFileBytes(const QStringList& lines);

// Writes the lines to `nativePath` (a path of this file system) through a
// temporary file in the same folder that replaces the target only when it is
// complete. Throws hyd::Error naming the file when it cannot be written.
void WriteExportFile(const QString& nativePath, const QStringList& lines);
// The same with the file's bytes already made (ExportFileBytes).
void WriteExportFileBytes(const QString& nativePath, const QByteArray& bytes);

}  // namespace hyd
