// The built-in texts of our grid widget (navigator hints, filter row, header
// and footer menus, messages). Each text has a key; the localisation file's
// "[1029]" section translates the keys into Czech. Without an installed
// translation the grid shows its built-in English texts.
#pragma once

#include <QString>

#include <vector>

namespace hyd {

struct GridTextEntry {
  const char* key;
  const char* builtIn;  // English, as the component ships
};

// Every key the grid uses, in the order the localisation file lists them.
const std::vector<GridTextEntry>& GridTextEntries();

// The text of `key`: the installed translation when it has the key, else the
// built-in text. An unknown key comes back as itself.
QString GridText(const char* key);

}  // namespace hyd
