// Reading and writing the export path and the date switch in the settings store.
#include "exportsettings.h"

#include "foundation/registry.h"

namespace hyd {

namespace {
// The value names under the settings section. The reader and both writers use these same names, so
// a value written by one is found by the other.
const QString kPathValue = QStringLiteral("KamUlozitExport");
const QString kAddDateValue = QStringLiteral("PridatDatum");
const QString kYes = QStringLiteral("Ano");
const QString kNo = QStringLiteral("Ne");

}  // namespace

ExportSettings ReadExportSettings(const QString& defaultPath) {
  const RegistryKey key(kSettingsKey + kSettingsSection);
  ExportSettings settings;
  settings.exportPath = key.ReadString(kPathValue, defaultPath);
  // Only the exact text "Ano" turns the switch on. A missing value falls back to "Ano" and so
  // gives true, while "Ne" or any other stored text gives false.
  settings.addDate = key.ReadString(kAddDateValue, kYes) == kYes;
  return settings;
}

void WriteExportPath(const QString& path) {
  RegistryKey key(kSettingsKey + kSettingsSection);
  key.WriteString(kPathValue, path);
  key.Flush();
}

void WriteAddDate(bool addDate) {
  RegistryKey key(kSettingsKey + kSettingsSection);
  key.WriteString(kAddDateValue, addDate ? kYes : kNo);
  key.Flush();
}

}  // namespace hyd
