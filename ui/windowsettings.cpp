// The main window's geometry and layout in the settings store.
#include "windowsettings.h"

#include "foundation/registry.h"

namespace hyd {

namespace {
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kState = QStringLiteral("State");
const QString kLayoutValue = QStringLiteral("Arrangement");
}  // namespace

// A 1920-wide screen gives "Width-1920". A size saved at one screen width is therefore not found
// at another, which reads `current` instead.
QString WidthValueName(int screenWidth) { return QStringLiteral("Width-") + QString::number(screenWidth); }
QString HeightValueName(int screenWidth) { return QStringLiteral("Height-") + QString::number(screenWidth); }

// Both keys are opened here. Close releases them, after which IsOpen is false, reads return their
// defaults and writes do nothing.
WindowSettings::WindowSettings()
    : m_key(std::make_unique<RegistryKey>(kSettingsKey + kSettingsSection)),
      m_layoutKey(std::make_unique<RegistryKey>(kSettingsKey + kLayoutStorageName)) {}

WindowSettings::~WindowSettings() { Close(); }

WindowGeometry WindowSettings::ReadGeometry(int screenWidth, const WindowGeometry& current) const {
  if (!m_key) return current;
  WindowGeometry geometry;
  geometry.left = m_key->ReadInteger(kLeft, current.left);
  geometry.top = m_key->ReadInteger(kTop, current.top);
  geometry.clientWidth = m_key->ReadInteger(WidthValueName(screenWidth), current.clientWidth);
  geometry.clientHeight = m_key->ReadInteger(HeightValueName(screenWidth), current.clientHeight);
  return geometry;
}

void WindowSettings::WriteGeometry(int screenWidth, const WindowGeometry& geometry, bool maximised) noexcept {
  if (!m_key) return;
  try {
    // A maximised window writes only "State", so the stored size and position stay the last normal
    // ones.
    if (!maximised) {
      m_key->WriteString(WidthValueName(screenWidth), QString::number(geometry.clientWidth));
      m_key->WriteString(HeightValueName(screenWidth), QString::number(geometry.clientHeight));
      m_key->WriteString(kLeft, QString::number(geometry.left));
      m_key->WriteString(kTop, QString::number(geometry.top));
    }
    m_key->WriteString(kState, maximised ? QStringLiteral("1") : QStringLiteral("0"));
  } catch (...) {
    // The geometry is a convenience: a store that cannot be written is not the person's problem.
  }
}

QByteArray WindowSettings::ReadLayout() const {
  if (!m_layoutKey) return {};
  // The arrangement is stored as hex text, so a missing value yields an empty array.
  return QByteArray::fromHex(m_layoutKey->ReadString(kLayoutValue).toLatin1());
}

void WindowSettings::WriteLayout(const QByteArray& state) noexcept {
  if (!m_layoutKey) return;
  try {
    m_layoutKey->WriteString(kLayoutValue, QString::fromLatin1(state.toHex()));
  } catch (...) {
    // As the geometry: never reported.
  }
}

void WindowSettings::Close() noexcept {
  // Each key is flushed before either is released. The resets sit outside the try, so the keys are
  // released even when a flush throws. The destructor calls Close again, and that second call
  // finds null pointers and does nothing.
  try {
    if (m_key) m_key->Flush();
    if (m_layoutKey) m_layoutKey->Flush();
  } catch (...) {
    // Closing the store never reports either.
  }
  m_key.reset();
  m_layoutKey.reset();
}

}  // namespace hyd
