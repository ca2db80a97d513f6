// Site images from the program's resources (siteimages.qrc).
#include "resources.h"

#include "foundation/platformpaths.h"
#include "foundation/writetarget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The resources live in a static library: their registration must be pulled in by name.
static void InitialiseSiteImageResources() { Q_INIT_RESOURCE(siteimages); }

namespace hyd {

QString ResourceNameOf(const QString& path) {
  QString name = path.toUpper();
  name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
  name.remove(QLatin1Char('+'));
  name.remove(QLatin1Char('-'));
  for (int dot = name.indexOf(QLatin1Char('.')); dot >= 0; dot = name.indexOf(QLatin1Char('.'))) name.remove(dot, 4);
  return name;
}

void EnsureResourceFile(const QString& path) {
  try {
    const QString native = NativePath(path);
    if (native.isEmpty() || QFileInfo::exists(native)) return;
    static const bool registered = (InitialiseSiteImageResources(), true);
    (void)registered;
    QFile resource(QStringLiteral(":/site/") + ResourceNameOf(path));
    if (!resource.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = resource.readAll();
    QSaveFile file(WriteTargetPath(native, QCoreApplication::translate("hyd::SiteImages", "a site image")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return;
    file.commit();
  } catch (const std::exception&) {
    // A site image that cannot be written is simply missing from the site.
  }
}

QStringList SiteImageFiles() {
  return {QStringLiteral("images/background.jpg"), QStringLiteral("images/Copyright.gif"),
          QStringLiteral("images/background_zluta.jpg"), QStringLiteral("images/Tablerix.gif"),
          QStringLiteral("images/VARTEK.gif"), QStringLiteral("images/back_ani.gif")};
}

}  // namespace hyd
