// The grid's Czech texts: the "DevExpressCZ" resource compiled into the
// program (one section "[1029]" of key="text" lines, windows-1250, CR LF),
// written once beside the program as the program's path + ".cz.ini" and read
// back from there, so a table the user edited survives every later start.
#pragma once

#include "ui/grid/gridlocalisation.h"

#include <QByteArray>
#include <QString>

namespace hyd {

// The embedded "DevExpressCZ" resource, byte for byte.
QByteArray LocaleResourceBytes();

// The localisation file of a program: its full path followed by ".cz.ini".
QString LocaleFileName(const QString& programPath);

// Writes the resource to LocaleFileName(programPath) when that file is missing
// (an existing file is never overwritten), then installs its Czech section.
// Any failure gives a beep and false; nothing is shown.
bool CreateLocaleResource(const QString& programPath);

}  // namespace hyd
