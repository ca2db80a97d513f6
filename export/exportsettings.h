// The two export settings the main window keeps per user: where the export
// file goes ("KamUlozitExport") and whether the date and time are added to its
// name ("PridatDatum", stored as "Ano" or "Ne"). Shared by the window and the
// command line.
#pragma once

#include <QString>

namespace hyd {

// Key and section of the main window's settings.
inline const QString kSettingsKey = QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\");
inline const QString kSettingsSection = QStringLiteral("FormExportHYDtoLedgra");
// The path edit's text at first.
inline const QString kDefaultExportPath = QStringLiteral("C:\\export.csv");

struct ExportSettings {
  QString exportPath = kDefaultExportPath;  // as the person wrote it ("C:\..." form allowed)
  bool addDate = true;
};

// Reads both values; a missing path gives `defaultPath`, a missing switch "Ano".
ExportSettings ReadExportSettings(const QString& defaultPath = kDefaultExportPath);

// Stores one value each; hyd::Error when the settings store cannot be written.
void WriteExportPath(const QString& path);
void WriteAddDate(bool addDate);

}  // namespace hyd
