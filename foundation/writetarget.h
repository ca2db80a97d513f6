// The target of a file the program writes for other programs or people (the
// export file, copies, generated pages). Such files are written to a temporary
// file beside the target and renamed over it, so a failure never leaves half a
// file. Renaming over a device or a FIFO would replace it with a plain file,
// and renaming over a symlink would replace the link: so the target is checked
// first. A symlink is followed to the file it names (the link stays, the file
// behind it is replaced); a target that exists and is not a regular file is
// refused.
#pragma once

#include <QString>

namespace hyd {

// The path to write for `nativePath`: the path itself, or for a symlink (also a
// chain of them, also one naming a file not yet there) the file it names.
// Throws Error naming the path when it names a device, a FIFO, a socket or a
// folder, or a chain of links that never ends.
QString WriteTargetPath(const QString& nativePath);

}  // namespace hyd
