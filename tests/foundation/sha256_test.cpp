// SHA-256 (with the processor's SHA instructions where it has them) equals
// Qt's own for every length around the block and padding boundaries and for
// pieces split anywhere. Sha256Stream: the hash of pieces given one after
// another on its thread is the hash of their concatenation, whatever the
// pieces (none, empty ones, one large one, many small ones); a stream left
// without asking waits.
#include "foundation/sha256.h"

#include <QCryptographicHash>
#include <QList>

#include <gtest/gtest.h>

namespace hyd {
namespace {

QString QtSha256(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

TEST(Sha256, EqualsQtsHashForEveryLengthAndSplit) {
  QByteArray bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 131 + (i >> 3));
  // Every length across four blocks: the length field in the last block or in one more.
  for (qsizetype length = 0; length <= bytes.size(); ++length)
    EXPECT_EQ(Sha256Hex(bytes.first(length)), QtSha256(bytes.first(length))) << length << " bytes";
  // Two pieces split anywhere: a piece that ends inside a block, fills one, or spans several.
  for (qsizetype split = 0; split <= 200; ++split) {
    Sha256Stream stream;
    stream.Add(bytes.first(split));
    stream.Add(bytes.sliced(split, 200 - split));
    EXPECT_EQ(stream.Hex(), QtSha256(bytes.first(200))) << "split at " << split;
  }
}

TEST(Sha256Stream, PiecesHashAsTheirConcatenation) {
  QByteArray large;
  for (qint64 i = 0; large.size() < 1024 * 1024 + 7; ++i) large += QByteArray::number(i * 7919) + "\r\n";
  const QList<QList<QByteArray>> cases = {
      {},
      {QByteArray()},
      {QByteArrayLiteral("abc")},
      {QByteArrayLiteral("a"), QByteArray(), QByteArrayLiteral("bc")},
      {large},
      {large.first(65), large.sliced(65, 1000), large.sliced(1065)},
  };
  for (const QList<QByteArray>& pieces : cases) {
    Sha256Stream stream;
    QByteArray whole;
    for (const QByteArray& piece : pieces) {
      stream.Add(piece);
      whole += piece;
    }
    const QString expected = QtSha256(whole);
    EXPECT_EQ(stream.Hex(), expected) << pieces.size() << " pieces, " << whole.size() << " bytes";
    EXPECT_EQ(Sha256Hex(whole), expected) << whole.size() << " bytes";
  }
  EXPECT_EQ(Sha256Hex(QByteArrayLiteral("abc")), QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

  Sha256Stream unfinished;  // destroyed without Hex: its thread ends
  unfinished.Add(large);
}

}  // namespace
}  // namespace hyd
