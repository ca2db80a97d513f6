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

void RewriteWaterMeterPass(WorkingCopy& copy, const QString& word) {
  const QStringList& pairs = Replacements();
  bool inCondition = false;
  for (int i = 0; i < copy.size(); ++i) {
    const QString upper = UpperSameLength(copy.at(i));
    QString changed = upper;
    for (int k = 0; k + 1 < pairs.size(); k += 2)
      if (changed.contains(pairs.at(k))) changed = ReplaceAll(changed, pairs.at(k), pairs.at(k + 1));
    if (changed != upper) copy.set(i, changed);

    if (upper.contains(QLatin1String("DIALOG"))) continue;
    if (upper.contains(QLatin1String("WHERE ")) || upper.contains(QLatin1String("JOIN "))) inCondition = true;
    if (upper.contains(QLatin1String("HAVING ")) || upper.startsWith(QLatin1Char('*')) ||
        upper.contains(QLatin1String("ORDER BY ")))
      inCondition = false;
    if (!inCondition || !upper.contains(word)) continue;
    const QString quoted = QuoteComparedValue(copy.at(i), word);
    if (quoted != copy.at(i)) copy.set(i, quoted);
  }
}

void RewriteWaterMeterColumns(WorkingCopy& copy) {
  if (!copy.HoldsWaterMeterWord()) return;
  RewriteWaterMeterPass(copy, QStringLiteral("VODOMĚR"));
  RewriteWaterMeterPass(copy, QStringLiteral("VODOMER"));
}

}  // namespace hyd
