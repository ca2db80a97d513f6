// The page writer: a page is assembled in a page buffer (a list of lines).
// WritePageHead empties the buffer and writes the head, the body start and, on
// request, the menu table; the page directive adds its table; FinishPage closes
// the page, points its picture references into the site's image folder, saves
// it (windows-1250, CR LF, through a temporary file), enters it in the
// generation log and, on request, opens it in a viewer. Also the end of a
// statement while HTML generation is on.
//
// Paths: a page lies at HTMLPATH + LevelFolder + HTMLNAME. With an empty
// HTMLPATH that path is relative to the program's current folder, which the
// page writer never changes; every path passes through NativePath, and a page
// that would lie outside the site's root is an error (RequireInsideSite).
#pragma once

#include "script/scriptrun.h"

#include <QString>
#include <QStringList>

namespace hyd {

struct OptionValues;

// The page buffers of a run (freed with the run): buffer A for "!WWW" and the
// file list page, buffer B for the directory list page; and the image root,
// the HTMLPATH value the site images were last looked for in.
struct PageBuffers : RunExtension {
  QStringList a;
  QStringList b;
  QString imageRoot;
};

// The run's page buffers, created on first use.
PageBuffers& Pages(ScriptRun& run);

// True when the page being written is its level's index page: HTMLNAME,
// upper-cased, equals HTMLINDEX as stored.
bool IsIndexPage(const OptionValues& options);

// HTMLPATH + LevelFolder + HTMLNAME, as scripts write paths.
QString PagePath(const ScriptRun& run);
// `relative` taken from the current level's folder (HTMLPATH + LevelFolder +
// relative), mapped onto this file system.
QString FromPageFolder(const ScriptRun& run, const QString& relative);
// True when a file exists at `relative` from the current level's folder.
bool ExistsFromPageFolder(const ScriptRun& run, const QString& relative);
// The image prefix of the page: UpToRoot + HTMLIMAGESDIR.
QString ImagePrefix(const ScriptRun& run);

// Empties `buffer` and writes the page head, the body start, the menu table
// (HTMLBACK on) and the HTMLMASTERTOP and HTMLTOP lines.
void WritePageHead(ScriptRun& run, QStringList& buffer);

// Completes, saves and logs the page in `buffer`, starts the viewer
// (HTMLEXPLORE on), empties the buffer and turns HTML generation off. Saving
// errors raise ScriptError naming the file.
void FinishPage(ScriptRun& run, QStringList& buffer);

// The end of a statement while HTML generation is on: no SQL runs; with
// HTMLTO exactly "VTBROWSER" or "DC" the caller's query is moved to the
// DATABASE option's alias when that is set and differs.
void EndGeneratingStatement(ScriptRun& run);

// Start of every MultiSQL run: the images-written flag and the last logged page
// go back to their start.
void ResetPageWriterValues();

// Writes `lines` to `nativePath` in the ANSI code page, each line ended by
// CR LF, through a temporary file beside it that replaces the old file only
// once it is complete; the write guard has its word first (`what` names the
// file in its messages). Raises ScriptError naming the file on failure.
void SaveAnsiLines(const QString& nativePath, const QStringList& lines, const QString& what = {});
// Reads a text file in the ANSI code page as lines (CR LF or LF). False when
// it cannot be read, or is not a regular file.
bool LoadAnsiLines(const QString& nativePath, QStringList& lines);

}  // namespace hyd
