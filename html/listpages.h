// The page directives: "!WWW" names a page and turns HTML generation on;
// "!HTMLDIRLIST" writes a directory list page linking the index pages of the
// current level's subfolders; "!HTMLHTML" writes a file list page linking the
// pages of the current level. The "-" forms do the same without opening the
// finished page in a viewer. ("!HTMLLIST", which ends the run, is the
// executor's own.)
//
// Listing a folder does not change the program's current folder: every path is
// taken from HTMLPATH (or, when it is empty, from the current folder as it
// stands), so an empty HTMLPATH keeps the whole site in one place.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

struct ScriptRun;

enum class ListDirective { Www, HtmlDirList, HtmlHtml };

// The page name a directive line gives, or an empty text when the line leaves
// HTMLNAME as it is ("!WWW" with nothing after it). The name is read from the
// fixed position after the directive word (6, 14 or 11, counted from 1, as if
// the directive began the line), trimmed, at most 255 characters; an empty
// name becomes "TEMP.HTML" ("!WWW") or `htmlIndex`; ".HTML" is appended when
// the name does not hold it.
QString DirectivePageName(ListDirective directive, const QString& line, const QString& htmlIndex);

// The subfolders of `nativeFolder` that a directory list page shows, and the
// files matching `mask` (patterns separated by ";") that a file list page
// shows: in name order without regard to case, hidden entries left out, and
// for folders "images", "logs" and "_private" (any case) too. A missing folder
// raises ScriptError naming it.
QStringList ListSubfolders(const QString& nativeFolder);
QStringList ListPageFiles(const QString& nativeFolder, const QString& mask);

// The directives, for the line as it stands after its option items were cut out.
void RunWwwDirective(ScriptRun& run, const QString& line);
void RunHtmlDirListDirective(ScriptRun& run, const QString& line);
void RunHtmlHtmlDirective(ScriptRun& run, const QString& line);

}  // namespace hyd
