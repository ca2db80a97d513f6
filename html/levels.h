// Site levels: the generated site is a tree of folders below HTMLPATH; the level
// list holds the folder names and aliases from the top level down to the current
// (deepest) level. The level keys of option lines move the current level; the
// path operations give the relative paths pages use; LookUpPageAlias reads a
// page's alias back from a saved page. The few values of the HTML side that
// outlive a run live in one process-wide SiteState.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

class DataValues;
struct ScriptRun;

// The run's level list: entry i of both lists describes level i (0 = the top
// level below the root). Empty lists are the site root.
struct LevelList {
  QStringList names;    // folder names, lower case
  QStringList aliases;  // the texts menus and lists show

  int Count() const { return names.size(); }
  bool AtRoot() const { return names.isEmpty(); }
};

// Values of the HTML side that live for the program run, not for one MultiSQL run.
struct SiteState {
  bool rootPrepared = false;          // HTMLPATH and its images folder created once
  bool scriptFolderPrepared = false;  // ProgramDir + "WWW-SQL" created once
  bool imagesWritten = false;         // page writer: site images looked for in the image root
  QString lastLoggedPage;             // page writer: last page entered in the generation log
};

SiteState& Site();
// Start of every MultiSQL run: the images-written flag and the last logged page
// are reset; the once-per-program flags stay.
void ResetSiteRunValues();
// Everything back to its start (tests only: the program never clears the flags).
void ResetSiteStateForTests();

// Reads the item of a level key (text grammar) into `name`; when the name
// changed and holds ":" (or else "="), it is split there into the trimmed name
// and the trimmed alias (at most 255 characters); with `values`, markers of
// typed and data values in both become their text. Returns true when `name` changed.
bool TakePairOption(QString& line, const QString& key, QString& name, QString& alias,
                    bool gateOpen = true, const DataValues* values = nullptr);

// Reads the level keys "LASTHTML", "HTML", "HTMLDIR", "HTMLSUBDIR" of `line` and
// moves the current level: ".." / "down" / "cd.." up one level, "root" / "\" /
// "/" to the root, LASTHTML renames the deepest level, any other name goes down
// one level (when no level has that name yet). A new or renamed level's folder
// is created below HTMLPATH (an error there is not caught). Prepares the site
// root and the script folder once per program run.
void ChangeLevel(ScriptRun& run, QString& line);

// The site's root folder on this file system: HTMLPATH as the script writer
// wrote it (values in it made fit for a name), or the current folder when it
// is empty; absolute, "." and ".." removed.
QString SiteRoot(const ScriptRun& run);
// Raises ScriptError naming the path, HTMLNAME and the levels when
// `nativePath` (a page, a level's folder, an image) does not lie inside the
// site's root: nothing the site writes lands outside it.
void RequireInsideSite(const ScriptRun& run, const QString& nativePath);

// The folder names top first, joined by "/", at most 255 characters; "" at the root.
QString LevelPath(const LevelList& levels);
// LevelPath followed by "/", or "" at the root.
QString LevelFolder(const LevelList& levels);
// "DIRS/" followed by the deepest level's folder name; "" at the root.
QString LevelImageStem(const LevelList& levels);
// k times "../" ("" for k <= 0).
QString UpLevels(int k);
// "../" once for each level of the list.
QString UpToRoot(const LevelList& levels);

// The alias written into a saved page: the text between the first "{" and the
// first "}" of the first line holding "HTMLALIAS" in double quotes; "ALIAS
// nenalezen" when no line holds it. The file is read in the ANSI code page; a
// file that cannot be read raises hyd::Error.
QString LookUpPageAlias(const QString& filePath);

}  // namespace hyd
