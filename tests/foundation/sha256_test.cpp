// Sha256Stream: the hash of pieces given one after another on its thread is
// the hash of their concatenation, whatever the pieces (none, empty ones,
// one large one, many small ones), and a stream left without asking waits.
#include "foundation/sha256.h"

#include <QList>

#include <gtest/gtest.h>

namespace hyd {
namespace {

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
    EXPECT_EQ(stream.Hex(), Sha256Hex(whole)) << pieces.size() << " pieces, " << whole.size() << " bytes";
  }
  EXPECT_EQ(Sha256Hex(QByteArrayLiteral("abc")), QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

  Sha256Stream unfinished;  // destroyed without Hex: its thread ends
  unfinished.Add(large);
}

}  // namespace
}  // namespace hyd
