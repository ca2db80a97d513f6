// The working copy with line origins (see workingcopy.h).
#include "workingcopy.h"
#include "foundation/texts.h"

namespace hyd {

// Include origins chain through their parents, e.g. "b.sql:3 (included from main:12)"; a master
// replay wraps its recorded line with the row; engine lines report their parent, or "engine line"
// without one.
QString OriginText(const LineOrigin& origin, const QString& scriptName) {
  switch (origin.kind) {
    case LineOrigin::Kind::Script:
      return scriptName.isEmpty() ? EngineTexts::tr("script line %1").arg(origin.line)
                                  : QStringLiteral("%1:%2").arg(scriptName).arg(origin.line);
    case LineOrigin::Kind::DefaultFile:
      return QStringLiteral("%1:%2").arg(origin.file).arg(origin.line);
    case LineOrigin::Kind::Include: {
      QString text = QStringLiteral("%1:%2").arg(origin.file).arg(origin.line);
      if (origin.parent) text += EngineTexts::tr(" (included from %1)").arg(OriginText(*origin.parent, scriptName));
      return text;
    }
    case LineOrigin::Kind::MasterReplay: {
      const QString recorded = origin.parent ? OriginText(*origin.parent, scriptName) : EngineTexts::tr("recorded line");
      return EngineTexts::tr("%1 (master row %2)").arg(recorded).arg(origin.replayRow);
    }
    case LineOrigin::Kind::Engine:
      break;
  }
  if (origin.parent) return OriginText(*origin.parent, scriptName);
  return EngineTexts::tr("engine line");
}

// Walks past replay and engine layers to the first origin of another kind; a derived origin
// without a parent is returned itself.
const LineOrigin& SourceLine(const LineOrigin& origin) {
  const bool derived = origin.kind == LineOrigin::Kind::MasterReplay || origin.kind == LineOrigin::Kind::Engine;
  return derived && origin.parent ? SourceLine(*origin.parent) : origin;
}

// Both spellings, in any case; this test keeps m_waterMeterLines equal to the number of lines that
// hold either.
bool WorkingCopy::LineHoldsWaterMeterWord(const QString& line) {
  return line.contains(QStringLiteral("VODOMĚR"), Qt::CaseInsensitive) ||
         line.contains(QStringLiteral("VODOMER"), Qt::CaseInsensitive);
}

const WorkingCopy::Line& WorkingCopy::Entry(int index) const {
  const int front = static_cast<int>(m_front.size());
  Q_ASSERT(index >= 0 && index < size());
  // The lines form a gap buffer: m_front holds the lines before the gap in order, m_back the rest
  // in reverse, so with front size 3 and back size 4, index 4 maps to m_back[2].
  return index < front ? m_front[index] : m_back[m_back.size() - 1 - (index - front)];
}

WorkingCopy::Line& WorkingCopy::Entry(int index) {
  return const_cast<Line&>(static_cast<const WorkingCopy*>(this)->Entry(index));
}

// Lines cross the gap one at a time, so a move costs the distance from the old gap; an index past
// the end stops once m_back is empty.
void WorkingCopy::MoveGapTo(int index) {
  while (static_cast<int>(m_front.size()) > index) {
    m_back.push_back(std::move(m_front.back()));
    m_front.pop_back();
  }
  while (static_cast<int>(m_front.size()) < index && !m_back.empty()) {
    m_front.push_back(std::move(m_back.back()));
    m_back.pop_back();
  }
}

QStringList WorkingCopy::mid(int pos, int length) const {
  const int total = size();
  pos = qBound(0, pos, total);
  // A negative length reads to the end; pos is clamped into 0..size.
  const int end = length < 0 ? total : qMin(total, pos + length);
  QStringList result;
  result.reserve(end - pos);
  for (int i = pos; i < end; ++i) result.append(at(i));
  return result;
}

QList<LineOrigin> WorkingCopy::origins() const {
  QList<LineOrigin> result;
  result.reserve(size());
  for (int i = 0; i < size(); ++i) result.append(origin(i));
  return result;
}

// Each pass's range is widened to cover the line; a range with first > last counts as empty and is
// replaced.
void WorkingCopy::Changed(int index) {
  Line& line = Entry(index);
  for (int pass = 0; pass < kMeterPasses; ++pass) {
    line.meter[pass].clean = false;
    LineRange& range = m_meterChanges[pass];
    if (range.first > range.last) {
      range = {index, index};
    } else {
      range.first = qMin(range.first, index);
      range.last = qMax(range.last, index);
    }
  }
}

void WorkingCopy::Inserted(int index, int count) {
  if (count <= 0) return;
  for (LineRange& range : m_meterChanges) {
    if (range.first > range.last) {
      range = {index, index + count - 1};
      continue;
    }
    // Bounds at or after the insert point shift by count, then the range grows to cover the new
    // lines: {5,7} with 2 lines at 6 becomes {5,9}.
    if (range.first >= index) range.first += count;
    if (range.last >= index) range.last += count;
    range.first = qMin(range.first, index);
    range.last = qMax(range.last, index + count - 1);
  }
}

void WorkingCopy::Removed(int index, int count) {
  // The line that now stands at `index` follows another line than before.
  auto moved = [&](int p) { return p < index ? p : p < index + count ? index : p - count; };
  for (LineRange& range : m_meterChanges) {
    if (range.first > range.last) {
      range = {index, index};
    } else {
      range = {qMin(moved(range.first), index), qMax(moved(range.last), index)};
    }
    // Clipped to the new last line; removing every line leaves last at -1.
    range.last = qMin(range.last, size() - 1);
  }
}

void WorkingCopy::set(int index, const QString& text) {
  QString& line = Entry(index).text;
  // Equal text returns early, so an unchanged line never widens the change ranges.
  if (line == text) return;
  m_waterMeterLines -= LineHoldsWaterMeterWord(line) ? 1 : 0;
  line = text;
  m_waterMeterLines += LineHoldsWaterMeterWord(line) ? 1 : 0;
  Changed(index);
}

void WorkingCopy::insert(int index, const QString& text, const LineOrigin& origin) {
  index = qBound(0, index, size());
  MoveGapTo(index);
  m_front.push_back(Line{text, origin, {}});
  m_waterMeterLines += LineHoldsWaterMeterWord(text) ? 1 : 0;
  Inserted(index, 1);
}

void WorkingCopy::insert(int index, const QStringList& texts, const QList<LineOrigin>& origins) {
  index = qBound(0, index, size());
  MoveGapTo(index);
  m_front.reserve(m_front.size() + texts.size());
  for (int i = 0; i < texts.size(); ++i) {
    // Lines beyond the given origins get a default LineOrigin.
    m_front.push_back(Line{texts.at(i), i < origins.size() ? origins.at(i) : LineOrigin{}, {}});
    m_waterMeterLines += LineHoldsWaterMeterWord(texts.at(i)) ? 1 : 0;
  }
  Inserted(index, static_cast<int>(texts.size()));
}

void WorkingCopy::append(const QString& text, const LineOrigin& origin) { insert(size(), text, origin); }

void WorkingCopy::remove(int index, int n) {
  if (n <= 0) return;
  Q_ASSERT(index >= 0 && index + n <= size());
  // Removing exactly the front part from index 0 clears it at once, with no lines moved across the
  // gap.
  if (index == 0 && n == static_cast<int>(m_front.size())) {
    // The lines before the gap go at once (the master's replay deletes all lines before the current one).
    for (const Line& line : m_front) m_waterMeterLines -= LineHoldsWaterMeterWord(line.text) ? 1 : 0;
    m_front.clear();
    Removed(index, n);
    return;
  }
  MoveGapTo(index);
  // After MoveGapTo the lines to remove lie at the top of m_back, in order.
  for (int i = 0; i < n; ++i) {
    m_waterMeterLines -= LineHoldsWaterMeterWord(m_back.back().text) ? 1 : 0;
    m_back.pop_back();
  }
  Removed(index, n);
}

void WorkingCopy::clear() {
  m_front.clear();
  m_back.clear();
  m_waterMeterLines = 0;
  for (LineRange& range : m_meterChanges) range = {};
}

// The new lines get default origins, and the insert marks them all as changed for both passes.
WorkingCopy& WorkingCopy::operator=(const QStringList& lines) {
  clear();
  insert(0, lines, {});
  return *this;
}

}  // namespace hyd
