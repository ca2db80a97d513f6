// The program's per-user folders (XDG base directories), so that nothing needs
// a writable program folder: the data folder keeps the databases named by no
// alias file, the grid's localisation file and the user's own WWW-SQL scripts;
// the cache folder keeps the private database directory.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

// $XDG_DATA_HOME/hyd_to_ledgra (default ~/.local/share/hyd_to_ledgra), without a trailing "/".
QString UserDataDir();

// $XDG_CACHE_HOME/hyd_to_ledgra (default ~/.cache/hyd_to_ledgra), without a trailing "/".
QString UserCacheDir();

// The folders searched for "WWW-SQL" script files, in order, each ending with
// "/": the user's data folder, then `programDir` (beside the program, so a
// portable copy keeps working).
QStringList ScriptFolders(const QString& programDir);

}  // namespace hyd
