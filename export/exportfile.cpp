// Export file name rule and the all-or-nothing file write.
#include "exportfile.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/texthelpers.h"
#include "foundation/writetarget.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>

#include <optional>

namespace hyd {

QString ExportFileName(const QString& path, bool addDate, const QDateTime& now) {
  if (!addDate) return path;
  const qsizetype at = path.indexOf(QStringLiteral(".CSV"), 0, Qt::CaseInsensitive);
  if (at < 0) return path;
  const QString stamp = ReplaceAll(regional::DateTimeText(now), QStringLiteral(":"), QStringLiteral("-"));
  QString name = path;
  name.insert(at, QLatin1Char('_') + stamp);
  return name;
}

QByteArray ExportFileBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) AppendExportRecord(bytes, line);
  return bytes;
}

void AppendExportRecord(QByteArray& bytes, const QString& record) {
  // One encoder for the whole export: making one is far dearer than using it.
  static thread_local QByteArray codePage;
  static thread_local std::optional<QStringEncoder> encoder;
  if (!encoder || codePage != regional::AnsiCodePage()) {
    codePage = regional::AnsiCodePage();
    encoder.emplace(codePage.constData());
  }
  // The same bytes as regional::ToAnsi gives for the whole text.
  if (encoder->isValid())
    bytes += encoder->encode(record);
  else
    bytes += record.toLatin1();
  bytes += "\r\n";
}

namespace {
constexpr qsizetype kWriteChunk = 1 << 16;
}  // namespace

ExportFileWriter::ExportFileWriter(const QString& nativePath)
    : m_path(nativePath), m_file(std::make_unique<QSaveFile>(WriteTargetPath(nativePath))) {
  // Unbuffered: every write of a chunk reaches the system at once, so its
  // failure is seen where the system's reason (errno) is still there.
  if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    m_error = QStringLiteral("Soubor exportu %1 nelze vytvořit: %2").arg(m_path, m_file->errorString());
}

ExportFileWriter::~ExportFileWriter() = default;

void ExportFileWriter::Add(QByteArrayView bytes) {
  m_pending += bytes;
  if (m_pending.size() >= kWriteChunk) Flush();
}

void ExportFileWriter::Flush() {
  if (m_pending.isEmpty()) return;
  errno = 0;
  if (m_error.isEmpty() && m_file->write(m_pending) != m_pending.size()) {
    // QSaveFile's own text for a short write is "Unknown error" (a full disk,
    // a file-size limit): the reason is the system's.
    const int reason = errno;
    m_error = QStringLiteral("Do souboru exportu %1 nelze zapsat: %2")
                  .arg(m_path, reason ? QString::fromLocal8Bit(std::strerror(reason)) : m_file->errorString());
    m_file->cancelWriting();
  }
  m_pending.clear();
}

void ExportFileWriter::Commit() {
  Flush();
  if (!m_error.isEmpty()) throw Error(m_error);
  if (!m_file->commit())
    throw Error(QStringLiteral("Soubor exportu %1 nelze uložit: %2").arg(m_path, m_file->errorString()));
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
