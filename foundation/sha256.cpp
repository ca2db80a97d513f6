#include "sha256.h"

#include <QCryptographicHash>

namespace hyd {

QString Sha256Hex(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace hyd
