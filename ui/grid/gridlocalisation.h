// The grid's localiser: a process-wide table that translates the keys of the
// grid's built-in texts (gridtexts.h), loaded from one "[locale]" section of
// an ini-style file of key="text" lines in windows-1250. Widgets showing
// built-in texts re-read them when the table changes.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

namespace hyd {

// The Czech locale's identifier and the section that holds its texts.
inline constexpr int kCzechLocale = 1029;

// The installed translation of the grid's built-in texts (process-wide).
class Localisation : public QObject {
  Q_OBJECT

 public:
  static Localisation& Instance();

  // Installs the texts of section "[locale]" of `fileName`; false (and the
  // earlier texts kept) when the file cannot be read or lacks the section.
  bool Load(const QString& fileName, int locale = kCzechLocale);
  // Back to the built-in texts.
  void Clear();

  // The translation of `key`, or a null QString when none is installed.
  QString Text(const QString& key) const;
  bool Active() const { return m_active; }
  QString FileName() const { return m_fileName; }

 Q_SIGNALS:
  // The texts changed; widgets showing built-in texts re-read them.
  void Changed();

 private:
  Localisation() = default;
  QHash<QString, QString> m_texts;
  QString m_fileName;
  bool m_active = false;
};

// The key="text" lines of section "[locale]" of a windows-1250 ini text (CR LF
// or LF line ends); `found` tells whether the section was there. Quotes around
// a text are removed; lines without "=" and ";" comments are skipped.
QHash<QString, QString> ParseLocaleSection(const QByteArray& bytes, int locale, bool* found);

}  // namespace hyd
