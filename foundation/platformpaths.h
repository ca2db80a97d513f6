// The one boundary between path texts written for Windows (in scripts, settings
// and copy lines) and this file system.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

// Turns a Windows-style path into a path here: "\" becomes "/", a leading "C:"
// becomes the user's home folder, and when the path does not exist as written
// its components are matched without regard to case against what exists.
// Components that do not exist stay as written. "C:" without a home folder
// (HomeFolder) and other drive letters raise PathError, the latter unless
// mapped in the settings store ("Software\VARTEK\Drives", value = letter).
QString NativePath(const QString& path);

// True when `name` matches the wildcard mask ("*.HTML", "DATA?.TXT") without regard to case.
bool MatchesMask(const QString& name, const QString& mask);

}  // namespace hyd
