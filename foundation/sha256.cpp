#include "sha256.h"

#include <QCryptographicHash>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#define HYD_SHA_INSTRUCTIONS 1
#endif

namespace hyd {

namespace {

#ifdef HYD_SHA_INSTRUCTIONS

// The round constants of SHA-256 (FIPS 180-4).
alignas(16) constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

bool HasShaInstructions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSSE3) || !(c & bit_SSE4_1)) return false;
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
}

// Hashes `blocks` whole blocks of 64 bytes into `state` (the words a..h) with
// the processor's SHA instructions: four rounds per group, the message
// schedule kept in four registers that take turns.
__attribute__((target("sha,sse4.1,ssse3"))) void HashBlocks(std::uint32_t state[8], const unsigned char* data,
                                                             std::size_t blocks) {
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0])), 0xB1);  // CDAB
  __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4])), 0x1B);  // EFGH
  __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);  // ABEF
  state1 = _mm_blend_epi16(state1, tmp, 0xF0);       // CDGH

  for (; blocks > 0; --blocks, data += 64) {
    const __m128i savedAbef = state0;
    const __m128i savedCdgh = state1;
    __m128i w[4];
    for (int i = 0; i < 4; ++i)
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byteSwap);
    for (int g = 0; g < 16; ++g) {
      __m128i message = _mm_add_epi32(w[g % 4], _mm_load_si128(reinterpret_cast<const __m128i*>(&kRound[4 * g])));
      state1 = _mm_sha256rnds2_epu32(state1, state0, message);
      if (g >= 3 && g <= 14) {
        // The next four words of the schedule.
        __m128i& next = w[(g + 1) % 4];
        next = _mm_add_epi32(next, _mm_alignr_epi8(w[g % 4], w[(g + 3) % 4], 4));
        next = _mm_sha256msg2_epu32(next, w[g % 4]);
      }
      message = _mm_shuffle_epi32(message, 0x0E);
      state0 = _mm_sha256rnds2_epu32(state0, state1, message);
      if (g >= 1 && g <= 12) w[(g + 3) % 4] = _mm_sha256msg1_epu32(w[(g + 3) % 4], w[g % 4]);
    }
    state0 = _mm_add_epi32(state0, savedAbef);
    state1 = _mm_add_epi32(state1, savedCdgh);
  }

  tmp = _mm_shuffle_epi32(state0, 0x1B);        // FEBA
  state1 = _mm_shuffle_epi32(state1, 0xB1);     // DCHG
  state0 = _mm_blend_epi16(tmp, state1, 0xF0);  // DCBA
  state1 = _mm_alignr_epi8(state1, tmp, 8);     // HGFE
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), state0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), state1);
}

#endif

bool UseShaInstructions() {
#ifdef HYD_SHA_INSTRUCTIONS
  static const bool has = HasShaInstructions();
  return has;
#else
  return false;
#endif
}

// SHA-256 with the processor's SHA instructions where it has them (several
// times the speed of Qt's own, which serves where it does not).
class Sha256 {
 public:
  Sha256() {
    if (!UseShaInstructions()) m_qt.emplace(QCryptographicHash::Sha256);
  }

  void Add(QByteArrayView bytes) {
    if (m_qt) {
      m_qt->addData(bytes);
      return;
    }
    AddBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::size_t>(bytes.size()));
  }

  QString Hex() {
    if (m_qt) return QString::fromLatin1(m_qt->result().toHex());
    // The padding: a one bit, zeros up to 8 bytes before a block's end, the length in bits.
    const std::uint64_t bits = m_length * 8;
    unsigned char padding[64 + 8] = {0x80};
    const std::size_t lengthAt = (m_filled < 56 ? 56 : 120) - m_filled;
    for (int i = 0; i < 8; ++i) padding[lengthAt + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    AddBytes(padding, lengthAt + 8);
    QByteArray digest(32, Qt::Uninitialized);
    for (int i = 0; i < 32; ++i) digest[i] = static_cast<char>(m_state[i / 4] >> (24 - 8 * (i % 4)));
    return QString::fromLatin1(digest.toHex());
  }

 private:
  void AddBytes(const unsigned char* data, std::size_t size) {
#ifdef HYD_SHA_INSTRUCTIONS
    if (size == 0) return;  // an empty piece may have no bytes at all
    m_length += size;
    if (m_filled > 0) {
      const std::size_t take = std::min(size, sizeof m_block - m_filled);
      std::memcpy(m_block + m_filled, data, take);
      m_filled += take;
      data += take;
      size -= take;
      if (m_filled < sizeof m_block) return;
      HashBlocks(m_state, m_block, 1);
      m_filled = 0;
    }
    HashBlocks(m_state, data, size / 64);
    data += size / 64 * 64;
    size %= 64;
    std::memcpy(m_block, data, size);
    m_filled = size;
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
  }

  std::optional<QCryptographicHash> m_qt;  // where the processor has no SHA instructions
  std::uint32_t m_state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  unsigned char m_block[64] = {};
  std::size_t m_filled = 0;   // bytes of m_block waiting for the rest of their block
  std::uint64_t m_length = 0;  // bytes given
};

}  // namespace

QString Sha256Hex(const QByteArray& bytes) {
  Sha256 hash;
  hash.Add(bytes);
  return hash.Hex();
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
    Sha256 hash;
    std::unique_lock lock(state.mutex);
    for (;;) {
      state.changed.wait(lock, [&] { return !state.pieces.empty() || state.finished; });
      while (!state.pieces.empty()) {
        const QByteArray piece = std::move(state.pieces.front());
        state.pieces.pop_front();
        lock.unlock();
        hash.Add(piece);
        lock.lock();
      }
      if (state.finished) break;
    }
    state.hex = hash.Hex();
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
