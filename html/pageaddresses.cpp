// The web addresses of generated pages, read from the settings store.
#include "pageaddresses.h"

#include "foundation/registry.h"

namespace hyd {

namespace {

QString ReadAddress(const QString& name, const QString& fallback) {
  const RegistryKey key(QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\Web"));
  const QString value = key.ReadString(name).trimmed();
  return value.isEmpty() ? fallback : value;
}

}  // namespace

QString ProductWebAddress() {
  return ReadAddress(QStringLiteral("ProductPage"), QStringLiteral("https://www.vartek.cz/tablerix"));
}

QString MakerWebAddress() { return ReadAddress(QStringLiteral("MakerPage"), QStringLiteral("https://www.vartek.cz")); }

}  // namespace hyd
