// Text helpers of the option item grammar (see optionsitem.h).
#include "optionsitem.h"
#include "tokenscanners.h"

#include <QStringList>

namespace hyd::optionitem {

int FindUpper(const QString& text, const QString& upperToken, int from) {
  const int n = text.size();
  const int k = upperToken.size();
  if (k == 0) return from <= n ? from : -1;
  const QChar first = upperToken.at(0);
  for (int i = qMax(0, from); i + k <= n; ++i) {
    if (text.at(i).toUpper() != first) continue;
    int j = 1;
    while (j < k && text.at(i + j).toUpper() == upperToken.at(j)) ++j;
    if (j == k) return i;
  }
  return -1;
}

bool HoldsUpper(const QString& text, const QString& upperToken) {
  // The dispatcher asks this for some sixty keys of the same line in a row; the
  // twin of the last line asked about is kept, so each line is upper-cased once.
  static thread_local QString lastText;
  static thread_local QString lastUpper;
  if (text.size() != lastText.size() || text != lastText) {
    lastText = text;
    lastUpper = UpperSameLength(text);
  }
  return lastUpper.contains(upperToken);
}

namespace {

// The words that stand before a ":" of `text` (blanks between skipped), upper
// case, each at most 40 characters (longer than any key). Kept for the last
// text asked about, since the dispatcher asks for one line many times in a row.
const QStringList& WordsBeforeColons(const QString& text) {
  static thread_local QString lastText;
  static thread_local QStringList lastWords;
  if (text.size() == lastText.size() && text == lastText) return lastWords;
  lastText = text;
  lastWords.clear();
  for (int colon = text.indexOf(QLatin1Char(':')); colon >= 0; colon = text.indexOf(QLatin1Char(':'), colon + 1)) {
    int end = colon;
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    int start = end;
    while (start > 0 && end - start < 40) {
      const QChar c = text.at(start - 1);
      if (!c.isLetterOrNumber() && c != QLatin1Char('+')) break;
      --start;
    }
    if (start < end) lastWords.append(UpperSameLength(text.mid(start, end - start)));
  }
  return lastWords;
}

}  // namespace

bool MayHoldItem(const QString& text, const QString& key) {
  for (const QString& word : WordsBeforeColons(text))
    if (word.endsWith(key)) return true;
  return false;
}

int ItemPosition(const QString& upper, const QString& key) {
  for (int pos = upper.indexOf(key); pos >= 0; pos = upper.indexOf(key, pos + 1)) {
    // A key starts a word: at the line's start or after a blank, a tab or ";".
    if (pos > 0 && upper.at(pos - 1) != QLatin1Char(' ') && upper.at(pos - 1) != QLatin1Char('\t') &&
        upper.at(pos - 1) != QLatin1Char(';'))
      continue;
    int k = pos + key.size();
    while (k < upper.size() && upper.at(k) == QLatin1Char(' ')) ++k;
    if (k < upper.size() && upper.at(k) == QLatin1Char(':')) return pos;
  }
  return -1;
}

QString CopyAt(const QString& text, int index, int count) {
  if (count <= 0) return {};
  if (index < 1) index = 1;
  if (index > text.size()) return {};
  return text.mid(index - 1, count);
}

}  // namespace hyd::optionitem
