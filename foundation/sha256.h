// The SHA-256 of bytes, as lower-case hex: the fingerprint an export file is
// recorded and checked by.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <thread>

namespace hyd {

QString Sha256Hex(const QByteArray& bytes);

// The SHA-256 of bytes given a piece at a time, hashed on a thread of its own
// as the pieces come: the hash of a file written piece by piece is ready as
// soon as its last piece is, not a pass over the whole file later.
class Sha256Stream {
 public:
  Sha256Stream();
  ~Sha256Stream();  // waits for the thread
  Sha256Stream(const Sha256Stream&) = delete;
  Sha256Stream& operator=(const Sha256Stream&) = delete;

  void Add(QByteArray piece);
  // The hash of every piece given; waits for the thread. No piece comes after it.
  QString Hex();

 private:
  struct State;
  std::unique_ptr<State> m_state;
  std::thread m_thread;
};

}  // namespace hyd
