// What makes the program recognisable on the desktop: its name as the main
// window shows it (also the title of every message box), its icon (drawn by
// us, ui/icons/), the desktop entry it belongs to, and Czech everywhere,
// Qt's own dialogs and menus included.
#pragma once

#include <QIcon>
#include <QString>

namespace hyd {

// "export HYD -> Ledgra", the main window's caption.
inline const QString kProgramDisplayName = QStringLiteral("export HYD -> Ledgra");

// The icon in every size it was drawn in.
QIcon ProgramIcon();

// For a QApplication that shows windows: display name, window icon, desktop
// file name, the Czech locale for Qt's formats and Qt's Czech translations
// (English when they are not installed).
void SetUpDesktopIdentity();

}  // namespace hyd
