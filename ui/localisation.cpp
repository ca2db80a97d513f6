// Writing, reading and installing the grid's Czech text table.
#include "localisation.h"

#include "foundation/errors.h"
#include "foundation/writetarget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTranslator>

#include <memory>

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

QString LocaleFileName(const QString& folder, const QString& programPath) {
  QString dir = folder;
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir + QFileInfo(programPath).fileName() + QStringLiteral(".cz.ini");
}

QString InstalledLocaleTable() {
  return QCoreApplication::applicationDirPath() +
         QStringLiteral("/../share/hyd_to_ledgra/translations/hyd_to_ledgra.cz.ini");
}

bool CreateLocaleResource(const QString& fileName) {
  bool ok = true;
  if (!QFileInfo::exists(fileName)) {
    // An administrator's edited copy of the installed table, else the one built in.
    QByteArray bytes;
    if (QFile installed(InstalledLocaleTable()); installed.open(QIODevice::ReadOnly)) bytes = installed.readAll();
    if (bytes.isEmpty()) bytes = LocaleResourceBytes();
    QString target;
    try {
      target = WriteTargetPath(fileName);
    } catch (const Error&) {
      target.clear();
    }
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(target);
    ok = !bytes.isEmpty() && !target.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
         file.commit();
  }
  ok = ok && Localisation::Instance().Load(fileName, kCzechLocale);
  if (!ok) QApplication::beep();
  return ok;
}

QStringList TranslationFolders() {
  const QString programDir = QCoreApplication::applicationDirPath();
  return {programDir + QStringLiteral("/translations"),
          programDir + QStringLiteral("/../share/hyd_to_ledgra/translations")};
}

QLocale PersonLanguage() { return QLocale::system(); }

InstalledTranslations InstallTranslations(const QLocale& language, const QStringList& extraFolders) {
  InstalledTranslations found;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return found;
  // One translator of each kind at a time; a second call replaces the first.
  static QTranslator* own = nullptr;
  static QTranslator* qt = nullptr;
  for (QTranslator** old : {&own, &qt}) {
    if (!*old) continue;
    QCoreApplication::removeTranslator(*old);
    delete *old;
    *old = nullptr;
  }
  const QStringList ownFolders = extraFolders + TranslationFolders();
  auto load = [&](QTranslator*& slot, const QLocale& locale, const QString& name, const QStringList& folders) {
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
      if (translator->load(locale, name, QStringLiteral("_"), folder) &&
          QCoreApplication::installTranslator(translator.get())) {
        slot = translator.release();
        return true;
      }
    }
    return false;
  };
  found.own = load(own, language, QStringLiteral("hyd_to_ledgra"), ownFolders);
  // English is the sources' language; its file holds only the plural forms.
  if (!found.own) load(own, QLocale(QLocale::English), QStringLiteral("hyd_to_ledgra"), ownFolders);
  found.qt = load(qt, language, QStringLiteral("qtbase"),
                  QStringList{QLibraryInfo::path(QLibraryInfo::TranslationsPath)} + ownFolders);
  return found;
}

}  // namespace hyd
