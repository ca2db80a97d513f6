// The working copy with line origins (see workingcopy.h).
#include "workingcopy.h"

namespace hyd {

QString OriginText(const LineOrigin& origin, const QString& scriptName) {
  switch (origin.kind) {
    case LineOrigin::Kind::Script:
      return scriptName.isEmpty() ? QStringLiteral("script line %1").arg(origin.line)
                                  : QStringLiteral("%1:%2").arg(scriptName).arg(origin.line);
    case LineOrigin::Kind::DefaultFile:
      return QStringLiteral("%1:%2").arg(origin.file).arg(origin.line);
    case LineOrigin::Kind::Include: {
      QString text = QStringLiteral("%1:%2").arg(origin.file).arg(origin.line);
      if (origin.parent) text += QStringLiteral(" (included from %1)").arg(OriginText(*origin.parent, scriptName));
      return text;
    }
    case LineOrigin::Kind::MasterReplay: {
      const QString recorded = origin.parent ? OriginText(*origin.parent, scriptName) : QStringLiteral("recorded line");
      return QStringLiteral("%1 (master row %2)").arg(recorded).arg(origin.replayRow);
    }
    case LineOrigin::Kind::Engine:
      break;
  }
  if (origin.parent) return OriginText(*origin.parent, scriptName);
  return QStringLiteral("engine line");
}

bool WorkingCopy::LineHoldsWaterMeterWord(const QString& line) {
  return line.contains(QStringLiteral("VODOMĚR"), Qt::CaseInsensitive) ||
         line.contains(QStringLiteral("VODOMER"), Qt::CaseInsensitive);
}

void WorkingCopy::set(int index, const QString& text) {
  QString& line = m_lines[index];
  if (line == text) return;
  m_waterMeterLines -= LineHoldsWaterMeterWord(line) ? 1 : 0;
  line = text;
  m_waterMeterLines += LineHoldsWaterMeterWord(line) ? 1 : 0;
}

void WorkingCopy::insert(int index, const QString& text, const LineOrigin& origin) {
  m_lines.insert(index, text);
  m_origins.insert(index, origin);
  m_waterMeterLines += LineHoldsWaterMeterWord(text) ? 1 : 0;
}

void WorkingCopy::insert(int index, const QStringList& texts, const QList<LineOrigin>& origins) {
  // One move of the tail instead of one per line keeps big inserts linear.
  QStringList lines;
  lines.reserve(m_lines.size() + texts.size());
  lines.append(m_lines.mid(0, index));
  lines.append(texts);
  lines.append(m_lines.mid(index));
  m_lines = std::move(lines);
  QList<LineOrigin> merged;
  merged.reserve(m_origins.size() + texts.size());
  merged.append(m_origins.mid(0, index));
  for (int i = 0; i < texts.size(); ++i) merged.append(i < origins.size() ? origins.at(i) : LineOrigin{});
  merged.append(m_origins.mid(index));
  m_origins = std::move(merged);
  for (const QString& text : texts) m_waterMeterLines += LineHoldsWaterMeterWord(text) ? 1 : 0;
}

void WorkingCopy::append(const QString& text, const LineOrigin& origin) { insert(m_lines.size(), text, origin); }

void WorkingCopy::removeAt(int index) {
  m_waterMeterLines -= LineHoldsWaterMeterWord(m_lines.at(index)) ? 1 : 0;
  m_lines.removeAt(index);
  m_origins.removeAt(index);
}

void WorkingCopy::remove(int index, int n) {
  if (n <= 0) return;
  for (int i = index; i < index + n; ++i) m_waterMeterLines -= LineHoldsWaterMeterWord(m_lines.at(i)) ? 1 : 0;
  m_lines.remove(index, n);
  m_origins.remove(index, n);
}

void WorkingCopy::clear() {
  m_lines.clear();
  m_origins.clear();
  m_waterMeterLines = 0;
}

WorkingCopy& WorkingCopy::operator=(const QStringList& lines) {
  clear();
  m_lines = lines;
  m_origins.resize(m_lines.size());
  for (const QString& line : m_lines) m_waterMeterLines += LineHoldsWaterMeterWord(line) ? 1 : 0;
  return *this;
}

}  // namespace hyd
