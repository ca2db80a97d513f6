// Export file name rule and the all-or-nothing file write.
#include "exportfile.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/texthelpers.h"
#include "foundation/writetarget.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hyd {

namespace {

// Where the first ".CSV" (any case) of the file name of `path` stands, -1 when
// the file name holds none; a folder's ".csv" does not count.
qsizetype CsvOfFileName(const QString& path) {
  const qsizetype nameStart = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
  return path.indexOf(QStringLiteral(".CSV"), nameStart, Qt::CaseInsensitive);
}

}  // namespace

QString ExportFileName(const QString& path, bool addDate, const QDateTime& now) {
  if (!addDate) return path;
  const qsizetype at = CsvOfFileName(path);
  if (at < 0) return path;
  const QString stamp = ReplaceAll(regional::DateTimeText(now), QStringLiteral(":"), QStringLiteral("-"));
  QString name = path;
  name.insert(at, QLatin1Char('_') + stamp);
  return name;
}

QString NumberedExportFileName(const QString& name, int n) {
  if (n <= 1) return name;
  const QString number = QStringLiteral(" (%1)").arg(n);
  const qsizetype at = CsvOfFileName(name);
  if (at < 0) return name + number;
  QString numbered = name;
  numbered.insert(at, number);
  return numbered;
}

QByteArray ExportFileBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) AppendExportRecord(bytes, line);
  return bytes;
}

void AppendExportRecord(QByteArray& bytes, const QString& record) {
  regional::AppendAnsi(bytes, record);
  // Grown as AppendAnsi grows it: in place, never copied to a new block.
  const qsizetype end = bytes.size();
  bytes.resize(end + 2);
  bytes[end] = '\r';
  bytes[end + 1] = '\n';
}

namespace {

constexpr qsizetype kWriteChunk = 1 << 16;
constexpr int kMostNumbers = 1000;  // files of one moment

mode_t CreationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

QString SystemReason(int reason) { return QString::fromLocal8Bit(std::strerror(reason)); }

}  // namespace

ExportFileWriter::ExportFileWriter(const QString& nativePath, Mode mode) : m_path(nativePath), m_mode(mode) {
  const QString target = WriteTargetPath(nativePath, ExportTexts::tr("the export file"));
  if (mode == Mode::Replace) {
    auto file = std::make_unique<QSaveFile>(target);
    // Unbuffered: every write of a chunk reaches the system at once, so its
    // failure is seen where the system's reason (errno) is still there.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      m_error = ExportTexts::tr("The export file %1 cannot be created: %2").arg(m_path, file->errorString());
    m_file = std::move(file);
    return;
  }
  // Beside the target, so that putting it in place is a rename on one file system.
  auto file = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX"));
  if (!file->open())
    m_error = ExportTexts::tr("The export file %1 cannot be created: %2").arg(m_path, file->errorString());
  else
    (void)::fchmod(file->handle(), CreationMode());  // as a new file of the target's name would be
  m_file = std::move(file);
}

ExportFileWriter::~ExportFileWriter() = default;

void ExportFileWriter::Add(QByteArrayView bytes) {
  m_pending += bytes;
  if (m_pending.size() >= kWriteChunk) Flush();
}

void ExportFileWriter::Flush() {
  if (m_pending.isEmpty()) return;
  errno = 0;
  if (m_error.isEmpty() && (m_file->write(m_pending) != m_pending.size() || !m_file->flush())) {
    // QSaveFile's own text for a short write is "Unknown error" (a full disk,
    // a file-size limit): the reason is the system's.
    const int reason = errno;
    m_error = ExportTexts::tr("The export file %1 cannot be written: %2")
                  .arg(m_path, reason ? SystemReason(reason) : m_file->errorString());
    if (auto* save = dynamic_cast<QSaveFile*>(m_file.get())) save->cancelWriting();
  }
  m_pending.clear();
}

int ExportFileWriter::Commit() {
  Flush();
  if (!m_error.isEmpty()) throw Error(m_error);
  if (m_mode == Mode::NeverReplace) return CommitBeside();
  auto* save = static_cast<QSaveFile*>(m_file.get());
  if (!save->commit())
    throw Error(ExportTexts::tr("The export file %1 cannot be saved: %2").arg(m_path, save->errorString()));
  return 1;
}

// Moves the written file to the first name of the moment that is free,
// without ever replacing a file: an atomic rename that refuses to replace,
// else (a file system without it) a hard link, else a rename to a name found free.
int ExportFileWriter::CommitBeside() {
  auto* temp = static_cast<QTemporaryFile*>(m_file.get());
  if (::fsync(temp->handle()) != 0)
    throw Error(ExportTexts::tr("The export file %1 cannot be saved: %2").arg(m_path, SystemReason(errno)));
  const QByteArray from = QFile::encodeName(temp->fileName());
  for (int n = 1; n <= kMostNumbers; ++n) {
    const QString candidate = NumberedExportFileName(m_path, n);
    if (n > 1) WriteTargetPath(candidate, ExportTexts::tr("the export file"));  // each name passes the write guard
    const QByteArray to = QFile::encodeName(candidate);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
      temp->setAutoRemove(false);
      temp->close();
      return n;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS)
      throw Error(ExportTexts::tr("The export file %1 cannot be saved: %2").arg(candidate, SystemReason(errno)));
    if (::link(from.constData(), to.constData()) == 0) return n;  // the temporary name goes with the writer
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EOPNOTSUPP)
      throw Error(ExportTexts::tr("The export file %1 cannot be saved: %2").arg(candidate, SystemReason(errno)));
    const QFileInfo existing(candidate);
    if (existing.exists() || existing.isSymLink()) continue;
    if (::rename(from.constData(), to.constData()) == 0) {
      temp->setAutoRemove(false);
      temp->close();
      return n;
    }
    throw Error(ExportTexts::tr("The export file %1 cannot be saved: %2").arg(candidate, SystemReason(errno)));
  }
  throw Error(ExportTexts::tr("The export file %1 cannot be saved: the names of this moment up to \"%2\" are all taken.")
                  .arg(m_path, NumberedExportFileName(m_path, kMostNumbers)));
}

void WriteExportFile(const QString& nativePath, const QStringList& lines) {
  WriteExportFileBytes(nativePath, ExportFileBytes(lines));
}

void WriteExportFileBytes(const QString& nativePath, const QByteArray& bytes) {
  ExportFileWriter writer(nativePath);
  writer.Add(bytes);
  writer.Commit();
}

}  // namespace hyd
