// The program's per-user folders (XDG base directories), so that nothing needs
// a writable program folder: the data folder keeps the databases named by no
// alias file, the grid's localisation file and the user's own WWW-SQL scripts;
// the cache folder keeps the private database directory; the config folder
// the settings and the alias file the window writes.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

// The user's home folder ($HOME, cleaned), or "" when the process has none:
// HOME unset or empty, or the file-system root (as under cron or a system
// service). Nothing is put into "/" by a guess at a home folder.
QString HomeFolder();

// True when the XDG base folder named by `variable` ("XDG_DATA_HOME") can be
// told: the variable holds an absolute path, or there is a home folder.
bool HasXdgBase(const char* variable);

// $XDG_DATA_HOME/hyd_to_ledgra (default ~/.local/share/hyd_to_ledgra), without
// a trailing "/". Throws hyd::Error saying so when there is neither.
QString UserDataDir();

// $XDG_CACHE_HOME/hyd_to_ledgra (default ~/.cache/hyd_to_ledgra), without a
// trailing "/". Throws hyd::Error saying so when there is neither.
QString UserCacheDir();

// $XDG_CONFIG_HOME/hyd_to_ledgra (default ~/.config/hyd_to_ledgra), without a
// trailing "/": the settings store and the alias file the window writes.
QString UserConfigDir();

// The folders searched for "WWW-SQL" script files, in order, each ending with
// "/": the user's data folder (when there is one), then `programDir` (beside
// the program, so a portable copy keeps working).
QStringList ScriptFolders(const QString& programDir);

}  // namespace hyd
