// The line chain: how the executor decides what one line of a statement is.
// Tests are substring tests on the upper-cased line, taken in a fixed order;
// the first that matches decides, and a line that matches none is SQL text.
#pragma once

#include <QString>

namespace hyd {

enum class LineKind {
  WhereDirective,   // "!WHERE" with a remembered WHERE line
  SetDirective,     // "!SET" with a remembered SET line
  OpenDirective,    // "!OPEN" with a remembered SET line
  CloseDirective,   // "!CLOSE" with a remembered SET line
  Browser,          // "!BROWSER"
  Txt,              // "!TXT"
  Www,              // "!WWW"
  HtmlList,         // "!HTMLLIST"
  HtmlDirList,      // "!HTMLDIRLIST"
  Include,          // "{$I " at the start, case as written
  HtmlHtml,         // "!HTMLHTML"
  Graf,             // "!GRAF"
  Update,           // "!UPDATE"
  DisplayOff,       // "!DISPLAY OFF"
  DisplayOn,        // "!DISPLAY ON"
  Copy,             // "COPY" starting at one of the positions 1 to 10
  CreateAndInsert,  // "!CREATEANDINSERT"
  SqlText,          // none of these
};

// The kind of a line that is neither blank nor consumed by the option dispatcher.
LineKind ClassifyLine(const QString& line, bool haveRememberedWhere, bool haveRememberedSet);

// The SQL a line of SQL text adds to the statement: the line before its first
// ";" (the whole line without one), nothing when the line starts with ";" or
// trims to nothing. `adds` tells whether anything (perhaps blanks) is added.
QString SqlTextOf(const QString& line, bool& adds);

// True when the line's first non-blank character is ";".
bool IsCommentLine(const QString& line);

}  // namespace hyd
