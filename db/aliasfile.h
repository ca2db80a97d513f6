// Writing aliases into an alias file, as the window's settings save the
// billing data and the scratch location: the sections of the aliases given
// get their "path=", "paradox=" and "codepage=" entries (and only those);
// comments, blank lines, other entries of those sections and every other
// alias stay as they were, in their places. A missing section is added at the
// end, a missing file (and its folder) is made. The file is written beside
// itself and renamed into place, through the write-target rule (a link is
// written through to its file; a device or a folder is refused).
#pragma once

#include "database.h"

#include <QString>

#include <vector>

namespace hyd {

// Writes the entries of `aliases` into `file`. An entry whose value names the
// same path as before (perhaps written relative to the file) is left as
// written. Error naming the file when it cannot be read or written.
void WriteAliasFile(const QString& file, const std::vector<AliasDescription>& aliases);

}  // namespace hyd
