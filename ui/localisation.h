// The grid's Czech texts: the "DevExpressCZ" resource compiled into the
// program (one section "[1029]" of key="text" lines, windows-1250, CR LF),
// written once into the user's data folder as the program file's name +
// ".cz.ini" and read back from there, so a table the user edited survives
// every later start. Also Qt's own Czech texts (dialogs, menus, buttons).
#pragma once

#include "ui/grid/gridlocalisation.h"

#include <QByteArray>
#include <QString>

namespace hyd {

// The embedded "DevExpressCZ" resource, byte for byte.
QByteArray LocaleResourceBytes();

// The localisation file of a program in `folder`: the program file's name
// followed by ".cz.ini" ("hyd_to_ledgra.cz.ini").
QString LocaleFileName(const QString& folder, const QString& programPath);

// The table `cmake --install` puts into share/hyd_to_ledgra/translations
// beside the program's bin folder; it may be missing.
QString InstalledLocaleTable();

// Writes the table to `fileName` (and its folder) when that file is missing
// (an existing file is never overwritten), from the installed table when there
// is one, else from the resource; then installs its Czech section.
// Any failure gives a beep and false; nothing is shown.
bool CreateLocaleResource(const QString& fileName);

// Installs Qt's own Czech translations (qtbase_cs: file dialogs, text context
// menus, standard buttons) from Qt's translations folder or from the
// program's share folder; false, and English texts, when none is found.
bool InstallQtTranslations();

}  // namespace hyd
