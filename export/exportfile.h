// The export file on disk: its name (with the optional date-time suffix) and
// its bytes (the records in the ANSI code page, CR LF after every line, no
// byte-order mark), written beside the target and renamed over it; a name with
// the suffix never replaces another run's file (a counter is added instead).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace hyd {

// The export file name for `path` (as the person wrote it). With `addDate`, a
// file name (the part after the last "/" or "\") holding ".CSV" (any case)
// gets "_" + the date-time text (short date, a blank, long time, every ":" as
// "-") before its first ".CSV"; other paths stay, folders' names included.
QString ExportFileName(const QString& path, bool addDate, const QDateTime& now);

// The `n`-th export file of one moment (n >= 2): " (n)" put before the first
// ".CSV" of the file name of `name` (where the date-time suffix ends), e.g.
// "export_22.3.2022 13-45-10 (2).csv". n <= 1 gives `name`.
QString NumberedExportFileName(const QString& name, int n);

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
// that the write guard refuses (a device or FIFO, a database or a file in a
// Paradox folder) is refused when the writer is made (WriteTargetPath).
class ExportFileWriter {
 public:
  // Replace: the target is replaced (the one file the setting names).
  // NeverReplace: a target that exists, or appears meanwhile, is left alone;
  // the file takes the first free NumberedExportFileName.
  enum class Mode { Replace, NeverReplace };
  explicit ExportFileWriter(const QString& nativePath, Mode mode = Mode::Replace);
  ~ExportFileWriter();
  ExportFileWriter(const ExportFileWriter&) = delete;
  ExportFileWriter& operator=(const ExportFileWriter&) = delete;

  void Add(QByteArrayView bytes);
  // Puts the written file in place. Returns the number of its name (1: the
  // target itself; n: NumberedExportFileName(target, n)). Throws hyd::Error
  // naming the file when it could not be created, written or saved.
  int Commit();

 private:
  void Flush();
  int CommitBeside();

  QString m_path;
  Mode m_mode;
  std::unique_ptr<QFileDevice> m_file;  // a QSaveFile (Replace) or a QTemporaryFile beside the target
  QByteArray m_pending;  // bytes not yet handed to the file
  QString m_error;       // the first failure, reported by Commit
};

// Writes the lines to `nativePath` (a path of this file system) through a
// temporary file in the same folder that replaces the target only when it is
// complete; a symlink is written through, what the write guard refuses is
// refused (WriteTargetPath). Throws hyd::Error naming the file when it cannot be written.
void WriteExportFile(const QString& nativePath, const QStringList& lines);
// The same with the file's bytes already made (ExportFileBytes).
void WriteExportFileBytes(const QString& nativePath, const QByteArray& bytes);

}  // namespace hyd
