// Text helpers of the option item grammar (see optionsitem.h).
#include "optionsitem.h"

namespace hyd::optionitem {

QString UpperTwin(const QString& text) {
  QString upper = text;
  for (QChar& c : upper) c = c.toUpper();
  return upper;
}

QString TestText(const QString& text) {
  QString test;
  test.reserve(text.size());
  for (const QChar c : text)
    if (c != QLatin1Char(' ')) test.append(c.toUpper());
  return test;
}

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
  return FindUpper(text, upperToken) >= 0;
}

int ItemPosition(const QString& upper, const QString& key) {
  for (int pos = upper.indexOf(key); pos >= 0; pos = upper.indexOf(key, pos + 1)) {
    if (pos > 0 && upper.at(pos - 1).isLetterOrNumber()) continue;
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
