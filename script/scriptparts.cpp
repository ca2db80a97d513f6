// Parts of a script's text: a range of lines, and one statement with the head lines.
#include "scriptparts.h"

#include "parameterpass.h"

namespace hyd {

namespace {

bool IsSeparator(const QString& line) { return line.startsWith(QLatin1Char('*')); }

void Append(ScriptPart& part, const QStringList& script, int first, int last) {
  for (int i = first; i <= last && i < script.size(); ++i) {
    part.lines.append(script.at(i));
    part.lineNumbers.append(i + 1);
  }
}

}  // namespace

ScriptPart LinesPart(const QStringList& script, int first, int last) {
  ScriptPart part;
  Append(part, script, qMax(0, first), last);
  return part;
}

ScriptPart StatementPart(const QStringList& script, int line) {
  const int size = static_cast<int>(script.size());
  int heads = 0;
  while (heads < size && IsParameterHeaderLine(script.at(heads))) ++heads;
  ScriptPart part;
  Append(part, script, 0, heads - 1);
  int at = qBound(heads, line, size);
  if (at >= size) return part;

  // The statement's own lines: back to the separator before them, on to the next one.
  int body = at;
  if (IsSeparator(script.at(at))) {
    while (body < size && IsSeparator(script.at(body))) ++body;
  } else {
    while (body > heads && !IsSeparator(script.at(body - 1))) --body;
  }
  int first = qMin(body, at);
  while (first > heads && IsSeparator(script.at(first - 1))) --first;
  int end = body;
  while (end < size && !IsSeparator(script.at(end))) ++end;
  Append(part, script, first, end - 1);
  return part;
}

}  // namespace hyd
