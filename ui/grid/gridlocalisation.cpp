// Reading and installing the grid's translation table.
#include "gridlocalisation.h"

#include <QFile>
#include <QStringDecoder>

namespace hyd {

Localisation& Localisation::Instance() {
  static Localisation* instance = new Localisation;  // lives for the process
  return *instance;
}

// The texts are replaced only when the section is found; on failure the earlier texts, file name
// and Active state stay and Changed is not emitted.
bool Localisation::Load(const QString& fileName, int locale) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bool found = false;
  QHash<QString, QString> texts = ParseLocaleSection(file.readAll(), locale, &found);
  if (!found) return false;
  m_texts = std::move(texts);
  m_fileName = fileName;
  m_active = true;
  Q_EMIT Changed();
  return true;
}

void Localisation::Clear() {
  m_texts.clear();
  m_fileName.clear();
  m_active = false;
  // Changed is emitted even when nothing was installed, so listeners re-read in either case.
  Q_EMIT Changed();
}

QString Localisation::Text(const QString& key) const {
  const auto it = m_texts.constFind(key);
  // A missing key gives a null QString, which differs from an installed empty translation.
  return it == m_texts.constEnd() ? QString() : *it;
}

// The whole byte array is decoded as windows-1250 before splitting. A key repeated within the
// section keeps its last value, since QHash::insert replaces.
QHash<QString, QString> ParseLocaleSection(const QByteArray& bytes, int locale, bool* found) {
  QStringDecoder decoder("windows-1250");
  const QString text = decoder.decode(bytes);
  const QString sectionName = QLatin1Char('[') + QString::number(locale) + QLatin1Char(']');
  QHash<QString, QString> texts;
  bool inSection = false;
  bool seen = false;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) continue;
    if (trimmed.startsWith(QLatin1Char('['))) {
      // Every bracketed line switches sections. A second "[1029]" further down is read again, and
      // lines after any other header are skipped.
      inSection = trimmed.compare(sectionName, Qt::CaseInsensitive) == 0;
      seen = seen || inSection;
      continue;
    }
    if (!inSection) continue;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    // Lines without "=" and lines starting with "=" (an empty key) are skipped.
    if (equals <= 0) continue;
    const QString key = trimmed.left(equals).trimmed();
    QString value = trimmed.mid(equals + 1).trimmed();
    // Only a pair of enclosing quotes is removed; a lone quote or inner quotes stay.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2);
    texts.insert(key, value);
  }
  if (found) *found = seen;
  return texts;
}

}  // namespace hyd
