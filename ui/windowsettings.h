// The main window's own settings in the per-user store: its position, its
// client size per screen width ("Width-1920", "Height-1920"), whether it was
// maximised ("State"), and the arrangement of its layout container (stored
// under "exportHYDtoLedgra"). The export path and the date switch are the
// export's settings (exportsettings.h). Integers are decimal text; a missing
// or malformed value reads as the caller's default; storing never reports.
#pragma once

#include "export/exportsettings.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace hyd {

class RegistryKey;

// The layout container's storage name, a key beside the window's section.
inline const QString kLayoutStorageName = QStringLiteral("exportHYDtoLedgra");

struct WindowGeometry {
  int left = 0;
  int top = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  bool operator==(const WindowGeometry&) const = default;
};

// The window's settings store `R`: opened (and created) at window creation,
// closed when the window closes.
class WindowSettings {
 public:
  WindowSettings();
  ~WindowSettings();
  WindowSettings(const WindowSettings&) = delete;
  WindowSettings& operator=(const WindowSettings&) = delete;

  // The key path `RegKeyStr` and the section.
  static QString KeyPath() { return kSettingsKey; }
  static QString Section() { return kSettingsSection; }

  // "Left", "Top", "Width-" + screenWidth, "Height-" + screenWidth, each
  // defaulting to the matching value of `current`.
  WindowGeometry ReadGeometry(int screenWidth, const WindowGeometry& current) const;
  // Not maximised: the client size under the screen width's names, then
  // "Left" and "Top"; in every case "State" ("1" maximised, "0" not).
  void WriteGeometry(int screenWidth, const WindowGeometry& geometry, bool maximised) noexcept;

  // The layout container's arrangement; empty when none is stored.
  QByteArray ReadLayout() const;
  void WriteLayout(const QByteArray& state) noexcept;

  // Writes what is pending to disk and releases the store; later writes are ignored.
  void Close() noexcept;
  bool IsOpen() const { return m_key != nullptr; }

 private:
  std::unique_ptr<RegistryKey> m_key;
  std::unique_ptr<RegistryKey> m_layoutKey;
};

// Names of the size values for a screen width.
QString WidthValueName(int screenWidth);
QString HeightValueName(int screenWidth);

}  // namespace hyd
