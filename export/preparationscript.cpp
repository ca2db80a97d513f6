// Loads the preparation script from the export library's Qt resources.
#include "preparationscript.h"

#include "foundation/errors.h"
#include "foundation/texts.h"

#include <QFile>

// The resource of a static library is registered only when something names its
// initialiser; the macro must be used outside any namespace.
static void InitialiseExportResources() { Q_INIT_RESOURCE(export); }

namespace hyd {

QStringList PreparationScript() {
  InitialiseExportResources();
  QFile file(QStringLiteral(":/export/preparation.sql"));
  if (!file.open(QIODevice::ReadOnly))
    throw Error(ExportTexts::tr("The built-in preparation script is missing from the program (%1)")
                    .arg(file.fileName()));
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Every line of the resource, the empty ones at the end included, ends with a line feed.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.split(QLatin1Char('\n'));
}

}  // namespace hyd
