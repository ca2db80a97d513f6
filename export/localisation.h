// The grid's Czech texts: the "DevExpressCZ" resource compiled into the
// program (one section "[1029]" of key="text" lines, windows-1250, CR LF),
// written once beside the program as the program's path + ".cz.ini" and read
// back from there, so a table the user edited survives every later start.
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

// The embedded "DevExpressCZ" resource, byte for byte.
QByteArray LocaleResourceBytes();

// The localisation file of a program: its full path followed by ".cz.ini".
QString LocaleFileName(const QString& programPath);

// Writes the resource to LocaleFileName(programPath) when that file is missing
// (an existing file is never overwritten), then installs its Czech section.
// Any failure gives a beep and false; nothing is shown.
bool CreateLocaleResource(const QString& programPath);

}  // namespace hyd
