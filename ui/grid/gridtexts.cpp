// The grid's built-in text table.
#include "gridtexts.h"

#include "gridlocalisation.h"

namespace hyd {

// The table is a function-local static, so it is built once on the first call and the returned
// reference stays valid for the rest of the program.
const std::vector<GridTextEntry>& GridTextEntries() {
  static const std::vector<GridTextEntry> entries = {
      {"GridNavigatorFirst", "First record"},
      {"GridNavigatorPriorPage", "Prior page"},
      {"GridNavigatorPrior", "Prior record"},
      {"GridNavigatorNext", "Next record"},
      {"GridNavigatorNextPage", "Next page"},
      {"GridNavigatorLast", "Last record"},
      {"GridNavigatorRefresh", "Refresh"},
      {"GridNavigatorClearFilter", "Clear filter"},
      {"GridNavigatorRecordInfo", "Record %1 of %2"},
      {"GridNavigatorRecordInfoFiltered", "Record %1 of %2 (filtered from %3)"},
      {"GridNavigatorNoRecords", "No records"},
      {"GridFilterRowPlaceholder", "Filter"},
      {"GridFilterRowHint", "Shows only the rows whose value in this column contains the text typed here (Esc clears it)"},
      {"GridFilterRowClear", "Clear"},
      {"GridNoDataToDisplay", "<No data to display>"},
      {"GridSortAscending", "Sort Ascending"},
      {"GridSortDescending", "Sort Descending"},
      {"GridClearSorting", "Clear Sorting"},
      {"GridRemoveColumn", "Remove This Column"},
      {"GridFieldChooser", "Columns"},
      {"GridShowAllColumns", "Show All Columns"},
      {"GridBestFit", "Best Fit"},
      {"GridBestFitAllColumns", "Best Fit (all columns)"},
      {"GridShowFooter", "Footer"},
      {"GridShowFilterRow", "Filter Row"},
      {"GridSummaryNone", "None"},
      {"GridSummarySum", "Sum"},
      {"GridSummaryMin", "Min"},
      {"GridSummaryMax", "Max"},
      {"GridSummaryCount", "Count"},
      {"GridSummaryAverage", "Average"},
      {"GridCopy", "Copy"},
      {"GridSelectAll", "Select All"},
  };
  return entries;
}

// The lookup runs in three steps: the loaded translation, then the built-in English text, then the
// key itself. For example, "GridSummarySum" with no translation gives "Sum", and an unknown
// "GridFoo" gives "GridFoo".
QString GridText(const char* key) {
  const QString name = QString::fromLatin1(key);
  const QString translated = Localisation::Instance().Text(name);
  // Only a null string falls through to the built-in text, so a translation that is empty but not
  // null is returned as it is.
  if (!translated.isNull()) return translated;
  // qstrcmp compares the characters, not the pointers, so a key from any buffer matches its entry;
  // the scan is linear on every call.
  for (const GridTextEntry& entry : GridTextEntries())
    if (qstrcmp(entry.key, key) == 0) return QString::fromUtf8(entry.builtIn);
  return name;
}

}  // namespace hyd
