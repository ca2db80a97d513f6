// The per-user settings store. On Windows the old program kept its values in
// HKEY_CURRENT_USER; here one INI file under the per-user config folder
// (XDG_CONFIG_HOME honoured) holds the same key paths, value names and types.
// Key path components match without regard to case, as registry keys do.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace hyd {

// Full path of the INI file that stands in for HKEY_CURRENT_USER; "" when the
// process has no home folder and XDG_CONFIG_HOME is not set: then values read
// as their fallbacks and writes go nowhere (nothing is put into "/" by guess).
QString RegistryFilePath();

class RegistryKey {
 public:
  // keyPath as the old program wrote it, e.g. "\SOFTWARE\VARTEK\HYD_TO_LEDGRA".
  explicit RegistryKey(const QString& keyPath);
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  bool ValueExists(const QString& name) const;
  QString ReadString(const QString& name, const QString& fallback = {}) const;
  int ReadInteger(const QString& name, int fallback = 0) const;
  bool ReadBool(const QString& name, bool fallback = false) const;
  void WriteString(const QString& name, const QString& value);
  void WriteInteger(const QString& name, int value);
  void WriteBool(const QString& name, bool value);
  void DeleteValue(const QString& name);
  // Writes pending values to disk; throws hyd::Error when the file cannot be written.
  void Flush();

 private:
  QString Key(const QString& name) const;
  QVariant Value(const QString& name) const;
  std::unique_ptr<QSettings> m_settings;  // null when there is no store
  QString m_group;
};

}  // namespace hyd
