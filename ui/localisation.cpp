// Writing, reading and installing the grid's Czech text table.
#include "localisation.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The resource lives in this static library; its registration must be pulled
// in explicitly (from the global namespace, as Q_INIT_RESOURCE requires).
static void InitLocalisationResource() { Q_INIT_RESOURCE(localisation); }

namespace hyd {

namespace {
const QString kResourcePath = QStringLiteral(":/DevExpressCZ");
}  // namespace

QByteArray LocaleResourceBytes() {
  InitLocalisationResource();
  QFile resource(kResourcePath);
  if (!resource.open(QIODevice::ReadOnly)) return {};
  return resource.readAll();
}

QString LocaleFileName(const QString& programPath) {
  return QFileInfo(programPath).absoluteFilePath() + QStringLiteral(".cz.ini");
}

bool CreateLocaleResource(const QString& programPath) {
  const QString fileName = LocaleFileName(programPath);
  bool ok = true;
  if (!QFileInfo::exists(fileName)) {
    const QByteArray bytes = LocaleResourceBytes();
    QSaveFile file(fileName);
    ok = !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  }
  ok = ok && Localisation::Instance().Load(fileName, kCzechLocale);
  if (!ok) QApplication::beep();
  return ok;
}

}  // namespace hyd
