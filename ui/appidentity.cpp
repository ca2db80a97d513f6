/*
 * Gives the program its desktop identity: an icon in seven sizes from the compiled-in resource,
 * plus name, desktop entry and Czech default locale.
 */
#include "appidentity.h"

#include "localisation.h"

#include <QGuiApplication>
#include <QLocale>

// The resource lives in this static library (see localisation.cpp).
static void InitIconResource() { Q_INIT_RESOURCE(icons); }

namespace hyd {

QIcon ProgramIcon() {
  // Registered before the first ":/icons" path is read, or the files would not be found.
  InitIconResource();
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/hyd_to_ledgra-%1.png").arg(size), QSize(size, size));
  return icon;
}

void SetUpDesktopIdentity() {
  QGuiApplication::setApplicationDisplayName(kProgramDisplayName);
  QGuiApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("hyd_to_ledgra"));
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

}  // namespace hyd
