// The menu table of a page: the navigation row that links the page to the
// site's home page, the index pages of the levels above it and the maker's
// page, and the row below it with the back links and the level pictures.
#pragma once

#include <QStringList>

namespace hyd {

struct ScriptRun;

// Appends the menu table of the page being written to `buffer`.
void WriteMenuTable(ScriptRun& run, QStringList& buffer);

}  // namespace hyd
