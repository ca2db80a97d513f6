// The working copy of a run: the script's lines as the engine rewrites them,
// each kept together with where it came from (script line, default file line,
// include file and line, master replay of a row). The origin travels with its
// line through every insertion and deletion, so an error can name the place a
// script writer has to look at.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <iterator>
#include <memory>
#include <vector>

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
  QString path;    // the default or include file's path on this system; empty for the script
};

// The line of a script or file that an origin stands for: a replayed or
// engine-inserted line leads back to the line it came from.
const LineOrigin& SourceLine(const LineOrigin& origin);

// "report.sql:12", "WWW-SQL/inc.sql:3 (included from report.sql:5)",
// "report.sql:7 (master row 3)"; `scriptName` empty gives "script line 12".
QString OriginText(const LineOrigin& origin, const QString& scriptName);

// An ordered list of lines with their origins. The read side mirrors
// QStringList; lines are changed only through set(), so the list can keep the
// one count the engine asks of the whole copy before every statement (does any
// line hold the water-meter word) without rescanning it.
//
// The engine reads the copy front to back and inserts and deletes lines at the
// line it is on, so the lines are kept in a gap buffer whose gap follows those
// edits: an insertion or deletion costs the distance from the previous edit,
// not the length of the copy.
class WorkingCopy {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = QString;
    using difference_type = std::ptrdiff_t;
    using pointer = const QString*;
    using reference = const QString&;
    const_iterator(const WorkingCopy* copy, int index) : m_copy(copy), m_index(index) {}
    const QString& operator*() const { return m_copy->at(m_index); }
    const QString* operator->() const { return &m_copy->at(m_index); }
    const_iterator& operator++() {
      ++m_index;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
    bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

   private:
    const WorkingCopy* m_copy;
    int m_index;
  };

  int size() const { return static_cast<int>(m_front.size() + m_back.size()); }
  int count() const { return size(); }
  bool isEmpty() const { return size() == 0; }
  const QString& at(int index) const { return Entry(index).text; }
  const QString& operator[](int index) const { return at(index); }
  const QString& first() const { return at(0); }
  QStringList lines() const { return mid(0); }
  QStringList mid(int pos, int length = -1) const;
  QString join(const QString& separator) const { return lines().join(separator); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

  const LineOrigin& origin(int index) const { return Entry(index).origin; }
  void setOrigin(int index, const LineOrigin& origin) { Entry(index).origin = origin; }
  QList<LineOrigin> origins() const;

  // Replaces the text of one line; its origin stays.
  void set(int index, const QString& text);
  // A line without an origin counts as inserted by the engine.
  void insert(int index, const QString& text, const LineOrigin& origin = {});
  void insert(int index, const QStringList& texts, const QList<LineOrigin>& origins);
  void append(const QString& text, const LineOrigin& origin = {});
  void prepend(const QString& text, const LineOrigin& origin = {}) { insert(0, text, origin); }
  void removeAt(int index) { remove(index, 1); }
  void remove(int index, int n);  // n lines from index
  void removeFirst() { removeAt(0); }
  void clear();
  // Replaces every line at once; each line counts as inserted by the engine
  // (a caller that keeps origins sets them again afterwards).
  WorkingCopy& operator=(const QStringList& lines);

  // True when some line, upper-cased, holds "VODOMĚR" or "VODOMER".
  bool HoldsWaterMeterWord() const { return m_waterMeterLines > 0; }
  static bool LineHoldsWaterMeterWord(const QString& line);

  // What each of the two water-meter passes (watermeter.cpp) knows of a line
  // since it last looked at it: the line is `clean` when the pass, run again
  // with the in-condition flag `entry`, would leave it as it is and pass on `exit`.
  struct MeterState {
    bool clean = false;
    bool entry = false;
    bool exit = false;
  };
  static constexpr int kMeterPasses = 2;
  MeterState& meterState(int index, int pass) { return Entry(index).meter[pass]; }
  // The lines a pass has to look at again: from `first` to `last` (none when
  // first > last); every change, insertion and deletion of lines adds to it.
  struct LineRange {
    int first = 0;
    int last = -1;
  };
  LineRange meterChanges(int pass) const { return m_meterChanges[pass]; }
  void setMeterChanges(int pass, LineRange range) { m_meterChanges[pass] = range; }

 private:
  struct Line {
    QString text;
    LineOrigin origin;
    MeterState meter[kMeterPasses];
  };
  void Changed(int index);                 // line `index` has new text
  void Inserted(int index, int count);     // `count` lines inserted at `index`
  void Removed(int index, int count);      // `count` lines removed at `index`
  // Lines before the gap in order, lines after it in reverse order.
  const Line& Entry(int index) const;
  Line& Entry(int index);
  void MoveGapTo(int index);

  std::vector<Line> m_front;
  std::vector<Line> m_back;
  int m_waterMeterLines = 0;
  LineRange m_meterChanges[kMeterPasses];
};

}  // namespace hyd
