#include "effects.h"

#include <algorithm>

#include "instruments.h"

namespace synth {

const std::vector<std::string> EFFECTS = {"click", "tick", "pop",          "drop",   "whoosh", "flip",   "bon",
                                          "combo", "faux", "erreur_douce", "etoile", "fin",    "niveau", "badge"};

namespace {

Buffer silence(double seconds) { return Buffer(size_t(seconds * RATE)); }

// A sine whose frequency glides exponentially from f0 to f1, with an
// exponential decay; the building block of the small interface sounds.
void chirp(Buffer& b, double t0, double dur, double f0, double f1, double tau, double gain) {
  const size_t start = size_t(t0 * RATE), n = size_t(dur * RATE);
  double ph = 0;
  for (size_t i = 0; i < n && start + i < b.frames(); ++i) {
    const double t = double(i) / RATE;
    const double f = f0 * std::pow(f1 / f0, t / dur);
    const double attack = std::min(1.0, t / 0.0015);
    b.add(start + i, std::sin(2 * PI * ph) * std::exp(-t / tau) * attack * gain, 0);
    ph += f / RATE;
  }
}

// Band-passed noise under an envelope shaped by a raised sine.
void noise_burst(Buffer& b, double t0, double dur, double f0, double f1, double q, double gain, uint32_t seed) {
  const size_t start = size_t(t0 * RATE), n = size_t(dur * RATE);
  Noise noise(seed);
  // A sweeping band-pass: coefficients updated every 32 samples.
  Biquad bp = Biquad::bandpass(f0, q);
  for (size_t i = 0; i < n && start + i < b.frames(); ++i) {
    const double t = double(i) / RATE, x = t / dur;
    if (i % 32 == 0) {
      const Biquad next = Biquad::bandpass(f0 * std::pow(f1 / f0, x), q);
      bp.b0 = next.b0, bp.b1 = next.b1, bp.b2 = next.b2, bp.a1 = next.a1, bp.a2 = next.a2;
    }
    const double e = std::pow(std::sin(PI * x), 2.0);
    b.add(start + i, bp.run(noise.next()) * e * gain, 0);
  }
}

// Ends every effect the same way: trimmed after it falls silent, a 1.5 ms
// fade-in and a short fade-out, and its peak set to `peak_dbfs`.
Buffer finish(Buffer b, double peak_dbfs, double tail_fade = 0.012) {
  size_t last = 0;
  for (size_t i = 0; i < b.frames(); ++i)
    if (std::abs(b.l[i]) + std::abs(b.r[i]) > 2e-4) last = i;
  b.resize(std::min(b.frames(), last + size_t(0.005 * RATE)));
  fade_ends(b, 0.0015, tail_fade);
  scale(b, db_gain(peak_dbfs - peak_db(b)));
  return b;
}

}  // namespace

Buffer effect(const std::string& name) {
  if (name == "click") {  // a soft, dry tap
    Buffer b = silence(0.05);
    chirp(b, 0, 0.04, 1900, 1400, 0.006, 1.0);
    noise_burst(b, 0, 0.012, 3000, 2500, 1.0, 1.5, 7);
    return finish(b, -9);
  }
  if (name == "tick") {  // smaller and higher than the click
    Buffer b = silence(0.03);
    chirp(b, 0, 0.025, 3400, 3000, 0.004, 1.0);
    return finish(b, -12, 0.006);
  }
  if (name == "pop") {  // a bubble: a quick upward glide
    Buffer b = silence(0.12);
    chirp(b, 0, 0.1, 380, 980, 0.03, 1.0);
    return finish(b, -6);
  }
  if (name == "drop") {  // something set down: a falling thump
    Buffer b = silence(0.16);
    chirp(b, 0, 0.15, 520, 170, 0.04, 1.0);
    noise_burst(b, 0, 0.02, 900, 600, 1.2, 0.8, 11);
    return finish(b, -6);
  }
  if (name == "whoosh") {  // air rising then falling past the ear
    Buffer b = silence(0.38);
    noise_burst(b, 0, 0.36, 400, 3200, 1.8, 3.0, 13);
    return finish(b, -8, 0.03);
  }
  if (name == "flip") {  // a card turned: two quick paper flaps
    Buffer b = silence(0.13);
    noise_burst(b, 0, 0.045, 1800, 3500, 1.2, 2.5, 17);
    noise_burst(b, 0.05, 0.06, 2600, 1500, 1.2, 1.8, 19);
    return finish(b, -8, 0.02);
  }
  if (name == "bon") {  // a right answer: a bright rising fifth
    Buffer b = silence(0.6);
    bell(b, {0, 0.08, 84, 0.8, 0});
    bell(b, {0.085, 0.3, 91, 0.9, 0});
    marimba(b, {0.085, 0.2, 79, 0.4, 0});
    return finish(b, -4, 0.08);
  }
  if (name == "combo") {  // a run of right answers: three notes up
    Buffer b = silence(0.7);
    bell(b, {0, 0.06, 84, 0.75, 0});
    bell(b, {0.07, 0.06, 88, 0.8, 0});
    bell(b, {0.14, 0.35, 91, 0.95, 0});
    marimba(b, {0.14, 0.2, 96, 0.35, 0});
    return finish(b, -4, 0.1);
  }
  if (name == "faux") {  // a wrong answer: two soft falling notes, never harsh
    Buffer b = silence(0.5);
    epiano(b, {0, 0.12, 64, 0.8, 0});
    epiano(b, {0.14, 0.22, 60, 0.8, 0});
    return finish(b, -5, 0.08);
  }
  if (name == "erreur_douce") {  // a gentle miss: one low, rounded "boop"
    Buffer b = silence(0.35);
    chirp(b, 0, 0.32, 330, 262, 0.09, 1.0);
    return finish(b, -7, 0.06);
  }
  if (name == "etoile") {  // a star: a sparkle going up
    Buffer b = silence(0.9);
    const int notes[4] = {88, 91, 95, 100};
    for (int i = 0; i < 4; ++i) bell(b, {i * 0.055, 0.25, double(notes[i]), 0.7, 0});
    shimmer(b, 0.05, 0.6, 1.0);
    return finish(b, -4, 0.12);
  }
  if (name == "fin") {  // the end of a series: a settled arpeggio
    Buffer b = silence(1.4);
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) epiano(b, {i * 0.1, 0.6 - i * 0.1, double(notes[i]), 0.7, 0});
    bell(b, {0.3, 0.5, 84, 0.4, 0});
    return finish(b, -4, 0.2);
  }
  if (name == "niveau") {  // a rank: four steps up and a chord
    Buffer b = silence(1.6);
    const int notes[4] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) marimba(b, {i * 0.09, 0.1, double(notes[i]), 0.7, 0});
    for (int m : {72, 76, 79, 84}) epiano(b, {0.36, 0.6, double(m), 0.5, 0});
    return finish(b, -4, 0.2);
  }
  // "badge": a chime over a soft chord
  Buffer b = silence(1.3);
  for (int m : {64, 68, 71}) epiano(b, {0, 0.5, double(m), 0.4, 0});
  const int notes[3] = {88, 92, 95};
  for (int i = 0; i < 3; ++i) bell(b, {i * 0.07, 0.4, double(notes[i]), 0.7, 0});
  return finish(b, -4, 0.15);
}

}  // namespace synth
