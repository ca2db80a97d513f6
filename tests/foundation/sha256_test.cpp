// Sha256Hex: the standard's test vectors, and agreement with Qt's own hash on
// a buffer of a few megabytes, as an export file is.
#include "foundation/sha256.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace hyd {
namespace {

TEST(Sha256Hex, KnownVectors) {
  struct Case {
    QByteArray bytes;
    const char* hex;
  };
  const Case cases[] = {
      {QByteArray(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {QByteArrayLiteral("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {QByteArrayLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sha256Hex(c.bytes), QLatin1String(c.hex)) << c.bytes.constData();
}

TEST(Sha256Hex, AgreesWithQtOnALargeBuffer) {
  QByteArray bytes;
  for (qint64 i = 0; bytes.size() < 3 * 1024 * 1024 + 17; ++i) bytes += QByteArray::number(i * 7919) + "\r\n";
  EXPECT_EQ(Sha256Hex(bytes), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

}  // namespace
}  // namespace hyd
