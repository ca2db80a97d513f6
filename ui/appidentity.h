// What makes the program recognisable on the desktop: its name as the main
// window shows it (also the title of every message box), its icon (drawn by
// us, ui/icons/), the desktop entry it belongs to, and Czech formats. The
// language of our messages and of Qt's own texts is the person's
// (InstallTranslations, at start-up for every verb).
#pragma once

#include <QIcon>
#include <QString>

namespace hyd {

// "export HYD -> Ledgra", the main window's caption.
inline const QString kProgramDisplayName = QStringLiteral("export HYD -> Ledgra");

// The icon in every size it was drawn in.
QIcon ProgramIcon();

// For a QApplication that shows windows: display name, window icon, desktop
// file name and the Czech locale for Qt's formats.
void SetUpDesktopIdentity();

}  // namespace hyd
