/*
 * Maps registry-style key paths onto groups of one INI file read through QSettings. The
 * constructor resolves the key path once against the groups already in the file, without regard to
 * case, and keeps the result in m_group. Every read, write and delete then addresses m_group plus
 * "/" plus the value name. When RegistryFilePath() is empty, m_settings stays null: reads give
 * their fallbacks and writes are dropped. Flush makes the folder, syncs the file and throws when
 * QSettings reports an error.
 */
#include "registry.h"

#include "errors.h"
#include "userfolders.h"
#include "foundation/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace hyd {

QString RegistryFilePath() {
  if (!HasXdgBase("XDG_CONFIG_HOME")) return {};
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/hyd_to_ledgra/HKEY_CURRENT_USER.ini");
}

namespace {

// Resolves each component of a key path against the groups that exist, without
// regard to case, so "Software\VARTEK" and "\SOFTWARE\VARTEK" name one key.
QString ResolveGroup(QSettings& settings, const QString& keyPath) {
  QString path = keyPath;
  // Both slash and backslash separate components, so "a/b" and "a\\b" resolve alike.
  path.replace(QLatin1Char('/'), QLatin1Char('\\'));
  const QStringList components = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  QStringList resolved;
  for (const QString& component : components) {
    // The prefix resolved so far is opened so that childGroups() lists the groups one level down;
    // for the first component the prefix is empty and the top-level groups are listed.
    settings.beginGroup(resolved.join(QLatin1Char('/')));
    const QStringList children = settings.childGroups();
    settings.endGroup();
    // A component with no existing match keeps its own spelling, so a new key is created as
    // written. For example, "\SOFTWARE\VARTEK" with only "Software" present resolves to
    // "Software/VARTEK".
    QString match = component;
    for (const QString& child : children) {
      if (child.compare(component, Qt::CaseInsensitive) == 0) {
        match = child;
        break;
      }
    }
    resolved << match;
  }
  return resolved.join(QLatin1Char('/'));
}

}  // namespace

RegistryKey::RegistryKey(const QString& keyPath) {
  const QString file = RegistryFilePath();
  if (file.isEmpty()) return;  // no store: fallbacks, and writes go nowhere
  m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  m_group = ResolveGroup(*m_settings, keyPath);
}

RegistryKey::~RegistryKey() = default;

QString RegistryKey::Key(const QString& name) const { return m_group + QLatin1Char('/') + name; }

bool RegistryKey::ValueExists(const QString& name) const { return m_settings && m_settings->contains(Key(name)); }

QVariant RegistryKey::Value(const QString& name) const { return m_settings ? m_settings->value(Key(name)) : QVariant(); }

QString RegistryKey::ReadString(const QString& name, const QString& fallback) const {
  const QVariant value = Value(name);
  // An invalid QVariant means the value is absent, so a stored empty string is still returned as
  // empty rather than as the fallback.
  return value.isValid() ? value.toString() : fallback;
}

int RegistryKey::ReadInteger(const QString& name, int fallback) const {
  bool ok = false;
  // Text that is not a whole number fails toInt and yields the fallback.
  const int value = Value(name).toInt(&ok);
  return ok ? value : fallback;
}

bool RegistryKey::ReadBool(const QString& name, bool fallback) const {
  const QVariant value = Value(name);
  if (!value.isValid()) return fallback;
  // Only "true", "1", "false" and "0" are accepted, in any case and with surrounding spaces;
  // anything else, such as "yes", gives the fallback.
  const QString text = value.toString().trimmed().toLower();
  if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
  if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
  return fallback;
}

void RegistryKey::WriteString(const QString& name, const QString& value) {
  if (m_settings) m_settings->setValue(Key(name), value);
}

void RegistryKey::WriteInteger(const QString& name, int value) {
  if (m_settings) m_settings->setValue(Key(name), value);
}

void RegistryKey::WriteBool(const QString& name, bool value) {
  if (m_settings) m_settings->setValue(Key(name), value);
}

void RegistryKey::DeleteValue(const QString& name) {
  if (m_settings) m_settings->remove(Key(name));
}

void RegistryKey::Flush() {
  if (!m_settings) return;
  // The file's folder is made before sync, so a first write can create the file.
  QDir().mkpath(QFileInfo(RegistryFilePath()).absolutePath());
  m_settings->sync();
  if (m_settings->status() != QSettings::NoError)
    throw Error(FileTexts::tr("Cannot write the settings file %1").arg(RegistryFilePath()));
}

}  // namespace hyd
