// The site images: pictures compiled into the program as resources and written
// into a generated site's image folder when they are missing there.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

// The resource name of a site image's path: upper-cased, everything up to the
// last "/" and then up to the last "\" dropped, every "+" and "-" deleted, and
// at every "." the dot and three letters deleted ("IMAGES/Background_zluta.jpg"
// gives "BACKGROUND_ZLUTA").
QString ResourceNameOf(const QString& path);

// Writes the resource named after `path` to `path` (a path as scripts write it)
// when no file is there. A missing resource or any failure leaves the file unwritten.
void EnsureResourceFile(const QString& path);

// The image files of a site, below its root, in the order they are ensured.
// They are named as the pages refer to them ("images/background.jpg"), so that
// the references resolve on a file system that tells case apart.
QStringList SiteImageFiles();

}  // namespace hyd
