#include "sha256.h"

#include <QCryptographicHash>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace hyd {

QString Sha256Hex(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

struct Sha256Stream::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<QByteArray> pieces;  // given, not hashed yet
  bool finished = false;          // no piece comes any more
  bool done = false;              // every piece hashed; hex is the result
  QString hex;
};

Sha256Stream::Sha256Stream() : m_state(std::make_unique<State>()) {
  m_thread = std::thread([&state = *m_state] {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::unique_lock lock(state.mutex);
    for (;;) {
      state.changed.wait(lock, [&] { return !state.pieces.empty() || state.finished; });
      while (!state.pieces.empty()) {
        const QByteArray piece = std::move(state.pieces.front());
        state.pieces.pop_front();
        lock.unlock();
        hash.addData(piece);
        lock.lock();
      }
      if (state.finished) break;
    }
    state.hex = QString::fromLatin1(hash.result().toHex());
    state.done = true;
    state.changed.notify_all();
  });
}

Sha256Stream::~Sha256Stream() {
  {
    const std::lock_guard lock(m_state->mutex);
    m_state->finished = true;
  }
  m_state->changed.notify_all();
  m_thread.join();
}

void Sha256Stream::Add(QByteArray piece) {
  {
    const std::lock_guard lock(m_state->mutex);
    m_state->pieces.push_back(std::move(piece));
  }
  m_state->changed.notify_all();
}

QString Sha256Stream::Hex() {
  std::unique_lock lock(m_state->mutex);
  m_state->finished = true;
  m_state->changed.notify_all();
  m_state->changed.wait(lock, [&] { return m_state->done; });
  return m_state->hex;
}

}  // namespace hyd
