// Export file name rule and the all-or-nothing file write.
#include "exportfile.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/texthelpers.h"

#include <QSaveFile>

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
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  return regional::ToAnsi(text);
}

void WriteExportFile(const QString& nativePath, const QStringList& lines) {
  WriteExportFileBytes(nativePath, ExportFileBytes(lines));
}

void WriteExportFileBytes(const QString& nativePath, const QByteArray& bytes) {
  QSaveFile file(nativePath);
  if (!file.open(QIODevice::WriteOnly))
    throw Error(QStringLiteral("Soubor exportu %1 nelze vytvořit: %2").arg(nativePath, file.errorString()));
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    throw Error(QStringLiteral("Do souboru exportu %1 nelze zapsat: %2").arg(nativePath, reason));
  }
  if (!file.commit())
    throw Error(QStringLiteral("Soubor exportu %1 nelze uložit: %2").arg(nativePath, file.errorString()));
}

}  // namespace hyd
