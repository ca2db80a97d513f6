// Water-meter column rewriting (see watermeter.h).
#include "watermeter.h"

#include "tokenscanners.h"

#include "foundation/texthelpers.h"

namespace hyd {

namespace {

// Step 1 of a pass: declarations and comparisons with 0, every occurrence, in this order.
const QStringList& Replacements() {
  static const QStringList pairs = {
      QStringLiteral("VODOMĚR INTEGER"), QStringLiteral("VODOMĚR CHAR(20)"),
      QStringLiteral("VODOMER INTEGER"), QStringLiteral("VODOMER CHAR(20)"),
      QStringLiteral("VDM INTEGER"),     QStringLiteral("VDM CHAR(20)"),
      QStringLiteral("C_VDM_1 INTEGER"), QStringLiteral("C_VDM_1 CHAR(20)"),
      QStringLiteral("C_VDM_2 INTEGER"), QStringLiteral("C_VDM_2 CHAR(20)"),
      QStringLiteral("C_VDM_3 INTEGER"), QStringLiteral("C_VDM_3 CHAR(20)"),
      QStringLiteral("C_VDM_4 INTEGER"), QStringLiteral("C_VDM_4 CHAR(20)"),
      QStringLiteral("C_VDM_5 INTEGER"), QStringLiteral("C_VDM_5 CHAR(20)"),
      QStringLiteral("C_VDM_6 INTEGER"), QStringLiteral("C_VDM_6 CHAR(20)"),
      QStringLiteral("VODOMER = 0"),     QStringLiteral("VODOMER = ''"),
      QStringLiteral("VODOMĚR = 0"),     QStringLiteral("VODOMĚR = ''"),
      QStringLiteral("VODOMER=0"),       QStringLiteral("VODOMER=''"),
      QStringLiteral("VODOMĚR=0"),       QStringLiteral("VODOMĚR=''"),
      QStringLiteral("VDM INTEGER"),     QStringLiteral("VDM CHAR(20)"),
  };
  return pairs;
}

bool IsComparison(QChar c) {
  return c == QLatin1Char('<') || c == QLatin1Char('=') || c == QLatin1Char('>');
}

bool StartsValue(QChar c) {
  const char16_t u = c.unicode();
  return u == u'-' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Step 4: quotes the value compared with the word, unless already quoted.
// Returns the line, changed or not.
QString QuoteComparedValue(const QString& line, const QString& word) {
  const int p = UpperSameLength(line).indexOf(word);
  if (p < 0) return line;
  bool comparisonSeen = false;
  for (int i = p + word.size(); i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == QLatin1Char('.')) return line;
    if (!comparisonSeen) {
      if (IsComparison(c)) comparisonSeen = true;
      continue;
    }
    if (c == QLatin1Char(' ') || IsComparison(c)) continue;
    if (c == QLatin1Char('\'')) return line;
    if (StartsValue(c)) return QuoteValueAt(line, i + 1);
  }
  return line;
}

}  // namespace

QString QuoteValueAt(const QString& text, int position) {
  QString result = text;
  const int at = qBound(0, position - 1, static_cast<int>(result.size()));
  result.insert(at, QLatin1Char('\''));
  for (int i = at + 2; i < result.size(); ++i) {
    const QChar c = result.at(i);
    if (c == QLatin1Char(' ') || c == QLatin1Char(')')) {
      result.insert(i, QLatin1Char('\''));
      return result;
    }
  }
  result.append(QLatin1Char('\''));
  return result;
}

void RewriteWaterMeterQueryText(QStringList& sql) {
  for (QString& line : sql) {
    line = ReplaceAll(line, QStringLiteral("([PVodomer]=0)"), QStringLiteral("('[PVodomer]'='0')"));
    line = ReplaceAll(line, QStringLiteral("= [PVodoměr1]"), QStringLiteral("= '[PVodoměr1]'"));
  }
}

namespace {

// One line through a pass: the rewritten line, and the in-condition flag after
// it (`inCondition` is the flag before it).
QString RewriteLine(const QString& line, const QString& word, bool& inCondition) {
  const QStringList& pairs = Replacements();
  const QString upper = UpperSameLength(line);
  QString changed = upper;
  for (int k = 0; k + 1 < pairs.size(); k += 2)
    if (changed.contains(pairs.at(k))) changed = ReplaceAll(changed, pairs.at(k), pairs.at(k + 1));
  const QString& result = changed != upper ? changed : line;

  if (upper.contains(QLatin1String("DIALOG"))) return result;
  if (upper.contains(QLatin1String("WHERE ")) || upper.contains(QLatin1String("JOIN "))) inCondition = true;
  if (upper.contains(QLatin1String("HAVING ")) || upper.startsWith(QLatin1Char('*')) ||
      upper.contains(QLatin1String("ORDER BY ")))
    inCondition = false;
  if (!inCondition || !upper.contains(word)) return result;
  return QuoteComparedValue(result, word);
}

}  // namespace

// A pass looks again only at the lines changed since it last ran, and at the
// lines after them whose in-condition flag has changed with them: a line it
// has seen and that a second run would leave as it is stays as it is. So the
// pass before every statement costs what the statement changed, not the
// length of the script, and rewrites exactly what a pass over every line would.
void RewriteWaterMeterPass(WorkingCopy& copy, const QString& word, int pass) {
  const WorkingCopy::LineRange changes = copy.meterChanges(pass);
  if (changes.first > changes.last) return;
  WorkingCopy::LineRange unsettled{1, 0};  // lines that a further run would change again
  bool inCondition = changes.first > 0 && copy.meterState(changes.first - 1, pass).exit;
  for (int i = changes.first; i < copy.size(); ++i) {
    const WorkingCopy::MeterState known = copy.meterState(i, pass);
    if (known.clean && known.entry == inCondition) {
      if (i > changes.last) break;  // the lines from here on are as the pass left them
      inCondition = known.exit;
      continue;
    }
    const bool entry = inCondition;
    const QString line = copy.at(i);
    const QString rewritten = RewriteLine(line, word, inCondition);
    if (rewritten != line) copy.set(i, rewritten);
    // Settled: a further run would leave the line as it is and hand the same
    // flag on (a quote put in can break a "WHERE " or "JOIN " it held).
    bool exitAgain = entry;
    const bool settled = RewriteLine(rewritten, word, exitAgain) == rewritten && exitAgain == inCondition;
    WorkingCopy::MeterState& state = copy.meterState(i, pass);
    state = {settled, entry, exitAgain};
    if (!settled) {
      if (unsettled.first > unsettled.last) unsettled = {i, i};
      unsettled.last = i;
    }
  }
  copy.setMeterChanges(pass, unsettled);
}

void RewriteWaterMeterColumns(WorkingCopy& copy) {
  if (!copy.HoldsWaterMeterWord()) return;
  RewriteWaterMeterPass(copy, QStringLiteral("VODOMĚR"), 0);
  RewriteWaterMeterPass(copy, QStringLiteral("VODOMER"), 1);
}

}  // namespace hyd
