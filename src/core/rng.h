#pragma once
// Seedable random generator whose sequence is fixed by its algorithm
// (SplitMix64 seeding a xoshiro256** state), so a given seed gives the same
// draws on every device and standard library: the daily challenge relies on it.
#include <QtGlobal>
#include <functional>

class Rng {
 public:
  explicit Rng(quint64 seed = 0);
  // A generator seeded from the random source (replaceable for tests).
  static Rng from_random_source();
  static void set_seed_source(std::function<quint64()> source);  // empty restores

  quint64 next_u64();
  // Whole number in lo..hi, both bounds included; lo when hi < lo.
  qint64 range(qint64 lo, qint64 hi);
  // Real number in [0, 1).
  double real();

 private:
  quint64 _s[4];
};
