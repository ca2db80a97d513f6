// SHA-256 with the processor's SHA instructions against Qt's own: any bytes,
// given whole and as pieces whose lengths the input chooses, hash alike.
#include "fuzzsupport.h"

#include "foundation/sha256.h"

#include <QCryptographicHash>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  if (size < 1) return 0;
  // The first byte sets the pieces' lengths (1 to 256, the last one what is left).
  const qsizetype piece = data[0] + 1;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const QString expected = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
  if (Sha256Hex(bytes) != expected) __builtin_trap();
  Sha256Stream stream;
  for (qsizetype at = 0; at < bytes.size(); at += piece) stream.Add(bytes.mid(at, piece));
  if (stream.Hex() != expected) __builtin_trap();
  return 0;
}
