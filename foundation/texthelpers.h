// Small stateless text operations shared by the export, the parameter dialog
// and the line functions of the script engine.
#pragma once

#include <QString>

namespace hyd {

// Every occurrence of `from` replaced by `to`, left to right, case-sensitive;
// inserted text is not searched again.
QString ReplaceAll(const QString& text, const QString& from, const QString& to);

// `fill` put in front of `text` until it is at least `length` characters long.
QString PadLeft(const QString& text, QChar fill, int length);

// Czech and Slovak accented letters replaced by plain ones through the fixed
// table of the old code-page routine; the text is cut to 255 characters and
// makes a round trip through the ANSI code page, so characters it cannot hold are lost.
QString FoldAccents(const QString& text);

}  // namespace hyd
