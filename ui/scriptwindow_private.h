// What the two files of the script window share (scriptwindow.cpp: the parts,
// documents and editing; scriptwindow_run.cpp: runs and their result).
#pragma once

#include <QString>

namespace hyd::scriptwindow {

// The window's settings: recent files, open documents, font size, the result's folder and encoding.
inline const QString kSettingsKeyPath = QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\ScriptWindow");

}  // namespace hyd::scriptwindow
