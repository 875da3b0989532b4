/*
 * Spreads one 64-bit seed over four state words and draws from them. range and real both go
 * through next_u64, so the order of calls decides what each one returns.
 */
#include "rng.h"

#include <QRandomGenerator>

namespace {
std::function<quint64()> g_seed_source;

quint64 splitmix(quint64& x) {
  quint64 z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Rng::Rng(quint64 seed) {
  for (auto& s : _s) s = splitmix(seed);
}

Rng Rng::from_random_source() {
  return Rng(g_seed_source ? g_seed_source() : QRandomGenerator::global()->generate64());
}

void Rng::set_seed_source(std::function<quint64()> source) { g_seed_source = std::move(source); }

quint64 Rng::next_u64() {
  const quint64 result = rotl(_s[1] * 5, 7) * 9;
  const quint64 t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = rotl(_s[3], 45);
  return result;
}

qint64 Rng::range(qint64 lo, qint64 hi) {
  // Returns without a draw, so the sequence does not move.
  if (hi <= lo) return lo;
  const quint64 span = quint64(hi) - quint64(lo) + 1;  // 0 means the full 64-bit range
  if (span == 0) return qint64(next_u64());
  // Rejection sampling: no modulo bias, and the sequence depends only on the algorithm.
  const quint64 limit = ~quint64(0) - (~quint64(0) % span);
  quint64 x;
  // limit is a multiple of span, so the values kept reach each remainder equally often; a span of
  // 10 rejects only the top six.
  do x = next_u64();
  while (x >= limit);
  return qint64(quint64(lo) + x % span);
}

// The 53 bits kept fit a double exactly, and the largest, 2^53 - 1, divided by 2^53 stays below 1.
double Rng::real() { return double(next_u64() >> 11) * (1.0 / 9007199254740992.0); }
