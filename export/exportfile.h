// The export file on disk: its name (with the optional date-time suffix) and
// its bytes (the records in the ANSI code page, CR LF after every line, no
// byte-order mark), written beside the target and renamed over it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace hyd {

// The export file name for `path` (as the person wrote it). With `addDate`, a
// path holding ".CSV" (any case) gets "_" + the date-time text (short date, a
// blank, long time, every ":" as "-") before its first ".CSV"; other paths stay.
QString ExportFileName(const QString& path, bool addDate, const QDateTime& now);

// The file's bytes: every line followed by CR LF, in the ANSI code page.
QByteArray ExportFileBytes(const QStringList& lines);

// Appends one record to the file's bytes: the record in the ANSI code page,
// then CR LF (the bytes ExportFileBytes gives for the record's line).
void AppendExportRecord(QByteArray& bytes, const QString& record);

// The export file written as its records are made: their bytes are appended
// to a temporary file in the target's folder, which replaces the target only
// at Commit, when every record is in. A file that cannot be created or written
// does not stop the records coming: the error is reported by Commit. Without
// Commit (an error leaving the export) the target stays as it was. A target
// that is a device or FIFO is refused when the writer is made (WriteTargetPath).
class ExportFileWriter {
 public:
  explicit ExportFileWriter(const QString& nativePath);
  ~ExportFileWriter();
  ExportFileWriter(const ExportFileWriter&) = delete;
  ExportFileWriter& operator=(const ExportFileWriter&) = delete;

  void Add(QByteArrayView bytes);
  // Replaces the target with the written file. Throws hyd::Error naming the
  // file when it could not be created, written or saved.
  void Commit();

 private:
  void Flush();

  QString m_path;
  std::unique_ptr<QSaveFile> m_file;
  QByteArray m_pending;  // bytes not yet handed to the file
  QString m_error;       // the first failure, reported by Commit
};

// Writes the lines to `nativePath` (a path of this file system) through a
// temporary file in the same folder that replaces the target only when it is
// complete; a symlink is written through, a device or FIFO refused
// (WriteTargetPath). Throws hyd::Error naming the file when it cannot be written.
void WriteExportFile(const QString& nativePath, const QStringList& lines);
// The same with the file's bytes already made (ExportFileBytes).
void WriteExportFileBytes(const QString& nativePath, const QByteArray& bytes);

}  // namespace hyd
