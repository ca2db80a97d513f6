// The working copy of a run: the script's lines as the engine rewrites them,
// each kept together with where it came from (script line, default file line,
// include file and line, master replay of a row). The origin travels with its
// line through every insertion and deletion, so an error can name the place a
// script writer has to look at.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace hyd {

struct LineOrigin {
  enum class Kind {
    Engine,        // inserted by the engine itself (the "*" in front of an include)
    Script,        // a line of the script handed to MultiSQL
    DefaultFile,   // a line of WWW-SQL\DEFAULT_VAR.SQL
    Include,       // a line of an include file
    MasterReplay,  // a recorded line replayed for a further master row
  };
  Kind kind = Kind::Engine;
  QString file;    // the default or include file as found; empty for the script
  int line = 0;    // 1-based line in the script or file
  int replayRow = 0;  // master row (1-based) of a replay
  // The include line that brought the line in, or the recorded line a replay repeats.
  std::shared_ptr<const LineOrigin> parent;
};

// "report.sql:12", "WWW-SQL/inc.sql:3 (included from report.sql:5)",
// "report.sql:7 (master row 3)"; `scriptName` empty gives "script line 12".
QString OriginText(const LineOrigin& origin, const QString& scriptName);

// An ordered list of lines with their origins. The read side mirrors QStringList;
// lines are changed only through set(), so the list can keep the one count the
// engine asks of the whole copy before every statement (does any line hold the
// water-meter word) without rescanning it.
class WorkingCopy {
 public:
  int size() const { return m_lines.size(); }
  int count() const { return m_lines.size(); }
  bool isEmpty() const { return m_lines.isEmpty(); }
  const QString& at(int index) const { return m_lines.at(index); }
  const QString& operator[](int index) const { return m_lines.at(index); }
  const QStringList& lines() const { return m_lines; }
  QStringList mid(int pos, int length = -1) const { return m_lines.mid(pos, length); }
  QString join(const QString& separator) const { return m_lines.join(separator); }
  QStringList::const_iterator begin() const { return m_lines.cbegin(); }
  QStringList::const_iterator end() const { return m_lines.cend(); }

  const LineOrigin& origin(int index) const { return m_origins.at(index); }
  void setOrigin(int index, const LineOrigin& origin) { m_origins[index] = origin; }
  const QList<LineOrigin>& origins() const { return m_origins; }

  // Replaces the text of one line; its origin stays.
  void set(int index, const QString& text);
  // A line without an origin counts as inserted by the engine.
  void insert(int index, const QString& text, const LineOrigin& origin = {});
  void insert(int index, const QStringList& texts, const QList<LineOrigin>& origins);
  void append(const QString& text, const LineOrigin& origin = {});
  void prepend(const QString& text, const LineOrigin& origin = {}) { insert(0, text, origin); }
  void removeAt(int index);
  void remove(int index, int n);  // n lines from index
  void removeFirst() { removeAt(0); }
  void clear();
  // Replaces every line at once; each line counts as inserted by the engine
  // (a caller that keeps origins sets them again afterwards).
  WorkingCopy& operator=(const QStringList& lines);

  // True when some line, upper-cased, holds "VODOMĚR" or "VODOMER".
  bool HoldsWaterMeterWord() const { return m_waterMeterLines > 0; }
  static bool LineHoldsWaterMeterWord(const QString& line);

 private:
  QStringList m_lines;
  QList<LineOrigin> m_origins;
  int m_waterMeterLines = 0;
};

}  // namespace hyd
