#include "sha256.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <openssl/evp.h>

namespace hyd {

QString Sha256Hex(QByteArrayView bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), static_cast<size_t>(bytes.size()), digest, &size, EVP_sha256(), nullptr) == 1)
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), size).toHex());
  // OpenSSL without its SHA-256 (a restricted provider configuration): Qt's own.
  return QString::fromLatin1(QCryptographicHash::hash(bytes.toByteArray(), QCryptographicHash::Sha256).toHex());
}

}  // namespace hyd
